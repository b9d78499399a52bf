#include "controls/ads/HouseAdSlot.h"

#include "inbox/list/AdLayout.h"

#include <QLinearGradient>
#include <QPainter>

namespace pelnoria {

namespace {

struct HouseText {
    const char *headline;
    const char *tagline;
};

const HouseText kBanner{"Pelnoria", "See what waits on the server before you download it"};
const HouseText kButtons[] = {
    {"Preview", "first"}, {"Delete", "the big ones"}, {"Skins", "your look"}, {"Tray", "always there"}};

}  // namespace

THouseAdSlot::THouseAdSlot(Kind kind, int index, QWidget *parent) : QWidget(parent), m_kind(kind) {
    const HouseText &text = kind == Kind::Banner ? kBanner : kButtons[qBound(0, index, kAdButtonCount - 1)];
    m_headline = QString::fromLatin1(text.headline);
    m_tagline = QString::fromLatin1(text.tagline);
    setFixedSize(slotSize(kind));
    setToolTip(m_headline + QStringLiteral(": ") + m_tagline);
}

QSize THouseAdSlot::slotSize(Kind kind) {
    return kind == Kind::Banner ? QSize(kAdBannerWidth, kAdBannerHeight)
                                : QSize(kAdButtonWidth, kAdButtonHeight);
}

QSize THouseAdSlot::sizeHint() const { return slotSize(m_kind); }

void THouseAdSlot::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(r.topLeft(), r.bottomRight());
    fill.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    fill.setColorAt(1, QColor(0x3c, 0x8d, 0xd8));
    p.setPen(QColor(0x15, 0x36, 0x62));
    p.setBrush(fill);
    p.drawRoundedRect(r, 3, 3);

    p.setPen(Qt::white);
    QFont font = p.font();
    if (m_kind == Kind::Banner) {
        // An envelope on the left, the texts beside it.
        const QRectF envelope(12, 14, 44, 32);
        p.setBrush(QColor(0xf4, 0xf7, 0xfb));
        p.setPen(QPen(QColor(0x15, 0x36, 0x62), 1.5));
        p.drawRect(envelope);
        p.drawLine(envelope.topLeft(), envelope.center());
        p.drawLine(envelope.topRight(), envelope.center());
        p.setPen(Qt::white);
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
