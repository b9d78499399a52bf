// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The glyph pictures of a skin: a strip of digit cells and a sheet of three rows of text cells.

#include <QImage>
#include <QString>

#include <array>

namespace pelnoria {

// Cell order of the numbers picture (one row of 11 cells; the last is a blank).
inline constexpr char16_t NumberGlyphs[] = u"0123456789 ";
inline constexpr int kNumberCells = 11;
// Cell rows of the text picture, 30 cells wide each; the third row leaves its last four unused.
inline constexpr std::array<const char16_t *, 3> TextGlyphRows = {
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZ@\"?*", u"0123456789 .:<>-'!_+\\/[]^&%,=$", u"abcdefghijklmnopqrstuvwxyz"};
inline constexpr int kTextColumns = 30;
inline constexpr int kTextRows = 3;

// Cell of a character in the numbers picture: its place in NumberGlyphs, 0 (the "0") when absent.
int numberGlyphIndex(char32_t c);

struct GlyphCell {
    int row;
    int column;
    bool operator==(const GlyphCell &) const = default;
};
// Cell of a character in the text picture: the first row that holds it, exact case; a character in
// no row is the blank of the second row.
GlyphCell textGlyphCell(char32_t c);

// Draws text cell by cell onto surface, its top left corner at (x, y). Each character (code point)
// takes one cell: width picture width div 11 (div 30 for text), height picture height (div 3).
void DrawNumberText(QImage &surface, const QImage &numbers, qint64 x, qint64 y, const QString &text);
void DrawGlyphText(QImage &surface, const QImage &textPicture, qint64 x, qint64 y, const QString &text);

}  // namespace pelnoria
