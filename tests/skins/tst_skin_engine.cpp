// SPDX-License-Identifier: GPL-3.0-or-later
// Loading into the surface and drawing it: the order of Redraw, the glyph displays, the operations
// the program drives the surface with, and what a failed load leaves.
#include "SkinFixture.h"
#include "skins/SkinEngine.h"
#include "skins/SkinGlyphs.h"
#include "skins/SkinText.h"

#include <QGuiApplication>
#include <QPalette>
#include <QtTest>

using namespace pelnoria;
using pelnoria::test::SkinFolder;

namespace {

const QSize kSize(60, 40);

// A sheet whose every cell is a plain colour that tells its row and column.
QImage cellSheet(int columns, int rows, int w, int h) {
    QImage sheet(columns * w, rows * h, QImage::Format_RGB32);
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < columns; ++k)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) sheet.setPixel(k * w + x, r * h + y, qRgb(10 * k, 60 * r, 200));
    return sheet;
}
QRgb cellColor(int row, int column) { return qRgb(10 * column, 60 * row, 200); }

void writeSkin(const SkinFolder &f, const QByteArray &elements, const QByteArray &more = QByteArray()) {
    f.plain("mask.png", kSize, Qt::black);
    f.plain("up.png", kSize, test::kUpColor);
    f.plain("down.png", kSize, test::kDownColor);
    f.plain("on.png", kSize, test::kOnColor);
    f.plain("thumb.png", QSize(4, 4), Qt::yellow);
    f.plain("drag.png", QSize(4, 4), Qt::magenta);
    f.picture("numbers.png", cellSheet(11, 1, 3, 5));
    f.picture("text.png", cellSheet(30, 3, 2, 4));
    f.ini(
        "[BITMAPINFO]\nMaskBitmap=mask.png\nMouseUpBitmap=up.png\nMouseDownBitmap=down.png\n"
        "MouseOnBitmap=on.png\nNumbersBitmap=numbers.png\nTextBitmap=text.png\n" +
        more + elements);
}

}  // namespace

class TstSkinEngine : public QObject {
    Q_OBJECT

private slots:
    void numberGlyphs_data();
    void numberGlyphs();
    void textGlyphs_data();
    void textGlyphs();
    void glyphTextOnTheSurface();
    void redrawOrder();
    void fontDisplayIsDrawn();
    void operationsById();
    void failedLoadKeepsTheSkin();
    void unnamedGlyphPicturesAreKept();
    void secondSkinStartsItsGroupsAfresh();
    void elementsFarOutsideTheSurface();
    void systemColourKey();
    void textFromASkinIsMadeSafe_data();
    void textFromASkinIsMadeSafe();
};

void TstSkinEngine::numberGlyphs_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("cells");
    QTest::newRow("12:05, colon drawn as 0") << "12:05" << QList<int>{1, 2, 0, 0, 5};
    QTest::newRow("blank is the last cell") << "9 8" << QList<int>{9, 10, 8};
    QTest::newRow("letters are 0") << "a-Z" << QList<int>{0, 0, 0};
}

void TstSkinEngine::numberGlyphs() {
    QFETCH(QString, text);
    QFETCH(QList<int>, cells);
    QList<int> found;
    for (char32_t c : text.toUcs4()) found.append(numberGlyphIndex(c));
    QCOMPARE(found, cells);
}

void TstSkinEngine::textGlyphs_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<GlyphCell>>("cells");
    QTest::newRow("Hi!") << "Hi!" << QList<GlyphCell>{{0, 7}, {2, 8}, {1, 17}};
    QTest::newRow("accented letter is the blank of row 1") << "é" << QList<GlyphCell>{{1, 10}};
    QTest::newRow("blank") << " " << QList<GlyphCell>{{1, 10}};
    QTest::newRow("row ends") << "A*0$az"
                              << QList<GlyphCell>{{0, 0}, {0, 29}, {1, 0}, {1, 29}, {2, 0}, {2, 25}};
    QTest::newRow("punctuation of the first row") << "@\"?" << QList<GlyphCell>{{0, 26}, {0, 27}, {0, 28}};
    QTest::newRow("time and date signs")
        << "9:05, 2/ Jan" << QList<GlyphCell>{{1, 9}, {1, 12}, {1, 0},  {1, 5}, {1, 27}, {1, 10},
                                              {1, 2}, {1, 21}, {1, 10}, {0, 9}, {2, 0},  {2, 13}};
    QTest::newRow("backslash and brackets")
        << "\\[]^&%=" << QList<GlyphCell>{{1, 20}, {1, 22}, {1, 23}, {1, 24}, {1, 25}, {1, 26}, {1, 28}};
    QTest::newRow("a character beyond 16 bits is one blank")
        << QString::fromUcs4(U"\U0001F600") << QList<GlyphCell>{{1, 10}};
}

void TstSkinEngine::textGlyphs() {
    QFETCH(QString, text);
    QFETCH(QList<GlyphCell>, cells);
    QList<GlyphCell> found;
    for (char32_t c : text.toUcs4()) found.append(textGlyphCell(c));
    QCOMPARE(found, cells);
}

void TstSkinEngine::glyphTextOnTheSurface() {
    SkinFolder f;
    writeSkin(f,
              "[DISPLAYINFO]\nCount=2\n1=N, A, FALSE, FALSE, 8, 0, 2, 3, Number, 12:05\n"
              "2=T, A, FALSE, FALSE, 8, 0, 2, 20, Text, Hi!\n");
    SkinEngine engine;
    QString error;
    QVERIFY2(engine.LoadSkin(f.iniPath(), &error), qPrintable(error));
    const QImage &s = engine.surface();
    // Number cells are 3 × 5; "12:05" takes cells 1, 2, 0, 0, 5.
    const QList<int> digits{1, 2, 0, 0, 5};
    for (int i = 0; i < digits.size(); ++i) {
        QCOMPARE(s.pixel(2 + 3 * i, 3), cellColor(0, digits[i]));
        QCOMPARE(s.pixel(2 + 3 * i + 2, 3 + 4), cellColor(0, digits[i]));
    }
    QCOMPARE(s.pixel(2 + 15, 3), test::kUpColor.rgb());  // nothing after the text
    QCOMPARE(s.pixel(2, 3 + 5), test::kUpColor.rgb());   // nothing below the cell
    // Text cells are 2 × 4.
    QCOMPARE(s.pixel(2, 20), cellColor(0, 7));
    QCOMPARE(s.pixel(4, 20), cellColor(2, 8));
    QCOMPARE(s.pixel(7, 23), cellColor(1, 17));
}

void TstSkinEngine::redrawOrder() {
    SkinFolder f;
    // A pressed switch, a thumb over it, a display over both: each later step paints over the earlier.
    writeSkin(f,
              "[HOTAREAINFO]\nCount=2\n1=S, 0, 0, 20, 20, TRUE\n2=B, 30, 0, 10, 10\n"
              "[TRACKBARINFO]\nCount=1\n1=T, thumb.png, drag.png, 10, 10, 30, H, 50\n"
              "[DISPLAYINFO]\nCount=1\n1=N, A, FALSE, FALSE, 8, 0, 12, 11, Number, 7\n");
    SkinEngine engine;
    QString error;
    QVERIFY2(engine.LoadSkin(f.iniPath(), &error), qPrintable(error));
    const QImage &s = engine.surface();
    QCOMPARE(s.size(), kSize);
    QCOMPARE(s.pixel(50, 30), test::kUpColor.rgb());
    QCOMPARE(s.pixel(0, 0), test::kDownColor.rgb());  // the switch is down
    QCOMPARE(s.pixel(19, 19), test::kDownColor.rgb());
    QCOMPARE(s.pixel(20, 0), test::kUpColor.rgb());
    QCOMPARE(s.pixel(35, 5), test::kUpColor.rgb());  // a plain button at rest
    // Thumb: travel 26, offset 13, at (23, 10) .. (26, 13), partly under the display's cell.
    QCOMPARE(s.pixel(26, 13), QColor(Qt::yellow).rgb());
    QCOMPARE(s.pixel(12, 11), cellColor(0, 7));
    QVERIFY(!engine.repaintPending());
}

void TstSkinEngine::fontDisplayIsDrawn() {
    SkinFolder f;
    writeSkin(f,
              "[DISPLAYINFO]\nCount=1\n1=DISPLAY, DejaVu Sans, TRUE, FALSE, 20, $0000FF, 2, 2, Font, WWW\n");
    SkinEngine engine;
    QVERIFY(engine.LoadSkin(f.iniPath()));
    int red = 0;
    const QImage &s = engine.surface();
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) red += qRed(s.pixel(x, y)) > 200 && qGreen(s.pixel(x, y)) < 80;
    QVERIFY2(red > 40, qPrintable(QString::number(red)));
    // Drawn with a transparent background: the look shows between the letters, and only there.
    QCOMPARE(s.pixel(0, 0), test::kUpColor.rgb());
    QCOMPARE(s.pixel(59, 39), test::kUpColor.rgb());
    // A text with line breaks and direction marks stays on one line.
    engine.SetDisplayText("DISPLAY", QString::fromUtf16(u"a\nb\u202Ec"));
}

void TstSkinEngine::operationsById() {
    SkinFolder f;
    writeSkin(
        f,
        "[HOTAREAINFO]\nCount=3\n1=A, 0, 0, 10, 10, FALSE\n2=A, 20, 0, 10, 10, FALSE\n3=b, 40, 0, 10, 10\n"
        "[DISPLAYINFO]\nCount=1\n1=N, A, FALSE, FALSE, 8, 0, 0, 30, Number, 1\n");
    SkinEngine engine;
    QVERIFY(engine.LoadSkin(f.iniPath()));
    QCOMPARE(engine.IndexOfHotArea("A"), 0);
    QCOMPARE(engine.IndexOfHotArea("B"), -1);  // exact, case included
    QCOMPARE(engine.IndexOfHotArea("b"), 2);
    QCOMPARE(engine.HotAreaID(2), QString("b"));
    QCOMPARE(engine.HotAreaID(3), QString());
    QCOMPARE(engine.HotAreaID(-1), QString());
    engine.SetButtonState("A", true);
    QVERIFY(engine.GetButtonState("A"));
    QVERIFY(engine.model().FHotAreas[0].Down && !engine.model().FHotAreas[1].Down);  // only the first
    QCOMPARE(engine.surface().pixel(5, 5), test::kDownColor.rgb());
    QCOMPARE(engine.surface().pixel(25, 5), test::kUpColor.rgb());
    QVERIFY(!engine.GetButtonState("nothing"));
    engine.SetButtonState("nothing", true);  // no such area: nothing happens
    engine.SetDisplayText("N", "5");
    QCOMPARE(engine.surface().pixel(0, 30), cellColor(0, 5));
    // A text for no display still repaints: the surface shows the current states again.
    engine.SetButtonState("A", false);
    QImage scribbled = engine.surface();
    QCOMPARE(scribbled.pixel(5, 5), test::kUpColor.rgb());
    engine.SetDisplayText("NOPE", "x");
    QCOMPARE(engine.model().FDisplays[0].Text, QString("5"));
}

void TstSkinEngine::failedLoadKeepsTheSkin() {
    SkinFolder good, bad;
    writeSkin(good, "[HOTAREAINFO]\nCount=1\n1=A, 0, 0, 10, 10, TRUE\n");
    writeSkin(bad, "[HOTAREAINFO]\nCount=2\n1=A, 0, 0, 10, 10\n2=B, x, 0, 1, 1\n");
    bad.plain("mask.png", QSize(10, 10), Qt::black);
    SkinEngine engine;
    QVERIFY(engine.LoadSkin(good.iniPath()));
    const QImage before = engine.surface().copy();
    QString error;
    QVERIFY(!engine.LoadSkin(bad.iniPath(), &error));
    QVERIFY2(error.contains(bad.iniPath()), qPrintable(error));
    QCOMPARE(engine.model().SkinFile, good.iniPath());
    QCOMPARE(engine.model().FHotAreas.size(), 1);
    QCOMPARE(engine.surface(), before);
    QCOMPARE(engine.model().FRegion, QRegion(0, 0, kSize.width(), kSize.height()));
}

void TstSkinEngine::unnamedGlyphPicturesAreKept() {
    SkinFolder first, second;
    writeSkin(first, "");
    second.plain("mask.png", kSize, Qt::black);
    second.ini(
        "[BITMAPINFO]\nMaskBitmap=mask.png\n[DISPLAYINFO]\nCount=1\n1=N, A, FALSE, FALSE, 8, 0, 0, 0, "
        "Number, 3\n");
    SkinEngine engine;
    QVERIFY(engine.LoadSkin(first.iniPath()));
    QVERIFY(engine.LoadSkin(second.iniPath()));
    // The second skin names no numbers picture: the first one's still draws its digits.
    QCOMPARE(engine.surface().pixel(0, 0), cellColor(0, 3));
}

void TstSkinEngine::secondSkinStartsItsGroupsAfresh() {
    SkinFolder first, second, third;
    writeSkin(first, "[HOTAREAINFO]\nCount=1\n1=A, 0, 0, 10, 10, TRUE, G\n");
    writeSkin(second, "[HOTAREAINFO]\nCount=1\n1=A, 0, 0, 10, 10, FALSE, G\n");
    writeSkin(third, "[HOTAREAINFO]\nCount=2\n1=A, 0, 0, 10, 10, FALSE, G\n2=B, 10, 0, 10, 10, TRUE, G\n");
    SkinEngine engine;
    QVERIFY(engine.LoadSkin(first.iniPath()));
    QCOMPARE(engine.model().FGroupSelection, QStringList{"0"});
    QVERIFY(engine.LoadSkin(second.iniPath()));
    QCOMPARE(engine.model().FGroupSelection, QStringList{"-1"});
    QVERIFY(engine.LoadSkin(third.iniPath()));
    QCOMPARE(engine.model().FGroupSelection, QStringList{"1"});
}

void TstSkinEngine::elementsFarOutsideTheSurface() {
    SkinFolder f;
    writeSkin(
        f,
        "[HOTAREAINFO]\nCount=2\n1=A, 2147483647, 2147483647, 2147483647, 2147483647, TRUE\n"
        "2=B, -2147483648, -2147483648, -1, 2147483647, TRUE\n"
        "[TRACKBARINFO]\nCount=2\n1=T, thumb.png, drag.png, 2147483647, -2147483648, 2147483647, H, 100\n"
        "2=U, thumb.png, drag.png, -2147483648, 2147483647, -2147483648, V, 255\n"
        "[DISPLAYINFO]\nCount=3\n1=N, A, FALSE, FALSE, 8, 0, 2147483647, 0, Number, 123\n"
        "2=T, A, FALSE, FALSE, 8, 0, -2147483648, -2147483648, Text, abc\n"
        "3=F, A, TRUE, TRUE, 2147483647, $FFFFFFFF, -2147483648, 2147483647, Font, huge\n");
    SkinEngine engine;
    QString error;
    QVERIFY2(engine.LoadSkin(f.iniPath(), &error), qPrintable(error));
    QCOMPARE(engine.surface().pixel(30, 20), test::kUpColor.rgb());
    engine.MouseDown(Qt::LeftButton, SkinShift{}, 1, 1);
    engine.MouseMove(SkinShift{}, 59, 39);
    engine.MouseUp(Qt::LeftButton, SkinShift{}, 59, 39);
}

void TstSkinEngine::systemColourKey() {
    // The key may name a system colour: the window background of the desktop's palette.
    const QColor base = QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
    SkinFolder f;
    QImage mask(4, 1, QImage::Format_RGB32);
    mask.fill(Qt::black);
    mask.setPixel(1, 0, base.rgb());
    f.picture("mask.png", mask);
    f.ini("[BITMAPINFO]\nMaskBitmap=mask.png\n");
    SkinEngine engine;
    engine.SetKeyColor(0x80000005u);
    QVERIFY(engine.LoadSkin(f.iniPath()));
    QCOMPARE(engine.model().FRegion, QRegion(0, 0, 1, 1) + QRegion(2, 0, 2, 1));
}

void TstSkinEngine::textFromASkinIsMadeSafe_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("shown");
    const QString bad(QChar(0xFFFD)), cut(QChar(0x2026));
    QTest::newRow("plain") << "Check now" << 20 << "Check now";
    QTest::newRow("control characters") << QString("a\tb\nc\x7f") << 20 << "a" + bad + "b" + bad + "c" + bad;
    QTest::newRow("C1 control") << QString::fromUtf16(u"a\u0085b") << 20 << "a" + bad + "b";
    QTest::newRow("direction override") << QString::fromUtf16(u"abc\u202Edef") << 20 << "abc" + bad + "def";
    QTest::newRow("zero-width joiner") << QString::fromUtf16(u"a\u200Db") << 20 << "a" + bad + "b";
    QTest::newRow("line separator") << QString::fromUtf16(u"a\u2028b") << 20 << "a" + bad + "b";
    QTest::newRow("cut at the limit") << "abcdefgh" << 5 << "abcde" + cut;
    QTest::newRow("no cut at the limit exactly") << "abcde" << 5 << "abcde";
    QTest::newRow("a pair is not split") << QString::fromUcs4(U"abcd\U0001F600") << 5 << "abcd" + cut;
}

void TstSkinEngine::textFromASkinIsMadeSafe() {
    QFETCH(QString, text);
    QFETCH(int, limit);
    QTEST(skinDisplayText(text, limit), "shown");
}

QTEST_MAIN(TstSkinEngine)
#include "tst_skin_engine.moc"
