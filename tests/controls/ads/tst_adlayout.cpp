// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ads/AdLayout.h"

#include <QTest>

using namespace pelnoria;

// Checks adBannerLeft() and adButtonLefts() against fixed window widths; layout_data() supplies
// the rows and layout() runs once for each.
class TestAdLayout : public QObject {
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
};

void TestAdLayout::layout_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("bannerLeft");
    QTest::addColumn<QList<int>>("buttonLefts");
    QTest::newRow("design width") << 502 << 17 << QList<int>{30, 148, 266, 384};
    QTest::newRow("gap divides evenly") << 402 << -33 << QList<int>{10, 108, 206, 304};
    // The rows fit four buttons 88 wide between five equal gaps: (1000 - 352) / 5 is 129.6, cut to
    // 129, and each next left adds 129 + 88.
    QTest::newRow("wide window") << 1000 << 266 << QList<int>{129, 346, 563, 780};
    QTest::newRow("narrower than the buttons") << 300 << -84 << QList<int>{-10, 68, 146, 224};
}

void TestAdLayout::layout() {
    QFETCH(int, width);
    QFETCH(int, bannerLeft);
    QFETCH(QList<int>, buttonLefts);
    QCOMPARE(adBannerLeft(width), bannerLeft);
    QCOMPARE(adButtonLefts(width), buttonLefts);
}

QTEST_GUILESS_MAIN(TestAdLayout)
#include "tst_adlayout.moc"
