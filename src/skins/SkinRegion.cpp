// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/SkinRegion.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace pelnoria {

namespace {

struct KeyRange {
    int lowR, lowG, lowB, highR, highG, highB;

    bool transparent(QRgb p) const {
        const int r = qRed(p), g = qGreen(p), b = qBlue(p);
        return r >= lowR && r <= highR && g >= lowG && g <= highG && b >= lowB && b <= highB;
    }
};

// Gives the count rectangles of the band starting at index start their final height.
void closeBand(std::vector<QRect> &rects, size_t start, size_t count, int height) {
    if (height <= 1) return;
    for (size_t i = start; i < start + count; ++i) rects[i].setHeight(height);
}

bool sameRuns(const std::vector<QRect> &rects, size_t a, size_t b, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (rects[a + i].left() != rects[b + i].left() || rects[a + i].right() != rects[b + i].right())
            return false;
    return true;
}

}  // namespace

bool RegionFromMask(const QImage &mask, SkinColorValue keyColor, SkinColorValue tolerance, QRegion *region,
                    QString *reason, qint64 maxRectangles) {
    *region = QRegion();
    if (mask.isNull()) return true;
    QImage image = mask;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);

    const QRgb low = resolveSkinColor(keyColor), tol = resolveSkinColor(tolerance);
    const KeyRange key{qRed(low),
                       qGreen(low),
                       qBlue(low),
                       std::min(255, qRed(low) + qRed(tol)),
                       std::min(255, qGreen(low) + qGreen(tol)),
                       std::min(255, qBlue(low) + qBlue(tol))};
    const bool exact = tol == qRgb(0, 0, 0);
    const QRgb keyRgb = low & 0x00FFFFFFu;

    const int width = image.width(), height = image.height();
    std::vector<QRect> rects;
    rects.reserve(size_t(std::max<qint64>(0, std::min<qint64>(qint64(height) * 4, maxRectangles))));
    size_t bandStart = 0, bandCount = 0;
    int bandHeight = 0;
    for (int y = 0; y < height; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const size_t rowStart = rects.size();
        int x = 0;
        while (x < width) {
            const int x0 = x;
            if (exact) {
                while (x < width && (row[x] & 0x00FFFFFFu) != keyRgb) ++x;
            } else {
                while (x < width && !key.transparent(row[x])) ++x;
            }
            if (x > x0) {
                if (qint64(rects.size()) >= maxRectangles) {
                    if (reason)
                        *reason =
                            QCoreApplication::translate(
                                "SkinRegion", "its outline is too finely broken up (more than %1 pieces)")
                                .arg(maxRectangles);
                    return false;
                }
                rects.emplace_back(x0, y, x - x0, 1);
            }
            ++x;  // the transparent pixel that ended the run
        }
        const size_t rowCount = rects.size() - rowStart;
        if (rowCount > 0 && rowCount == bandCount && bandStart + bandCount == rowStart &&
            rects[bandStart].top() + bandHeight == y && sameRuns(rects, bandStart, rowStart, rowCount)) {
            rects.resize(rowStart);
            ++bandHeight;
        } else {
            closeBand(rects, bandStart, bandCount, bandHeight);
            bandStart = rowStart;
            bandCount = rowCount;
            bandHeight = 1;
        }
    }
    closeBand(rects, bandStart, bandCount, bandHeight);
    if (!rects.empty()) region->setRects(rects.data(), int(rects.size()));
    return true;
}

QImage OutlinedPicture(const QImage &picture, const QRegion &outline, const QRect &area) {
    QImage out(area.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const QRegion shown = outline.intersected(area);
    if (shown.isEmpty() || picture.isNull()) return out;
    QPainter painter(&out);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setClipRegion(shown.translated(-area.topLeft()));
    painter.drawImage(QPoint(0, 0), picture, area);
    return out;
}

}  // namespace pelnoria
