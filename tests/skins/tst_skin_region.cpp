// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/SkinRegion.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace pelnoria;

namespace {

// The outline as the plain definition gives it: one rectangle per opaque run of every row, united.
QRegion runsUnion(const QImage &mask, QRgb key) {
    QRegion region;
    for (int y = 0; y < mask.height(); ++y) {
        int x = 0;
        while (x < mask.width()) {
            const int x0 = x;
            while (x < mask.width() && (mask.pixel(x, y) & 0xFFFFFF) != (key & 0xFFFFFF)) ++x;
            if (x > x0) region += QRect(x0, y, x - x0, 1);
            ++x;
        }
    }
    return region;
}

QImage alternating(int width, int height, bool shiftOddRows) {
    QImage mask(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool opaque = ((x + (shiftOddRows ? y : 0)) % 2) == 0;
            mask.setPixel(x, y, opaque ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    return mask;
}

QRegion outlineOf(const QImage &mask, SkinColorValue key = kSkinWhite,
                  SkinColorValue tolerance = kSkinBlack) {
    QRegion region;
    QString reason;
    if (!RegionFromMask(mask, key, tolerance, &region, &reason)) qWarning() << reason;
    return region;
}

// Skin colour values carry red in the lowest byte.
constexpr SkinColorValue bgr(int r, int g, int b) { return SkinColorValue(r | (g << 8) | (b << 16)); }

}  // namespace

class TstSkinRegion : public QObject {
    Q_OBJECT

private slots:
    void keyAndTolerance_data();
    void keyAndTolerance();
    void sameOutlineAsTheRuns_data();
    void sameOutlineAsTheRuns();
    void equalRowsBecomeOneBand();
    void everyPixelKeyIsEmpty();
    void alternatingMaskAcrossBatches_data();
    void alternatingMaskAcrossBatches();
    void otherPictureFormats();
    void tooManyPiecesIsRefused();
};

void TstSkinRegion::keyAndTolerance_data() {
    QTest::addColumn<uint>("key");
    QTest::addColumn<uint>("tolerance");
    QTest::addColumn<QColor>("pixel");
    QTest::addColumn<bool>("cut");
    QTest::newRow("white key cuts white") << uint(kSkinWhite) << 0u << QColor(255, 255, 255) << true;
    QTest::newRow("white key keeps red 254") << uint(kSkinWhite) << 0u << QColor(254, 255, 255) << false;
    QTest::newRow("white key keeps blue 254") << uint(kSkinWhite) << 0u << QColor(255, 255, 254) << false;
    QTest::newRow("tolerance above white is capped")
        << uint(kSkinWhite) << uint(bgr(10, 10, 10)) << QColor(250, 255, 255) << false;
    QTest::newRow("tolerance above white still cuts white")
        << uint(kSkinWhite) << uint(bgr(10, 10, 10)) << QColor(255, 255, 255) << true;
    QTest::newRow("key red 250 cuts red 250")
        << uint(bgr(250, 255, 255)) << uint(bgr(10, 10, 10)) << QColor(250, 255, 255) << true;
    QTest::newRow("key red 250 cuts red 255")
        << uint(bgr(250, 255, 255)) << uint(bgr(10, 10, 10)) << QColor(255, 255, 255) << true;
    QTest::newRow("key red 250 keeps red 249")
        << uint(bgr(250, 255, 255)) << uint(bgr(10, 10, 10)) << QColor(249, 255, 255) << false;
    QTest::newRow("key red 250 keeps green 254")
        << uint(bgr(250, 255, 255)) << uint(bgr(10, 10, 10)) << QColor(252, 254, 255) << false;
    QTest::newRow("tolerance is per channel, upper end inclusive")
        << uint(bgr(100, 100, 100)) << uint(bgr(5, 0, 0)) << QColor(105, 100, 100) << true;
    QTest::newRow("one above the tolerance")
        << uint(bgr(100, 100, 100)) << uint(bgr(5, 0, 0)) << QColor(106, 100, 100) << false;
    QTest::newRow("no tolerance in green")
        << uint(bgr(100, 100, 100)) << uint(bgr(5, 0, 0)) << QColor(100, 101, 100) << false;
    QTest::newRow("nothing below the key")
        << uint(bgr(100, 100, 100)) << uint(bgr(5, 5, 5)) << QColor(99, 100, 100) << false;
    QTest::newRow("sum beyond 255 is capped")
        << uint(bgr(200, 0, 0)) << uint(bgr(255, 0, 0)) << QColor(255, 0, 0) << true;
    QTest::newRow("black key") << uint(kSkinBlack) << 0u << QColor(0, 0, 0) << true;
    QTest::newRow("black key keeps near black") << uint(kSkinBlack) << 0u << QColor(0, 0, 1) << false;
}

void TstSkinRegion::keyAndTolerance() {
    QFETCH(uint, key);
    QFETCH(uint, tolerance);
    QFETCH(QColor, pixel);
    QFETCH(bool, cut);
    QImage mask(3, 2, QImage::Format_RGB32);
    mask.fill(pixel);
    QCOMPARE(outlineOf(mask, key, tolerance).isEmpty(), cut);
    if (!cut) QCOMPARE(outlineOf(mask, key, tolerance), QRegion(0, 0, 3, 2));
}

void TstSkinRegion::sameOutlineAsTheRuns_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("percentOpaque");
    for (quint32 seed = 1; seed <= 6; ++seed)
        for (int percent : {10, 50, 90})
            QTest::addRow("seed %u, %d%% opaque", seed, percent) << seed << percent;
}

void TstSkinRegion::sameOutlineAsTheRuns() {
    QFETCH(quint32, seed);
    QFETCH(int, percentOpaque);
    QRandomGenerator random(seed);
    const int w = 1 + random.bounded(70), h = 1 + random.bounded(50);
    QImage mask(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        // Some rows repeat the one above, so bands of several rows occur.
        if (y > 0 && random.bounded(3) == 0) {
            for (int x = 0; x < w; ++x) mask.setPixel(x, y, mask.pixel(x, y - 1));
            continue;
        }
        for (int x = 0; x < w; ++x)
            mask.setPixel(x, y, random.bounded(100) < percentOpaque ? qRgb(10, 20, 30) : qRgb(255, 255, 255));
    }
    const QRegion outline = outlineOf(mask);
    QVERIFY(outline.xored(runsUnion(mask, qRgb(255, 255, 255))).isEmpty());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            QCOMPARE(outline.contains(QPoint(x, y)), mask.pixel(x, y) != qRgb(255, 255, 255));
}

void TstSkinRegion::equalRowsBecomeOneBand() {
    QImage mask(40, 30, QImage::Format_RGB32);
    mask.fill(Qt::white);
    for (int y = 5; y < 25; ++y)
        for (int x = 10; x < 30; ++x) mask.setPixel(x, y, qRgb(0, 0, 0));
    const QRegion outline = outlineOf(mask);
    QCOMPARE(outline.rectCount(), 1);
    QCOMPARE(outline.boundingRect(), QRect(10, 5, 20, 20));
}

void TstSkinRegion::everyPixelKeyIsEmpty() {
    QImage mask(50, 20, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QRegion outline(1, 1, 1, 1);
    QVERIFY(RegionFromMask(mask, kSkinWhite, kSkinBlack, &outline));
    QVERIFY(outline.isEmpty());
    QVERIFY(RegionFromMask(QImage(), kSkinWhite, kSkinBlack, &outline));
    QVERIFY(outline.isEmpty());
}

void TstSkinRegion::alternatingMaskAcrossBatches_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("shiftOddRows");
    // 50 runs per row: row 40 closes the first 2000 runs; the rows after it follow in further batches.
    for (int height : {39, 40, 41, 81, 100}) {
        QTest::addRow("%d rows, columns", height) << height << false;
        QTest::addRow("%d rows, checkerboard", height) << height << true;
    }
}

void TstSkinRegion::alternatingMaskAcrossBatches() {
    QFETCH(int, height);
    QFETCH(bool, shiftOddRows);
    const QImage mask = alternating(100, height, shiftOddRows);
    const QRegion outline = outlineOf(mask);
    QVERIFY(outline.xored(runsUnion(mask, qRgb(255, 255, 255))).isEmpty());
    // Identical rows share bands; a checkerboard has no two equal neighbouring rows.
    QCOMPARE(outline.rectCount(), shiftOddRows ? 50 * height : 50);
    QCOMPARE(outline.boundingRect(), QRect(0, 0, shiftOddRows && height > 1 ? 100 : 99, height));
    for (int y : {0, 39, 40, height - 1})
        for (int x : {0, 1, 98, 99})
            if (y < height) QCOMPARE(outline.contains(QPoint(x, y)), ((x + (shiftOddRows ? y : 0)) % 2) == 0);
}

void TstSkinRegion::otherPictureFormats() {
    const QImage rgb = alternating(37, 23, true);
    const QRegion expected = outlineOf(rgb);
    for (QImage::Format format : {QImage::Format_Mono, QImage::Format_Indexed8, QImage::Format_RGB888,
                                  QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB16}) {
        const QImage converted = rgb.convertToFormat(format);
        QVERIFY2(outlineOf(converted).xored(expected).isEmpty(), qPrintable(QString::number(int(format))));
    }
}

void TstSkinRegion::tooManyPiecesIsRefused() {
    const QImage mask = alternating(100, 10, true);  // 500 runs
    QRegion outline;
    QString reason;
    QVERIFY(!RegionFromMask(mask, kSkinWhite, kSkinBlack, &outline, &reason, 499));
    QVERIFY2(reason.contains(QLatin1String("too finely")), qPrintable(reason));
    QVERIFY(RegionFromMask(mask, kSkinWhite, kSkinBlack, &outline, &reason, 500));
    QCOMPARE(outline.rectCount(), 500);
}

QTEST_GUILESS_MAIN(TstSkinRegion)
#include "tst_skin_region.moc"
