// SPDX-License-Identifier: GPL-3.0-or-later
#include "CycleTestRig.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::test;

namespace {

QList<FakeMessage> messages(const QStringList &ids) {
    QList<FakeMessage> out;
    for (const QString &id : ids) out << fakeMessage(id, 1000 * (out.size() + 1));
    return out;
}

QStringList retrieves(int count) {
    QStringList out;
    for (int i = 1; i <= count; ++i) out << QStringLiteral("retrieve %1").arg(i);
    return out;
}

}  // namespace

class TestCheckCycle : public QObject {
    Q_OBJECT
private slots:
    void listsEveryHeaderThenDisconnects_data();
    void listsEveryHeaderThenDisconnects();
    void onlyExactYesAndPop3AreActive();
    void noAccountOrNoActiveAccountOpensTheAccountWindow_data();
    void noAccountOrNoActiveAccountOpensTheAccountWindow();
    void abortWhileTheFirstOfTwoAccountsConnects();
    void abortDuringTheDialSkipsThatAccount();
    void abortFromTheStatusOfAHeaderAsksForNoHeader();
    void missingSettingsShowTheDialogAndSkipTheAccount_data();
    void missingSettingsShowTheDialogAndSkipTheAccount();
    void errorsDuringACheck_data();
    void errorsDuringACheck();
    void noInternetConnectionSkipsTheAccount();
    void lastAccountHangsUpWhenTheWindowIsHidden();
    void newMailIsDecidedByUniqueIdAfterTheWholeCheck();
    void newMailWithoutUniqueIdsFollowsTheCount();
    void aServerWithoutTopIsNamedOnce();
    void stepTimerCanBeDrivenByHand();
    void nextCommandGoesOutOnTheNextTurn();
    void connectStepsBackToBackTakeTurns();
    void failedAccountStaysNamedUntilListedAgain_data();
    void failedAccountStaysNamedUntilListedAgain();
    void failuresOfAccountsNoLongerCheckedAreForgotten();
    void programEndingStopsTheCycleAtEachState_data();
    void programEndingStopsTheCycleAtEachState();
    void passwordCommandAnswersForTheAccount_data();
    void passwordCommandAnswersForTheAccount();
    void failingPasswordCommandCostsOnlyItsAccount_data();
    void failingPasswordCommandCostsOnlyItsAccount();
    void abortDuringThePasswordCommand();
    void programEndingStopsThePasswordCommand();
    void deletionRunsThePasswordCommandToo();
};

namespace {
void setPasswordCommand(CycleRig &rig, int row, const QString &command, const QString &auth = QString()) {
    Account a = rig.accounts.row(row);
    a.PasswordCommand = command;
    a.Auth = auth;
    rig.accounts.replace(row, a);
}
}  // namespace

// The command's answer goes to the control as the password or token, with the log-on; an
// account with a command needs no stored password, and its stored one is not used.
void TestCheckCycle::passwordCommandAnswersForTheAccount_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("auth");
    QTest::addColumn<QString>("logon");
    QTest::newRow("password, none stored") << ""
                                           << ""
                                           << "user from-command ";
    QTest::newRow("password, stored one ignored") << "stored"
                                                  << ""
                                                  << "user from-command ";
    QTest::newRow("XOAUTH2") << ""
                             << "xoauth2"
                             << "user from-command xoauth2";
    QTest::newRow("OAUTHBEARER") << ""
                                 << "oauthbearer"
                                 << "user from-command oauthbearer";
}

void TestCheckCycle::passwordCommandAnswersForTheAccount() {
    QFETCH(QString, stored);
    QFETCH(QString, auth);
    QFETCH(QString, logon);
    CycleRig rig;
    rig.addAccount("a.example", stored);
    setPasswordCommand(rig, 0, QStringLiteral("printf \"from-command\\nnot this\""), auth);
    rig.serve("a.example", messages({"u1"}));

    QVERIFY(rig.check());
    VERIFY_NO_VIOLATIONS(rig);
    QVERIFY(rig.boxes.shown.isEmpty());  // no missing-settings box
    QCOMPARE(rig.mail.logons, QStringList{logon});
    QCOMPARE(rig.host.rows.size(), 1);
    QCOMPARE(rig.accounts.row(0).Password, stored);  // the answer is not kept in the table
    for (const QString &text : rig.host.statuses) QVERIFY2(!text.contains("from-command"), qPrintable(text));
}

// A command that fails, cannot start or hangs costs its own account only: it is named among the
// failures with the reason, and the next account is checked as usual.
void TestCheckCycle::failingPasswordCommandCostsOnlyItsAccount_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("error");
    QTest::newRow("exit code") << "false"
                               << "The password command failed (exit code 1).";
    QTest::newRow("not found") << "/nonexistent/token-helper"
                               << "The password command could not be started";
    QTest::newRow("hangs") << "sleep 60"
                           << "The password command did not answer within 30 seconds.";
}

void TestCheckCycle::failingPasswordCommandCostsOnlyItsAccount() {
    QFETCH(QString, command);
    QFETCH(QString, error);
    CycleRig rig;
    ManualSteadyClock clock;
    rig.cycle.passwordCommand().setClock(clock);
    rig.addAccount("a.example", QString());
    rig.addAccount("b.example");
    setPasswordCommand(rig, 0, command, QStringLiteral("xoauth2"));
    rig.serve("a.example", messages({"a1"}));
    rig.serve("b.example", messages({"b1", "b2"}));

    // A long idle first: the time-out is counted from the command's start.
    clock.advance(3600 * 1000);
    QTimer advance;
    QObject::connect(&advance, &QTimer::timeout, [&clock] { clock.advance(10 * 1000); });
    advance.start(100);
    QVERIFY(rig.check());
    VERIFY_NO_VIOLATIONS(rig);
    QVERIFY(rig.boxes.shown.isEmpty());
    QCOMPARE(rig.mail.commands, QStringList{"connect b.example"} + retrieves(2) + QStringList{"quit"});
    QCOMPARE(rig.host.rows.size(), 2);
    const QList<AccountFailures::Failure> failures = rig.cycle.accountFailures().failures();
    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures[0].description, QStringLiteral("Account a.example"));
    QVERIFY2(failures[0].error.startsWith(error), qPrintable(failures[0].error));
    VERIFY_IN_ORDER(rig.host.statuses, (QStringList{"Running the password command of Account a.example ...",
                                                    failures[0].error}));
}

void TestCheckCycle::abortDuringThePasswordCommand() {
    CycleRig rig;
    rig.addAccount("a.example", QString());
    rig.addAccount("b.example");
    setPasswordCommand(rig, 0, QStringLiteral("sleep 60"));
    rig.serve("b.example", messages({"b1"}));
    QElapsedTimer real;
    real.start();
    QTimer::singleShot(200, &rig.cycle, [&rig] { rig.cycle.abortCommand(); });
    QVERIFY(rig.check());
    QVERIFY(real.elapsed() < 20000);
    QVERIFY(rig.mail.commands.isEmpty());  // neither account was contacted
    QVERIFY(rig.cycle.accountFailures().isEmpty());
    QVERIFY(!rig.cycle.abortRequested());
    QVERIFY(rig.host.statuses.contains("Aborted"));
}

// The end command does not wait for a command's time-out.
void TestCheckCycle::programEndingStopsThePasswordCommand() {
    CycleRig rig;
    rig.addAccount("a.example", QString());
    setPasswordCommand(rig, 0, QStringLiteral("sleep 60"));
    QElapsedTimer real;
    real.start();
    QTimer::singleShot(200, &rig.cycle, [&rig] { rig.flags.ProgramEnding = true; });
    rig.cycle.checkCommand(CheckStarter::AutoCheckTimer);
    QVERIFY(real.elapsed() < 20000);
    QVERIFY(rig.cycle.stopped());
    QVERIFY(rig.mail.commands.isEmpty());
}

// A deletion's marking connection logs on with the command's answer; a failing command leaves
// that account's messages and the other accounts' deletions go on.
void TestCheckCycle::deletionRunsThePasswordCommandToo() {
    CycleRig rig;
    rig.addAccount("a.example", QString());
    rig.addAccount("b.example", QString());
    setPasswordCommand(rig, 0, QStringLiteral("printf tok-a"), QStringLiteral("oauthbearer"));
    setPasswordCommand(rig, 1, QStringLiteral("printf tok-b"));
    rig.serve("a.example", messages({"a1", "a2"}));
    rig.serve("b.example", messages({"b1"}));
    QVERIFY(rig.check());
    rig.takeCommands();
    setPasswordCommand(rig, 1, QStringLiteral("false"));
    rig.mail.logons.clear();

    QVERIFY(rig.deleteRows(rig.rowsOf("a.example", {2}) + rig.rowsOf("b.example", {1})));
    VERIFY_NO_VIOLATIONS(rig);
    QCOMPARE(rig.mail.logons.first(), QStringLiteral("user tok-a oauthbearer"));
    const QStringList commands = rig.takeCommands();
    QVERIFY2(commands.contains("dele 2"), qPrintable(commands.join(", ")));
    QCOMPARE(commands.filter("connect b.example").size(), 0);
    QVERIFY2(rig.cycle.lastDeletionSummary().contains("1 deleted"),
             qPrintable(rig.cycle.lastDeletionSummary()));
}

void TestCheckCycle::listsEveryHeaderThenDisconnects_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QString>("notifierText");

    QTest::newRow("three") << 3
                           << QStringList{"Connecting to a.example ...",
                                          "Connected",
                                          "3 mail found",
                                          "Retrieving Message #1/3",
                                          "Retrieving Message #2/3",
                                          "Retrieving Message #3/3",
                                          "Disconnecting...",
                                          "Disconnected"}
                           << "3 messages found";
    QTest::newRow("one") << 1 << QStringList{"1 mail found", "Retrieving Message #1/1", "Disconnecting..."}
                         << "1 message found";
    QTest::newRow("none") << 0
                          << QStringList{"Connected", "No mail waiting", "Disconnecting", "Disconnecting...",
                                         "Disconnected"}
                          << "No message found";
}

void TestCheckCycle::listsEveryHeaderThenDisconnects() {
    QFETCH(int, count);
    QFETCH(QStringList, statuses);
    QFETCH(QString, notifierText);

    CycleRig rig;
    rig.addAccount("a.example");
    QStringList ids;
    for (int i = 1; i <= count; ++i) ids << QStringLiteral("u%1").arg(i);
    rig.serve("a.example", messages(ids));
    rig.flags.NewMailAcknowledged = false;

    QVERIFY(rig.check());
    VERIFY_NO_VIOLATIONS(rig);
    QCOMPARE(rig.mail.commands, QStringList{"connect a.example"} + retrieves(count) + QStringList{"quit"});
    VERIFY_IN_ORDER(rig.host.statuses, statuses);
    QCOMPARE(rig.host.notifierTexts.last(), notifierText);
    QCOMPARE(rig.host.rows.size(), count);
    QVERIFY(!rig.host.busy);
    QVERIFY(rig.host.autoCheckTimer);
    QCOMPARE(rig.cycle.checkState(), CheckCycle::Idle);
    QVERIFY(rig.cycle.lastAccountStarted());
    // An empty list acknowledges; a list with mail found for the first time raises the alert.
    QCOMPARE(rig.flags.NewMailAcknowledged, count == 0);
    QCOMPARE(rig.host.alerts, count > 0 ? 1 : 0);

    for (int i = 0; i < count; ++i) {
        const InboxRow &row = rig.host.rows[i];
        QCOMPARE(row.caption, QStringLiteral("Subject u%1").arg(i + 1));
        QCOMPARE(row.values.value(InboxRow::Account), QStringLiteral("Account a.example"));
        QCOMPARE(row.values.value(InboxRow::AccountIndex), QStringLiteral("0"));
        QCOMPARE(row.values.value(InboxRow::MessageNumber), QString::number(i + 1));
        QCOMPARE(row.uniqueId, QStringLiteral("u%1").arg(i + 1));
        QCOMPARE(row.sizeBytes, qint64(1000 * (i + 1)));
    }
}

void TestCheckCycle::onlyExactYesAndPop3AreActive() {
    CycleRig rig;
    rig.addAccount("cap-check.example", "pw", "Yes", "pop3");
    rig.addAccount("cap-type.example", "pw", "yes", "POP3");
    rig.addAccount("off.example", "pw", "no", "pop3");
    rig.addAccount("smtp.example", "pw", "yes", "smtp");
    rig.addAccount("on.example", "pw", "yes", "pop3");
    for (const Account &a : {rig.accounts.row(0), rig.accounts.row(1), rig.accounts.row(2),
                             rig.accounts.row(3), rig.accounts.row(4)})
        rig.serve(a.Server, messages({"x"}));

    QVERIFY(rig.check());
    VERIFY_NO_VIOLATIONS(rig);
    QCOMPARE(rig.mail.commands, (QStringList{"connect on.example", "retrieve 1", "quit"}));
    QCOMPARE(rig.host.rows.value(0).accountIndex(), 4);
}

void TestCheckCycle::noAccountOrNoActiveAccountOpensTheAccountWindow_data() {
    QTest::addColumn<bool>("withAccount");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accountsChanged");
    QTest::newRow("no account")
        << false << "Missing Settings:"
        << "No email account settings found. Please set up a new account or import one." << true;
    QTest::newRow("none active") << true << "No Active Email Account:"
                                 << "No active email accounts found. Please set up and/or activate one."
                                 << false;
}

void TestCheckCycle::noAccountOrNoActiveAccountOpensTheAccountWindow() {
    QFETCH(bool, withAccount);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(bool, accountsChanged);

    CycleRig rig;
    if (withAccount) rig.addAccount("a.example", "pw", "no");
    QVERIFY(rig.check());
    QCOMPARE(rig.boxes.shown.size(), 1);
    QCOMPARE(rig.boxes.shown[0].icon, MessageBoxes::Icon::Error);
    QCOMPARE(rig.boxes.shown[0].caption, caption);
    QCOMPARE(rig.boxes.shown[0].text, text);
    QCOMPARE(rig.host.accountCommands, 1);
    QCOMPARE(rig.flags.AccountsChanged, accountsChanged);
    QVERIFY(rig.mail.commands.isEmpty());
}

void TestCheckCycle::abortWhileTheFirstOfTwoAccountsConnects() {
    CycleRig rig;
    rig.addAccount("a.example");
    rig.addAccount("b.example");
    rig.serve("a.example", messages({"a1", "a2"}));
    rig.serve("b.example", messages({"b1"}));
    rig.mail.holdConnect = true;
    QTimer::singleShot(20, &rig.mail, [&rig] {
        QCOMPARE(rig.cycle.checkState(), CheckCycle::Connecting);
        // The abort takes the place of the connect, which never completes.
        rig.cycle.abortCommand();
        QCOMPARE(rig.cycle.checkState(), CheckCycle::Aborting);
        rig.mail.holdConnect = false;
    });

    QVERIFY(rig.check());
    VERIFY_NO_VIOLATIONS(rig);
    QCOMPARE(rig.takeCommands(), (QStringList{"connect a.example", "abort", "quit"}));
    VERIFY_IN_ORDER(rig.host.statuses, (QStringList{"User abort request", "Aborting...", "Aborted",
                                                    "Disconnecting...", "Disconnected"}));
    QVERIFY(!rig.host.statuses.contains("Connected"));
    QVERIFY(rig.host.notifierTexts.contains("User abort"));
    QVERIFY(rig.host.rows.isEmpty());
    QVERIFY(!rig.host.busy);
    QCOMPARE(rig.host.alerts, 0);

    // The request ended with the connection it was meant for: the next check visits both accounts.
    QVERIFY(!rig.cycle.abortRequested());
    QVERIFY(rig.check());
    QCOMPARE(rig.takeCommands(), (QStringList{"connect a.example", "retrieve 1", "retrieve 2", "quit",
                                              "connect b.example", "retrieve 1", "quit"}));
}

// A window may let the user abort while it shows "Retrieving Message #2/3": the abort goes to the
// control then, and no header request may follow it and take its place.
void TestCheckCycle::abortFromTheStatusOfAHeaderAsksForNoHeader() {
    CycleRig rig;
    rig.addAccount("a.example");
    rig.serve("a.example", messages({"a1", "a2", "a3"}));
    rig.host.onStatus = [&rig](const QString &text) {
        if (text == QLatin1String("Retrieving Message #2/3")) rig.cycle.abortCommand();
    };

    QVERIFY(rig.check());
    VERIFY_NO_VIOLATIONS(rig);
    QCOMPARE(rig.takeCommands(), (QStringList{"connect a.example", "retrieve 1", "abort", "quit"}));
    VERIFY_IN_ORDER(rig.host.statuses, (QStringList{"User abort request", "Aborting...", "Aborted",
                                                    "Disconnecting...", "Disconnected"}));
    QCOMPARE(rig.host.rows.size(), 1);
    QVERIFY(!rig.cycle.abortRequested());
}

void TestCheckCycle::abortDuringTheDialSkipsThatAccount() {
    CycleRig rig;
    rig.addAccount("a.example");
    rig.addAccount("b.example");
    rig.serve("a.example", messages({"a1"}));
    rig.serve("b.example", messages({"b1"}));
    rig.connection.duringConnect = [&rig] { rig.cycle.abortCommand(); };

    QVERIFY(rig.check());
    QVERIFY(rig.mail.commands.isEmpty());
    QCOMPARE(rig.connection.connects, 1);
    QVERIFY(!rig.cycle.abortRequested());
    QVERIFY(rig.host.statuses.contains("Aborted"));
}

void TestCheckCycle::missingSettingsShowTheDialogAndSkipTheAccount_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("accept");

    QTest::newRow("password, accepted") << "a.example"
                                        << "user"
                                        << ""
                                        << "No password specified\r" << true;
    QTest::newRow("password, cancelled") << "a.example"
                                         << "user"
                                         << ""
                                         << "No password specified\r" << false;
    QTest::newRow("all three") << ""
                               << ""
                               << ""
                               << "No POP server specified\rNo login name specified\rNo password specified\r"
                               << true;
}

void TestCheckCycle::missingSettingsShowTheDialogAndSkipTheAccount() {
    QFETCH(QString, server);
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, missing);
    QFETCH(bool, accept);

    CycleRig rig;
    rig.accounts.append({.Description = "First",
                         .Login = login,
                         .Password = password,
                         .Server = server,
                         .Check = "yes",
                         .Type = "pop3"});
    rig.addAccount("b.example");
    rig.serve("a.example", messages({"a1"}));
    rig.serve("b.example", messages({"b1"}));
    rig.host.editor = [&](Account &account) {
        // The dialog runs during the check, before the next account is contacted.
        [&] { QVERIFY(rig.mail.commands.isEmpty()); }();
        account.Server = "a.example";
        account.Login = "user";
        account.Password = "typed";
        account.Type = "smtp";  // the dialog's type is not taken over
        return accept;
    };

    QVERIFY(rig.check());
    VERIFY_NO_VIOLATIONS(rig);
    QCOMPARE(rig.boxes.shown.size(), 1);
    QCOMPARE(rig.boxes.shown[0].icon, MessageBoxes::Icon::Error);
    QCOMPARE(rig.boxes.shown[0].caption, QStringLiteral("Missing Settings in Account: \"First\""));
    QCOMPARE(rig.boxes.shown[0].text, "Pelnoria cannot proceed without the following information:\r\r" +
                                          missing +
                                          "\r Please complete this in the following window and try again.");
    QCOMPARE(rig.host.edited.size(), 1);
    QCOMPARE(rig.host.edited[0].Description, QStringLiteral("First"));
    // The account is skipped in this check; the next one goes on.
    QCOMPARE(rig.mail.commands, (QStringList{"connect b.example", "retrieve 1", "quit"}));

    const Account first = rig.accounts.row(0);
    QCOMPARE(first.Password, accept ? QStringLiteral("typed") : password);
    QCOMPARE(first.Server, accept ? QStringLiteral("a.example") : server);
    QCOMPARE(first.Type, QStringLiteral("pop3"));
}

void TestCheckCycle::errorsDuringACheck_data() {
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<int>("rows");

    const QStringList movesOn{"connect a.example", "retrieve 1", "retrieve 2",
                              "connect b.example", "retrieve 1", "quit"};
    for (int code : {10052, 10054, 10057, 10058, 10101})
        QTest::addRow("connection gone %d", code)
            << "retrieve 2" << code << movesOn << QStringList{"boom", "Connecting to b.example ..."} << 2;

    QTest::newRow("serious error aborts, then disconnects")
        << "retrieve 2" << 5 << QStringList{"connect a.example", "retrieve 1", "retrieve 2", "abort", "quit",
                                            "connect b.example", "retrieve 1", "quit"}
        << QStringList{"boom",         "boom Trying to abort.5",      "Aborting...",
                       "Aborted",      "boom Trying to disconnect.5", "Disconnecting...",
                       "Disconnected", "Connecting to b.example ..."}
        << 2;
    QTest::newRow("error while connecting")
        << "connect a.example" << 5
        << QStringList{"connect a.example", "connect b.example", "retrieve 1", "quit"}
        << QStringList{"boom", "Connecting to b.example ..."} << 1;
    QTest::newRow("error while disconnecting ends the connection")
        << "quit" << 5 << QStringList{"connect a.example", "retrieve 1", "retrieve 2", "retrieve 3", "quit",
                                      "connect b.example", "retrieve 1", "quit"}
        << QStringList{"Disconnecting...", "boom", "Connecting to b.example ..."} << 4;
}

void TestCheckCycle::errorsDuringACheck() {
    QFETCH(QString, failing);
    QFETCH(int, code);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, statuses);
    QFETCH(int, rows);

    CycleRig rig;
    rig.addAccount("a.example");
    rig.addAccount("b.example");
    rig.serve("a.example", messages({"a1", "a2", "a3"}));
    rig.serve("b.example", messages({"b1"}));
    rig.mail.faults << FakeMailControl::Fault{failing, code, "boom"};

    QVERIFY(rig.check());
    VERIFY_NO_VIOLATIONS(rig);
    QCOMPARE(rig.mail.commands, commands);
    VERIFY_IN_ORDER(rig.host.statuses, statuses);
    QCOMPARE(rig.host.rows.size(), rows);
    QCOMPARE(rig.cycle.checkState(), CheckCycle::Idle);
    QVERIFY(!rig.cycle.abortRequested());
    QVERIFY(!rig.host.busy);
    QVERIFY(rig.host.autoCheckTimer);
}

void TestCheckCycle::noInternetConnectionSkipsTheAccount() {
    CycleRig rig;
    rig.addAccount("a.example");
    rig.serve("a.example", messages({"a1"}));
    rig.connection.online = false;
    QVERIFY(rig.check());
    QVERIFY(rig.mail.commands.isEmpty());
    QVERIFY(rig.host.statuses.contains("No internet connection could be established"));
    // The auto-check timer comes back, so a later check tries again.
    QVERIFY(rig.host.autoCheckTimer);
}

void TestCheckCycle::lastAccountHangsUpWhenTheWindowIsHidden() {
    CycleRig rig;
    rig.addAccount("a.example");
    rig.addAccount("b.example");
    rig.serve("a.example", messages({"a1"}));
    rig.serve("b.example", messages({}));
    rig.host.hidden = true;
    QVERIFY(rig.check());
    QCOMPARE(rig.connection.connects, 2);
    QCOMPARE(rig.connection.hangUps, 1);

    rig.host.hidden = false;
    QVERIFY(rig.check());
    QCOMPARE(rig.connection.hangUps, 1);
}

void TestCheckCycle::newMailIsDecidedByUniqueIdAfterTheWholeCheck() {
    CycleRig rig;
    rig.addAccount("a.example");
    rig.addAccount("b.example");
    rig.serve("a.example", messages({"a1", "a2"}));
    rig.serve("b.example", messages({"b1"}));

    struct Step {
        const char *what;
        std::function<void()> change;
        CheckStarter starter;
        int alerts;  // alerts raised so far
    };
    const QList<Step> steps{
        {"first check finds mail", [] {}, CheckStarter::AutoCheckTimer, 1},
        {"nothing changed, two accounts with mail", [] {}, CheckStarter::AutoCheckTimer, 1},
        {"a message arrives", [&] { rig.mail.servers["a.example"].messages << fakeMessage("a3"); },
         CheckStarter::Notifier, 2},
        {"one read elsewhere, one arrives: same count",
         [&] {
             rig.mail.servers["a.example"].messages.removeFirst();
             rig.mail.servers["a.example"].messages << fakeMessage("a4");
         },
         CheckStarter::AutoCheckTimer, 3},
        {"a message is gone", [&] { rig.mail.servers["b.example"].messages.clear(); },
         CheckStarter::AutoCheckTimer, 3},
        {"manual check sees new mail without alert",
         [&] { rig.mail.servers["b.example"].messages << fakeMessage("b2"); }, CheckStarter::ToolButton, 3},
        {"what the manual check saw is not new", [] {}, CheckStarter::AutoCheckTimer, 3},
        {"an account that fails keeps what it had",
         [&] {
             rig.mail.faults << FakeMailControl::Fault{"connect b.example", 5, "down"};
         },
         CheckStarter::AutoCheckTimer, 3},
        {"and is not new when it answers again", [] {}, CheckStarter::AutoCheckTimer, 3},
    };
    for (const Step &step : steps) {
        step.change();
        rig.flags.NewMailAcknowledged = true;
        QVERIFY2(rig.check(step.starter), step.what);
        QVERIFY2(rig.host.alerts == step.alerts,
                 qPrintable(QStringLiteral("%1: %2 alerts").arg(step.what).arg(rig.host.alerts)));
        // The alert waits for the user: the flag says so until it is acknowledged.
        if (step.alerts > 0 && &step == &steps.first()) QVERIFY(!rig.flags.NewMailAcknowledged);
    }
    VERIFY_NO_VIOLATIONS(rig);
    QVERIFY(!rig.cycle.manualCheck());
    // The row count of the last change is kept for what reads it.
    QCOMPARE(rig.cycle.lastMessageCount(), rig.host.rows.size());
}

void TestCheckCycle::newMailWithoutUniqueIdsFollowsTheCount() {
    CycleRig rig;
    rig.addAccount("a.example");
    rig.serve("a.example", messages({"a1", "a2"}), false);

    QVERIFY(rig.check());
    QCOMPARE(rig.host.alerts, 1);
    QVERIFY(rig.host.rows[0].uniqueId.isEmpty());
    QVERIFY(rig.check());
    QCOMPARE(rig.host.alerts, 1);
    rig.mail.servers["a.example"].messages << fakeMessage("a3");
    QVERIFY(rig.check());
    QCOMPARE(rig.host.alerts, 2);
    rig.mail.servers["a.example"].messages.removeFirst();
    QVERIFY(rig.check());
    QCOMPARE(rig.host.alerts, 2);
}

void TestCheckCycle::aServerWithoutTopIsNamedOnce() {
    CycleRig rig;
    rig.addAccount("a.example");
    rig.addAccount("b.example");
    rig.serve("a.example", messages({"a1", "a2", "a3"}));
    rig.serve("b.example", messages({"b1"}));
    rig.mail.servers["a.example"].headersAlone = false;
    QVERIFY(rig.check());
    QCOMPARE(rig.host.rows.size(), 4);
    const QStringList told = rig.host.statuses.filter(QStringLiteral("cannot send headers alone"));
    QCOMPARE(told.size(), 1);
    QVERIFY(told.first().startsWith(QStringLiteral("Account a.example: ")));
}

void TestCheckCycle::stepTimerCanBeDrivenByHand() {
    CycleRig rig;
    rig.cycle.setManualStepping(true);
    rig.addAccount("a.example");
    rig.serve("a.example", messages({"a1"}));
    rig.cycle.checkCommand(CheckStarter::MenuItem);
    QVERIFY(rig.cycle.manualCheck());

    QTRY_VERIFY(rig.cycle.stepTimerArmed());  // the connect has completed
    QCOMPARE(rig.cycle.nextStep(), int(CheckCycle::StepRetrieveHeader));
    QCOMPARE(rig.cycle.messageCounter(), 0);
    QCOMPARE(rig.mail.commands, QStringList{"connect a.example"});
    rig.cycle.stepTimerTick();
    QVERIFY(rig.cycle.stepBusy());
    rig.cycle.stepTimerTick();  // a doubled tick issues nothing while a command is outstanding
    QCOMPARE(rig.mail.commands, (QStringList{"connect a.example", "retrieve 1"}));
    QTRY_VERIFY(rig.cycle.stepTimerArmed());
    QCOMPARE(rig.cycle.nextStep(), int(CheckCycle::StepDisconnect));
    rig.cycle.stepTimerTick();
    QTRY_COMPARE(rig.cycle.checkState(), CheckCycle::Idle);
    QCOMPARE(rig.mail.commands.last(), QStringLiteral("quit"));
    VERIFY_NO_VIOLATIONS(rig);
}

// The step timer has no interval: a command follows its completion on the next turn of the event
// loop, never inside the completion itself. (How long a check takes is measured in bench/.)
void TestCheckCycle::nextCommandGoesOutOnTheNextTurn() {
    CycleRig rig;
    rig.addAccount("a.example");
    rig.serve("a.example", messages({"a1", "a2"}));
    rig.mail.holdConnect = true;
    rig.cycle.checkCommand(CheckStarter::MenuItem);
    QCOMPARE(rig.mail.commands, QStringList{"connect a.example"});
    rig.mail.releaseConnect();
    for (int turn = 0; turn < 4 && rig.mail.commands.size() < 2; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCOMPARE(rig.mail.commands, (QStringList{"connect a.example", "retrieve 1"}));
    QTRY_VERIFY(rig.cycle.isIdle() && !rig.cycle.checkFinishPending());
    VERIFY_NO_VIOLATIONS(rig);
}

void TestCheckCycle::connectStepsBackToBackTakeTurns() {
    // The importer starts each added account without waiting; the control still gets one
    // connection at a time.
    CycleRig rig;
    rig.addAccount("a.example");
    rig.addAccount("b.example");
    rig.serve("a.example", messages({"a1"}));
    rig.serve("b.example", messages({"b1", "b2"}));
    rig.cycle.connectStep(0);
    rig.cycle.connectStep(1);
    QTRY_VERIFY(rig.cycle.isIdle());
    VERIFY_NO_VIOLATIONS(rig);
    QCOMPARE(rig.mail.commands, (QStringList{"connect a.example", "retrieve 1", "quit", "connect b.example",
                                             "retrieve 1", "retrieve 2", "quit"}));
    QCOMPARE(rig.host.rows.size(), 3);
    QCOMPARE(rig.host.rows[2].values.value(InboxRow::Account), QStringLiteral("Account b.example"));
}

void TestCheckCycle::failedAccountStaysNamedUntilListedAgain_data() {
    QTest::addColumn<QString>("failing");  // the command of b.example's connection that fails
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("error");

    QTest::newRow("log-on refused") << "connect b.example" << 5 << true
                                    << "-ERR [AUTH] Authentication failed";
    QTest::newRow("host not found") << "" << 0 << true << "Host not found: b.example";
    QTest::newRow("connection lost while listing")
        << "retrieve 2" << int(MailControl::kConnectionReset) << true << "reset by peer";
    QTest::newRow("server error while listing") << "retrieve 2" << 5 << true << "-ERR out of memory";
    QTest::newRow("no internet connection")
        << "" << 0 << false << "No internet connection could be established";
}

void TestCheckCycle::failedAccountStaysNamedUntilListedAgain() {
    QFETCH(QString, failing);
    QFETCH(int, code);
    QFETCH(bool, online);
    QFETCH(QString, error);

    CycleRig rig;
    rig.addAccount("a.example");
    rig.addAccount("b.example");
    rig.serve("a.example", messages({"a1"}));
    if (!failing.isEmpty() || !online) rig.serve("b.example", messages({"b1", "b2"}));
    if (!failing.isEmpty()) rig.mail.faults << FakeMailControl::Fault{failing, code, error};
    // The connection step goes offline for b.example alone.
    rig.connection.duringConnect = [&] {
        rig.connection.online = online || rig.mail.Host != QLatin1String("b.example");
    };
    QSignalSpy changed(&rig.cycle, &CheckCycle::failuresChanged);

    QVERIFY(rig.check());
    QCOMPARE(rig.cycle.accountFailures().failures().size(), 1);
    const AccountFailures::Failure failure = rig.cycle.accountFailures().failures().first();
    QCOMPARE(failure.description, QStringLiteral("Account b.example"));
    QCOMPARE(failure.error, error);
    QCOMPARE(rig.cycle.accountFailures().lines(), QStringList{"Account b.example: " + error});
    QCOMPARE(changed.size(), 1);

    // An abort lists nothing and so does not clear it; nor does the same failure count twice.
    rig.host.onStatus = [&](const QString &text) {
        if (text == QLatin1String("Connecting to b.example ...")) rig.cycle.abortCommand();
    };
    QVERIFY(rig.check());
    QCOMPARE(rig.cycle.accountFailures().failures().size(), 1);
    QCOMPARE(changed.size(), 1);

    // Once b.example is listed to the end, it is no longer named.
    rig.host.onStatus = {};
    rig.connection.duringConnect = {};
    rig.connection.online = true;
    rig.serve("b.example", messages({"b1", "b2"}));
    QVERIFY(rig.check());
    QVERIFY(rig.cycle.accountFailures().isEmpty());
    QCOMPARE(changed.size(), 2);
    QCOMPARE(rig.host.rows.size(), 3);
    VERIFY_NO_VIOLATIONS(rig);
}

void TestCheckCycle::failuresOfAccountsNoLongerCheckedAreForgotten() {
    CycleRig rig;
    rig.addAccount("a.example");
    rig.addAccount("b.example");
    rig.serve("a.example", messages({"a1"}));
    QVERIFY(rig.check());  // b.example is not found
    QCOMPARE(rig.cycle.accountFailures().failures().size(), 1);

    Account b = rig.accounts.row(1);
    b.Check = QStringLiteral("no");
    rig.accounts.replace(1, b);
    QSignalSpy changed(&rig.cycle, &CheckCycle::failuresChanged);
    QVERIFY(rig.check());
    QVERIFY(rig.cycle.accountFailures().isEmpty());
    QCOMPARE(changed.size(), 1);
}

// The end command can run inside any wait of a check or a deletion. From then on no command goes
// out and what the control still reports is ignored: the deletion's plan is gone by then.
void TestCheckCycle::programEndingStopsTheCycleAtEachState_data() {
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<QString>("held");   // the command whose completion comes after the end
    QTest::addColumn<QString>("fault");  // a command that fails first (a serious error aborts)
    QTest::addColumn<bool>("uniqueIds");
    QTest::addColumn<bool>("stopCalled");  // the close step stops the cycle; the flag alone must do too

    struct Row {
        const char *name;
        bool deleting;
        const char *held, *fault;
        bool uniqueIds;
    };
    const Row rows[] = {
        {"check, connecting", false, "connect a.example", "", true},
        {"check, retrieving a header", false, "retrieve 2", "", true},
        {"check, aborting after an error", false, "abort", "retrieve 1", true},
        {"check, disconnecting, next account waiting", false, "quit", "", true},
        {"check, last account", false, "retrieve 1", "", true},
        {"deletion, connecting", true, "connect a.example", "", true},
        {"deletion, marking", true, "dele 1", "", true},
        {"deletion, marking the second", true, "dele 2", "", true},
        {"deletion, confirming", true, "retrieve 1", "", false},
        {"deletion, disconnecting", true, "quit", "", true},
    };
    for (const Row &row : rows)
        for (bool stop : {true, false})
            QTest::addRow("%s%s", row.name, stop ? "" : ", flag only")
                << row.deleting << QString::fromLatin1(row.held) << QString::fromLatin1(row.fault)
                << row.uniqueIds << stop;
}

void TestCheckCycle::programEndingStopsTheCycleAtEachState() {
    QFETCH(bool, deleting);
    QFETCH(QString, held);
    QFETCH(QString, fault);
    QFETCH(bool, uniqueIds);
    QFETCH(bool, stopCalled);

    CycleRig rig;
    rig.addAccount("a.example");
    rig.addAccount("b.example");
    rig.serve("a.example", {fakeMessage("a1", 1000), fakeMessage("a2", 1000)}, uniqueIds);
    rig.serve("b.example", messages({"b1"}));
    if (deleting) {
        QVERIFY(rig.check());
        rig.takeCommands();
    }
    if (held == QLatin1String("retrieve 1") && !deleting) rig.mail.servers["a.example"].messages.clear();
    if (!fault.isEmpty()) rig.mail.faults << FakeMailControl::Fault{fault, 5, "boom"};
    const int alerts = rig.host.alerts;
    bool ended = false;
    rig.mail.holdCommand = held;
    rig.mail.onHeld = [&] {
        QTimer::singleShot(0, &rig.mail, [&] {
            rig.flags.ProgramEnding = true;
            if (stopCalled) rig.cycle.stop();
            ended = true;
            rig.mail.releaseHeld();  // its completion arrives after the end
        });
    };

    if (deleting)
        rig.cycle.deleteCommand(rig.host.rows);
    else
        rig.cycle.checkCommand(CheckStarter::AutoCheckTimer);
    QTRY_VERIFY(ended);
    QTRY_VERIFY(!rig.mail.holding());
    QTest::qWait(20);  // the late completion, and whatever a step after it would do

    VERIFY_NO_VIOLATIONS(rig);
    QVERIFY(rig.mail.commands.contains(held));
    QCOMPARE(rig.mail.commands.last(), held);
    QVERIFY(rig.cycle.stopped());
    QVERIFY(rig.cycle.isIdle());
    QVERIFY(!rig.cycle.commandRunning());
    QVERIFY(!rig.cycle.checkFinishPending());
    QVERIFY(!rig.cycle.stepTimerArmed());
    QVERIFY(rig.cycle.deletionPlan().isEmpty());
    QCOMPARE(rig.host.alerts, alerts);

    // Nothing starts once the program is ending.
    rig.takeCommands();
    rig.cycle.checkCommand(CheckStarter::ToolButton);
    rig.cycle.connectStep(0);
    QVERIFY(rig.mail.commands.isEmpty());
}

QTEST_GUILESS_MAIN(TestCheckCycle)
#include "tst_checkcycle.moc"
