// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/WizardArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace pelnoria {

QImage wizardPicture(qreal devicePixelRatio) {
    const qreal dpr = qBound<qreal>(1.0, devicePixelRatio, 8.0);
    QImage img(qCeil(kWizardPictureWidth * dpr), qCeil(kWizardPictureHeight * dpr),
               QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(0, 0, kWizardPictureWidth, kWizardPictureHeight);
    QLinearGradient sky(all.topLeft(), all.bottomLeft());
    sky.setColorAt(0, QColor(18, 52, 96));
    sky.setColorAt(1, QColor(8, 22, 44));
    p.fillRect(all, sky);

    // The steps: a winding path of dots down the picture.
    const QPointF steps[] = {{65, 58}, {40, 80}, {72, 100}, {48, 122}, {78, 142}, {62, 160}};
    QPainterPath road;
    road.moveTo(steps[0]);
    for (size_t i = 1; i < std::size(steps); ++i) {
        const QPointF &a = steps[i - 1], &b = steps[i];
        road.quadTo(QPointF((a.x() + b.x()) / 2 + (i % 2 ? -14 : 14), (a.y() + b.y()) / 2), b);
    }
    p.setPen(QPen(QColor(120, 170, 230, 150), 2.5, Qt::DashLine, Qt::RoundCap));
    p.drawPath(road);
    for (size_t i = 1; i + 1 < std::size(steps); ++i) {
        p.setPen(QPen(QColor(200, 225, 255), 1.5));
        p.setBrush(QColor(60, 130, 210));
        p.drawEllipse(steps[i], 5, 5);
    }

    // The letter where the road begins.
    const QRectF letter(38, 18, 54, 34);
    p.setPen(QPen(QColor(20, 70, 130), 1.5));
    p.setBrush(QColor(245, 247, 250));
    p.drawRoundedRect(letter, 4, 4);
    QPainterPath flap;
    flap.moveTo(letter.left() + 3, letter.top() + 3);
    flap.lineTo(letter.center().x(), letter.top() + letter.height() * 0.58);
    flap.lineTo(letter.right() - 3, letter.top() + 3);
    p.setPen(QPen(QColor(255, 170, 60), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);

    // The tick where it ends.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 170, 90));
    p.drawEllipse(steps[std::size(steps) - 1], 12, 12);
    QPainterPath tick;
    const QPointF c = steps[std::size(steps) - 1];
    tick.moveTo(c + QPointF(-6, 0));
    tick.lineTo(c + QPointF(-1.5, 5));
    tick.lineTo(c + QPointF(6.5, -5));
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.end();
    return img;
}

}  // namespace pelnoria
