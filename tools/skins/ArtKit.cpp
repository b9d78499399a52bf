// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArtKit.h"

#include <QFile>
#include <QFontMetricsF>
#include <QtMath>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pelnoria::art {

namespace {

const char16_t *const kNumberCells = u"0123456789 ";
const char16_t *const kTextRows[3] = {u"ABCDEFGHIJKLMNOPQRSTUVWXYZ@\"?*", u"0123456789 .:<>-'!_+\\/[]^&%,=$",
                                      u"abcdefghijklmnopqrstuvwxyz"};

void drawCell(QPainter &p, const QRect &cell, QChar c, const QFontMetricsF &fm) {
    if (c == QLatin1Char(' ')) return;
    const qreal advance = fm.horizontalAdvance(c);
    const qreal x = cell.left() + (cell.width() - advance) / 2.0;
    const qreal y = cell.top() + (cell.height() - fm.height()) / 2.0 + fm.ascent();
    p.drawText(QPointF(x, y), QString(c));
}

QImage sheet(int columns, int rows, int w, int h, const QFont &font, QColor ink, QColor background,
             const char16_t *const *cells) {
    QImage image(columns * w, rows * h, QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    p.setPen(ink);
    const QFontMetricsF fm(font);
    for (int r = 0; r < rows; ++r)
        for (int k = 0; cells[r][k]; ++k) drawCell(p, QRect(k * w, r * h, w, h), QChar(cells[r][k]), fm);
    return image;
}

}  // namespace

QImage numbersSheet(int cellWidth, int cellHeight, const QFont &font, QColor ink, QColor background) {
    const char16_t *const rows[1] = {kNumberCells};
    return sheet(11, 1, cellWidth, cellHeight, font, ink, background, rows);
}

QImage textSheet(int cellWidth, int cellHeight, const QFont &font, QColor ink, QColor background) {
    return sheet(30, 3, cellWidth, cellHeight, font, ink, background, kTextRows);
}

QFont fittingFont(const QString &family, bool bold, int cellWidth, int cellHeight) {
    QFont font(family);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    for (int px = cellHeight; px > 4; --px) {
        font.setPixelSize(px);
        const QFontMetricsF fm(font);
        qreal widest = 0;
        for (const char16_t *row : kTextRows)
            for (int k = 0; row[k]; ++k) widest = qMax(widest, fm.horizontalAdvance(QChar(row[k])));
        if (widest <= cellWidth - 1 && fm.height() <= cellHeight) return font;
    }
    return font;
}

QImage maskOf(const QPainterPath &outline, QSize size) {
    QImage mask(size, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(outline, Qt::black);
    return mask;
}

namespace {
QPen linePen(QColor color, qreal width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}
}  // namespace

void drawEnvelope(QPainter &p, const QRectF &rect, QColor color, qreal width) {
    p.save();
    p.setPen(linePen(color, width));
    p.setBrush(Qt::NoBrush);
    const QRectF body = rect.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    p.drawRoundedRect(body, body.width() * 0.12, body.width() * 0.12);
    QPainterPath flap;
    flap.moveTo(body.left() + body.width() * 0.08, body.top() + body.height() * 0.16);
    flap.lineTo(body.center().x(), body.top() + body.height() * 0.58);
    flap.lineTo(body.right() - body.width() * 0.08, body.top() + body.height() * 0.16);
    p.drawPath(flap);
    p.restore();
}

void drawCross(QPainter &p, const QRectF &rect, QColor color, qreal width) {
    p.save();
    p.setPen(linePen(color, width));
    p.drawLine(rect.topLeft(), rect.bottomRight());
    p.drawLine(rect.topRight(), rect.bottomLeft());
    p.restore();
}

void drawTray(QPainter &p, const QRectF &rect, QColor color, qreal width) {
    p.save();
    p.setPen(linePen(color, width));
    p.setBrush(Qt::NoBrush);
    const qreal l = rect.left(), r = rect.right(), t = rect.top(), b = rect.bottom(), h = rect.height();
    QPainterPath tray;
    tray.moveTo(l, t + h * 0.55);
    tray.lineTo(l + rect.width() * 0.3, t + h * 0.55);
    tray.lineTo(l + rect.width() * 0.38, t + h * 0.72);
    tray.lineTo(r - rect.width() * 0.38, t + h * 0.72);
    tray.lineTo(r - rect.width() * 0.3, t + h * 0.55);
    tray.lineTo(r, t + h * 0.55);
    tray.lineTo(r, b);
    tray.lineTo(l, b);
    tray.closeSubpath();
    p.drawPath(tray);
    QPainterPath box;
    box.moveTo(l, t + h * 0.55);
    box.lineTo(l + rect.width() * 0.16, t);
    box.lineTo(r - rect.width() * 0.16, t);
    box.lineTo(r, t + h * 0.55);
    p.drawPath(box);
    p.restore();
}

void drawRefresh(QPainter &p, const QRectF &rect, QColor color, qreal width) {
    p.save();
    p.setPen(linePen(color, width));
    p.setBrush(Qt::NoBrush);
    const QRectF circle = rect.adjusted(width, width, -width, -width);
    p.drawArc(circle, 60 * 16, 290 * 16);
    // Arrow head at the arc's start, pointing along the turn.
    const qreal a = qDegreesToRadians(60.0);
    const QPointF tip(circle.center().x() + circle.width() / 2 * std::cos(a),
                      circle.center().y() - circle.height() / 2 * std::sin(a));
    const qreal s = rect.width() * 0.3;
    QPainterPath head;
    head.moveTo(tip + QPointF(-s * 0.95, -s * 0.2));
    head.lineTo(tip);
    head.lineTo(tip + QPointF(-s * 0.1, -s * 0.95));
    p.drawPath(head);
    p.restore();
}

QByteArray synthesiseWav(const std::vector<Note> &notes, double totalSeconds) {
    constexpr int rate = 22050;
    const int frames = int(totalSeconds * rate);
    std::vector<double> mix(size_t(frames), 0.0);
    // Partials of a small bell: their frequency ratio, loudness and how fast each fades.
    struct Partial {
        double ratio, gain, decay;
    };
    const Partial partials[] = {{1.0, 1.0, 3.2}, {2.0, 0.35, 5.0}, {2.76, 0.22, 7.0}, {5.4, 0.08, 11.0}};
    for (const Note &n : notes) {
        const int start = int(n.startSeconds * rate);
        const int length = int(n.lengthSeconds * rate);
        for (int i = 0; i < length && start + i < frames; ++i) {
            const double t = double(i) / rate;
            const double attack = std::min(1.0, t / 0.004);
            double v = 0;
            for (const Partial &pt : partials)
                v += pt.gain * std::exp(-pt.decay * t) * std::sin(2 * M_PI * n.frequency * pt.ratio * t);
            mix[size_t(start + i)] += n.loudness * attack * v;
        }
    }
    double peak = 1e-9;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    const double fadeOut = 0.05 * rate;
    QByteArray pcm;
    pcm.reserve(frames * 2);
    for (int i = 0; i < frames; ++i) {
        const double tail = std::min(1.0, (frames - i) / fadeOut);
        const int s = int(std::lround(mix[size_t(i)] / peak * 0.8 * tail * 32767));
        pcm.append(char(s & 0xff));
        pcm.append(char((s >> 8) & 0xff));
    }
    auto u32 = [](quint32 v) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i) b[i] = char((v >> (8 * i)) & 0xff);
        return b;
    };
    auto u16 = [](quint16 v) { return QByteArray(1, char(v & 0xff)) + QByteArray(1, char(v >> 8)); };
    QByteArray wav = "RIFF" + u32(36 + quint32(pcm.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
                     u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(quint32(pcm.size())) + pcm;
    return wav;
}

void writeFile(const QDir &dir, const QString &name, const QByteArray &data) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
}

void writePng(const QDir &dir, const QString &name, const QImage &image) {
    if (!image.save(dir.filePath(name), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(name)));
        std::exit(1);
    }
}

QFont uiFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QString entryRect(const QRect &r) {
    return QStringLiteral("%1, %2, %3, %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString entryPoint(const QPoint &p) { return QStringLiteral("%1, %2").arg(p.x()).arg(p.y()); }

}  // namespace pelnoria::art
