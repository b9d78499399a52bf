// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProgramPaths.h"

#include <QDir>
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
};

QTEST_GUILESS_MAIN(TstProgramPaths)
#include "tst_programpaths.moc"
