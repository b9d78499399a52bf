// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/cycle/NewMailTracker.h"

#include <QtTest>

using namespace pelnoria;

// Which messages a check finds new: what the desktop's announcement names.
class TstNewMailTracker : public QObject {
    Q_OBJECT
private:
    // One check of account "a" listing ids (empty id: the server has none).
    static bool check(NewMailTracker &t, const QStringList &ids) {
        t.beginCheck();
        t.beginAccount("a");
        for (const QString &id : ids) t.addMessage("a", id);
        t.accountListed("a");
        return t.finishCheck();
    }

    // One check of accounts "a" and "b", each listed to the end.
    static bool checkBoth(NewMailTracker &t, const QStringList &a, const QStringList &b) {
        t.beginCheck();
        for (const auto &[key, ids] :
             {std::pair{QStringLiteral("a"), a}, std::pair{QStringLiteral("b"), b}}) {
            t.beginAccount(key);
            for (const QString &id : ids) t.addMessage(key, id);
            t.accountListed(key);
        }
        return t.finishCheck();
    }

private slots:
    void newMessagesAreNamed() {
        NewMailTracker t;
        QVERIFY(check(t, {"u1", "u2"}));
        QCOMPARE(t.newCount(), 2);
        QVERIFY(t.isNew("a", "u1", 1));
        QVERIFY(check(t, {"u2", "u3", "u4"}));  // u1 deleted elsewhere, two arrived
        QCOMPARE(t.newCount(), 2);
        QVERIFY(!t.isNew("a", "u2", 1));
        QVERIFY(t.isNew("a", "u3", 2));
        QVERIFY(t.isNew("a", "u4", 3));
        QVERIFY(!t.isNew("b", "u4", 3));  // same id on another account
        QVERIFY(!check(t, {"u2", "u3", "u4"}));
        QCOMPARE(t.newCount(), 0);
        QVERIFY(!t.isNew("a", "u4", 3));
    }

    void withoutIdsTheNumbersAboveTheLastCountAreNew() {
        NewMailTracker t;
        QVERIFY(check(t, {"", ""}));
        QVERIFY(check(t, {"", "", "", ""}));
        QCOMPARE(t.newCount(), 2);
        QVERIFY(!t.isNew("a", "", 2));
        QVERIFY(t.isNew("a", "", 3));
        QVERIFY(t.isNew("a", "", 4));
    }

    void anAccountNotListedToTheEndAnnouncesNothing() {
        NewMailTracker t;
        QVERIFY(check(t, {"u1"}));
        t.beginCheck();
        t.beginAccount("a");
        t.addMessage("a", "u1");
        t.addMessage("a", "u9");  // the connection broke before the end of the list
        QVERIFY(!t.finishCheck());
        QVERIFY(!t.isNew("a", "u9", 2));
        QVERIFY(check(t, {"u1", "u9"}));  // listed whole next time: now it is new
        QVERIFY(t.isNew("a", "u9", 2));
    }

    // Two accounts in one check: what one lists never makes or hides new mail of the other, and an
    // account that shrank (emptied elsewhere) takes nothing off the other's arrivals.
    void twoAccounts_data() {
        QTest::addColumn<QStringList>("firstA");
        QTest::addColumn<QStringList>("firstB");
        QTest::addColumn<QStringList>("nextA");
        QTest::addColumn<QStringList>("nextB");
        QTest::addColumn<int>("newCount");
        // "account:id:number" of each message the second check lists, with "+" when it is new.
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        QTest::newRow("ids reused by the other account")
            << QStringList{"u1", "u2"} << none << QStringList{"u1", "u2"} << QStringList{"u1", "u2"} << 2
            << QStringList{"a:u1:1", "a:u2:2", "b:u1:1+", "b:u2:2+"};
        QTest::newRow("one emptied, the other with the same ids grows")
            << QStringList{"u1", "u2"} << QStringList{"u1"} << none << QStringList{"u1", "u2"} << 1
            << QStringList{"b:u1:1", "b:u2:2+"};
        QTest::newRow("without ids: one emptied, the other grows")
            << QStringList{"", "", ""} << QStringList{""} << none << QStringList{"", ""} << 1
            << QStringList{"b::1", "b::2+"};
        QTest::newRow("without ids: one shrinks, the other grows by as many")
            << QStringList{"", "", ""} << QStringList{"", ""} << QStringList{""}
            << QStringList{"", "", "", ""} << 2 << QStringList{"a::1", "b::1", "b::2", "b::3+", "b::4+"};
        QTest::newRow("one with ids emptied, one without grows")
            << QStringList{"u1", "u2", "u3"} << QStringList{""} << none << QStringList{"", ""} << 1
            << QStringList{"b::1", "b::2+"};
        QTest::newRow("both emptied")
            << QStringList{"u1"} << QStringList{""} << none << none << 0 << QStringList{};
    }
    void twoAccounts() {
        QFETCH(QStringList, firstA);
        QFETCH(QStringList, firstB);
        QFETCH(QStringList, nextA);
        QFETCH(QStringList, nextB);
        QFETCH(int, newCount);
        QFETCH(QStringList, expected);
        NewMailTracker t;
        checkBoth(t, firstA, firstB);
        QCOMPARE(checkBoth(t, nextA, nextB), newCount > 0);
        QCOMPARE(t.newCount(), newCount);
        for (const QString &message : expected) {
            const QStringList parts = message.split(':');
            const bool isNew = parts[2].endsWith('+');
            const int number = QString(parts[2]).remove('+').toInt();
            QVERIFY2(t.isNew(parts[0], parts[1], number) == isNew, qPrintable(message));
        }
    }
};

QTEST_GUILESS_MAIN(TstNewMailTracker)
#include "tst_newmail_tracker.moc"
