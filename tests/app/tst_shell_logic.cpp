#include "app/CommandLine.h"
#include "app/PreviewFileCleanup.h"
#include "app/SingleInstance.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelnoria;

class ShellLogicTest : public QObject {
    Q_OBJECT
private slots:
    void switches_data();
    void switches();
    void profileOption();
    void secondInstanceIsRefused();
    void lockOfAKilledProcessIsTakenOver();
    void previewFilesUpToHundredAreDeleted();
    void previewFileExtensionsIgnoreCase();
};

void ShellLogicTest::switches_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("tray");
    QTest::addColumn<bool>("dev");
    QTest::newRow("none") << QStringList{} << false << false;
    QTest::newRow("lower") << QStringList{"/tray"} << true << false;
    QTest::newRow("upper") << QStringList{"/TRAY"} << true << false;
    QTest::newRow("mixed, last") << QStringList{"x", "--profile", "p", "/Tray"} << true << false;
    QTest::newRow("dev first") << QStringList{"/DEV", "/tray"} << true << true;
    QTest::newRow("longer word") << QStringList{"/trayx", "/devel"} << false << false;
    QTest::newRow("other first char") << QStringList{"-tray", "tray", "\\tray"} << false << false;
}

void ShellLogicTest::switches() {
    QFETCH(QStringList, args);
    const CommandLine c = CommandLine::parse(args);
    QFETCH(bool, tray);
    QFETCH(bool, dev);
    QCOMPARE(c.startInTray, tray);
    QCOMPARE(c.developerRows, dev);
}

void ShellLogicTest::profileOption() {
    QTemporaryDir dir;
    QCOMPARE(CommandLine::parse({"--profile", dir.path()}).profileDir, dir.path());
    QCOMPARE(CommandLine::parse({"--profile=" + dir.path()}).profileDir, dir.path());
    QVERIFY(!CommandLine::parse({"--profile"}).error.isEmpty());
    qputenv("PELNORIA_PROFILE", dir.path().toLocal8Bit());
    QCOMPARE(CommandLine::parse({}).profileDir, dir.path());
    qunsetenv("PELNORIA_PROFILE");
    QVERIFY(CommandLine::parse({"--version"}).showVersion);
}

void ShellLogicTest::secondInstanceIsRefused() {
    QTemporaryDir dir;
    const QString lock = dir.filePath("pelnoria.lock");
    TXJustOne first(lock);
    QVERIFY(first.acquire());
    TXJustOne second(lock);
    bool told = false;
    second.AlreadyExist = [&] { told = true; };
    QVERIFY(!second.acquire());
    QVERIFY(told);
    QVERIFY(!second.ownsLock());
}

void ShellLogicTest::lockOfAKilledProcessIsTakenOver() {
    QTemporaryDir dir;
    const QString lock = dir.filePath("pelnoria.lock");
    // What QLockFile leaves behind: pid, program, host. Pid 2^22 + 1 cannot be running.
    QFile f(lock);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(4194305) + "\npelnoria\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    f.close();
    TXJustOne guard(lock);
    QVERIFY(guard.acquire());
}

void ShellLogicTest::previewFilesUpToHundredAreDeleted() {
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    auto touch = [](const QString &p) {
        QFile f(p);
        return f.open(QIODevice::WriteOnly);
    };
    for (const char *name : {"pelnor1.eml", "pelnor100.txt", "pelnor7.sta", "pelnor3.msg", "pelnor101.eml",
                             "pelnor1.doc", "other.eml"})
        QVERIFY(touch(dir.filePath(name)));
    const QString target = elsewhere.filePath("precious.txt");
    QVERIFY(touch(target));
    QVERIFY(QFile::link(target, dir.filePath("pelnor2.eml")));

    QCOMPARE(deletePreviewFiles(dir.path()), 5);
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::System, QDir::Name);
    QCOMPARE(left, (QStringList{"other.eml", "pelnor1.doc", "pelnor101.eml"}));
    QVERIFY(QFile::exists(target));
}

void ShellLogicTest::previewFileExtensionsIgnoreCase() {
    // The extension box takes free text, so "EML" typed there names pelnor1.EML.
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    auto touch = [](const QString &p) {
        QFile f(p);
        return f.open(QIODevice::WriteOnly);
    };
    for (const char *name : {"pelnor1.EML", "pelnor1.eml", "pelnor100.Txt", "pelnor4.mSg", "pelnor01.EML",
                             "pelnor0.EML", "pelnor101.EML", "pelnor5.EMLX", "pelnor6.doc", "PELNOR7.eml"})
        QVERIFY(touch(dir.filePath(name)));
    const QString target = elsewhere.filePath("precious.txt");
    QVERIFY(touch(target));
    QVERIFY(QFile::link(target, dir.filePath("pelnor2.STA")));
    QVERIFY(QFile::link(elsewhere.path(), dir.filePath("pelnor3.Eml")));            // a link to a folder
    QVERIFY(QFile::link(elsewhere.filePath("gone"), dir.filePath("pelnor8.TXT")));  // a dangling one
    QVERIFY(QDir(dir.path()).mkdir("pelnor9.EML"));                                 // a folder is never ours

    QCOMPARE(deletePreviewFiles(dir.path()), 7);
    const QStringList left =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QCOMPARE(left, (QStringList{"PELNOR7.eml", "pelnor0.EML", "pelnor01.EML", "pelnor101.EML", "pelnor5.EMLX",
                                "pelnor6.doc", "pelnor9.EML"}));
    QVERIFY(QFile::exists(target));
    QVERIFY(QFileInfo(elsewhere.path()).isDir());
}

QTEST_GUILESS_MAIN(ShellLogicTest)
#include "tst_shell_logic.moc"
