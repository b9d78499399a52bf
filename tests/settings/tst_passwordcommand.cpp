// SPDX-License-Identifier: GPL-3.0-or-later
// The password command: real programs, run without a shell, their first output line taken,
// every failure a clear text that never holds what the command wrote.
#include "settings/PasswordCommand.h"
#include "support/LiveProcesses.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace pelnoria;

class TestPasswordCommand : public QObject {
    Q_OBJECT
private slots:
    void firstLineIsTheSecret_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("secret");
        QTest::newRow("first of two lines") << "printf \"secret\\nsecond\\n\""
                                            << "secret";
        QTest::newRow("CR LF line end") << "printf \"tok\\r\\n\""
                                        << "tok";
        QTest::newRow("no line end") << "printf %s \"two words\""
                                     << "two words";
        QTest::newRow("blanks kept") << "printf \" pw \\n\""
                                     << " pw ";
        QTest::newRow("UTF-8") << "printf \"p\xc3\xa4ss\\n\"" << QStringLiteral("p\u00e4ss");
        // No shell: neither expansion nor a second command.
        QTest::newRow("no variable expansion") << "echo $HOME"
                                               << "$HOME";
        QTest::newRow("no command separator") << "echo a; echo b"
                                              << "a; echo b";
        QTest::newRow("no redirection") << "echo a > /dev/null"
                                        << "a > /dev/null";
        // Double quotes group a word; single quotes are no quotes to the splitter.
        QTest::newRow("single quotes are text") << "echo 'a b'"
                                                << "'a b'";
    }
    void firstLineIsTheSecret() {
        QFETCH(QString, command);
        QFETCH(QString, secret);
        PasswordCommand runner;
        const PasswordCommand::Result result = runner.run(command);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.secret, secret);
    }

    void failures_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("error");
        QTest::newRow("exit code") << "sh -c \"echo secret-output; exit 3\""
                                   << "The password command failed (exit code 3).";
        QTest::newRow("not found") << "/nonexistent/pw-helper"
                                   << "The password command could not be started";
        QTest::newRow("no output") << "true"
                                   << "The password command wrote no password.";
        QTest::newRow("empty first line") << "printf \"\\nsecret-output\\n\""
                                          << "The password command wrote no password.";
        QTest::newRow("empty command line") << "   "
                                            << "The password command is empty.";
        QTest::newRow("killed") << "sh -c \"echo secret-output; kill -9 $$\""
                                << "The password command ended abnormally.";
        QTest::newRow("endless output") << "yes secret-output"
                                        << "The password command wrote more than 64 KiB.";
    }
    void failures() {
        QFETCH(QString, command);
        QFETCH(QString, error);
        PasswordCommand runner;
        const PasswordCommand::Result result = runner.run(command);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.startsWith(error), qPrintable(result.error));
        QVERIFY(!result.error.contains(QStringLiteral("secret-output")));
        QVERIFY(result.secret.isEmpty());
    }

    // The time-out belongs to the command's own wait: a run long after the clock last moved is
    // not timed out at once, and a command that hangs is stopped when its time is up.
    void hangingCommandTimesOut() {
        ManualSteadyClock clock;
        PasswordCommand runner(clock);
        runner.setTimeoutMs(20000);
        clock.advance(10 * 60 * 1000);  // a long idle before the run
        QVERIFY(runner.run(QStringLiteral("printf ok")).ok);

        QSignalSpy finished(&runner, &PasswordCommand::finished);
        QElapsedTimer real;
        real.start();
        runner.start(QStringLiteral("sleep 60"));
        QTest::qWait(50);
        clock.advance(19999);
        QTest::qWait(50);
        QCOMPARE(finished.count(), 0);
        QVERIFY(runner.isRunning());
        clock.advance(1);
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!runner.result().ok);
        QCOMPARE(runner.result().error,
                 QStringLiteral("The password command did not answer within 20 seconds."));
        QVERIFY(real.elapsed() < 30000);  // stopped, not waited for
    }

    // A shell that leaves a child behind: the child holds the output open long after the shell,
    // and a helper that never ends would hold it for ever. Its time-out, a stop and a flood of
    // output each end the whole command, the child with it, and the run returns.
    void everyEndingEndsTheWholeCommand_data() {
        // SHELL and CHILD: where each writes its process id, the child before it does its work.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("ending");  // "time-out", "abort" or "flood"
        QTest::addColumn<QString>("error");
        const QString child = QStringLiteral("sh -c 'echo $$ > CHILD; exec %1' & ");
        QTest::newRow("time-out") << "echo $$ > SHELL; " + child.arg("sleep 50") + "sleep 50"
                                  << "time-out"
                                  << "The password command did not answer within 1 seconds.";
        QTest::newRow("a command that ignores SIGTERM")
            << "trap '' TERM; echo $$ > SHELL; " + child.arg("sleep 50") + "while :; do sleep 1; done"
            << "time-out"
            << "The password command did not answer within 1 seconds.";
        QTest::newRow("stopped") << "echo $$ > SHELL; " + child.arg("sleep 50") + "sleep 50"
                                 << "abort"
                                 << "The password command was stopped.";
        QTest::newRow("flood from the child")
            << "echo $$ > SHELL; " + child.arg("yes secret-output") + "sleep 50"
            << "flood"
            << "The password command wrote more than 64 KiB.";
    }
    void everyEndingEndsTheWholeCommand() {
        QFETCH(QString, script);
        QFETCH(QString, ending);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString shellFile = dir.filePath(QStringLiteral("shell"));
        const QString childFile = dir.filePath(QStringLiteral("child"));
        auto pidIn = [](const QString &path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? pid_t(file.readAll().trimmed().toLongLong()) : pid_t(0);
        };
        ManualSteadyClock clock;
        PasswordCommand runner(clock);
        runner.setTimeoutMs(1000);
        // Once both have said who they are, the time is up, or the user stops the command.
        pid_t shell = 0, child = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &runner, [&] {
            if (child) return;
            shell = pidIn(shellFile);
            child = shell ? pidIn(childFile) : 0;
            if (!child) return;
            if (ending == QLatin1String("time-out")) clock.advance(1000);
            if (ending == QLatin1String("abort")) runner.abort();
        });
        watch.start(10);
        script.replace(QLatin1String("SHELL"), shellFile).replace(QLatin1String("CHILD"), childFile);
        const PasswordCommand::Result result = runner.run(QStringLiteral("sh -c \"%1\"").arg(script));
        watch.stop();
        QVERIFY(!result.ok);
        QCOMPARE(result.error, error);
        shell = pidIn(shellFile);
        child = pidIn(childFile);
        QVERIFY(shell > 0 && child > 0);
        QTRY_VERIFY(!test::isLive(shell) && !test::isLive(child));
        // The shell led a process group of its own, and nothing of it is left.
        QTRY_COMPARE(test::liveMembersOfGroup(shell), QList<pid_t>());
    }

    void abortStopsTheCommand() {
        PasswordCommand runner;
        QSignalSpy finished(&runner, &PasswordCommand::finished);
        runner.start(QStringLiteral("sleep 60"));
        runner.abort();
        QVERIFY(runner.isRunning());  // finished() still comes from the event loop
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(runner.result().error, QStringLiteral("The password command was stopped."));
    }

    // A new start silences the run it replaces.
    void restartReportsOnlyTheNewRun() {
        PasswordCommand runner;
        QSignalSpy finished(&runner, &PasswordCommand::finished);
        runner.start(QStringLiteral("   "));  // fails at once, its report still queued
        runner.start(QStringLiteral("printf second"));
        QTRY_COMPARE(finished.count(), 1);
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(runner.result().secret, QStringLiteral("second"));
    }
};

QTEST_GUILESS_MAIN(TestPasswordCommand)
#include "tst_passwordcommand.moc"
