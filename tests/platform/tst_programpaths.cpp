// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelnoria;

// Where the program looks for its shipped files: beside the executable in the build folder,
// in <prefix>/share/pelnoria once installed under any prefix.
class TstProgramPaths : public QObject {
    Q_OBJECT
private slots:
    void programDirIsFound_data() {
        QTest::addColumn<bool>("besideExecutable");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("build folder") << true << false << "bin";
        QTest::newRow("installed") << false << true << "share/pelnoria";
        QTest::newRow("both: the executable's folder wins") << true << true << "bin";
        QTest::newRow("neither: the executable's folder") << false << false << "bin";
    }
    void programDirIsFound() {
        QFETCH(bool, besideExecutable);
        QFETCH(bool, installed);
        QFETCH(QString, expected);
        QTemporaryDir prefix;
        QDir root(prefix.path());
        QVERIFY(root.mkpath("bin"));
        QVERIFY(root.mkpath("share/pelnoria"));
        if (besideExecutable) QVERIFY(root.mkpath("bin/skins/default"));
        if (installed) QVERIFY(root.mkpath("share/pelnoria/skins/default"));
        QCOMPARE(ProgramPaths::findProgramDir(root.filePath("bin"), "../share/pelnoria"),
                 root.filePath(expected));
    }

    // The lock and the preview's files live in the runtime folder, never in the profile; one
    // profile has one lock by whatever name it is reached, two profiles have two.
    void lockAndMessagesArePerProfile_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("one folder") << "a"
                                    << "a" << true;
        QTest::newRow("two folders") << "a"
                                     << "b" << false;
        QTest::newRow("a detour") << "a"
                                  << "b/../a/" << true;
        QTest::newRow("a symbolic link") << "a"
                                         << "link-to-a" << true;
        QTest::newRow("nested") << "a"
                                << "a/a" << false;
    }
    void lockAndMessagesArePerProfile() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        QTemporaryDir tmp;
        const QDir root(tmp.path());
        QVERIFY(root.mkpath("a/a") && root.mkpath("b") && root.mkpath("run"));
        QVERIFY(QFile::link(root.filePath("a"), root.filePath("link-to-a")));
        const auto paths = [&](const QString &profile) {
            return ProgramPaths(QString(), root.filePath(profile), root.filePath("config"),
                                root.filePath("run"));
        };
        const ProgramPaths one = paths(first), two = paths(second);
        QCOMPARE(one.lockFile() == two.lockFile(), same);
        QCOMPARE(one.messagesDir() == two.messagesDir(), same);
        for (const QString &f : {one.lockFile(), one.messagesDir(), two.lockFile(), two.messagesDir()}) {
            QCOMPARE(QFileInfo(f).absolutePath(), root.filePath("run/pelnoria"));
            QVERIFY2(!f.startsWith(root.filePath("a")) && !f.startsWith(root.filePath("b")), qPrintable(f));
        }
        QVERIFY(one.lockFile() != one.messagesDir());
    }

    // The profile, the runtime folder and the messages folder are the user's alone, even when
    // the runtime folder was left open by someone else.
    void foldersArePrivate() {
        QTemporaryDir tmp;
        const QDir root(tmp.path());
        QVERIFY(root.mkpath("run/pelnoria"));
        QVERIFY(QFile::setPermissions(root.filePath("run/pelnoria"), QFileDevice::Permissions(0x7777)));
        const ProgramPaths paths(QString(), root.filePath("new/profile"), root.filePath("config"),
                                 root.filePath("run"));
        QVERIFY(paths.ensureFolders());
        const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        for (const QString &dir : {paths.profileDir(), paths.runtimeDir(), paths.messagesDir()}) {
            QVERIFY2(QFileInfo(dir).isDir(), qPrintable(dir));
            QCOMPARE(QFileInfo(dir).permissions() &
                         ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                     ownerOnly);
        }
    }

    // The runtime folder comes from XDG_RUNTIME_DIR only when that names an existing absolute
    // folder; otherwise the user's cache folder.
    void runtimeBaseFollowsTheEnvironment_data() {
        QTest::addColumn<QString>("value");  // "<tmp>" stands for an existing folder
        QTest::addColumn<bool>("used");
        QTest::newRow("existing folder") << "<tmp>" << true;
        QTest::newRow("missing folder") << "<tmp>/missing" << false;
        QTest::newRow("relative") << "run" << false;
        QTest::newRow("empty") << "" << false;
    }
    void runtimeBaseFollowsTheEnvironment() {
        QFETCH(QString, value);
        QFETCH(bool, used);
        QTemporaryDir tmp;
        value.replace("<tmp>", tmp.path());
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", value.toUtf8());
        const QString base = ProgramPaths::defaultRuntimeBase();
        if (wasSet)
            qputenv("XDG_RUNTIME_DIR", saved);
        else
            qunsetenv("XDG_RUNTIME_DIR");
        if (used)
            QCOMPARE(base, tmp.path());
        else
            QCOMPARE(base, QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
    }
};

QTEST_GUILESS_MAIN(TstProgramPaths)
#include "tst_programpaths.moc"
