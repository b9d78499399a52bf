// SPDX-License-Identifier: GPL-3.0-or-later
// Pushed mail in the whole program against a real IMAP server: with no auto-check timer at all,
// a message delivered after a manual check reaches the list and raises the new-mail alert.
#include "app/NewMailAlert.h"
#include "app/ProgramWindows.h"
#include "app/TMainForm.h"
#include "inbox/PreviewSession.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/window/TInboxPreview.h"
#include "platform/Registry.h"
#include "settings/AccountStore.h"
#include "settings/StorePaths.h"
#include "support/DovecotServer.h"
#include "support/TestServices.h"

#include <QFile>
#include <QtTest>

using namespace pelnoria;
using test::DovecotServer;

namespace {

const QString kPassword = QStringLiteral("pw-push-alert");

QByteArray message(const QByteArray &subject) {
    return "From: Ann <ann@example.org>\r\nTo: user@example.org\r\nSubject: " + subject +
           "\r\nDate: Mon, 5 Jan 2026 09:00:00 +0000\r\nMessage-ID: <" + subject.toHex() +
           "@example.org>\r\n\r\nBody\r\n";
}

}  // namespace

class PushAlertDovecotTest : public QObject {
    Q_OBJECT
private slots:
    void pushedMailAlertsWithoutTheTimer();
};

// The order matters: the store is written to disk, the program loads it, a manual check sets the
// starting point of one row, and only then is the second message delivered.
void PushAlertDovecotTest::pushedMailAlertsWithoutTheTimer() {
    const DovecotServer *server = DovecotServer::instance();
    if (!server || !server->imapsPort()) QSKIP("needs the Dovecot fixture with IMAP");
    const QString user = server->createMailbox(kPassword, {message("first")});
    QVERIFY(!user.isEmpty());

    test::TestEnvironment env;
    ProgramPaths paths{ProgramPaths::defaultProgramDir(), env.profileDir()};
    QVERIFY(paths.ensureFolders());
    QVERIFY(QFile::copy(server->certificateFile(), paths.trustedCertificatesFile()));
    {
        // The block ends the life of this hive before the program opens the same profile, so the
        // settings pass between them through the saved file alone.
        RegistryHive hive;
        hive.load(paths.registryFile());
        AccountTable table;
        table.append({.Description = "Push test",
                      .Login = user,
                      .Password = kPassword,
                      .Server = server->host(),
                      .Check = "yes",
                      .Type = "imap",
                      .Security = "tls",
                      .Port = QString::number(server->imapsPort())});
        AccountStore(hive).save(table);
        TRegistry reg(hive);
        reg.OpenKey(storeKeyPath("Settings"), true);
        // With the timer off, no timed check can fetch the second message and make the test pass
        // by accident.
        reg.WriteBool("AutoCheck", false);
        QVERIFY(hive.save());
    }
    QTest::qWait(1100);  // Dovecot reads its passwd-file again at most once a second

    ProgramWindows program{{},
                           paths,
                           {env.messageBoxes, env.fileDialogs, env.urlOpener, env.processRunner, env.clock,
                            SteadyClock::system()}};
    QVERIFY(program.loadStore());
    program.createWindows();
    program.mainForm().MediaPlayer.setOutputProbe([] { return false; });
    NewMailAlert &alert = program.newMailAlert();
    CheckCycle &cycle = program.previewSession().cycle();
    // A check counts as over only when all three hold. Row counts are read after this, never while
    // a command or the finish of a check is still due.
    const auto settled = [&] {
        return cycle.isIdle() && !cycle.commandRunning() && !cycle.checkFinishPending();
    };
    QVERIFY(!program.mainForm().AutoCheckTimer.isActive());

    program.inboxPreview().CheckForEmailToolBttnClick(CheckStarter::ToolButton);
    QTRY_VERIFY_WITH_TIMEOUT(settled(), 30000);
    QCOMPARE(program.inboxPreview().rowCount(), 1);
    QVERIFY(!alert.isRunning());  // a manual check

    // The watching connection needs a moment to log on; mail that comes before it watches is
    // found by it all the same.
    QVERIFY(!server->deliver(user, message("pushed")).isEmpty());
    // Wait for the alert before waiting for settled(): the cycle is still idle from the manual
    // check, so settled() alone could hold at once, before the pushed message has been noticed.
    QTRY_VERIFY_WITH_TIMEOUT(alert.isRunning(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(settled(), 30000);
    QCOMPARE(program.inboxPreview().rowCount(), 2);
    // The row count alone would not tell who fetched the message; the starter shows that it was
    // the push and not the button.
    QCOMPARE(program.previewSession().lastCheckStarter(), CheckStarter::Push);
    QVERIFY(!program.mainForm().AutoCheckTimer.isActive());
    QCOMPARE(env.messageBoxes.shown.size(), 0);
    program.endProgram();
}

QTEST_MAIN(PushAlertDovecotTest)
#include "tst_push_alert_dovecot.moc"
