// SPDX-License-Identifier: GPL-3.0-or-later
// Windows placed for the user: one that grows once shown stays within the screen.
#include "platform/OwnerPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

using namespace pelnoria;

// Runs one test for two sizes. A small window is opened close to the bottom right corner of the
// screen, is made to grow, and must then have been moved by keepOnScreenWhenGrown. The positions
// come from the real screen, so the test needs a GUI application, which QTEST_MAIN sets up.
class OwnerPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void grownWindowIsMovedBackOnScreen_data();
    void grownWindowIsMovedBackOnScreen();
};

void OwnerPlacementTest::grownWindowIsMovedBackOnScreen_data() {
    QTest::addColumn<QSize>("grownTo");
    QTest::addColumn<bool>("fitsWhole");
    QTest::newRow("grows past the right and bottom edges") << QSize(300, 250) << true;
    QTest::newRow("grows larger than the screen") << QSize(5000, 4000) << false;
}

void OwnerPlacementTest::grownWindowIsMovedBackOnScreen() {
    QFETCH(QSize, grownTo);
    QFETCH(bool, fitsWhole);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    keepOnScreenWhenGrown(window);
    // The window starts 160 to the left of the corner and is 150 wide, and 110 above it and 100
    // high. About 10 pixels are left on each side, so 300 by 250 crosses both edges.
    window.setGeometry(QRect(screen.bottomRight() - QPoint(160, 110), QSize(150, 100)));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect before = window.frameGeometry();
    QVERIFY2(screen.contains(before), "the window starts within the screen");

    window.resize(grownTo);
    // The window system may apply the new size later. This keeps the event loop running until it
    // has, and the position is read after that.
    QTRY_COMPARE(window.size(), grownTo);
    const QRect after = window.frameGeometry();
    if (fitsWhole) {
        QVERIFY2(screen.contains(after), qPrintable(QStringLiteral("%1,%2 %3x%4 leaves the screen")
                                                        .arg(after.x())
                                                        .arg(after.y())
                                                        .arg(after.width())
                                                        .arg(after.height())));
    } else {
        // Too large to fit: it shows its top left, where its title and first controls are.
        QCOMPARE(after.topLeft(), screen.topLeft());
    }
}

QTEST_MAIN(OwnerPlacementTest)
#include "tst_owner_placement.moc"
