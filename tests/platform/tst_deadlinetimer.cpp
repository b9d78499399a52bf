// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DeadlineTimer.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pelnoria;

class TestDeadlineTimer : public QObject {
    Q_OBJECT
private slots:
    void firesOnlyOnceTheClockPassesTheDeadline() {
        ManualSteadyClock clock;
        DeadlineTimer timer(clock);
        QSignalSpy fired(&timer, &DeadlineTimer::timeout);
        timer.start(60'000);
        clock.advance(59'999);
        QCOMPARE(fired.count(), 0);
        QCOMPARE(timer.remainingMs(), 1);
        clock.advance(1);
        QCOMPARE(fired.count(), 1);
        QVERIFY(!timer.isActive());
        clock.advance(600'000);
        QCOMPARE(fired.count(), 1);
    }

    // A wait that starts after a long idle gets its whole time, not what an earlier wait left.
    void eachWaitCountsFromItsOwnStart() {
        ManualSteadyClock clock;
        DeadlineTimer timer(clock);
        QSignalSpy fired(&timer, &DeadlineTimer::timeout);
        timer.start(60'000);
        timer.stop();
        clock.advance(120'000);
        QCOMPARE(fired.count(), 0);
        timer.start(60'000);
        clock.advance(30'000);
        QCOMPARE(fired.count(), 0);
        clock.advance(30'000);
        QCOMPARE(fired.count(), 1);
    }

    void repeatingStartsTheNextIntervalWhenItFires() {
        ManualSteadyClock clock;
        DeadlineTimer timer(clock);
        timer.setRepeating(true);
        QSignalSpy fired(&timer, &DeadlineTimer::timeout);
        timer.start(600'000);
        clock.advance(600'000);
        clock.advance(599'000);
        QCOMPARE(fired.count(), 1);
        clock.advance(1'000);
        QCOMPARE(fired.count(), 2);
        QVERIFY(timer.isActive());
    }

    void runsOnTheSystemClockFromTheEventLoop() {
        DeadlineTimer timer;
        QSignalSpy fired(&timer, &DeadlineTimer::timeout);
        timer.start(5);
        QVERIFY(fired.wait(5'000));
    }
};

QTEST_GUILESS_MAIN(TestDeadlineTimer)
#include "tst_deadlinetimer.moc"
