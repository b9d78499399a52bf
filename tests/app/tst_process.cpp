// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/automation/ProgramBusService.h"
#include "support/PrivateSessionBus.h"
#include "platform/ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using pelnoria::ProgramPaths;

// Runs the program itself: what a user or the desktop session does to it from outside.
class ProcessTest : public QObject {
    Q_OBJECT
private slots:
    void versionIsPrinted();
    void helpIsPrintedWithTheSwitches();
    void wrongCommandLineEndsWithUsageError_data();
    void wrongCommandLineEndsWithUsageError();
    void secondStartEndsAtOnceAndChangesNothing();
    void secondStartShowsTheRunningWindowWithItsToken();
    void secondStartWithoutASessionBusSaysSo();
    void secondStartLeavesTheCopyOfAnotherProfileAlone();
    void terminationSignalEndsInOrder_data();
    void terminationSignalEndsInOrder();
    void signalDuringStartUpBoxEndsWithoutSaving_data();
    void signalDuringStartUpBoxEndsWithoutSaving();
    void startUpFaultIsReportedAndEndsWithAnError_data();
    void startUpFaultIsReportedAndEndsWithAnError();

private:
    // The environment of a program on a session bus of the test's own.
    static QProcessEnvironment onBus(const pelnoria::test::PrivateSessionBus &bus) {
        QProcessEnvironment env = offscreen();
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        return env;
    }
    // Runs the program as a second start on profile; true once it has ended by itself.
    static bool runSecondStart(QProcess &p, const QProcessEnvironment &env, const QString &profile) {
        p.setProcessEnvironment(env);
        p.start(PELNORIA_EXECUTABLE, {"--profile", profile});
        // The test's own bus service must answer meanwhile: the wait keeps the event loop turning.
        QDeadlineTimer deadline(20000);
        while (p.state() != QProcess::NotRunning && !deadline.hasExpired()) QTest::qWait(20);
        return p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit;
    }
    static pelnoria::ProgramBusService::Commands recorder(QStringList &shown) {
        pelnoria::ProgramBusService::Commands c;
        c.showInbox = [&shown](const QString &token) { shown << token; };
        return c;
    }
    static QProcessEnvironment offscreen() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // The program reads and writes its autostart entry there, never in the real one.
        static QTemporaryDir config;
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert("XDG_RUNTIME_DIR", runtimeBase());
        return env;
    }
    // The runtime folder of the started programs: their locks and preview files.
    static QString runtimeBase() {
        static QTemporaryDir runtime;
        return runtime.path();
    }
    static ProgramPaths pathsOf(const QString &profile) {
        return ProgramPaths(QString(), profile, QString(), runtimeBase());
    }
    // Starts the program on profile and waits until it holds its single-instance lock.
    // An environment set on p beforehand is kept.
    bool startProgram(QProcess &p, const QString &profile, const QStringList &extra = {}) {
        if (p.processEnvironment().isEmpty()) p.setProcessEnvironment(offscreen());
        p.start(PELNORIA_EXECUTABLE, QStringList{"--profile", profile} + extra);
        if (!p.waitForStarted()) return false;
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            if (QFileInfo::exists(pathsOf(profile).lockFile())) {
                QTest::qWait(500);  // the windows are made right after the lock is taken
                return true;
            }
            if (p.state() != QProcess::Running) return false;
            QTest::qWait(50);
        }
        return false;
    }
};

void ProcessTest::versionIsPrinted() {
    QProcess p;
    p.start(PELNORIA_EXECUTABLE, {"--version"});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardOutput().trimmed(), QByteArray("2000.401"));
}

void ProcessTest::helpIsPrintedWithTheSwitches() {
    QProcess p;
    p.start(PELNORIA_EXECUTABLE, {"/tray", "--help"});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 0);
    const QByteArray out = p.readAllStandardOutput();
    QVERIFY2(out.startsWith("Usage: pelnoria") && out.contains("/tray") && out.contains("--profile DIR"),
             out.constData());
}

void ProcessTest::wrongCommandLineEndsWithUsageError_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("json without check") << QStringList{"--json"};
    QTest::newRow("check without profile folder") << QStringList{"--check", "--profile"};
    QTest::newRow("rules dry run with check") << QStringList{"--rules-dry-run", "--check"};
    QTest::newRow("unknown option beside the tray switch") << QStringList{"/TRAY", "--no-such-option"};
}

void ProcessTest::wrongCommandLineEndsWithUsageError() {
    QFETCH(QStringList, args);
    QTemporaryDir home;  // the default profile, should the program wrongly go on
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", home.path());
    env.remove("PELNORIA_PROFILE");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(PELNORIA_EXECUTABLE, args);
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 2);
    const QByteArray err = p.readAllStandardError();
    QVERIFY(err.startsWith("pelnoria: "));
    QVERIFY2(err.contains("Usage: pelnoria"), err.constData());  // the usage follows the error
    QVERIFY(p.readAllStandardOutput().isEmpty());
    QVERIFY(QDir(home.path()).isEmpty());
}

void ProcessTest::secondStartEndsAtOnceAndChangesNothing() {
    pelnoria::test::PrivateSessionBus bus;  // the second start reaches the first through it
    QVERIFY2(bus.isRunning(), qPrintable(bus.errorText()));
    QTemporaryDir profile;
    QProcess first;
    first.setProcessEnvironment(onBus(bus));
    QVERIFY(startProgram(first, profile.path(), {"/tray"}));
    // A first start writes its settings file once it is up; what the second start must leave
    // alone is the profile after that.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(profile.filePath("user.reg")), 20000);
    const QStringList before = QDir(profile.path()).entryList(QDir::AllEntries | QDir::Hidden, QDir::Name);

    QProcess second;
    second.setProcessEnvironment(first.processEnvironment());
    second.start(PELNORIA_EXECUTABLE, {"--profile", profile.path()});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QVERIFY2(second.exitCode() == 0, second.readAllStandardError().constData());
    QCOMPARE(QDir(profile.path()).entryList(QDir::AllEntries | QDir::Hidden, QDir::Name), before);
    QCOMPARE(first.state(), QProcess::Running);
    // The lock and the preview's folder are not the profile's: it holds only what the user keeps.
    QVERIFY(
        QDir(profile.path()).entryList({"*.lock", "messages"}, QDir::AllEntries | QDir::Hidden).isEmpty());

    first.terminate();
    QVERIFY(first.waitForFinished(10000));
}

// The test stands in for the running copy: it holds the profile's lock and the bus name, both
// in its own process, as the program does.
void ProcessTest::secondStartShowsTheRunningWindowWithItsToken() {
    pelnoria::test::PrivateSessionBus bus;
    QVERIFY2(bus.isRunning(), qPrintable(bus.errorText()));
    QTemporaryDir profile;
    // The lock lies where the program looks for it: in its runtime folder, named after the profile.
    QVERIFY(QDir().mkpath(QFileInfo(pathsOf(profile.path()).lockFile()).path()));
    QLockFile lock(pathsOf(profile.path()).lockFile());
    QVERIFY(lock.tryLock(0));
    QStringList shown;
    pelnoria::ProgramBusService running(recorder(shown));
    QVERIFY(running.registerOn(bus.connect("running"), "com.quorvane.Pelnoria"));

    QProcessEnvironment env = onBus(bus);
    env.insert("XDG_ACTIVATION_TOKEN", "wayland-token-1");
    env.insert("DESKTOP_STARTUP_ID", "x11-id_TIME42");
    QProcess second;
    QVERIFY(runSecondStart(second, env, profile.path()));
    QCOMPARE(second.exitCode(), 0);
    QTRY_COMPARE(shown, QStringList{"wayland-token-1"});

    env.remove("XDG_ACTIVATION_TOKEN");  // an X11 launcher gives only its startup id
    QVERIFY(runSecondStart(second, env, profile.path()));
    QCOMPARE(second.exitCode(), 0);
    QTRY_COMPARE(shown, (QStringList{"wayland-token-1", "x11-id_TIME42"}));
}

void ProcessTest::secondStartWithoutASessionBusSaysSo() {
    QTemporaryDir profile;
    QProcess first;  // on no bus at all, as the test's environment has none
    QVERIFY(startProgram(first, profile.path(), {"/tray"}));
    QProcess second;
    QVERIFY(runSecondStart(second, first.processEnvironment(), profile.path()));
    QCOMPARE(second.exitCode(), 3);
    const QByteArray err = second.readAllStandardError();
    QVERIFY2((err.startsWith("pelnoria: ") || err.contains("\npelnoria: ")) && err.contains("session bus"),
             err.constData());
    QCOMPARE(first.state(), QProcess::Running);
    first.terminate();
    QVERIFY(first.waitForFinished(10000));
}

// A copy on another profile holds the bus name; the copy of this profile runs without it. The
// second start must not raise the other profile's window.
void ProcessTest::secondStartLeavesTheCopyOfAnotherProfileAlone() {
    pelnoria::test::PrivateSessionBus bus;
    QVERIFY2(bus.isRunning(), qPrintable(bus.errorText()));
    QStringList shown;
    pelnoria::ProgramBusService other(recorder(shown));
    QVERIFY(other.registerOn(bus.connect("other"), "com.quorvane.Pelnoria"));
    QTemporaryDir profile;
    QProcess first;
    first.setProcessEnvironment(onBus(bus));
    QVERIFY(startProgram(first, profile.path(), {"/tray"}));

    QProcess second;
    QVERIFY(runSecondStart(second, first.processEnvironment(), profile.path()));
    QCOMPARE(second.exitCode(), 3);
    const QByteArray err = second.readAllStandardError();
    QVERIFY2(err.contains("another profile"), err.constData());
    QTest::qWait(100);
    QCOMPARE(shown, QStringList());
    QCOMPARE(first.state(), QProcess::Running);
    first.terminate();
    QVERIFY(first.waitForFinished(10000));
}

void ProcessTest::terminationSignalEndsInOrder_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void ProcessTest::terminationSignalEndsInOrder() {
    QFETCH(int, signalNumber);
    QTemporaryDir profile;
    const QString messages = pathsOf(profile.path()).messagesDir();
    QDir(profile.path()).mkpath(messages);
    QFile preview(messages + "/pelnor1.eml");
    QVERIFY(preview.open(QIODevice::WriteOnly));
    preview.close();

    QProcess p;
    QVERIFY(startProgram(p, profile.path()));
    ::kill(pid_t(p.processId()), signalNumber);
    QVERIFY(p.waitForFinished(15000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);

    QFile reg(profile.filePath("user.reg"));
    QVERIFY(reg.open(QIODevice::ReadOnly));
    const QByteArray text = reg.readAll();
    QVERIFY(text.startsWith("REGEDIT4"));
    QVERIFY(text.contains("[HKEY_CURRENT_USER\\Software\\Quorvane\\Pelnoria\\Settings]"));
    QVERIFY(text.contains("\"AppExename\"="));
    // A first start with no accounts leaves the account key, emptied by the save, and the layout.
    QVERIFY(text.contains("[HKEY_CURRENT_USER\\Software\\Quorvane\\Pelnoria\\PopAccounts]"));
    QVERIFY(!text.contains("PopAccounts\\0]"));
    QVERIFY(text.contains("[HKEY_CURRENT_USER\\Software\\Quorvane\\Pelnoria\\InboxPreviewWindow]"));
    QVERIFY(text.contains("\"ViewStyle\"=dword:"));
    QVERIFY(!QFile::exists(messages + "/pelnor1.eml"));
    // The lock is released: the next start is not refused.
    QProcess next;
    QVERIFY(startProgram(next, profile.path()));
    next.terminate();
    QVERIFY(next.waitForFinished(10000));
    QCOMPARE(next.exitCode(), 0);
}

void ProcessTest::signalDuringStartUpBoxEndsWithoutSaving_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void ProcessTest::signalDuringStartUpBoxEndsWithoutSaving() {
    // A damaged settings file: the program moves it aside and says so in a box, before any
    // window exists. The box waits for a user who is not there.
    QFETCH(int, signalNumber);
    QTemporaryDir profile;
    QFile damaged(profile.filePath("user.reg"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("this is no settings file\n");
    damaged.close();

    QProcess p;
    p.setProcessEnvironment(offscreen());
    p.start(PELNORIA_EXECUTABLE, {"--profile", profile.path()});
    QVERIFY(p.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(profile.path()).entryList({"user.reg.damaged-*"}).isEmpty(), 20000);
    QTest::qWait(500);  // the box is open by now
    QCOMPARE(p.state(), QProcess::Running);

    ::kill(pid_t(p.processId()), signalNumber);
    QVERIFY(p.waitForFinished(15000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);  // ended, not killed by the signal
    QCOMPARE(p.exitCode(), 0);
    // Nothing was saved: the damaged copy stays, and no new settings file was written.
    QVERIFY(!QFile::exists(profile.filePath("user.reg")));
    QCOMPARE(QDir(profile.path()).entryList({"user.reg.damaged-*"}).size(), 1);
}

void ProcessTest::startUpFaultIsReportedAndEndsWithAnError_data() {
    // Faults that keep the program from running safely; each fails for root as well.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("said");
    QTest::newRow("profile folder under a file") << "profile under a file"
                                                 << "cannot be created";
    QTest::newRow("settings file is a folder") << "user.reg is a folder"
                                               << "user.reg";
}

void ProcessTest::startUpFaultIsReportedAndEndsWithAnError() {
    QFETCH(QString, fault);
    QFETCH(QString, said);
    QTemporaryDir dir;
    QString profile = dir.filePath("profile");
    if (fault == "profile under a file") {
        QFile file(profile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        profile += "/x";
    } else {
        QVERIFY(QDir(dir.path()).mkpath("profile/user.reg"));
    }

    QProcess p;
    p.setProcessEnvironment(offscreen());
    p.start(PELNORIA_EXECUTABLE, {"--profile", profile});
    QVERIFY(p.waitForStarted());
    // Qt may say things of its own on standard error; the program's line begins with its name.
    QByteArray err, line;
    QDeadlineTimer deadline(20000);
    while (line.isEmpty() && !deadline.hasExpired() && p.state() == QProcess::Running) {
        p.waitForReadyRead(100);
        err += p.readAllStandardError();
        for (const QByteArray &l : err.split('\n'))
            if (l.startsWith("pelnoria: ") && err.contains(l + '\n')) line = l;
    }
    QVERIFY2(line.contains(said.toUtf8()), err.constData());
    // The same words wait in an error box; the box is closed by ending the program from outside.
    QTest::qWait(300);
    QCOMPARE(p.state(), QProcess::Running);
    p.terminate();
    QVERIFY(p.waitForFinished(15000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY(p.exitCode() != 0);
    if (fault == "user.reg is a folder") {
        // The unreadable file was not taken for a damaged one: nothing was moved or written.
        QVERIFY(QFileInfo(dir.filePath("profile/user.reg")).isDir());
        QVERIFY(QDir(profile).entryList({"user.reg.*"}).isEmpty());
    }
}

QTEST_GUILESS_MAIN(ProcessTest)
#include "tst_process.moc"
