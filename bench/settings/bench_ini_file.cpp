// SPDX-License-Identifier: GPL-3.0-or-later
// The INI reader on files of many sections and of one section with many keys, read key by key
// as the skin loader and the settings reader do: the time must grow with the file's length, not
// with its square. Prints the times of a file and of one four times as long, and whether the
// longer one stayed within eight times the shorter and under the bound (exit code 1 if not).
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace pelnoria;

namespace {

constexpr double kBoundSeconds = 2.0;  // for a file of the largest size read

// Every key of every section, read as text and as a number.
double readAll(const QByteArray &text, qsizetype *keys) {
    QElapsedTimer timer;
    timer.start();
    const IniFile ini = IniFile::fromText(text);
    qsizetype found = 0;
    for (const QString &section : ini.sections())
        for (const QString &key : ini.keys(section)) {
            found += ini.value(section, key).has_value();
            (void)ini.readInteger(section, key, 0);
        }
    *keys = found;
    return timer.nsecsElapsed() / 1e9;
}

bool measure(const char *what, const std::function<QByteArray(qsizetype)> &make) {
    const qsizetype large = IniFile::kMaxFileSize - 64 * 1024, small = large / 4;
    qsizetype smallKeys = 0, largeKeys = 0;
    // The best of three, so that one pause of a busy machine does not decide.
    double smallSeconds = 1e9, largeSeconds = 1e9;
    const QByteArray smallText = make(small), largeText = make(large);
    for (int i = 0; i < 3; ++i) {
        smallSeconds = std::min(smallSeconds, readAll(smallText, &smallKeys));
        largeSeconds = std::min(largeSeconds, readAll(largeText, &largeKeys));
    }
    const double ratio = largeSeconds / std::max(smallSeconds, 1e-9);
    const bool held = ratio < 8 && largeSeconds < kBoundSeconds;
    std::printf("%-26s %7lld keys %8.3f s   %7lld keys %8.3f s   x%.1f (linear: x4) %s\n", what,
                qlonglong(smallKeys), smallSeconds, qlonglong(largeKeys), largeSeconds, ratio,
                held ? "OK" : "MISSED");
    return held;
}

QByteArray filled(qsizetype size, const std::function<QByteArray(int)> &entry, const QByteArray &head = {}) {
    QByteArray text = head;
    for (int n = 0;; ++n) {
        const QByteArray next = entry(n);
        if (text.size() + next.size() > size) return text;
        text += next;
    }
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    bool held = true;
    held &= measure("many sections", [](qsizetype size) {
        return filled(size, [](int n) {
            return "[Section" + QByteArray::number(n) + "]\nName=n\nValue=" + QByteArray::number(n) + "\n";
        });
    });
    held &= measure("one section of many keys", [](qsizetype size) {
        return filled(
            size, [](int n) { return "Key" + QByteArray::number(n) + "=" + QByteArray::number(n) + "\n"; },
            "[Section]\n");
    });
    return held ? 0 : 1;
}
