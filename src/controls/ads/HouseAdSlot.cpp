// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ads/HouseAdSlot.h"

#include "controls/ads/AdLayout.h"

#include <QPainter>

namespace pelnoria {

namespace {

struct HouseText {
    const char *headline;
    const char *tagline;
};

// Statements about the program, never a command's name or an imperative: the slots do nothing
// when clicked, so nothing in them may read as a button.
const HouseText kBanner{"Pelnoria", QT_TRANSLATE_NOOP("pelnoria::THouseAdSlot",
                                                      "See what waits on the server before you download it")};
const HouseText kButtons[] = {{"Pelnoria", QT_TRANSLATE_NOOP("pelnoria::THouseAdSlot", "POP3 at a glance")},
                              {QT_TRANSLATE_NOOP("pelnoria::THouseAdSlot", "Headers only"),
                               QT_TRANSLATE_NOOP("pelnoria::THouseAdSlot", "no download")},
                              {QT_TRANSLATE_NOOP("pelnoria::THouseAdSlot", "Skinnable"),
                               QT_TRANSLATE_NOOP("pelnoria::THouseAdSlot", "notifier")},
                              {QT_TRANSLATE_NOOP("pelnoria::THouseAdSlot", "In the tray"),
                               QT_TRANSLATE_NOOP("pelnoria::THouseAdSlot", "checks on a timer")}};

}  // namespace

THouseAdSlot::THouseAdSlot(Kind kind, int index, QWidget *parent) : QWidget(parent), m_kind(kind) {
    const HouseText &text = kind == Kind::Banner ? kBanner : kButtons[qBound(0, index, kAdButtonCount - 1)];
    m_headline = tr(text.headline);
    m_tagline = tr(text.tagline);
    setFixedSize(slotSize(kind));
    // A printed banner: no focus, no hover, the ordinary arrow over it.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover, false);
    setAccessibleName(m_headline + QStringLiteral(": ") + m_tagline);
    setAccessibleDescription(QStringLiteral("Advertisement"));
}

QSize THouseAdSlot::slotSize(Kind kind) {
    return kind == Kind::Banner ? QSize(kAdBannerWidth, kAdBannerHeight)
                                : QSize(kAdButtonWidth, kAdButtonHeight);
}

QSize THouseAdSlot::sizeHint() const { return slotSize(m_kind); }

// Flat, square and pale, with a hairline frame: the look of a printed advertisement, not of the
// raised, rounded, gradient-filled buttons of the toolbar.
void THouseAdSlot::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x1f, 0x3a, 0x5f);
    p.fillRect(rect(), QColor(0xf2, 0xf5, 0xf9));
    p.setPen(QColor(0xc5, 0xcf, 0xdc));
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));

    p.setPen(ink);
    QFont font = p.font();
    if (m_kind == Kind::Banner) {
        // An envelope on the left, the texts beside it.
        const QRectF envelope(12, 14, 44, 32);
        p.setBrush(Qt::white);
        p.setPen(QPen(ink, 1.5));
        p.drawRect(envelope);
        p.drawLine(envelope.topLeft(), envelope.center());
        p.drawLine(envelope.topRight(), envelope.center());
        p.setPen(ink);
        font.setBold(true);
        font.setPixelSize(20);
        p.setFont(font);
        p.drawText(QRectF(70, 4, width() - 80, 30), Qt::AlignLeft | Qt::AlignVCenter, m_headline);
        font.setBold(false);
        font.setPixelSize(12);
        p.setFont(font);
        p.drawText(QRectF(70, 32, width() - 80, 22), Qt::AlignLeft | Qt::AlignVCenter, m_tagline);
    } else {
        font.setBold(true);
        font.setPixelSize(11);
        p.setFont(font);
        p.drawText(QRectF(2, 1, width() - 4, 16), Qt::AlignCenter, m_headline);
        font.setBold(false);
        font.setPixelSize(9);
        p.setFont(font);
        p.drawText(QRectF(2, 15, width() - 4, 14), Qt::AlignCenter, m_tagline);
    }
}

}  // namespace pelnoria
