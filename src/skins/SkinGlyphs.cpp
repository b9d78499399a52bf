// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/SkinGlyphs.h"

#include "skins/SkinCopy.h"

namespace pelnoria {

namespace {

int indexIn(const char16_t *cells, char32_t c) {
    for (int i = 0; cells[i]; ++i)
        if (char32_t(cells[i]) == c) return i;
    return -1;
}

// Calls draw(i, code point) for each character whose cell starts left of the surface's right edge.
template <typename Draw>
void forEachVisibleCell(const QImage &surface, qint64 x, qint64 cellWidth, const QString &text, Draw draw) {
    if (cellWidth <= 0) return;  // every cell is empty
    qint64 i = 0;
    for (char32_t c : text.toUcs4()) {
        if (x + i * cellWidth >= surface.width()) break;
        draw(i, c);
        ++i;
    }
}

}  // namespace

int numberGlyphIndex(char32_t c) {
    const int k = indexIn(NumberGlyphs, c);
    return k < 0 ? 0 : k;
}

GlyphCell textGlyphCell(char32_t c) {
    for (int r = 0; r < kTextRows; ++r) {
        const int k = indexIn(TextGlyphRows[size_t(r)], c);
        if (k >= 0) return {r, k};
    }
    return {1, 10};
}

void DrawNumberText(QImage &surface, const QImage &numbers, qint64 x, qint64 y, const QString &text) {
    const qint64 w = numbers.width() / kNumberCells, h = numbers.height();
    forEachVisibleCell(surface, x, w, text, [&](qint64 i, char32_t c) {
        copyPixels(surface, x + i * w, y, numbers, numberGlyphIndex(c) * w, 0, w, h);
    });
}

void DrawGlyphText(QImage &surface, const QImage &textPicture, qint64 x, qint64 y, const QString &text) {
    const qint64 w = textPicture.width() / kTextColumns, h = textPicture.height() / kTextRows;
    forEachVisibleCell(surface, x, w, text, [&](qint64 i, char32_t c) {
        const GlyphCell cell = textGlyphCell(c);
        copyPixels(surface, x + i * w, y, textPicture, cell.column * w, cell.row * h, w, h);
    });
}

}  // namespace pelnoria
