// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/CopyAnimation.h"

#include <QPainter>

#include <cmath>

namespace pelnoria {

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
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int h = height();
    const QRectF from(4, h / 2.0 - 14, 36, 28), to(width() - 40, h / 2.0 - 14, 36, 28);
    p.setPen(palette().color(QPalette::WindowText));
    p.setBrush(QColor(0xE8, 0xC8, 0x5A));
    p.drawRoundedRect(from, 3, 3);
    p.drawRoundedRect(to, 3, 3);
    if (!isActive()) return;
    // A sheet on its way from the left folder to the right one.
    const double t = double(m_frame) / (kFrames - 1);
    const double x = from.right() + t * (to.left() - from.right() - 14);
    const double y = h / 2.0 - 8 - 14 * std::sin(t * 3.14159);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(x, y, 14, 18));
}

}  // namespace pelnoria
