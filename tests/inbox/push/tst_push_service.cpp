// SPDX-License-Identifier: GPL-3.0-or-later
// The push service on a preview session with a scripted mail control: what the checks list is
// watched, pushed mail is checked for and alerted on, and the watch's state is shown beside the
// check's failures.
#include "../cycle/CycleTestRig.h"
#include "../cycle/FakeMailControl.h"
#include "PushFakes.h"
#include "inbox/PreviewSession.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/push/PushService.h"
#include "support/PrivateSessionBus.h"

#include <QDBusMessage>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::test;

namespace {

// Runs PushService with a real PreviewSession, whose mail control is scripted, and with fake
// watchers. A check fills the list; the service then hands the listed accounts to its policy,
// which makes the watchers the test plays the server on. A reported change comes back as a check
// of the session, and a loss as a line among its failures. Two times are in play: checks run on
// the event loop and are waited for with check() or settled(), while bursts and back-off pass when
// the test moves the clock.
struct Rig {
    AccountTable accounts;
    ProgramFlags flags;
    ProgramSettings settings;
    FakeConnectionStep connection;
    RecordingBoxes boxes;
    // Owned by the session; this is the test's way to it. It stands before session because the
    // factory writes it while the session is built: an initializer running later would set it back
    // to null.
    FakeMailControl *mail = nullptr;
    PreviewSession session{[this] {
                               auto fake = std::make_unique<FakeMailControl>();
                               mail = fake.get();
                               return std::unique_ptr<MailControl>(std::move(fake));
                           },
                           accounts,
                           flags,
                           settings,
                           connection,
                           boxes};
    ManualSteadyClock clock;
    // Stands before push, as do the clock and the list of watchers, because the service and its
    // factory use them and must be gone first.
    FakePushWatcher::Log log;
    // The service owns the watchers, so they are kept as QPointers, which turn null when a watcher
    // is destroyed.
    QList<QPointer<FakePushWatcher>> watchers;
    PushService push{session, accounts, clock, [this] {
                         auto w = std::make_unique<FakePushWatcher>(log);
                         watchers << w.get();
                         return std::unique_ptr<PushWatcher>(std::move(w));
                     }};
    QSignalSpy alerts{&session, &PreviewSession::newMailAlert};

    Rig() {
        accounts.append({.Description = "Home",
                         .Login = "ann",
                         .Password = "secret",
                         .Server = "imap.example.org",
                         .Check = "yes",
                         .Type = "imap",
                         .Folder = "Lists"});
        // A POP3 account, which is checked but not watched. It adds one row to the list and none
        // to the connections the tests count.
        accounts.append({"Shop", "bob", "pw", "pop.example.org", "yes", "pop3"});
        mail->servers["imap.example.org"].messages = {fakeMessage("7.1", 300, "first"),
                                                      fakeMessage("7.2", 400, "second")};
        mail->servers["pop.example.org"].messages = {fakeMessage("u1", 500, "shop")};
    }
    // A check can be idle with its finish still pending, and results are complete when both are
    // over.
    bool settled() { return session.checkIdle() && !session.cycle().checkFinishPending(); }
    // Runs the event loop until the check is over; false when that takes more than ten seconds.
    bool check(CheckStarter starter = CheckStarter::ToolButton) {
        session.checkNow(starter);
        return QTest::qWaitFor([this] { return settled(); }, 10000);
    }
    // Null before the first connection, and also when the latest watcher has been destroyed.
    FakePushWatcher *last() const { return watchers.isEmpty() ? nullptr : watchers.last().data(); }
    QStringList failureLines() const { return session.cycle().accountFailures().lines(); }
};

}  // namespace

class TestPushService : public QObject {
    Q_OBJECT
private slots:
    void pushedMailIsCheckedAndAlerted();
    void onlyListedImapAccountsAreWatched();
    void reconnectionIsShownBesideTheFailures();
    void removedAccountLogsOut();
    void passwordCommandIsNotRunAgain();
    void sleepAndWakeOnTheBus();
};

void TestPushService::pushedMailIsCheckedAndAlerted() {
    Rig r;
    QVERIFY(r.check());
    QCOMPARE(r.alerts.size(), 0);  // a manual check
    QCOMPARE(r.log.connects.size(), 1);
    const PushAccount watched = r.log.connects.first();
    QCOMPARE(watched.host, QStringLiteral("imap.example.org"));
    // The account names no port, so this is the default, the port of IMAP over TLS.
    QCOMPARE(watched.port, quint16(993));
    QCOMPARE(watched.folder, QStringLiteral("Lists"));
    QCOMPARE(watched.secret, QStringLiteral("secret"));
    // The folder reports two messages, as many as the check listed for this account, so no check
    // is wanted.
    r.last()->watch({7, 2, 2});
    r.clock.advance(PushPolicy::kBurstMs);
    QVERIFY(!r.push.policy().checkWanted());  // the list shows the folder as it is

    // Put on the server before the change is reported, so that the check it causes finds the
    // message.
    r.mail->servers["imap.example.org"].messages << fakeMessage("7.3", 500, "pushed");
    r.last()->change();
    r.clock.advance(PushPolicy::kBurstMs);
    // Starting is immediate when the burst wait ends; the check itself then needs the event loop,
    // which the next line gives it.
    QVERIFY(!r.session.checkIdle() || r.session.cycle().checkFinishPending());
    QTRY_VERIFY(r.settled());
    QCOMPARE(r.session.lastCheckStarter(), CheckStarter::Push);
    // Two messages were listed for Home and one for Shop; the pushed one makes four.
    QCOMPARE(r.session.rowCount(), 4);
    QCOMPARE(r.session.rowAt(2)->caption, QStringLiteral("pushed"));  // after the account's others
    // The manual check alerted on nothing, so this one alert belongs to the check that push
    // started.
    QCOMPARE(r.alerts.size(), 1);
    // The watch goes on through the check.
    QCOMPARE(r.log.connects.size(), 1);
    QCOMPARE(r.log.drops + r.log.logouts, 0);
}

void TestPushService::onlyListedImapAccountsAreWatched() {
    Rig r;
    r.accounts.append({.Description = "Off",
                       .Login = "cy",
                       .Password = "pw",
                       .Server = "off.example.org",
                       .Check = "no",
                       .Type = "imap"});
    r.mail->faults << FakeMailControl::Fault{"connect imap.example.org", 10061, "Connection refused"};
    QVERIFY(r.check());
    // The check failed to reach the IMAP server, so it did not list the account, and an account
    // not listed is not watched.
    QCOMPARE(r.log.connects.size(), 0);
    QVERIFY(r.check());
    QCOMPARE(r.log.connects.size(), 1);
    // Of three accounts one is watched: Shop is POP3 and Off is not checked.
    QCOMPARE(r.push.policy().watchedAccounts().size(), 1);
}

void TestPushService::reconnectionIsShownBesideTheFailures() {
    Rig r;
    QVERIFY(r.check());
    r.last()->watch({7, 2, 2});
    QSignalSpy changed(&r.session.cycle(), &CheckCycle::failuresChanged);
    r.last()->lose(QStringLiteral("The mail server imap.example.org closed the connection."));
    QCOMPARE(
        r.failureLines(),
        QStringList{"Home: The mail server imap.example.org closed the connection. Reconnecting in 2 s"});
    r.clock.advance(1000);
    QCOMPARE(
        r.failureLines(),
        QStringList{"Home: The mail server imap.example.org closed the connection. Reconnecting in 1 s"});
    r.clock.advance(1000);
    r.last()->watch({7, 2, 2});
    QVERIFY(r.failureLines().isEmpty());
    // One change for the loss, one for the countdown from 2 s to 1 s, and one for the line going
    // away. The spy was attached after the check, so the check's own changes are not counted.
    QCOMPARE(changed.size(), 3);
}

void TestPushService::removedAccountLogsOut() {
    Rig r;
    QVERIFY(r.check());
    r.last()->watch({7, 2, 2});
    r.accounts.remove(0);
    QVERIFY(r.check());
    // A log-out and not a drop: the connection still works, so it can be ended in an orderly way.
    QCOMPARE(r.log.logouts, 1);
    QVERIFY(r.push.policy().watchedAccounts().isEmpty());
    // Made active again, it is watched once a check lists it.
    r.accounts.append({.Description = "Home",
                       .Login = "ann",
                       .Password = "secret",
                       .Server = "imap.example.org",
                       .Check = "yes",
                       .Type = "imap"});
    QVERIFY(r.check());
    QCOMPARE(r.log.connects.size(), 2);
}

void TestPushService::passwordCommandIsNotRunAgain() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString runs = dir.filePath("runs");
    QFile script(dir.filePath("answer.sh"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Each run adds a line to the file named by its argument and answers with the number of lines,
    // so the token tells which run it came from: token-1, then token-2.
    script.write("#!/bin/sh\necho run >> \"$1\"\necho token-$(wc -l < \"$1\")\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    Rig r;
    Account home = r.accounts.row(0);
    // The stored password is emptied, which leaves the command as the source of the secret.
    home.Password.clear();
    home.PasswordCommand = script.fileName() + QLatin1Char(' ') + runs;
    r.accounts.replace(0, home);
    QVERIFY(r.check());
    QCOMPARE(r.log.connects.size(), 1);
    QCOMPARE(r.log.connects.last().secret, QStringLiteral("token-1"));
    r.last()->watch({7, 2, 2});
    r.last()->lose();
    r.clock.advance(PushPolicy::kFirstDelayMs);
    QCOMPARE(r.log.connects.size(), 2);
    // The reconnection logs on with the answer kept from the check; the file with its single line
    // confirms that the command ran once.
    QCOMPARE(r.log.connects.last().secret, QStringLiteral("token-1"));
    QFile ran(runs);
    QVERIFY(ran.open(QIODevice::ReadOnly));
    QCOMPARE(ran.readAll().count('\n'), 1);
    // The next check's answer is the next connection's; one that waits to reconnect does so at
    // once, as the check has reached the server.
    r.last()->lose();
    QVERIFY(r.check());
    // The clock has not moved since the loss, so it was the check and not the back-off that made
    // the third connection.
    QCOMPARE(r.log.connects.size(), 3);
    QCOMPARE(r.log.connects.last().secret, QStringLiteral("token-2"));
}

// logind's word on the bus reaches the watches: sleep drops them, waking connects at once.
void TestPushService::sleepAndWakeOnTheBus() {
    PrivateSessionBus bus;
    if (!bus.isRunning()) QSKIP(qPrintable(QStringLiteral("no private bus: ") + bus.errorText()));
    QDBusConnection logind = bus.connect(QStringLiteral("fake-logind"));
    // The signals are heeded from the owner of this name, so it is taken before the service starts
    // to follow the bus.
    QVERIFY(logind.registerService(QStringLiteral("org.freedesktop.login1")));
    const auto prepareForSleep = [&](bool start) {
        QDBusMessage m = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                    QStringLiteral("org.freedesktop.login1.Manager"),
                                                    QStringLiteral("PrepareForSleep"));
        m << start;
        logind.send(m);
    };
    Rig r;
    // Connected before the check, so that the watch made by it is already under the bus's word.
    // There is no NetworkManager here, which counts as online.
    r.push.followSystem(bus.connect(QStringLiteral("program")));
    QVERIFY(r.check());
    r.last()->watch({7, 2, 2});
    prepareForSleep(true);
    // The signal crosses the bus and arrives through the event loop, so the drop is waited for and
    // not compared at once.
    QTRY_COMPARE(r.log.drops, 1);
    // Even the longest back-off passes without an attempt: asleep, the account is paused and not
    // waiting.
    r.clock.advance(PushPolicy::kLongestDelayMs);
    QCOMPARE(r.log.connects.size(), 1);
    prepareForSleep(false);
    QTRY_COMPARE(r.log.connects.size(), 2);
}

QTEST_GUILESS_MAIN(TestPushService)
#include "tst_push_service.moc"
