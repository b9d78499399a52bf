// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StoredPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelnoria;

// Stored paths into the program's shipped folders are kept relative to the program folder and
// found again there, also when the program folder moved since.
class TstStoredPaths : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pathToStore_data();
    void pathToStore();
    void storedPathToUse_data();
    void storedPathToUse();

private:
    // "@P" the program folder, "@L" a symbolic link to it, "@R" the folder around both (with the
    // user's own files), "@GONE" a program folder that no longer exists.
    QString expand(QString text) const {
        return text.replace("@P", m_root.filePath("program"))
            .replace("@L", m_root.filePath("link"))
            .replace("@GONE", m_root.filePath("gone"))
            .replace("@R", m_root.path());
    }
    QTemporaryDir m_root;
};

void TstStoredPaths::initTestCase() {
    QDir root(m_root.path());
    for (const char *file :
         {"program/skins/default/skin.ini", "program/skins/compact/skin.ini", "program/Sounds/default.wav",
          "program/description.rtf", "own/ding.wav", "own/skins/default/skin.ini"}) {
        QVERIFY(root.mkpath(QFileInfo(root.filePath(file)).path()));
        QFile f(root.filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(root.filePath("program"), root.filePath("link")));
}

void TstStoredPaths::pathToStore_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("stored");
    QTest::newRow("a shipped skin") << "@P/skins/default/skin.ini"
                                    << "skins/default/skin.ini";
    QTest::newRow("a shipped sound") << "@P/Sounds/default.wav"
                                     << "Sounds/default.wav";
    QTest::newRow("a skin that is not there (yet)") << "@P/skins/new/skin.ini"
                                                    << "skins/new/skin.ini";
    QTest::newRow("a way through another folder") << "@P/skins/../Sounds/default.wav"
                                                  << "Sounds/default.wav";
    QTest::newRow("through a link to the program folder") << "@L/skins/compact/skin.ini"
                                                          << "skins/compact/skin.ini";
    QTest::newRow("the program folder, not a shipped folder") << "@P/description.rtf"
                                                              << "@P/description.rtf";
    QTest::newRow("the shipped folder itself") << "@P/skins"
                                               << "@P/skins";
    QTest::newRow("a folder whose name begins like one") << "@P/skinsplus/a/skin.ini"
                                                         << "@P/skinsplus/a/skin.ini";
    QTest::newRow("a folder whose name begins like the program's") << "@P-old/skins/default/skin.ini"
                                                                   << "@P-old/skins/default/skin.ini";
    QTest::newRow("the user's own file") << "@R/own/ding.wav"
                                         << "@R/own/ding.wav";
    QTest::newRow("a skins folder of the user's") << "@R/own/skins/default/skin.ini"
                                                  << "@R/own/skins/default/skin.ini";
    QTest::newRow("nothing") << ""
                             << "";
}

void TstStoredPaths::pathToStore() {
    QFETCH(QString, path);
    QFETCH(QString, stored);
    const QString program = expand("@P");
    stored = expand(stored);
    QCOMPARE(storablePath(expand(path), program), stored);
    // What is stored names the same file again.
    if (!QDir::isAbsolutePath(stored) && !stored.isEmpty())
        QCOMPARE(resolveStoredPath(stored, program), program + "/" + stored);
}

void TstStoredPaths::storedPathToUse_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("used");
    QTest::newRow("a shipped skin") << "skins/compact/skin.ini"
                                    << "@P/skins/compact/skin.ini";
    QTest::newRow("a shipped sound") << "Sounds/default.wav"
                                     << "@P/Sounds/default.wav";
    QTest::newRow("a shipped skin that is gone: reported by who loads it") << "skins/gone/skin.ini"
                                                                           << "@P/skins/gone/skin.ini";
    QTest::newRow("relative, but not in a shipped folder") << "ding.wav"
                                                           << "ding.wav";
    QTest::newRow("out of the shipped folder") << "skins/../../own/ding.wav"
                                               << "skins/../../own/ding.wav";
    QTest::newRow("the user's own file") << "@R/own/ding.wav"
                                         << "@R/own/ding.wav";
    QTest::newRow("a skins folder of the user's that is there") << "@R/own/skins/default/skin.ini"
                                                                << "@R/own/skins/default/skin.ini";
    QTest::newRow("an older installation's skin") << "@GONE/share/pelnoria/skins/compact/skin.ini"
                                                  << "@P/skins/compact/skin.ini";
    QTest::newRow("an older build tree's sound") << "@GONE/build/Sounds/default.wav"
                                                 << "@P/Sounds/default.wav";
    QTest::newRow("a folder named skins above the old program folder")
        << "@GONE/skins/build/skins/compact/skin.ini"
        << "@P/skins/compact/skin.ini";
    QTest::newRow("an older installation's skin this one lacks") << "@GONE/skins/Aqua/skin.ini"
                                                                 << "@GONE/skins/Aqua/skin.ini";
    QTest::newRow("a missing file outside any shipped folder") << "@GONE/music/default.wav"
                                                               << "@GONE/music/default.wav";
    QTest::newRow("nothing") << ""
                             << "";
}

void TstStoredPaths::storedPathToUse() {
    QFETCH(QString, stored);
    QFETCH(QString, used);
    QCOMPARE(resolveStoredPath(expand(stored), expand("@P")), expand(used));
}

QTEST_GUILESS_MAIN(TstStoredPaths)
#include "tst_storedpaths.moc"
