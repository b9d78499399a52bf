// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of every fuzz target: pelnoria-fuzz-seeds OUT-FOLDER [SKINS-FOLDER].
// Each target's seeds go into OUT-FOLDER/<target>/, which is emptied first.
#include "Seeds.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <utility>
#include <vector>

namespace pelnoria::fuzz {

namespace {

std::vector<std::pair<const char *, SeedMaker>> &registry() {
    static std::vector<std::pair<const char *, SeedMaker>> makers;
    return makers;
}

class FolderSink final : public SeedSink {
public:
    FolderSink(QString folder, QString skins) : m_folder(std::move(folder)), m_skins(std::move(skins)) {}

    void add(const QString &name, const QByteArray &bytes) override {
        QFile file(m_folder + QLatin1Char('/') + name);
        if (name.contains(QLatin1Char('/')) || !file.open(QIODevice::WriteOnly) ||
            file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write the seed %s\n", qPrintable(file.fileName()));
            m_failed = true;
        }
        ++m_count;
    }
    QString shippedSkins() const override { return m_skins; }

    bool failed() const { return m_failed; }
    int count() const { return m_count; }

private:
    QString m_folder, m_skins;
    bool m_failed = false;
    int m_count = 0;
};

}  // namespace

SeedRegistration::SeedRegistration(const char *target, SeedMaker maker) {
    registry().emplace_back(target, maker);
}

}  // namespace pelnoria::fuzz

int main(int argc, char **argv) {
    using namespace pelnoria::fuzz;
    // Seeds with pictures draw them; no display is needed for that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUT-FOLDER [SKINS-FOLDER]\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString skins = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    bool ok = true;
    for (const auto &[target, maker] : registry()) {
        QDir folder(out + QLatin1Char('/') + QLatin1String(target));
        if ((folder.exists() && !folder.removeRecursively()) || !QDir().mkpath(folder.path())) {
            std::fprintf(stderr, "cannot empty %s\n", qPrintable(folder.path()));
            return 1;
        }
        FolderSink sink(folder.path(), skins);
        maker(sink);
        if (sink.count() == 0) std::fprintf(stderr, "%s has no seeds\n", target);
        ok = ok && !sink.failed() && sink.count() > 0;
    }
    return ok ? 0 : 1;
}
