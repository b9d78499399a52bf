// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScreenPlacement.h"

#include <QtTest>

using namespace pelnoria;

class TstScreenPlacement : public QObject {
    Q_OBJECT
private slots:
    void keepsTheWindowOnAScreen_data();
    void keepsTheWindowOnAScreen();
};

void TstScreenPlacement::keepsTheWindowOnAScreen_data() {
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QList<QRect>>("screens");  // available areas
    QTest::addColumn<QRect>("placed");
    const QRect laptop(0, 0, 1920, 1040);    // a task bar below
    const QRect right(1920, 0, 2560, 1400);  // a second monitor to the right
    const QRect leftAbove(-1280, -1024, 1280, 1024);
    const QList<QRect> one{laptop};
    const QList<QRect> two{laptop, right};

    QTest::newRow("inside: unchanged") << QRect(100, 100, 600, 400) << one << QRect(100, 100, 600, 400);
    QTest::newRow("on the second monitor: unchanged")
        << QRect(2500, 300, 800, 600) << two << QRect(2500, 300, 800, 600);
    QTest::newRow("second monitor gone") << QRect(2500, 300, 800, 600) << one << QRect(1120, 300, 800, 600);
    QTest::newRow("monitor above left gone")
        << QRect(-900, -800, 640, 480) << QList<QRect>{laptop, right} << QRect(0, 0, 640, 480);
    QTest::newRow("across two monitors: the one with more of it")
        << QRect(1700, 100, 600, 400) << two << QRect(1920, 100, 600, 400);
    QTest::newRow("under the task bar") << QRect(200, 900, 600, 400) << one << QRect(200, 640, 600, 400);
    QTest::newRow("larger than the screen: shrunk to it")
        << QRect(-50, -50, 3000, 2000) << one << QRect(0, 0, 1920, 1040);
    QTest::newRow("far away: the nearest screen")
        << QRect(9000, 200, 500, 300) << QList<QRect>{leftAbove, laptop, right} << QRect(3980, 200, 500, 300);
    QTest::newRow("no screens: unchanged")
        << QRect(9000, 9000, 10, 10) << QList<QRect>{} << QRect(9000, 9000, 10, 10);
    QTest::newRow("empty rectangle: unchanged") << QRect(9000, 9000, 0, 0) << one << QRect(9000, 9000, 0, 0);
    QTest::newRow("values near the int limits")
        << QRect(2147483000, -2147483000, 400, 300) << one << QRect(1520, 0, 400, 300);
}

void TstScreenPlacement::keepsTheWindowOnAScreen() {
    QFETCH(QRect, stored);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, placed);
    QCOMPARE(keepOnScreens(stored, screens), placed);
}

QTEST_GUILESS_MAIN(TstScreenPlacement)
#include "tst_screenplacement.moc"
