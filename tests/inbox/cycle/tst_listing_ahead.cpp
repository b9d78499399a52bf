// SPDX-License-Identifier: GPL-3.0-or-later
// Listing accounts ahead on controls of their own: a silent server holds back only its own
// account, and what the check shows (rows, status and notifier texts, failures, the new-mail
// decision) is what the one control shows when it visits the accounts in turn.
#include "CycleTestRig.h"
#include "support/Differences.h"

#include <QTimer>
#include <QtTest>

#include <functional>

using namespace pelnoria;
using namespace pelnoria::test;

Q_DECLARE_METATYPE(pelnoria::test::FakeMailControl::Fault)

namespace {

const QStringList kHosts{"a.example", "b.example", "c.example", "d.example", "e.example"};

QList<FakeMessage> messages(const QString &prefix, int count) {
    QList<FakeMessage> out;
    for (int i = 1; i <= count; ++i) out << fakeMessage(prefix + QString::number(i), 1000 * i);
    return out;
}

// Five accounts: a and d with three messages, b with none, c on a server without TOP, e with one.
void fill(CycleRig &rig) {
    for (const QString &host : kHosts) rig.addAccount(host);
    rig.serve("a.example", messages("a", 3));
    rig.serve("b.example", {});
    rig.serve("c.example", messages("c", 2));
    rig.mail.servers["c.example"].headersAlone = false;
    rig.serve("d.example", messages("d", 3));
    rig.serve("e.example", messages("e", 1));
}

// Everything a check leaves for the user to see.
struct Transcript {
    QStringList statuses;
    QStringList notifierTexts;
    QStringList rows;  // "account/number subject"
    QStringList failures;
    QStringList newRows;
    int alerts = 0;
};

Transcript transcriptOf(const CycleRig &rig) {
    Transcript t;
    t.statuses = rig.host.statuses;
    t.notifierTexts = rig.host.notifierTexts;
    for (const InboxRow &row : rig.host.rows) {
        const QString text =
            QStringLiteral("%1/%2 %3").arg(row.accountIndex()).arg(row.messageNumber()).arg(row.caption);
        t.rows << text;
        if (rig.cycle.isNewMessage(row)) t.newRows << text;
    }
    t.failures = rig.cycle.accountFailures().lines();
    t.alerts = rig.host.alerts;
    return t;
}

bool settled(const CycleRig &rig) {
    return rig.cycle.isIdle() && !rig.cycle.commandRunning() && !rig.cycle.checkFinishPending();
}

// Every account but the silent one has been contacted.
bool othersConnected(const CycleRig &rig, int silent) {
    const QStringList all = rig.mail.commands + rig.aheadCommands;
    for (int i = 0; i < kHosts.size(); ++i)
        if (i != silent && !all.contains("connect " + kHosts[i])) return false;
    return true;
}

// The held connect of the silent host, on whichever control has it.
FakeMailControl *heldControl(CycleRig &rig) {
    if (rig.mail.connectHeld()) return &rig.mail;
    for (FakeMailControl *control : std::as_const(rig.aheadControls))
        if (control && control->connectHeld()) return control;
    return nullptr;
}

// The check command waits between accounts, handling events: what a test does during a check runs
// from a timer, once, on the first turn of the event loop where ready() holds.
void once(QObject &context, std::function<bool()> ready, std::function<void()> action) {
    auto *timer = new QTimer(&context);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, ready = std::move(ready), action = std::move(action)] {
                         if (!ready()) return;
                         timer->stop();
                         timer->deleteLater();
                         action();
                     });
    timer->start();
}

// What the check listing ahead showed differently from the one listing account by account.
QString differences(const Transcript &ahead, const Transcript &oneByOne) {
    return test::Differences()
        .compare("rows", ahead.rows, oneByOne.rows)
        .compare("statuses", ahead.statuses, oneByOne.statuses)
        .compare("notifierTexts", ahead.notifierTexts, oneByOne.notifierTexts)
        .compare("failures", ahead.failures, oneByOne.failures)
        .compare("newRows", ahead.newRows, oneByOne.newRows)
        .compare("alerts", ahead.alerts, oneByOne.alerts);
}

}  // namespace

class TestListingAhead : public QObject {
    Q_OBJECT
private slots:
    void aSilentServerHoldsBackOnlyItsAccount_data();
    void aSilentServerHoldsBackOnlyItsAccount();
    void abortWhileListingAhead_data();
    void abortWhileListingAhead();
    void accountsThatMayAskGoTheOneControl_data();
    void accountsThatMayAskGoTheOneControl();
    void theProgramsEndDropsTheListings();
};

void TestListingAhead::aSilentServerHoldsBackOnlyItsAccount_data() {
    QTest::addColumn<int>("silent");
    QTest::addColumn<bool>("timesOut");
    QTest::addColumn<QList<FakeMailControl::Fault>>("faults");
    using Faults = QList<FakeMailControl::Fault>;
    QTest::newRow("first, answers late") << 0 << false << Faults{};
    QTest::newRow("first, times out") << 0 << true << Faults{};
    QTest::newRow("in the middle, answers late") << 2 << false << Faults{};
    QTest::newRow("in the middle, times out") << 2 << true << Faults{};
    QTest::newRow("last, times out") << 4 << true << Faults{};
    QTest::newRow("another refuses the connection")
        << 1 << true << Faults{{"connect e.example", 10061, "Connection refused: e.example", {}}};
    QTest::newRow("another refuses a header")
        << 0 << false << Faults{{"retrieve 2", 20001, "-ERR message gone", "c.example"}};
    QTest::newRow("another's connection drops")
        << 2 << false
        << Faults{{"retrieve 1", MailControl::kConnectionReset, "Connection reset", "e.example"}};
}

// The check runs twice with each way of listing: the first with the silent account, the second
// with a new message on d. Listing ahead contacts every other account while the silent one is
// still held, and shows the same as the one control does.
void TestListingAhead::aSilentServerHoldsBackOnlyItsAccount() {
    QFETCH(int, silent);
    QFETCH(bool, timesOut);
    QFETCH(QList<FakeMailControl::Fault>, faults);

    Transcript result[2];
    for (const bool ahead : {false, true}) {
        CycleRig rig;
        fill(rig);
        rig.mail.faults = faults;
        rig.mail.holdConnectTo = {kHosts[silent]};
        if (ahead) rig.listAhead();

        // Listing ahead, the silent one answers only once every other account has been contacted
        // and those after it are listed to the end, waiting for their turn.
        QList<int> after;
        for (int i = silent + 1; i < kHosts.size(); ++i) after << i;
        bool answered = false;
        bool busyWhileHeld = false;  // so the user can abort
        QObject context;
        once(
            context,
            [&] {
                return heldControl(rig) &&
                       (!ahead || (othersConnected(rig, silent) && rig.cycle.accountsListedAhead() == after));
            },
            [&] {
                answered = true;
                busyWhileHeld = rig.host.busy;
                if (timesOut)
                    heldControl(rig)->failConnect(10060, "The mail server did not answer within 30 seconds.");
                else
                    heldControl(rig)->releaseConnect();
            });
        rig.cycle.checkCommand(CheckStarter::AutoCheckTimer);
        QTRY_VERIFY2(settled(rig), qPrintable(rig.aheadCommands.join(" | ")));
        QVERIFY(answered);
        QVERIFY(busyWhileHeld);

        // The second check: no fault, nobody silent, one new message on d.
        rig.mail.faults.clear();
        rig.mail.holdConnectTo.clear();
        rig.mail.servers["d.example"].messages << fakeMessage("d-new", 500);
        rig.host.statuses.clear();
        rig.host.notifierTexts.clear();
        rig.host.alerts = 0;
        QVERIFY(rig.check());
        VERIFY_NO_VIOLATIONS(rig);
        result[ahead] = transcriptOf(rig);
        if (ahead) QVERIFY(!rig.aheadControls.isEmpty());
    }
    QCOMPARE(differences(result[true], result[false]), QString());
    // (An account that failed in the first check has all its messages new in the second.)
    QVERIFY(result[true].newRows.contains("3/4 Subject d-new"));
    QCOMPARE(result[true].alerts, 1);
}

void TestListingAhead::abortWhileListingAhead_data() {
    QTest::addColumn<int>("silent");
    QTest::addColumn<QStringList>("rows");
    // Silent first: the one control holds it; the listings ahead are never shown.
    QTest::newRow("on the one control") << 0 << QStringList{};
    // Silent third: the check waits for its listing; the two before it are shown.
    QTest::newRow("listed ahead") << 2 << QStringList{"0/1 Subject a1", "0/2 Subject a2", "0/3 Subject a3"};
}

void TestListingAhead::abortWhileListingAhead() {
    QFETCH(int, silent);
    QFETCH(QStringList, rows);
    CycleRig rig;
    fill(rig);
    rig.mail.holdConnectTo = {kHosts[silent]};
    rig.listAhead();

    int connects = -1;
    FakeMailControl *held = nullptr;
    QPointer<FakeMailControl> watched;
    QObject context;
    once(
        context,
        [&] {
            return othersConnected(rig, silent) && heldControl(rig) &&
                   rig.cycle.accountsListedAhead().contains(kHosts.size() - 1);
        },
        [&] {
            connects = (rig.mail.commands + rig.aheadCommands).filter(QRegularExpression("^connect ")).size();
            held = heldControl(rig);
            watched = held;
            rig.cycle.abortCommand();
        });
    rig.cycle.checkCommand(CheckStarter::AutoCheckTimer);
    QTRY_VERIFY(settled(rig));
    QVERIFY(held);
    VERIFY_NO_VIOLATIONS(rig);
    QCOMPARE(transcriptOf(rig).rows, rows);
    // The silent connection was aborted; no account was contacted after the abort.
    if (watched) QCOMPARE(watched->commands.mid(1, 1), QStringList{"abort"});
    QVERIFY((held == &rig.mail ? rig.mail.commands : rig.aheadCommands).contains("abort"));
    QCOMPARE((rig.mail.commands + rig.aheadCommands).filter(QRegularExpression("^connect ")).size(),
             connects);
    QVERIFY(rig.host.statuses.contains("User abort request"));
    QCOMPARE(rig.host.alerts, 0);
    QVERIFY(rig.cycle.accountFailures().isEmpty());

    // The next check lists everything again.
    rig.mail.holdConnectTo.clear();
    QVERIFY(rig.check());
    QCOMPARE(rig.host.rows.size(), 9);
}

void TestListingAhead::accountsThatMayAskGoTheOneControl_data() {
    QTest::addColumn<bool>("dials");
    QTest::addColumn<QStringList>("aheadConnects");
    // b runs a password command and c lacks its password: both are the check's own to contact.
    QTest::newRow("network") << false << QStringList{"connect d.example", "connect e.example"};
    QTest::newRow("dial-up") << true << QStringList{};
}

void TestListingAhead::accountsThatMayAskGoTheOneControl() {
    QFETCH(bool, dials);
    QFETCH(QStringList, aheadConnects);
    Transcript result[2];
    for (const bool ahead : {false, true}) {
        CycleRig rig;
        fill(rig);
        rig.serve("b.example", messages("b", 1));
        Account b = rig.accounts.row(1);
        b.Password.clear();
        b.PasswordCommand = QStringLiteral("printf \"from-command\\n\"");
        rig.accounts.replace(1, b);
        Account c = rig.accounts.row(2);
        c.Password.clear();
        rig.accounts.replace(2, c);
        rig.connection.dials = dials;
        if (ahead) rig.listAhead();

        QVERIFY(rig.check());
        VERIFY_NO_VIOLATIONS(rig);
        QCOMPARE(rig.boxes.shown.size(), 1);  // the missing password of c, once
        QCOMPARE(rig.host.edited.size(), 1);
        QVERIFY(rig.mail.commands.contains("connect b.example"));
        QVERIFY(!(rig.mail.commands + rig.aheadCommands).contains("connect c.example"));
        if (ahead) QCOMPARE(rig.aheadCommands.filter(QRegularExpression("^connect ")), aheadConnects);
        result[ahead] = transcriptOf(rig);
    }
    QCOMPARE(differences(result[true], result[false]), QString());
}

// Ending the program while accounts are listed ahead: their controls go, nothing more is shown.
void TestListingAhead::theProgramsEndDropsTheListings() {
    CycleRig rig;
    fill(rig);
    rig.mail.holdConnectTo = {"a.example", "d.example"};
    rig.listAhead();
    bool ended = false;
    QObject context;
    once(
        context, [&] { return rig.aheadCommands.contains("connect d.example"); },
        [&] {
            ended = true;
            rig.flags.ProgramEnding = true;
            rig.cycle.stop();
        });
    rig.cycle.checkCommand(CheckStarter::AutoCheckTimer);
    QTRY_VERIFY(!rig.cycle.commandRunning());
    QVERIFY(ended);
    QVERIFY(!rig.aheadControls.isEmpty());
    for (const QPointer<FakeMailControl> &control : std::as_const(rig.aheadControls))
        QVERIFY(control.isNull());
    QVERIFY(rig.host.rows.isEmpty());
    VERIFY_NO_VIOLATIONS(rig);
}

QTEST_GUILESS_MAIN(TestListingAhead)
#include "tst_listing_ahead.moc"
