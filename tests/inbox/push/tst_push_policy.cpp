// SPDX-License-Identifier: GPL-3.0-or-later
// When IMAP accounts are watched, on a clock the test moves: reconnection with back-off, the
// checks that new mail asks for, account changes, sleep and the network.
#include "PushFakes.h"

#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::test;

namespace {

using State = PushPolicy::State;

// Tests PushPolicy without a server or real time. The policy gets its watchers from the fake host;
// the test plays the server by calling watch, change and lose on them, moves the clock by hand,
// and reads the connections, drops, log-outs, checks and shown problems that result. An account
// must be listed before host.last() is its watcher, and each reconnection makes a new one, so
// last() is asked for again after the clock has moved. Results are compared directly, since
// everything happens inside these calls.
struct Rig {
    ManualSteadyClock clock;
    FakePushHost host;
    // Built from host and clock, so it stands after them: it is made when they exist and destroyed
    // before they are.
    PushPolicy policy{host, clock};
    PushAccount home = pushAccount(QStringLiteral("home"));

    // Listed by a check and watching.
    void watching(const FolderSnapshot &s = {7, 10, 3}) {
        // The list is given as many messages as the folder, 3 by default. With a different count
        // the first watch would already ask for a check.
        host.listed.insert(home.key, s.messages);
        policy.accountListed(home);
        host.last()->watch(s);
    }
    // Dereferences an optional, so it is for an account the policy knows. Where the account may be
    // gone, stateOf() is asked directly.
    State state() const { return *policy.stateOf(home.key); }
    // Empty when no problem is shown for the account.
    QString problem() const { return host.problems.value(home.key); }
};

}  // namespace

class TestPushPolicy : public QObject {
    Q_OBJECT
private slots:
    void backOff_data();
    void backOff();
    void waitIsToldAndCountsDown();
    void reconnectText_data();
    void reconnectText();
    void checks_data();
    void checks();
    void checkWaitsForTheRunningOne();
    void reconnectionComparesTheFolder_data();
    void reconnectionComparesTheFolder();
    void refusedWaitsForTheNextCheck();
    void checkListingAWaitingAccountConnectsAtOnce();
    void accountChanges_data();
    void accountChanges();
    void commandAnswerChangesNoConnection();
    void sleepAndWake();
    void networkGoesAndComes();
    void networkChangeReconnects();
    void endLogsOut();
};

// Each session: -1 lost before it watched, else lost after watching that long. The waits before
// the next attempt follow.
void TestPushPolicy::backOff_data() {
    QTest::addColumn<QList<qint64>>("sessions");
    QTest::addColumn<QList<qint64>>("waits");
    // The wait is doubled from 2000: the eighth is 256000, and the ninth would be 512000 but is
    // held at 300000, where it stays.
    QTest::newRow("failing connections double the wait up to five minutes")
        << QList<qint64>(11, -1)
        << QList<qint64>{2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000, 300000, 300000, 300000};
    // Three losses bring the wait to 8000. The fourth session watched for a full minute, so its
    // loss waits 2000 again and the next one 4000.
    QTest::newRow("a good session starts again from the first wait")
        << QList<qint64>{-1, -1, -1, 60'000, -1} << QList<qint64>{2000, 4000, 8000, 2000, 4000};
    // One millisecond short of a minute: the third loss still waits 8000 and the fourth 16000, as
    // if the session had never watched.
    QTest::newRow("a short session is no good one")
        << QList<qint64>{-1, -1, 59'999, -1} << QList<qint64>{2000, 4000, 8000, 16000};
}

void TestPushPolicy::backOff() {
    QFETCH(QList<qint64>, sessions);
    QFETCH(QList<qint64>, waits);
    Rig r;
    r.policy.accountListed(r.home);
    for (int i = 0; i < sessions.size(); ++i) {
        // One connection from the listing and one from each wait gone by, so round i starts with i
        // + 1.
        QCOMPARE(r.host.log.connects.size(), i + 1);
        if (sessions[i] >= 0) {
            r.host.last()->watch({7, 10, 0});
            r.clock.advance(sessions[i]);
        }
        r.host.last()->lose();
        QCOMPARE(r.state(), State::Waiting);
        QCOMPARE(r.policy.nextAttemptInMs(r.home.key), waits[i]);
        // The wait is split into all but its last millisecond and that last one, which pins the
        // attempt to the exact moment.
        r.clock.advance(waits[i] - 1);
        QCOMPARE(r.host.log.connects.size(), i + 1);  // not a moment early
        r.clock.advance(1);
        QCOMPARE(r.state(), State::Connecting);
    }
}

void TestPushPolicy::waitIsToldAndCountsDown() {
    Rig r;
    r.watching();
    QVERIFY(r.problem().isEmpty());
    r.host.last()->lose(QStringLiteral("The server closed the connection"));
    QCOMPARE(r.problem(), QStringLiteral("The server closed the connection. Reconnecting in 2 s"));
    r.clock.advance(1000);
    // The text is written again as the second passes, without any call from the test but the
    // clock's.
    QCOMPARE(r.problem(), QStringLiteral("The server closed the connection. Reconnecting in 1 s"));
    r.clock.advance(1000);
    // Two seconds have passed since the loss, so last() is now the watcher of the second
    // connection.
    r.host.last()->watch({7, 10, 3});
    QVERIFY2(r.problem().isEmpty(), qPrintable(r.problem()));
    // -1 says that no attempt is due, as the account is watching.
    QCOMPARE(r.policy.nextAttemptInMs(r.home.key), -1);

    // A check's own failure shown meanwhile stays when the connection watches again. (That
    // session was short: the wait has doubled.)
    r.host.last()->lose(QStringLiteral("Gone."));
    // The reason already ends in a full stop and gets no second one, while the reason above
    // without one had it added.
    QCOMPARE(r.problem(), QStringLiteral("Gone. Reconnecting in 4 s"));
    r.clock.advance(4000);
    r.host.problems.insert(r.home.key, QStringLiteral("-ERR the check failed"));
    r.host.last()->watch({7, 10, 3});
    QCOMPARE(r.problem(), QStringLiteral("-ERR the check failed"));
}

void TestPushPolicy::reconnectText_data() {
    QTest::addColumn<qint64>("remainingMs");
    QTest::addColumn<QString>("text");
    // Seconds are rounded up and are at least 1, so the text does not promise a reconnection in 0
    // s.
    QTest::newRow("nothing left") << qint64(0) << QStringLiteral("Reconnecting in 1 s");
    QTest::newRow("a part of a second") << qint64(1) << QStringLiteral("Reconnecting in 1 s");
    QTest::newRow("just over a second") << qint64(1001) << QStringLiteral("Reconnecting in 2 s");
    QTest::newRow("a minute and a half") << qint64(90'000) << QStringLiteral("Reconnecting in 90 s");
    // Up to 90'000 ms the text counts seconds; one more switches to minutes, also rounded up, so a
    // little over a minute and a half reads as 2 min.
    QTest::newRow("past that, minutes") << qint64(90'001) << QStringLiteral("Reconnecting in 2 min");
    QTest::newRow("the longest wait") << qint64(300'000) << QStringLiteral("Reconnecting in 5 min");
}

void TestPushPolicy::reconnectText() {
    QFETCH(qint64, remainingMs);
    QFETCH(QString, text);
    QCOMPARE(PushPolicy::reconnectText(remainingMs), text);
}

// Changes reported at these times (ms after the first); the checks started by the end.
void TestPushPolicy::checks_data() {
    QTest::addColumn<QList<qint64>>("changes");
    QTest::addColumn<int>("checks");
    QTest::newRow("one message, one check") << QList<qint64>{0} << 1;
    constexpr qint64 burst = PushPolicy::kBurstMs;
    // The wait starts with the first change and is not extended: the last one, a millisecond
    // before its end, is still covered by the same check.
    QTest::newRow("a burst makes one check") << QList<qint64>{0, 5, 10, burst - 1} << 1;
    // The clock reaches the end of the first wait before the second change is reported, so one
    // check has started by then. That change opens a new wait, which the third joins.
    QTest::newRow("mail after the burst wait makes another") << QList<qint64>{0, burst, burst + 10} << 2;
}

void TestPushPolicy::checks() {
    QFETCH(QList<qint64>, changes);
    QFETCH(int, checks);
    Rig r;
    r.watching();
    QCOMPARE(r.host.checks, 0);  // the folder holds what the list shows
    qint64 at = 0;
    for (qint64 t : changes) {
        // The times count from the first change but the clock moves by steps, so the time already
        // passed is taken off.
        r.clock.advance(t - at);
        at = t;
        r.host.last()->change();
    }
    r.clock.advance(PushPolicy::kBurstMs);
    QCOMPARE(r.host.checks, checks);
    QVERIFY(!r.policy.checkWanted());
    // A further minute shows that no wait or retry was left behind to start another check.
    r.clock.advance(60'000);
    QCOMPARE(r.host.checks, checks);
}

void TestPushPolicy::checkWaitsForTheRunningOne() {
    Rig r;
    r.watching();
    r.host.possible = false;  // a check runs
    r.host.last()->change();
    r.clock.advance(PushPolicy::kBurstMs);
    // The burst wait is over but the host allows no check. The wish is kept, not lost, as the
    // check further down shows.
    QCOMPARE(r.host.checks, 0);
    r.host.last()->change();  // more mail meanwhile: still one check after it
    r.host.possible = true;
    r.policy.checkEnded();
    QCOMPARE(r.host.checks, 0);  // never from inside the end of the check before
    // Moving the clock by nothing runs what is due now, which is where checkEnded() has put the
    // start.
    r.clock.advance(0);
    QCOMPARE(r.host.checks, 1);
    // The wish was used up by the check just started, so its end, and the ten seconds after, bring
    // no other.
    r.policy.checkEnded();
    r.clock.advance(10'000);
    QCOMPARE(r.host.checks, 1);

    // Held back by something that does not end with a check (a preview): tried again each second.
    r.host.possible = false;
    r.host.last()->change();
    // The first try comes at the end of the burst wait and is repeated at each retry interval; all
    // find the host still held back.
    r.clock.advance(PushPolicy::kBurstMs + 3 * PushPolicy::kCheckRetryMs);
    QCOMPARE(r.host.checks, 1);
    r.host.possible = true;
    r.clock.advance(PushPolicy::kCheckRetryMs);
    QCOMPARE(r.host.checks, 2);
}

void TestPushPolicy::reconnectionComparesTheFolder_data() {
    QTest::addColumn<bool>("changedBefore");  // new mail reported (and checked) in the first session
    QTest::addColumn<FolderSnapshot>("again");
    QTest::addColumn<int>("listedNow");
    QTest::addColumn<bool>("check");
    QTest::newRow("the same folder") << false << FolderSnapshot{7, 10, 3} << 3 << false;
    QTest::newRow("mail came meanwhile") << false << FolderSnapshot{7, 11, 4} << 3 << true;
    QTest::newRow("mail went meanwhile") << false << FolderSnapshot{7, 10, 2} << 3 << true;
    // The messages and the second number are the same as before; a different first number alone is
    // enough for a check.
    QTest::newRow("the folder was made anew") << false << FolderSnapshot{8, 10, 3} << 3 << true;
    // The snapshot differs from the first session's {7, 10, 3}, but a change was reported since,
    // so the count of 4 is compared with the list's 4 and no check is needed.
    QTest::newRow("after a change, the list counts: as many")
        << true << FolderSnapshot{7, 11, 4} << 4 << false;
    QTest::newRow("after a change, the list counts: fewer") << true << FolderSnapshot{7, 12, 5} << 4 << true;
}

void TestPushPolicy::reconnectionComparesTheFolder() {
    QFETCH(bool, changedBefore);
    QFETCH(FolderSnapshot, again);
    QFETCH(int, listedNow);
    QFETCH(bool, check);
    Rig r;
    r.watching({7, 10, 3});
    if (changedBefore) {
        r.host.last()->change();
        r.clock.advance(PushPolicy::kBurstMs);
    }
    // Taken after the check that the reported change started, so that the difference holds just
    // what the reconnection caused.
    const int before = r.host.checks;
    // Set before the connection is lost, so that the new watch is compared with the list as it now
    // stands.
    r.host.listed.insert(r.home.key, listedNow);
    r.host.last()->lose();
    r.clock.advance(PushPolicy::kFirstDelayMs);
    r.host.last()->watch(again);
    r.clock.advance(PushPolicy::kBurstMs);
    QCOMPARE(r.host.checks - before, check ? 1 : 0);
}

void TestPushPolicy::refusedWaitsForTheNextCheck() {
    Rig r;
    r.watching();
    r.host.last()->lose(QStringLiteral("Authentication failed"), PushWatcher::Loss::Refused);
    QCOMPARE(r.state(), State::Refused);
    QCOMPARE(r.problem(),
             QStringLiteral("Authentication failed. New mail is not watched for until the next check."));
    // Unlike a lost connection, a refused one sets no next attempt: an hour passes without any.
    r.clock.advance(60 * 60'000);
    QCOMPARE(r.host.log.connects.size(), 1);
    r.policy.setOnline(false);
    // The network's return reconnects paused accounts but leaves a refused one alone; a check that
    // lists the account is what starts it again.
    r.policy.setOnline(true);
    QCOMPARE(r.host.log.connects.size(), 1);
    r.policy.accountListed(r.home);
    QCOMPARE(r.host.log.connects.size(), 2);
}

void TestPushPolicy::checkListingAWaitingAccountConnectsAtOnce() {
    Rig r;
    r.watching();
    // Each round loses a connection and waits out its delay, from 2000 up to 32000, so six
    // connections have been made when the sixth is lost.
    for (int i = 0; i < 5; ++i) {
        r.host.last()->lose();
        r.clock.advance(PushPolicy::delayAfter(i + 1));
    }
    r.host.last()->lose();
    // The sixth loss waits 64000 ms. The listing that follows makes the seventh connection without
    // the clock moving.
    QCOMPARE(r.policy.nextAttemptInMs(r.home.key), PushPolicy::delayAfter(6));
    r.policy.accountListed(r.home);
    QCOMPARE(r.state(), State::Connecting);
    QCOMPARE(r.host.log.connects.size(), 7);
    // A watching account the check listed keeps its connection.
    r.host.last()->watch({7, 10, 3});
    r.policy.accountListed(r.home);
    QCOMPARE(r.host.log.connects.size(), 7);
    // The connections that were lost count as neither drops nor log-outs; the policy itself has
    // ended none.
    QCOMPARE(r.host.log.drops + r.host.log.logouts, 0);
}

void TestPushPolicy::accountChanges_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("ends");
    QTest::newRow("removed or made inactive") << QStringLiteral("gone") << true;
    QTest::newRow("another folder") << QStringLiteral("folder") << true;
    QTest::newRow("another port") << QStringLiteral("port") << true;
    QTest::newRow("another password") << QStringLiteral("password") << true;
    QTest::newRow("another password command") << QStringLiteral("command") << true;
    QTest::newRow("only renamed") << QStringLiteral("description") << false;
}

void TestPushPolicy::accountChanges() {
    QFETCH(QString, change);
    QFETCH(bool, ends);
    Rig r;
    const PushAccount work = pushAccount(QStringLiteral("work"));
    r.policy.accountListed(work);
    r.host.last()->watch({1, 1, 0});
    // Home is listed after work, so last() is home's watcher in the calls that follow.
    r.watching();
    r.host.last()->lose();  // home waits to reconnect, and shows it
    QVERIFY(!r.problem().isEmpty());

    PushAccount home = r.home;
    QList<PushAccount> now{work};
    if (change == QLatin1String("folder")) home.folder = QStringLiteral("Lists");
    if (change == QLatin1String("port")) home.port = 143;
    // Source and secret change together, as with a stored password that was edited. A new secret
    // from an unchanged command is treated otherwise, see commandAnswerChangesNoConnection.
    if (change == QLatin1String("password")) home.secretSource = home.secret = QStringLiteral("new");
    if (change == QLatin1String("command")) home.secretFromCommand = true;
    if (change == QLatin1String("description")) home.description = QStringLiteral("Home");
    if (change != QLatin1String("gone")) now.prepend(home);
    r.policy.accountsChanged(now);

    QCOMPARE(r.policy.stateOf(home.key).has_value(), !ends);
    // Ending the account takes its reconnecting text away; a mere renaming keeps the wait and its
    // text.
    QCOMPARE(r.problem().isEmpty(), ends);
    r.clock.advance(PushPolicy::kLongestDelayMs);
    // Work and home made one connection each. Past the longest wait an ended home has made no
    // more, while a renamed one has made its third.
    QCOMPARE(r.host.log.connects.size(), ends ? 2 : 3);
    QCOMPARE(r.policy.stateOf(work.key), State::Watching);  // the other account goes on
    // The new description was taken over during the wait and is used by the next attempt.
    if (!ends) QCOMPARE(r.host.log.connects.last().description, QStringLiteral("Home"));
    // A changed account is watched again once a check lists it.
    if (change != QLatin1String("gone")) {
        r.policy.accountListed(home);
        QCOMPARE(r.policy.stateOf(home.key), State::Connecting);
    }
}

void TestPushPolicy::commandAnswerChangesNoConnection() {
    Rig r;
    r.home.secretFromCommand = true;
    r.home.secretSource = QStringLiteral("pass show mail");
    r.home.secret = QStringLiteral("token-1");
    r.watching();
    PushAccount renewed = r.home;
    // The command stays the same and gives a new answer, which by itself must not end a connection
    // that works.
    renewed.secret = QStringLiteral("token-2");
    r.policy.accountListed(renewed);
    QCOMPARE(r.host.log.connects.size(), 1);
    // The next connection logs on with the latest answer.
    r.host.last()->lose();
    r.clock.advance(PushPolicy::kFirstDelayMs);
    QCOMPARE(r.host.log.connects.last().secret, QStringLiteral("token-2"));
}

void TestPushPolicy::sleepAndWake() {
    Rig r;
    r.watching();
    r.policy.sleep();
    QCOMPARE(r.host.log.drops, 1);
    QCOMPARE(r.state(), State::Paused);
    // An hour asleep brings no attempt: a paused account has no wait running.
    r.clock.advance(60 * 60'000);
    QCOMPARE(r.host.log.connects.size(), 1);
    r.policy.wake();
    QCOMPARE(r.state(), State::Connecting);
    QCOMPARE(r.host.log.connects.size(), 2);

    // Waking cuts a long back-off short, and the wait after starts from the first again.
    for (int i = 0; i < 6; ++i) {
        r.host.last()->lose();
        r.clock.advance(PushPolicy::delayAfter(i + 1));
    }
    r.host.last()->lose();
    r.policy.sleep();
    r.policy.wake();
    QCOMPARE(r.state(), State::Connecting);
    r.host.last()->lose();
    QCOMPARE(r.policy.nextAttemptInMs(r.home.key), PushPolicy::kFirstDelayMs);
}

void TestPushPolicy::networkGoesAndComes() {
    Rig r;
    r.watching();
    r.policy.setOnline(false);
    QCOMPARE(r.host.log.drops, 1);
    QCOMPARE(r.problem(), QStringLiteral("Waiting for the network."));
    // An account listed while offline waits for the network as well.
    const PushAccount work = pushAccount(QStringLiteral("work"));
    r.policy.accountListed(work);
    QCOMPARE(r.policy.stateOf(work.key), State::Paused);
    // Work was paused without a connection, so the count stays at home's first one; the network's
    // return then adds one for each account, which makes three.
    r.clock.advance(10 * 60'000);
    QCOMPARE(r.host.log.connects.size(), 1);
    r.policy.setOnline(true);
    QCOMPARE(r.host.log.connects.size(), 3);
    r.host.watchers.at(1)->watch({7, 10, 3});
    QVERIFY(r.problem().isEmpty());
}

void TestPushPolicy::networkChangeReconnects() {
    Rig r;
    r.watching();
    // The old connection still looks alive, but it is dropped and replaced at once, with no
    // back-off wait.
    r.policy.networkChanged();
    QCOMPARE(r.host.log.drops, 1);
    QCOMPARE(r.host.log.connects.size(), 2);
    QCOMPARE(r.state(), State::Connecting);
    r.policy.setOnline(false);
    r.policy.networkChanged();  // nothing to reach meanwhile
    QCOMPARE(r.host.log.connects.size(), 2);
}

void TestPushPolicy::endLogsOut() {
    Rig r;
    r.watching();
    const PushAccount work = pushAccount(QStringLiteral("work"));
    r.policy.accountListed(work);
    r.host.last()->lose();  // waiting
    // Leaves a wanted check pending beside work's pending reconnection, so that end() has both to
    // cancel.
    r.host.watchers.at(0)->change();
    r.policy.end();
    // One log-out for home; work was waiting and had no connection to log out of.
    QCOMPARE(r.host.log.logouts, 1);
    QCOMPARE(r.policy.loggingOut(), 0);  // the fake's log-out is over at once
    // Time, the end of a check, waking and a new network would each set something going before the
    // end; after it none may connect or check.
    r.clock.advance(60 * 60'000);
    r.policy.checkEnded();
    r.clock.advance(1000);
    r.policy.wake();
    r.policy.networkChanged();
    QCOMPARE(r.host.log.connects.size(), 2);
    QCOMPARE(r.host.checks, 0);
}

QTEST_GUILESS_MAIN(TestPushPolicy)
#include "tst_push_policy.moc"
