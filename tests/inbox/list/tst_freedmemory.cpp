// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/list/FreedMemory.h"

#include <QFile>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELNORIA_SANITIZED_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PELNORIA_SANITIZED_HEAP 1
#endif

using namespace pelnoria;

namespace {

qint64 residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4096 : -1;
}

}  // namespace

class TestFreedMemory : public QObject {
    Q_OBJECT
private slots:
    // Memory freed between blocks still in use stays with the process until it is given back.
    void freedHeapGoesBackToTheSystem() {
#if !defined(__GLIBC__) || defined(PELNORIA_SANITIZED_HEAP)
        QSKIP("only glibc's own heap keeps freed memory this way");
#else
        constexpr qsizetype kBlock = 64 * 1024;  // below the size that glibc maps on its own
        constexpr int kBlocks = 1024;
        std::vector<void *> blocks;
        for (int i = 0; i < kBlocks; ++i) {
            blocks.push_back(std::malloc(kBlock));
            std::memset(blocks.back(), 1, kBlock);
        }
        void *pin = std::malloc(64);  // in use above the freed blocks: the heap cannot just shrink
        for (void *block : blocks) std::free(block);
        const qint64 before = residentBytes();
        returnFreedMemory();
        const qint64 after = residentBytes();
        std::free(pin);
        QVERIFY(before > 0 && after > 0);
        QVERIFY2(before - after > kBlocks * kBlock / 2,
                 qPrintable(QStringLiteral("%1 -> %2 bytes resident").arg(before).arg(after)));
#endif
    }
};

QTEST_GUILESS_MAIN(TestFreedMemory)
#include "tst_freedmemory.moc"
