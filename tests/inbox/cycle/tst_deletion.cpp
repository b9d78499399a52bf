// SPDX-License-Identifier: GPL-3.0-or-later
#include "CycleTestRig.h"
#include "inbox/list/InboxRowBudget.h"

#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::test;

namespace {

InboxRow listedRow(int account, int number) {
    InboxRow row;
    row.values = QStringList(InboxRow::kValueCount, QString());
    row.values[InboxRow::AccountIndex] = QString::number(account);
    row.values[InboxRow::MessageNumber] = QString::number(number);
    row.uniqueId = QStringLiteral("u%1-%2").arg(account).arg(number);
    return row;
}

QList<FakeMessage> numbered(const QString &prefix, int count, bool sameSize = false) {
    QList<FakeMessage> out;
    for (int i = 1; i <= count; ++i)
        out << fakeMessage(prefix + QString::number(i), sameSize ? 1000 : 1000 * i);
    return out;
}

QStringList checkOf(const QString &server, int count) {
    QStringList out{"connect " + server};
    for (int i = 1; i <= count; ++i) out << QStringLiteral("retrieve %1").arg(i);
    return out << "quit";
}

QStringList idsOn(const CycleRig &rig, const QString &server) {
    QStringList out;
    for (const FakeMessage &m : rig.mail.servers.value(server).messages) out << m.uniqueId;
    return out;
}

}  // namespace

class TestDeletion : public QObject {
    Q_OBJECT
private slots:
    void planGroupsMessagesByAccount_data();
    void planGroupsMessagesByAccount();
    void deletesTheSelectedMessagesThenChecksAgain_data();
    void deletesTheSelectedMessagesThenChecksAgain();
    void confirmsEachMessageBeforeDeleting_data();
    void confirmsEachMessageBeforeDeleting();
    void neverDeletesByAnIdListedTwice_data();
    void neverDeletesByAnIdListedTwice();
    void aShortenedHeaderStillConfirmsItsMessage();
    void emptyMailboxMarksNothing();
    void aFailedAccountDoesNotStopTheNextOne();
    void abortEndsTheRunningConnectionAndContactsNoFurtherAccount();
    void aBrokenConnectionDeletesNothingItMarked();
    void noInternetConnectionKeepsTheList();
    void anAccountMovedSinceTheCheckLosesNothing();
    void nothingSelectedOrNothingListed();
};

void TestDeletion::planGroupsMessagesByAccount_data() {
    QTest::addColumn<QList<QPoint>>("selected");  // (account, number) in list order
    QTest::addColumn<QStringList>("accounts");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("messageAccounts");

    QTest::newRow("A, B, A") << QList<QPoint>{{0, 1}, {1, 2}, {0, 3}} << QStringList{"0", "1"}
                             << QStringList{"1", "3", "2"} << QStringList{"0", "0", "1"};
    QTest::newRow("one row") << QList<QPoint>{{2, 5}} << QStringList{"2"} << QStringList{"5"}
                             << QStringList{"2"};
    QTest::newRow("one account") << QList<QPoint>{{1, 4}, {1, 2}} << QStringList{"1"} << QStringList{"4", "2"}
                                 << QStringList{"1", "1"};
    QTest::newRow("B before A") << QList<QPoint>{{1, 1}, {0, 1}, {1, 2}} << QStringList{"1", "0"}
                                << QStringList{"1", "2", "1"} << QStringList{"1", "1", "0"};
}

void TestDeletion::planGroupsMessagesByAccount() {
    QFETCH(QList<QPoint>, selected);
    QFETCH(QStringList, accounts);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, messageAccounts);

    QList<InboxRow> rows;
    for (const QPoint &p : selected) rows << listedRow(p.x(), p.y());
    const DeletionPlan plan = buildDeletionPlan(rows);
    QCOMPARE(plan.accounts, accounts);
    QCOMPARE(plan.planMessages(), messages);
    QCOMPARE(plan.planMessageAccounts(), messageAccounts);
    QCOMPARE(plan.DeletePosition, 0);
    for (const PlannedDeletion &entry : plan.messages)
        QCOMPARE(entry.uniqueId, QStringLiteral("u%1-%2").arg(entry.accountIndex).arg(entry.messageNumber));
}

void TestDeletion::deletesTheSelectedMessagesThenChecksAgain_data() {
    QTest::addColumn<QList<QPoint>>("selected");  // (account 0 = a, 1 = b; number)
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<QStringList>("leftOnA");
    QTest::addColumn<QStringList>("leftOnB");

    QTest::newRow("A, B, A") << QList<QPoint>{{0, 1}, {1, 2}, {0, 3}}
                             << QStringList{"connect a.example", "dele 1", "dele 3", "quit",
                                            "connect b.example", "dele 2", "quit"}
                             << "Deleting 3 messages from 2 accounts" << QStringList{"a2"}
                             << QStringList{"b1"};
    QTest::newRow("one row") << QList<QPoint>{{0, 2}} << QStringList{"connect a.example", "dele 2", "quit"}
                             << "Deleting 1 message from 1 account" << QStringList{"a1", "a3"}
                             << QStringList{"b1", "b2"};
    QTest::newRow("one account only")
        << QList<QPoint>{{1, 1}, {1, 2}} << QStringList{"connect b.example", "dele 1", "dele 2", "quit"}
        << "Deleting 2 messages from 1 account" << QStringList{"a1", "a2", "a3"} << QStringList{};
}

void TestDeletion::deletesTheSelectedMessagesThenChecksAgain() {
    QFETCH(QList<QPoint>, selected);
    QFETCH(QStringList, commands);
    QFETCH(QString, progress);
    QFETCH(QStringList, leftOnA);
    QFETCH(QStringList, leftOnB);

    CycleRig rig;
    rig.addAccount("a.example");
    rig.addAccount("b.example");
    rig.serve("a.example", numbered("a", 3));
    rig.serve("b.example", numbered("b", 2));
    QVERIFY(rig.check());
    rig.takeCommands();
    rig.host.statuses.clear();

    QList<InboxRow> rows;
    for (const QPoint &p : selected) rows << rig.rowsOf(p.x() == 0 ? "a.example" : "b.example", {p.y()});
    QVERIFY(rig.deleteRows(rows));
    VERIFY_NO_VIOLATIONS(rig);

    const QString summary = QStringLiteral("%1 deleted").arg(selected.size());
    QCOMPARE(rig.cycle.lastDeletionSummary(), summary);
    QCOMPARE(rig.takeCommands(),
             commands + checkOf("a.example", leftOnA.size()) + checkOf("b.example", leftOnB.size()));
    const QPoint first = selected.first();
    VERIFY_IN_ORDER(rig.host.statuses,
                    (QStringList{progress,
                                 QStringLiteral("Marking message for deletion Message: %1 Account:%2")
                                     .arg(first.y())
                                     .arg(first.x()),
                                 "Disconnecting...", "Disconnected", summary, "Updating List..."}));
    QVERIFY(rig.host.notifierTexts.contains(QStringLiteral("Marking %1").arg(first.y())));
    QCOMPARE(idsOn(rig, "a.example"), leftOnA);
    QCOMPARE(idsOn(rig, "b.example"), leftOnB);
    // The check after it lists what is left, and nothing in it is new.
    QCOMPARE(rig.host.rows.size(), leftOnA.size() + leftOnB.size());
    QCOMPARE(rig.host.alerts, 1);
    QVERIFY(!rig.cycle.deletingSession());
    QVERIFY(rig.cycle.deletionPlan().isEmpty());
}

void TestDeletion::confirmsEachMessageBeforeDeleting_data() {
    QTest::addColumn<bool>("uniqueIds");
    QTest::addColumn<bool>("sameSizes");
    QTest::addColumn<QList<int>>("goneMeanwhile");  // numbers another client deletes after the check
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("report");

    QTest::newRow("renumbered: deleted under its new number")
        << true << false << QList<int>{1} << QList<int>{3} << QStringList{"dele 2"} << "1 deleted"
        << QStringList{"a2"} << "Message 3 Account:0 is now message 2 on the server";
    QTest::newRow("gone: skipped and reported")
        << true << false << QList<int>{3} << QList<int>{3} << QStringList{}
        << "0 deleted, 1 skipped: no longer on the server" << QStringList{"a1", "a2"}
        << "Skipped message 3 Account:0: no longer on the server";
    QTest::newRow("three deleted, one gone")
        << true << false << QList<int>{2} << QList<int>{1, 2, 3, 4}
        << QStringList{"dele 1", "dele 2", "dele 3"} << "3 deleted, 1 skipped: no longer on the server"
        << QStringList{} << "Message 4 Account:0 is now message 3 on the server";
    QTest::newRow("no unique ids: size and Message-ID confirm")
        << false << false << QList<int>{} << QList<int>{3} << QStringList{"retrieve 3", "dele 3"}
        << "1 deleted" << QStringList{"a1", "a2"} << "Confirming message 3 Account:0";
    QTest::newRow("no unique ids: renumbered, found by its size")
        << false << false << QList<int>{1} << QList<int>{2} << QStringList{"retrieve 1", "dele 1"}
        << "1 deleted" << QStringList{"a3"} << "Message 2 Account:0 is now message 1 on the server";
    QTest::newRow("no unique ids: same sizes, the header finds it below its number")
        << false << true << QList<int>{1} << QList<int>{2}
        << QStringList{"retrieve 2", "retrieve 1", "dele 1"} << "1 deleted" << QStringList{"a3"}
        << "Message 2 Account:0 is now message 1 on the server";
    QTest::newRow("no unique ids: beyond the mailbox now, found below it")
        << false << false << QList<int>{1} << QList<int>{3} << QStringList{"retrieve 2", "dele 2"}
        << "1 deleted" << QStringList{"a2"} << "Message 3 Account:0 is now message 2 on the server";
    QTest::newRow("no unique ids: no message of its size left")
        << false << false << QList<int>{3} << QList<int>{3} << QStringList{}
        << "0 deleted, 1 skipped: no longer on the server" << QStringList{"a1", "a2"}
        << "Skipped message 3 Account:0: no longer on the server";
    QTest::newRow("no unique ids: another size at its number and none of its size")
        << false << false << QList<int>{2} << QList<int>{2} << QStringList{}
        << "0 deleted, 1 skipped: could not be confirmed on the server" << QStringList{"a1", "a3"}
        << "Skipped message 2 Account:0: could not be confirmed on the server";
    QTest::newRow("no unique ids: same sizes, no header confirms it")
        << false << true << QList<int>{2} << QList<int>{2} << QStringList{"retrieve 2", "retrieve 1"}
        << "0 deleted, 1 skipped: could not be confirmed on the server" << QStringList{"a1", "a3"}
        << "Skipped message 2 Account:0: could not be confirmed on the server";
}

void TestDeletion::confirmsEachMessageBeforeDeleting() {
    QFETCH(bool, uniqueIds);
    QFETCH(bool, sameSizes);
    QFETCH(QList<int>, goneMeanwhile);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, commands);
    QFETCH(QString, summary);
    QFETCH(QStringList, left);
    QFETCH(QString, report);

    CycleRig rig;
    rig.addAccount("a.example");
    rig.serve("a.example", numbered("a", qMax(3, int(selected.size()))), uniqueIds);
    QVERIFY(rig.check());
    rig.takeCommands();

    // Another client removes messages between the check and the deletion.
    QList<FakeMessage> &stored = rig.mail.servers["a.example"].messages;
    for (int i = goneMeanwhile.size() - 1; i >= 0; --i) stored.removeAt(goneMeanwhile[i] - 1);
    if (sameSizes)
        for (FakeMessage &m : stored) m.size = rig.host.rows[1].sizeBytes;

    QVERIFY(rig.deleteRows(rig.rowsOf("a.example", selected)));
    VERIFY_NO_VIOLATIONS(rig);
    QCOMPARE(rig.cycle.lastDeletionSummary(), summary);
    const QStringList all = rig.takeCommands();
    QCOMPARE(all.mid(0, commands.size() + 2),
             QStringList{"connect a.example"} + commands + QStringList{"quit"});
    QVERIFY2(rig.host.statuses.contains(report), qPrintable(rig.host.statuses.join(" | ")));
    QStringList ids;
    for (const FakeMessage &m : rig.mail.servers["a.example"].messages) ids << m.uniqueId;
    QCOMPARE(ids, left);
}

// Servers that make their unique ids from what a message holds give messages without a Message-ID
// one id between them. Such an id tells no message from another: the message the user chose is
// found by its size and header instead, and no other message goes in its place.
void TestDeletion::neverDeletesByAnIdListedTwice_data() {
    QTest::addColumn<QStringList>("ids");  // per message, as the server lists them ("" for no UIDL)
    QTest::addColumn<bool>("messageIds");  // the messages carry a Message-ID
    QTest::addColumn<QList<qint64>>("sizes");
    QTest::addColumn<QStringList>("subjects");
    QTest::addColumn<QList<int>>("goneMeanwhile");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("left");  // subjects left on the server

    const QStringList shared(4, QStringLiteral("2f92b7de73d178f3"));
    const QStringList mixed{"a", "x", "x", "d"};
    const QStringList none(4, QString());
    const QStringList four{"Empty body", "Hello", "Five megabytes", "Bye"};
    const QList<qint64> distinct{120, 250, 5000000, 300}, same(4, 500);

    QTest::newRow("one id for all, renumbered")
        << shared << false << distinct << four << QList<int>{1} << QList<int>{3}
        << QStringList{"retrieve 2", "dele 2"} << QStringList{"Hello", "Bye"};
    QTest::newRow("one id for all, same sizes, renumbered")
        << shared << false << same << four << QList<int>{1} << QList<int>{3}
        << QStringList{"retrieve 3", "retrieve 2", "dele 2"} << QStringList{"Hello", "Bye"};
    QTest::newRow("one id for all, the chosen one gone")
        << shared << false << same << four << QList<int>{3} << QList<int>{3}
        << QStringList{"retrieve 3", "retrieve 2", "retrieve 1"} << QStringList{"Empty body", "Hello", "Bye"};
    QTest::newRow("two share an id, the others keep theirs")
        << mixed << true << distinct << four << QList<int>{1} << QList<int>{2, 4}
        << QStringList{"retrieve 1", "dele 1", "dele 3"} << QStringList{"Five megabytes"};
    QTest::newRow("no unique ids, two alike, both chosen")
        << none << false << QList<qint64>{500, 500, 500, 900} << QStringList{"Twin", "Twin", "Other", "Big"}
        << QList<int>{} << QList<int>{1, 2} << QStringList{"retrieve 1", "dele 1", "retrieve 2", "dele 2"}
        << QStringList{"Other", "Big"};
}

void TestDeletion::neverDeletesByAnIdListedTwice() {
    QFETCH(QStringList, ids);
    QFETCH(bool, messageIds);
    QFETCH(QList<qint64>, sizes);
    QFETCH(QStringList, subjects);
    QFETCH(QList<int>, goneMeanwhile);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, left);

    QList<FakeMessage> messages;
    for (int i = 0; i < ids.size(); ++i) {
        FakeMessage m = fakeMessage(QStringLiteral("m%1").arg(i + 1), sizes[i], subjects[i]);
        m.uniqueId = ids[i];
        if (!messageIds) {
            m.header.MessageID.clear();
            m.header.HeaderText = QStringLiteral("Subject: ") + subjects[i] + QStringLiteral("\r\n");
        }
        messages << m;
    }
    CycleRig rig;
    rig.addAccount("a.example");
    rig.serve("a.example", messages, !ids.first().isEmpty());
    QVERIFY(rig.check());
    rig.takeCommands();
    QList<FakeMessage> &stored = rig.mail.servers["a.example"].messages;
    for (int i = goneMeanwhile.size() - 1; i >= 0; --i) stored.removeAt(goneMeanwhile[i] - 1);

    QVERIFY(rig.deleteRows(rig.rowsOf("a.example", selected)));
    VERIFY_NO_VIOLATIONS(rig);
    const QStringList all = rig.takeCommands();
    QCOMPARE(all.mid(0, commands.size() + 2),
             QStringList{"connect a.example"} + commands + QStringList{"quit"});
    QStringList now;
    for (const FakeMessage &m : rig.mail.servers["a.example"].messages) now << m.header.Subject;
    QCOMPARE(now, left);
}

// The list keeps only a part of a huge header; without a Message-ID the whole header is what
// tells the message, and the part kept must not make it impossible to delete.
void TestDeletion::aShortenedHeaderStillConfirmsItsMessage() {
    MailHeaderFields header;
    header.HeaderText =
        QStringLiteral("X-Filler: ") + QString(200000, QLatin1Char('x')) + QStringLiteral("\r\n");
    const InboxRow row =
        InboxRowBudget().keep(buildInboxRow(header, 300000, QString(), QStringLiteral("A"), 0, 1)).unpack();
    QVERIFY(row.values[InboxRow::HeaderText].size() < header.HeaderText.size());

    const DeletionPlan plan = buildDeletionPlan({row});
    QVERIFY(headerConfirms(plan.messages.first(), header));
    MailHeaderFields other = header;
    other.HeaderText.replace(150000, 1, QLatin1Char('y'));
    QVERIFY(!headerConfirms(plan.messages.first(), other));
}

void TestDeletion::emptyMailboxMarksNothing() {
    CycleRig rig;
    rig.addAccount("a.example");
    rig.serve("a.example", numbered("a", 2));
    QVERIFY(rig.check());
    rig.takeCommands();
    rig.mail.servers["a.example"].messages.clear();

    QVERIFY(rig.deleteRows(rig.rowsOf("a.example", {1, 2})));
    QCOMPARE(rig.takeCommands(), (QStringList{"connect a.example", "quit", "connect a.example", "quit"}));
    QCOMPARE(rig.cycle.lastDeletionSummary(),
             QStringLiteral("0 deleted, 2 skipped: no longer on the server"));
}

void TestDeletion::aFailedAccountDoesNotStopTheNextOne() {
    CycleRig rig;
    rig.addAccount("a.example");
    rig.addAccount("b.example");
    rig.serve("a.example", numbered("a", 1));
    rig.serve("b.example", numbered("b", 1));
    QVERIFY(rig.check());
    rig.takeCommands();
    rig.mail.faults << FakeMailControl::Fault{"connect a.example", 5, "refused"};

    QVERIFY(rig.deleteRows(rig.host.rows));
    VERIFY_NO_VIOLATIONS(rig);
    QCOMPARE(rig.takeCommands().mid(0, 4),
             (QStringList{"connect a.example", "connect b.example", "dele 1", "quit"}));
    QCOMPARE(rig.cycle.lastDeletionSummary(), QStringLiteral("1 deleted, 1 not deleted"));
    QCOMPARE(idsOn(rig, "a.example"), QStringList{"a1"});
    QVERIFY(idsOn(rig, "b.example").isEmpty());
}

void TestDeletion::abortEndsTheRunningConnectionAndContactsNoFurtherAccount() {
    CycleRig rig;
    rig.addAccount("a.example");
    rig.addAccount("b.example");
    rig.serve("a.example", numbered("a", 2));
    rig.serve("b.example", numbered("b", 1));
    QVERIFY(rig.check());
    rig.takeCommands();
    rig.host.onStatus = [&rig](const QString &text) {
        if (text == QLatin1String("Marking message for deletion Message: 1 Account:0"))
            rig.cycle.abortCommand();
    };

    QVERIFY(rig.deleteRows(rig.host.rows));
    VERIFY_NO_VIOLATIONS(rig);
    // The marked message goes with the proper end of its connection; then the list is checked again.
    QCOMPARE(rig.takeCommands(), QStringList({"connect a.example", "dele 1", "abort", "quit"}) +
                                     checkOf("a.example", 1) + checkOf("b.example", 1));
    QCOMPARE(rig.cycle.lastDeletionSummary(), QStringLiteral("1 deleted, 2 not deleted"));
    QVERIFY(rig.host.statuses.contains("Updating List..."));
    QCOMPARE(rig.host.rows.size(), 2);
}

void TestDeletion::aBrokenConnectionDeletesNothingItMarked() {
    CycleRig rig;
    rig.addAccount("a.example");
    rig.serve("a.example", numbered("a", 2));
    QVERIFY(rig.check());
    rig.takeCommands();
    rig.mail.faults << FakeMailControl::Fault{"dele 2", MailControl::kConnectionReset, "reset"};

    QVERIFY(rig.deleteRows(rig.host.rows));
    VERIFY_NO_VIOLATIONS(rig);
    QCOMPARE(rig.takeCommands().mid(0, 3), (QStringList{"connect a.example", "dele 1", "dele 2"}));
    // Without QUIT the server keeps both; the summary does not claim otherwise.
    QCOMPARE(rig.cycle.lastDeletionSummary(), QStringLiteral("0 deleted, 2 not deleted"));
    QCOMPARE(idsOn(rig, "a.example"), (QStringList{"a1", "a2"}));
}

// The rows name accounts by their row; the table was reordered after the check, so row 0 now
// holds the other mailbox, whose message 1 must not go in place of the one selected.
void TestDeletion::anAccountMovedSinceTheCheckLosesNothing() {
    CycleRig rig;
    rig.addAccount("a.example");
    rig.addAccount("b.example");
    rig.serve("a.example", numbered("a", 1));
    rig.serve("b.example", numbered("b", 1));
    QVERIFY(rig.check());
    rig.takeCommands();
    rig.accounts.swap(0, 1);

    QVERIFY(rig.deleteRows(rig.rowsOf("a.example", {1})));
    VERIFY_NO_VIOLATIONS(rig);
    QVERIFY(!rig.takeCommands().contains("dele 1"));
    QCOMPARE(idsOn(rig, "a.example"), QStringList{"a1"});
    QCOMPARE(idsOn(rig, "b.example"), QStringList{"b1"});
    QVERIFY(rig.host.statuses.contains("Account 0 has changed since the last check; nothing deleted there"));
}

void TestDeletion::noInternetConnectionKeepsTheList() {
    CycleRig rig;
    rig.addAccount("a.example");
    rig.serve("a.example", numbered("a", 2));
    QVERIFY(rig.check());
    rig.takeCommands();
    rig.connection.online = false;

    QVERIFY(rig.deleteRows(rig.rowsOf("a.example", {2})));
    QVERIFY(rig.mail.commands.isEmpty());
    QVERIFY(rig.host.statuses.contains("No internet connection could be established"));
    QVERIFY(!rig.host.statuses.contains("Updating List..."));
    QCOMPARE(rig.host.rows.size(), 2);
    QVERIFY(rig.cycle.deletionPlan().isEmpty());
}

void TestDeletion::nothingSelectedOrNothingListed() {
    CycleRig rig;
    rig.addAccount("a.example");
    rig.serve("a.example", numbered("a", 1));

    rig.cycle.deleteCommand({listedRow(0, 1)});  // the list is empty: nothing happens
    QVERIFY(rig.boxes.shown.isEmpty());
    QVERIFY(rig.mail.commands.isEmpty());

    QVERIFY(rig.check());
    rig.takeCommands();
    rig.cycle.deleteCommand({});
    QCOMPARE(rig.boxes.shown.size(), 1);
    QCOMPARE(rig.boxes.shown[0].icon, MessageBoxes::Icon::Warning);
    QCOMPARE(rig.boxes.shown[0].caption, QStringLiteral("Nothing selected"));
    QCOMPARE(rig.boxes.shown[0].text, QStringLiteral("Please select a mail from the list"));
    QVERIFY(rig.mail.commands.isEmpty());
}

QTEST_GUILESS_MAIN(TestDeletion)
#include "tst_deletion.moc"
