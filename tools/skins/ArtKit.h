// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drawing and writing helpers shared by the shipped skins' generators: glyph sheets in the layout
// the skin engine reads, small line icons, a synthesised alert sound and the files themselves.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <vector>

namespace pelnoria::art {

// A look of the surface: at rest, pressed (or switched on), pointed at.
enum class Look { Up, Down, On };

// Glyph cells drawn centred, antialiased, on a flat background (the background the displays sit on,
// since glyphs are copied opaquely).
QImage numbersSheet(int cellWidth, int cellHeight, const QFont &font, QColor ink, QColor background);
QImage textSheet(int cellWidth, int cellHeight, const QFont &font, QColor ink, QColor background);
// The largest pixel size of family at which every glyph of the sheets fits a cell.
QFont fittingFont(const QString &family, bool bold, int cellWidth, int cellHeight);

// The mask: black inside outline, white (cut out) elsewhere; drawn without antialiasing so that
// exactly the pixels whose centres lie inside belong to the window.
QImage maskOf(const QPainterPath &outline, QSize size);

// Line icons centred in rect.
void drawEnvelope(QPainter &p, const QRectF &rect, QColor color, qreal width);
void drawCross(QPainter &p, const QRectF &rect, QColor color, qreal width);
void drawTray(QPainter &p, const QRectF &rect, QColor color, qreal width);
void drawRefresh(QPainter &p, const QRectF &rect, QColor color, qreal width);

// A tone of a bell: partials with their own decay.
struct Note {
    double startSeconds;
    double frequency;
    double lengthSeconds;
    double loudness;  // 0..1
};
// 16-bit mono PCM at 22,050 Hz, soft at its ends.
QByteArray synthesiseWav(const std::vector<Note> &notes, double totalSeconds);

// Writes a file or stops the tool with a message.
void writePng(const QDir &dir, const QString &name, const QImage &image);
void writeFile(const QDir &dir, const QString &name, const QByteArray &data);

QFont uiFont(int pixelSize, bool bold);

// Coordinates as skin.ini entries write them: "x, y, width, height" and "x, y".
QString entryRect(const QRect &r);
QString entryPoint(const QPoint &p);

}  // namespace pelnoria::art
