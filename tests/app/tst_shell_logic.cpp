// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"
#include "app/EndRequests.h"
#include "app/PreviewFileCleanup.h"
#include "app/SingleInstance.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace pelnoria;

Q_DECLARE_METATYPE(pelnoria::EndRequest)
Q_DECLARE_METATYPE(pelnoria::EndResponse)

class ShellLogicTest : public QObject {
    Q_OBJECT
private slots:
    void switches_data();
    void switches();
    void profileOption();
    void checkOptions_data();
    void checkOptions();
    void strictCommandLine_data();
    void strictCommandLine();
    void secondInstanceIsRefused();
    void lockOfAKilledProcessIsTakenOver();
    void lockThatCannotBeMadeIsNoSecondCopy_data();
    void lockThatCannotBeMadeIsNoSecondCopy();
    void endResponses_data();
    void endResponses();
    void sessionQuitRunsTheEndOnce();
    void signalBeforeTheWindowsEndsWithoutSaving();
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

void ShellLogicTest::checkOptions_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("check");
    QTest::addColumn<bool>("json");
    QTest::addColumn<bool>("usageError");
    QTest::newRow("none") << QStringList{} << false << false << false;
    QTest::newRow("check") << QStringList{"--check"} << true << false << false;
    QTest::newRow("check json") << QStringList{"--json", "--profile", "p", "--check"} << true << true
                                << false;
    QTest::newRow("json alone") << QStringList{"--json"} << false << true << true;
    QTest::newRow("json with tray") << QStringList{"/tray", "--json"} << false << true << true;
    QTest::newRow("check without profile folder")
        << QStringList{"--check", "--profile"} << true << false << true;
    QTest::newRow("rules dry run json") << QStringList{"--rules-dry-run", "--json"} << false << true << false;
    QTest::newRow("rules dry run and check")
        << QStringList{"--rules-dry-run", "--check"} << true << false << true;
}

void ShellLogicTest::checkOptions() {
    QFETCH(QStringList, args);
    const CommandLine c = CommandLine::parse(args);
    QTEST(c.headlessCheck, "check");
    QTEST(c.json, "json");
    QTEST(!c.error.isEmpty(), "usageError");
}

void ShellLogicTest::strictCommandLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");  // a part of the error text; empty: none
    QTest::newRow("switches anywhere, any case")
        << QStringList{"/DEV", "--profile", "p", "/Tray"} << QString();
    QTest::newRow("help short") << QStringList{"-h"} << QString();
    QTest::newRow("unknown long option") << QStringList{"/tray", "--trya"} << "trya";
    QTest::newRow("unknown single dash") << QStringList{"-tray"} << "tray";
    QTest::newRow("unknown slash word") << QStringList{"/traymode"} << "/traymode";
    QTest::newRow("stray word") << QStringList{"--check", "inbox"} << "inbox";
    QTest::newRow("value on a switch") << QStringList{"--version=2"} << "version";
    QTest::newRow("empty profile") << QStringList{"--profile="} << "profile";
    QTest::newRow("profile twice") << QStringList{"--profile", "a", "--profile", "b"} << "once";
}

void ShellLogicTest::strictCommandLine() {
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    const CommandLine c = CommandLine::parse(args);
    if (error.isEmpty())
        QCOMPARE(c.error, QString());
    else
        QVERIFY2(c.error.contains(error), qPrintable(c.error));
}

void ShellLogicTest::secondInstanceIsRefused() {
    QTemporaryDir dir;
    const QString lock = dir.filePath("pelnoria.lock");
    TXJustOne first(lock);
    QCOMPARE(first.acquire(), TXJustOne::Result::Acquired);
    TXJustOne second(lock);
    bool told = false;
    second.AlreadyExist = [&] { told = true; };
    QCOMPARE(second.acquire(), TXJustOne::Result::AlreadyRunning);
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
    QCOMPARE(guard.acquire(), TXJustOne::Result::Acquired);
}

void ShellLogicTest::lockThatCannotBeMadeIsNoSecondCopy_data() {
    // Places where no lock file can be made, even by root (which writes through permissions).
    QTest::addColumn<QString>("lockUnder");
    QTest::newRow("folder is a regular file") << "file";
    QTest::newRow("folder is missing") << "missing/deeper";
}

void ShellLogicTest::lockThatCannotBeMadeIsNoSecondCopy() {
    QFETCH(QString, lockUnder);
    QTemporaryDir dir;
    QFile file(dir.filePath("file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    TXJustOne guard(dir.filePath(lockUnder + "/pelnoria.lock"));
    bool told = false;
    guard.AlreadyExist = [&] { told = true; };
    QCOMPARE(guard.acquire(), TXJustOne::Result::CannotLock);
    QVERIFY(!told);  // no other copy was found, so none must be reported
    QVERIFY(!guard.ownsLock());
    QVERIFY2(guard.errorText().contains(QDir::toNativeSeparators(dir.filePath(lockUnder))),
             qPrintable(guard.errorText()));
}

void ShellLogicTest::endResponses_data() {
    QTest::addColumn<EndRequest>("request");
    QTest::addColumn<bool>("windowsExist");
    QTest::addColumn<EndResponse>("response");
    QTest::newRow("signal at start-up")
        << EndRequest::TerminationSignal << false << EndResponse::EndWithoutSaving;
    QTest::newRow("signal while running") << EndRequest::TerminationSignal << true << EndResponse::OrderlyEnd;
    QTest::newRow("session ends at start-up")
        << EndRequest::SessionQuit << false << EndResponse::EndWithoutSaving;
    QTest::newRow("session ends while running") << EndRequest::SessionQuit << true << EndResponse::OrderlyEnd;
    // A session save asks for the data but the session goes on: the program must too.
    QTest::newRow("session saved at start-up")
        << EndRequest::SessionCommitData << false << EndResponse::Ignore;
    QTest::newRow("session saved while running")
        << EndRequest::SessionCommitData << true << EndResponse::Ignore;
}

void ShellLogicTest::endResponses() {
    QFETCH(EndRequest, request);
    QFETCH(bool, windowsExist);
    QFETCH(EndResponse, response);
    QCOMPARE(respondTo(request, windowsExist), response);
}

void ShellLogicTest::sessionQuitRunsTheEndOnce() {
    EndRequests requests;
    requests.setWindowsExist(true);
    QSignalSpy orderly(&requests, &EndRequests::orderlyEnd);
    QSignalSpy early(&requests, &EndRequests::endWithoutSaving);
    requests.handle(EndRequest::SessionCommitData);
    QCOMPARE(orderly.count(), 0);

    // The session manager's end arrives as a Quit event to the application: it runs the end
    // command instead of Qt's own quit, which would leave every event loop with code 0.
    QEvent quit(QEvent::Quit);
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        QTimer::singleShot(20, &loop, [&] { loop.exit(7); });
    });
    QCOMPARE(loop.exec(), 7);
    QCOMPARE(orderly.count(), 1);
    // A second request while the end runs starts no second end.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    requests.handle(EndRequest::TerminationSignal);
    QCOMPARE(orderly.count(), 1);
    QCOMPARE(early.count(), 0);
}

void ShellLogicTest::signalBeforeTheWindowsEndsWithoutSaving() {
    EndRequests requests;
    QSignalSpy orderly(&requests, &EndRequests::orderlyEnd);
    QSignalSpy early(&requests, &EndRequests::endWithoutSaving);
    ::raise(SIGTERM);  // caught: the test goes on
    QTRY_COMPARE(early.count(), 1);
    QCOMPARE(orderly.count(), 0);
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
