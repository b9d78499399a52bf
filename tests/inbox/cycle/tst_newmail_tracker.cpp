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
};

QTEST_GUILESS_MAIN(TstNewMailTracker)
#include "tst_newmail_tracker.moc"
