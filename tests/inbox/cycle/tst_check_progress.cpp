// SPDX-License-Identifier: GPL-3.0-or-later
#include "CycleTestRig.h"

#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::test;

// The check's progress as the cycle reports it, step by step: each account an equal share, and
// within it the headers listed against the number of messages its server gave.
class TestCheckProgress : public QObject {
    Q_OBJECT
private slots:
    void followsTheListing_data();
    void followsTheListing();
    void anAbortEndsTheProgress();
    void aDeletionsCheckStartsAnew();
    void countsOutsideACheckAreIgnored();
};

// Mailboxes by size: -1 is a server that cannot be reached. The values are those the bar takes,
// in order, each time the cycle tells of a step; a value never repeats in the list.
void TestCheckProgress::followsTheListing_data() {
    QTest::addColumn<QList<int>>("mailboxes");
    QTest::addColumn<bool>("ahead");
    QTest::addColumn<QList<int>>("values");
    for (bool ahead : {false, true}) {
        const char *how = ahead ? " (listed ahead)" : "";
        QTest::addRow("one account of three%s", how)
            << QList<int>{3} << ahead << QList<int>{0, 333, 666, 1000};
        QTest::addRow("three and one%s", how)
            << QList<int>{3, 1} << ahead << QList<int>{0, 166, 333, 500, 1000};
        QTest::addRow("an empty one first%s", how)
            << QList<int>{0, 2} << ahead << QList<int>{0, 500, 750, 1000};
        QTest::addRow("an unreachable one between%s", how)
            << QList<int>{1, -1, 1} << ahead << QList<int>{0, 333, 666, 1000};
        QTest::addRow("all empty%s", how) << QList<int>{0, 0} << ahead << QList<int>{0, 500, 1000};
    }
}

void TestCheckProgress::followsTheListing() {
    QFETCH(QList<int>, mailboxes);
    QFETCH(bool, ahead);
    QFETCH(QList<int>, values);
    CycleRig rig;
    for (qsizetype i = 0; i < mailboxes.size(); ++i) {
        const QString server = QStringLiteral("m%1.example").arg(i);
        rig.addAccount(server);
        QList<FakeMessage> box;
        for (int n = 1; n <= mailboxes[i]; ++n)
            box << fakeMessage(QStringLiteral("%1-%2").arg(i).arg(n), 500 * n);
        if (mailboxes[i] >= 0) rig.serve(server, box);
    }
    if (ahead) rig.listAhead();

    QList<int> seen;
    bool beyond = false;
    rig.host.onStatus = [&](const QString &) {
        const CheckProgress &p = rig.cycle.progress();
        if (!p.running()) return;
        if (p.value() < 0 || p.value() > CheckProgress::kWhole) beyond = true;
        if (seen.isEmpty() || seen.last() != p.value()) seen << p.value();
    };
    QVERIFY(rig.check());
    VERIFY_NO_VIOLATIONS(rig);
    QVERIFY(!beyond);
    if (seen.last() != CheckProgress::kWhole) seen << rig.cycle.progress().value();
    QCOMPARE(seen, values);
    QVERIFY(!rig.cycle.progress().running());
    QCOMPARE(rig.cycle.progress().value(), CheckProgress::kWhole);
    int found = 0;
    for (int n : mailboxes) found += qMax(0, n);
    QCOMPARE(rig.cycle.progress().found(), found);
    QCOMPARE(rig.cycle.progress().listed(), found);
}

// Aborted in the first of two accounts: the bar goes with the check, at whatever it reached.
void TestCheckProgress::anAbortEndsTheProgress() {
    CycleRig rig;
    rig.addAccount(QStringLiteral("a.example"));
    rig.addAccount(QStringLiteral("b.example"));
    rig.serve(QStringLiteral("a.example"), {fakeMessage("a1"), fakeMessage("a2"), fakeMessage("a3")});
    rig.serve(QStringLiteral("b.example"), {fakeMessage("b1")});
    int atAbort = -1;
    rig.host.onStatus = [&](const QString &text) {
        if (text == QLatin1String("Retrieving Message #2/3") && atAbort < 0) {
            atAbort = rig.cycle.progress().value();
            // As the user would: on a later turn, while the header is on its way.
            QTimer::singleShot(0, &rig.cycle, [&rig] { rig.cycle.abortCommand(); });
        }
    };
    QVERIFY(rig.check());
    VERIFY_NO_VIOLATIONS(rig);
    QCOMPARE(atAbort, 166);  // one header of three in the first half
    QVERIFY(!rig.cycle.progress().running());
    QVERIFY(!rig.takeCommands().contains(QStringLiteral("connect b.example")));
}

// The next check (here the one a deletion runs) starts at nothing again, not at the whole the
// last one reached.
void TestCheckProgress::aDeletionsCheckStartsAnew() {
    CycleRig rig;
    rig.addAccount(QStringLiteral("a.example"));
    rig.serve(QStringLiteral("a.example"), {fakeMessage("a1", 900), fakeMessage("a2", 800)});
    QVERIFY(rig.check());
    QCOMPARE(rig.cycle.progress().value(), CheckProgress::kWhole);

    QList<int> firstSeen;
    rig.host.onStatus = [&](const QString &) {
        if (rig.cycle.progress().running() && firstSeen.isEmpty()) firstSeen << rig.cycle.progress().value();
    };
    QVERIFY(rig.deleteRows(rig.rowsOf(QStringLiteral("a.example"), {1})));
    QCOMPARE(firstSeen, QList<int>{0});
    QVERIFY(!rig.cycle.progress().running());
    QCOMPARE(rig.cycle.progress().listed(), 1);
}

void TestCheckProgress::countsOutsideACheckAreIgnored() {
    CheckProgress p;
    p.messagesFound(4);
    p.messageListed();
    QVERIFY(!p.running());
    QCOMPARE(p.value(), 0);
    p.begin(2);
    p.messageListed();  // before any account: no share to give it
    QCOMPARE(p.value(), 0);
    p.accountStarted();
    p.messagesFound(2);
    for (int i = 0; i < 5; ++i) p.messageListed();  // more than the server gave
    QCOMPARE(p.value(), CheckProgress::kWhole / 2);
    p.accountStarted();
    p.accountStarted();  // more accounts than the check was begun with
    p.messagesFound(1);
    p.messageListed();
    QCOMPARE(p.value(), CheckProgress::kWhole);
}

QTEST_GUILESS_MAIN(TestCheckProgress)
#include "tst_check_progress.moc"
