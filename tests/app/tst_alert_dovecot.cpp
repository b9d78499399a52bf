// SPDX-License-Identifier: GPL-3.0-or-later
// The new-mail alert of the whole program against a real POP3 server: the auto-check timer runs
// on a steady clock the test moves, and a message delivered between two of its checks brings up
// the notifier, blinking and flashing, until a click on the tray icon acknowledges it.
#include "app/NewMailAlert.h"
#include "app/ProgramWindows.h"
#include "app/TMainForm.h"
#include "inbox/PreviewSession.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/window/TInboxPreview.h"
#include "platform/Registry.h"
#include "platform/SteadyClock.h"
#include "settings/AccountStore.h"
#include "settings/StorePaths.h"
#include "skins/TNotifierForm.h"
#include "skins/TSkinForm.h"
#include "support/DovecotServer.h"
#include "support/TestServices.h"

#include <QFile>
#include <QSet>
#include <QSystemTrayIcon>
#include <QtTest>

using namespace pelnoria;
using test::DovecotServer;

namespace {

const QString kPassword = QStringLiteral("pw-alert");
constexpr qint64 kIntervalMs = 2 * 60000;

QByteArray message(const QByteArray &subject) {
    return "From: Ann <ann@example.org>\r\nTo: user@example.org\r\nSubject: " + subject +
           "\r\nDate: Mon, 5 Jan 2026 09:00:00 +0000\r\nMessage-ID: <" + subject.toHex() +
           "@example.org>\r\n\r\nBody\r\n";
}

}  // namespace

class AlertDovecotTest : public QObject {
    Q_OBJECT
private slots:
    void mailBetweenTwoTimerChecksAlertsUntilTheTrayIsClicked();
};

void AlertDovecotTest::mailBetweenTwoTimerChecksAlertsUntilTheTrayIsClicked() {
    const DovecotServer *server = DovecotServer::instance();
    if (!server) QSKIP("needs the Dovecot fixture");
    const QString user = server->createMailbox(kPassword, {message("first")});
    QVERIFY(!user.isEmpty());

    test::TestEnvironment env;
    ProgramPaths paths{ProgramPaths::defaultProgramDir(), env.profileDir()};
    QVERIFY(paths.ensureFolders());
    QVERIFY(QFile::copy(server->certificateFile(), paths.trustedCertificatesFile()));
    {
        RegistryHive hive;
        hive.load(paths.registryFile());
        AccountTable table;
        table.append({.Description = "Alert test",
                      .Login = user,
                      .Password = kPassword,
                      .Server = server->host(),
                      .Check = "yes",
                      .Type = "pop3",
                      .Security = "tls",
                      .Port = QString::number(server->pop3sPort())});
        AccountStore(hive).save(table);
        TRegistry reg(hive);
        reg.OpenKey(storeKeyPath("Settings"), true);
        reg.WriteInteger("AutoCheckInterval", int(kIntervalMs / 60000));  // AutoCheck: the default, on
        QVERIFY(hive.save());
    }
    QTest::qWait(1100);  // Dovecot reads its passwd-file again at most once a second

    ManualSteadyClock steady;
    ProgramWindows program{
        {}, paths, {env.messageBoxes, env.fileDialogs, env.urlOpener, env.processRunner, env.clock, steady}};
    QVERIFY(program.loadStore());
    program.createWindows();
    // Whether this machine can play a sound or not, every play ends on the next turn.
    program.mainForm().MediaPlayer.setOutputProbe([] { return false; });

    TMainForm &main = program.mainForm();
    TNotifierForm &notifier = program.notifier();
    NewMailAlert &alert = program.newMailAlert();
    CheckCycle &cycle = program.previewSession().cycle();
    auto checks = 0;
    QObject::connect(&cycle, &CheckCycle::checkFinished, [&] { ++checks; });
    auto timerCheck = [&](int expected) {
        steady.advance(kIntervalMs);
        QTRY_COMPARE_WITH_TIMEOUT(checks, expected, 30000);
        QTRY_VERIFY(cycle.isIdle() && !cycle.commandRunning() && !cycle.checkFinishPending());
    };
    auto clickTray = [&] { emit main.trayIcon()->activated(QSystemTrayIcon::Trigger); };
    auto notifySwitch = [&] { return notifier.skinForm().GetButtonState("BUTTON_NOTIFY"); };

    QVERIFY(main.AutoCheckTimer.isActive());
    QCOMPARE(checks, 0);  // nothing stored as AutoCheck: the timer starts, no check at once

    // The first check finds the waiting message: news to the program, so it alerts.
    timerCheck(1);
    QCOMPARE(program.inboxPreview().rowCount(), 1);
    QVERIFY(alert.isRunning());
    clickTray();
    QVERIFY(!alert.isRunning());

    // The next check finds nothing new.
    notifier.hide();
    timerCheck(2);
    QVERIFY(!alert.isRunning());
    QVERIFY(!notifier.isVisible());
    QVERIFY(!main.trayFlashing());

    // A message arrives between two checks.
    QVERIFY(!server->deliver(user, message("second")).isEmpty());
    timerCheck(3);
    QCOMPARE(program.inboxPreview().rowCount(), 2);
    QVERIFY(alert.isRunning());
    QVERIFY(notifier.isVisible());
    QVERIFY(main.trayFlashing());

    // It goes on for as long as nobody answers: the notify switch blinks, the tray icon flashes.
    QSet<bool> switchStates;
    QSet<int> trayFrames;
    for (int i = 0; i < 40; ++i) {
        steady.advance(250);
        QTest::qWait(2);
        switchStates << notifySwitch();
        trayFrames << main.trayFrame();
    }
    QCOMPARE(switchStates, (QSet<bool>{false, true}));
    QCOMPARE(trayFrames, (QSet<int>{0, 1}));
    QVERIFY(alert.isRunning());

    clickTray();
    QVERIFY(!alert.isRunning());
    QVERIFY(!main.trayFlashing());
    QVERIFY(!notifySwitch());
    steady.advance(10000);
    QTest::qWait(5);
    QVERIFY(!notifySwitch());
    QCOMPARE(main.trayFrame(), -1);
    QCOMPARE(env.messageBoxes.shown.size(), 0);
    program.endProgram();
}

QTEST_MAIN(AlertDovecotTest)
#include "tst_alert_dovecot.moc"
