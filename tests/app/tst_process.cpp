// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    void wrongCommandLineEndsWithUsageError_data();
    void wrongCommandLineEndsWithUsageError();
    void secondStartEndsAtOnceAndChangesNothing();
    void terminationSignalEndsInOrder_data();
    void terminationSignalEndsInOrder();
    void signalDuringStartUpBoxEndsWithoutSaving_data();
    void signalDuringStartUpBoxEndsWithoutSaving();
    void startUpFaultIsReportedAndEndsWithAnError_data();
    void startUpFaultIsReportedAndEndsWithAnError();

private:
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
    bool startProgram(QProcess &p, const QString &profile, const QStringList &extra = {}) {
        p.setProcessEnvironment(offscreen());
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

void ProcessTest::wrongCommandLineEndsWithUsageError_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("json without check") << QStringList{"--json"};
    QTest::newRow("check without profile folder") << QStringList{"--check", "--profile"};
    QTest::newRow("rules dry run with check") << QStringList{"--rules-dry-run", "--check"};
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
    QVERIFY(p.readAllStandardError().startsWith("pelnoria: "));
    QVERIFY(p.readAllStandardOutput().isEmpty());
    QVERIFY(QDir(home.path()).isEmpty());
}

void ProcessTest::secondStartEndsAtOnceAndChangesNothing() {
    QTemporaryDir profile;
    QProcess first;
    QVERIFY(startProgram(first, profile.path(), {"/tray"}));
    const QStringList before = QDir(profile.path()).entryList(QDir::AllEntries | QDir::Hidden, QDir::Name);

    QProcess second;
    second.setProcessEnvironment(first.processEnvironment());
    second.start(PELNORIA_EXECUTABLE, {"--profile", profile.path()});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(QDir(profile.path()).entryList(QDir::AllEntries | QDir::Hidden, QDir::Name), before);
    QCOMPARE(first.state(), QProcess::Running);
    // The lock and the preview's folder are not the profile's: it holds only what the user keeps.
    QVERIFY(
        QDir(profile.path()).entryList({"*.lock", "messages"}, QDir::AllEntries | QDir::Hidden).isEmpty());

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
    QVERIFY(text.contains("\"ColumnWidth7\"=dword:"));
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
