// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting the inbox list's columns into its width, with the Subject column keeping its share.
#include "inbox/list/InboxColumnWidths.h"

#include <QTest>

using namespace pelnoria;

using Widths = std::array<int, kInboxColumnCount>;
using Sized = std::array<bool, kInboxColumnCount>;
Q_DECLARE_METATYPE(Widths)
Q_DECLARE_METATYPE(Sized)

namespace {

// Subject, From, priority, attachment, Size, Date, To:, Account
constexpr Widths kWidths{90, 90, 40, 40, 60, 90, 90, 90};
constexpr Widths kMinimum{90, 45, 40, 40, 60, 45, 45, 55};

}  // namespace

class TestInboxColumnWidths : public QObject {
    Q_OBJECT
private slots:
    void fit_data() {
        QTest::addColumn<Sized>("sized");
        QTest::addColumn<int>("available");
        QTest::addColumn<Widths>("expected");
        const Sized none{};
        // The other columns take 500 pixels, of which the text columns can give up 170.
        QTest::newRow("room enough") << none << 900 << kWidths;
        // 700 wide they keep 420: 80 go, each column giving up 47 % of what it can.
        QTest::newRow("each text column gives up its part")
            << none << 700 << Widths{90, 69, 40, 40, 60, 69, 69, 74};
        QTest::newRow("no narrower than the minimum")
            << none << 200 << Widths{90, 45, 40, 40, 60, 45, 45, 55};
        Sized from{};
        from[1] = true;
        QTest::newRow("a column the user sized keeps its width")
            << from << 500 << Widths{90, 90, 40, 40, 60, 45, 45, 55};
        Sized all{};
        all.fill(true);
        QTest::newRow("all sized") << all << 300 << kWidths;
    }
    void fit() {
        QFETCH(Sized, sized);
        QFETCH(int, available);
        QFETCH(Widths, expected);
        QCOMPARE(fitInboxColumnWidths(kWidths, sized, kMinimum, available), expected);
    }
};

QTEST_MAIN(TestInboxColumnWidths)
#include "tst_inboxcolumnwidths.moc"
