#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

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

private:
    // Starts the program on profile and waits until it holds its single-instance lock.
    bool startProgram(QProcess &p, const QString &profile, const QStringList &extra = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(PELNORIA_EXECUTABLE, QStringList{"--profile", profile} + extra);
        if (!p.waitForStarted()) return false;
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            if (!QDir(profile).entryList({"*.lock"}, QDir::Files | QDir::Hidden).isEmpty()) {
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
    QDir(profile.path()).mkpath("messages");
    QFile preview(profile.filePath("messages/pelnor1.eml"));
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
    QVERIFY(!QFile::exists(profile.filePath("messages/pelnor1.eml")));
    // The lock is released: the next start is not refused.
    QProcess next;
    QVERIFY(startProgram(next, profile.path()));
    next.terminate();
    QVERIFY(next.waitForFinished(10000));
    QCOMPARE(next.exitCode(), 0);
}

QTEST_GUILESS_MAIN(ProcessTest)
#include "tst_process.moc"
