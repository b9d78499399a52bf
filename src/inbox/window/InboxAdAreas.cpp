// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/window/InboxAdAreas.h"

#include "controls/ads/AdLayout.h"
#include "controls/ads/HouseAdSlot.h"

#include <QPainter>

namespace pelnoria {

InboxAdArea::InboxAdArea(QWidget *parent)
    : QWidget(parent), m_banner(new THouseAdSlot(THouseAdSlot::Kind::Banner, 0, this)) {
    setObjectName(QStringLiteral("AdPanel"));
    setFixedHeight(kAdAreaHeight);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_banner->setObjectName(QStringLiteral("FlexActive"));
    m_banner->move(adBannerLeft(width()), 0);
}

QSize InboxAdArea::sizeHint() const { return {kAdBannerWidth, kAdAreaHeight}; }

void InboxAdArea::resizeEvent(QResizeEvent *) { m_banner->move(adBannerLeft(width(), m_banner->width()), 0); }

void InboxAdArea::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawText(rect(), Qt::AlignCenter, tr("This application is ad-supported"));
}

InboxLowerAdArea::InboxLowerAdArea(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LowerAdPanel"));
    setFixedHeight(kLowerAdAreaHeight);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    for (int i = 0; i < kAdButtonCount; ++i) {
        auto *button = new THouseAdSlot(THouseAdSlot::Kind::Button, i, this);
        button->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        m_buttons.append(button);
    }
}

QSize InboxLowerAdArea::sizeHint() const { return {kAdButtonCount * kAdButtonWidth, kLowerAdAreaHeight}; }

void InboxLowerAdArea::resizeEvent(QResizeEvent *) {
    const QList<int> lefts = adButtonLefts(width(), m_buttons.first()->width());
    const int top = (height() - kAdButtonHeight) / 2;
    for (int i = 0; i < m_buttons.size(); ++i) m_buttons[i]->move(lefts.at(i), top);
}

}  // namespace pelnoria
