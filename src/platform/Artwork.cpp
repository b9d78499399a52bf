// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <QtMath>

namespace pelnoria {

namespace {

// An envelope filling rect, with the flap drawn as a V; accent colours the flap's edge.
void drawEnvelope(QPainter &p, const QRectF &rect, const QColor &paper, const QColor &accent) {
    const qreal w = rect.width(), h = rect.height();
    QLinearGradient fill(rect.topLeft(), rect.bottomRight());
    fill.setColorAt(0, paper.lighter(115));
    fill.setColorAt(1, paper.darker(110));
    p.setPen(QPen(accent.darker(160), qMax<qreal>(1.0, w / 24)));
    p.setBrush(fill);
    p.drawRoundedRect(rect, w / 14, w / 14);
    QPainterPath flap;
    flap.moveTo(rect.left() + w * 0.04, rect.top() + h * 0.06);
    flap.lineTo(rect.center().x(), rect.top() + h * 0.58);
    flap.lineTo(rect.right() - w * 0.04, rect.top() + h * 0.06);
    p.setPen(QPen(accent, qMax<qreal>(1.5, w / 14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
}

QImage iconImage(int size, const QColor &paper, const QColor &accent, bool badge) {
    QImage pm(size, size, QImage::Format_ARGB32_Premultiplied);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal m = size * 0.08;
    drawEnvelope(p, QRectF(m, size * 0.22, size - 2 * m, size * 0.6), paper, accent);
    if (badge) {
        const qreal r = size * 0.2;
        QRadialGradient g(QPointF(size - r, r), r);
        g.setColorAt(0, QColor(255, 190, 90));
        g.setColorAt(1, QColor(220, 90, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(size - r * 1.05, r * 1.05), r, r);
    }
    p.end();
    return pm;
}

QIcon iconOf(const QColor &paper, const QColor &accent, bool badge) {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(iconImage(size, paper, accent, badge)));
    return icon;
}

const QColor kPaper(245, 247, 250);
const QColor kAccent(32, 110, 190);

}  // namespace

QIcon programIcon() {
    // Drawn once: the application, the windows and the tray each ask for it at start.
    static const QIcon icon = iconOf(kPaper, kAccent, false);
    return icon;
}

QImage programIconImage(int size) { return iconImage(qBound(1, size, 1024), kPaper, kAccent, false); }

QIcon trayAnimationIcon(int frame) {
    return frame % 2 == 0 ? iconOf(kPaper, kAccent, true)
                          : iconOf(QColor(255, 236, 190), QColor(220, 90, 20), false);
}

QImage splashPicture(qreal devicePixelRatio) {
    const qreal dpr = qBound<qreal>(1.0, devicePixelRatio, 8.0);
    QImage img(qCeil(kSplashWidth * dpr), qCeil(kSplashHeight * dpr), QImage::Format_ARGB32_Premultiplied);
    // The painter then works in device-independent pixels and draws every line at full resolution.
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, 0, kSplashHeight);
    sky.setColorAt(0, QColor(18, 52, 96));
    sky.setColorAt(1, QColor(8, 22, 44));
    p.fillRect(QRectF(0, 0, kSplashWidth, kSplashHeight), sky);
    // A stream of small envelopes rising to the right: mail on its way.
    for (int i = 0; i < 9; ++i) {
        const qreal s = 18 + i * 5;
        // Kept below the edition and version lines, which stand on the upper left.
        const QRectF r(40 + i * 36, 240 - i * 11 - s * 0.6, s, s * 0.62);
        QColor accent(80 + i * 15, 150 + i * 8, 230);
        p.setOpacity(0.35 + i * 0.07);
        drawEnvelope(p, r, QColor(230, 238, 248), accent);
    }
    p.setOpacity(1.0);
    drawEnvelope(p, QRectF(300, 60, 96, 60), QColor(250, 250, 252), QColor(255, 170, 60));
    QFont title(QStringLiteral("Sans"), 30, QFont::Bold);
    p.setFont(title);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(24, 24, 260, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pelnoria"));
    p.end();
    return img;
}

}  // namespace pelnoria
