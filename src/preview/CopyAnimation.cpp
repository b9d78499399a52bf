// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/CopyAnimation.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace pelnoria {

namespace {

// The colours of the program's other pictures: ink lines, paper and the blue accent.
const QColor kInk(0x26, 0x3a, 0x55);
const QColor kPaper(0xf6, 0xf8, 0xfb);
const QColor kBlue(0x2f, 0x6d, 0xb5);
const QColor kGreen(0x2e, 0xb8, 0x3a);
const QColor kFolder(0xe9, 0xb9, 0x4a);

// The mail server: a tower with drive slots and a light that glows while mail comes down.
void drawServer(QPainter &p, const QRectF &r, bool busy) {
    QLinearGradient body(r.topLeft(), r.topRight());
    body.setColorAt(0, QColor(0xd5, 0xdc, 0xe6));
    body.setColorAt(1, QColor(0x9c, 0xa8, 0xb8));
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(body);
    p.drawRoundedRect(r, 3, 3);
    p.setPen(QPen(kInk.lighter(160), 1.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const qreal y = r.top() + r.height() * (0.2 + 0.16 * i);
        p.drawLine(QPointF(r.left() + r.width() * 0.2, y), QPointF(r.right() - r.width() * 0.2, y));
    }
    p.setPen(QPen(kInk, 1));
    p.setBrush(busy ? kGreen : kGreen.darker(200));
    p.drawEllipse(QPointF(r.center().x(), r.bottom() - r.height() * 0.16), 2.5, 2.5);
}

// The folder the message is written to, its front open towards the arriving letter.
void drawFolder(QPainter &p, const QRectF &r) {
    const qreal tabWidth = r.width() * 0.4, tabHeight = r.height() * 0.16;
    QPainterPath back;
    back.moveTo(r.left(), r.bottom());
    back.lineTo(r.left(), r.top() + 2);
    back.quadTo(r.left(), r.top(), r.left() + 2, r.top());
    back.lineTo(r.left() + tabWidth - 4, r.top());
    back.lineTo(r.left() + tabWidth, r.top() + tabHeight);
    back.lineTo(r.right() - 2, r.top() + tabHeight);
    back.quadTo(r.right(), r.top() + tabHeight, r.right(), r.top() + tabHeight + 2);
    back.lineTo(r.right(), r.bottom());
    back.closeSubpath();
    p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kFolder.darker(115));
    p.drawPath(back);
    // A sheet standing in the folder.
    p.setBrush(kPaper);
    p.drawRect(
        QRectF(r.left() + r.width() * 0.18, r.top() + tabHeight + 2, r.width() * 0.64, r.height() * 0.5));
    QLinearGradient front(r.topLeft(), r.bottomLeft());
    front.setColorAt(0, kFolder.lighter(120));
    front.setColorAt(1, kFolder);
    QPainterPath flap;
    flap.moveTo(r.left(), r.bottom());
    flap.lineTo(r.left() + r.width() * 0.08, r.top() + r.height() * 0.38);
    flap.lineTo(r.right() + r.width() * 0.06, r.top() + r.height() * 0.38);
    flap.lineTo(r.right(), r.bottom());
    flap.closeSubpath();
    p.setBrush(front);
    p.drawPath(flap);
}

// A sealed letter, as the program draws its envelopes.
void drawLetter(QPainter &p, const QRectF &r) {
    p.setPen(QPen(kInk, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kPaper);
    p.drawRoundedRect(r, 1.5, 1.5);
    QPainterPath flap;
    flap.moveTo(r.left() + 1, r.top() + 1);
    flap.lineTo(r.center().x(), r.top() + r.height() * 0.58);
    flap.lineTo(r.right() - 1, r.top() + 1);
    p.setPen(QPen(kBlue, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
}

}  // namespace

CopyAnimation::CopyAnimation(QWidget *parent) : QWidget(parent) {
    m_timer.setInterval(60);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_frame = (m_frame + 1) % kFrames;
        update();
    });
}

void CopyAnimation::start() { m_timer.start(); }

void CopyAnimation::stop() {
    m_timer.stop();
    m_frame = kFrames - 1;
    update();
}

void CopyAnimation::paintEvent(QPaintEvent *) {
    // Drawn from lines and curves at paint time, so it stays sharp at every scale.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = height(), w = width();
    const qreal side = std::min<qreal>(h - 8, 48);
    const QRectF server(8, (h - side) / 2, side * 0.62, side);
    const QRectF folder(w - 8 - side * 1.1, (h - side * 0.8) / 2 + side * 0.08, side * 1.1, side * 0.8);

    // The way the letters go: a dotted arc between the two.
    const QPointF from(server.right() + 4, server.center().y()), to(folder.left() - 2, folder.center().y());
    const qreal lift = h * 0.32;
    p.setPen(QPen(kInk.lighter(220), 1.2, Qt::DotLine, Qt::RoundCap));
    QPainterPath way;
    way.moveTo(from);
    way.quadTo(QPointF((from.x() + to.x()) / 2, from.y() - 2 * lift), to);
    p.drawPath(way);

    drawServer(p, server, isActive());
    drawFolder(p, folder);
    if (!isActive()) return;
    // A letter on its way from the server into the folder.
    const qreal t = qreal(m_frame) / (kFrames - 1);
    const QPointF at = way.pointAtPercent(t);
    const QSizeF letter(side * 0.5, side * 0.34);
    p.save();
    p.translate(at);
    p.rotate(-12 * std::cos(t * M_PI));
    drawLetter(p, QRectF(QPointF(-letter.width() / 2, -letter.height() / 2), letter));
    p.restore();
}

}  // namespace pelnoria
