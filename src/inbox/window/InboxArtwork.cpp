// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/window/InboxArtwork.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <optional>

namespace pelnoria::artwork {

namespace {

const QColor kInk(0x26, 0x3a, 0x55);
const QColor kPaper(0xf6, 0xf8, 0xfb);
const QColor kBlue(0x2f, 0x6d, 0xb5);
const QColor kRed(0xc6, 0x28, 0x28);
const QColor kGreen(0x2e, 0x8b, 0x3a);

// Draws at 32 x 32; the icon scales the picture to the sizes asked for.
template <typename Draw>
QIcon drawn(Draw draw) {
    QIcon result;
    for (int side : {16, 24, 32, 48, 64, 96}) {  // up to the large symbols at a scale of 3
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(side / 32.0, side / 32.0);
        draw(p);
        p.end();
        result.addPixmap(pixmap);
    }
    return result;
}

void envelope(QPainter &p, const QRectF &r) {
    p.setPen(QPen(kInk, 2));
    p.setBrush(kPaper);
    p.drawRect(r);
    QPainterPath flap;
    flap.moveTo(r.topLeft());
    flap.lineTo(r.center().x(), r.top() + r.height() * 0.55);
    flap.lineTo(r.topRight());
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
}

void arrow(QPainter &p, QPointF from, QPointF to, const QColor &colour) {
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    const QLineF line(to, from);
    QLineF wing1 = line;
    wing1.setLength(7);
    wing1.setAngle(line.angle() + 35);
    QLineF wing2 = line;
    wing2.setLength(7);
    wing2.setAngle(line.angle() - 35);
    p.drawLine(wing1);
    p.drawLine(wing2);
}

// The program's own pictures, for an icon theme that has none of its names.
void drawCheck(QPainter &p) {
    envelope(p, QRectF(3, 12, 26, 17));
    arrow(p, QPointF(16, 1), QPointF(16, 11), kGreen);
}

void drawPreview(QPainter &p) {
    envelope(p, QRectF(2, 6, 22, 15));
    p.setPen(QPen(kInk, 3));
    p.setBrush(QColor(255, 255, 255, 160));
    p.drawEllipse(QPointF(20, 20), 7, 7);
    p.drawLine(QPointF(25, 25), QPointF(30, 30));
}

void drawDelete(QPainter &p) {
    envelope(p, QRectF(3, 8, 26, 17));
    p.setPen(QPen(kRed, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 6), QPointF(24, 28));
    p.drawLine(QPointF(24, 6), QPointF(8, 28));
}

void drawDetails(QPainter &p) {
    p.setPen(QPen(kInk, 2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(6, 3, 20, 26));
    p.setPen(QPen(kBlue, 2));
    for (int y = 9; y <= 23; y += 5) p.drawLine(QPointF(10, y), QPointF(22, y));
}

void drawReply(QPainter &p) {
    envelope(p, QRectF(7, 12, 22, 15));
    arrow(p, QPointF(16, 7), QPointF(3, 7), kBlue);
}

void drawAbort(QPainter &p) {
    p.setPen(QPen(kRed.darker(130), 2));
    p.setBrush(kRed);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

void drawAccounts(QPainter &p) {
    p.setPen(QPen(kInk, 2));
    p.setBrush(kBlue.lighter(150));
    p.drawEllipse(QRectF(10, 3, 12, 12));
    p.drawChord(QRectF(4, 16, 24, 24), 0, 180 * 16);
}

void drawSettings(QPainter &p) {
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(0xb0, 0xb8, 0xc4));
    p.translate(16, 16);
    for (int i = 0; i < 8; ++i) {
        p.drawRect(QRectF(-3, -14, 6, 6));
        p.rotate(45);
    }
    p.drawEllipse(QPointF(0, 0), 10, 10);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(0, 0), 4, 4);
}

void drawMessage(QPainter &p) { envelope(p, QRectF(3, 7, 26, 18)); }

void drawPriority(QPainter &p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRoundedRect(QRectF(13, 3, 6, 18), 2, 2);
    p.drawEllipse(QPointF(16, 27), 3, 3);
}

void drawAttachment(QPainter &p) {
    p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath clip;
    clip.moveTo(20, 10);
    clip.lineTo(20, 24);
    clip.arcTo(QRectF(11, 19, 9, 10), 0, -180);
    clip.lineTo(11, 7);
    clip.arcTo(QRectF(11, 2, 13, 10), 180, -180);
    clip.lineTo(24, 22);
    p.drawPath(clip);
}

QIcon fallback(Picture picture) {
    switch (picture) {
        case Picture::Check:
            return drawn(drawCheck);
        case Picture::Preview:
            return drawn(drawPreview);
        case Picture::Delete:
            return drawn(drawDelete);
        case Picture::Details:
            return drawn(drawDetails);
        case Picture::Reply:
            return drawn(drawReply);
        case Picture::Abort:
            return drawn(drawAbort);
        case Picture::Accounts:
            return drawn(drawAccounts);
        case Picture::Settings:
            return drawn(drawSettings);
        case Picture::Message:
            return drawn(drawMessage);
        case Picture::Priority:
            return drawn(drawPriority);
        case Picture::Attachment:
            return drawn(drawAttachment);
    }
    return {};
}

const char *themeName(Picture picture) {
    switch (picture) {
        case Picture::Check:
            return "mail-receive";
        case Picture::Preview:
            return "document-print-preview";
        case Picture::Delete:
            return "edit-delete";
        case Picture::Details:
            return "document-properties";
        case Picture::Reply:
            return "mail-reply-sender";
        case Picture::Abort:
            return "process-stop";
        case Picture::Accounts:
            return "system-users";
        case Picture::Settings:
            return "preferences-system";
        case Picture::Message:
            return "mail-unread";
        case Picture::Priority:
            return "emblem-important";
        case Picture::Attachment:
            return "mail-attachment";
    }
    return "";
}

QIcon arrowGlyph(bool down) {
    return drawn([down](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        QPolygonF triangle;
        if (down)
            triangle << QPointF(6, 10) << QPointF(26, 10) << QPointF(16, 24);
        else
            triangle << QPointF(6, 22) << QPointF(26, 22) << QPointF(16, 8);
        p.drawPolygon(triangle);
    });
}

// An icon found in the theme, or drawn, the first time something shows it. The window is made
// at start but shown later, if at all: a start should not search the icon theme and draw every
// picture of its toolbar and menus before the first window appears.
class OnFirstUseIconEngine final : public QIconEngine {
public:
    explicit OnFirstUseIconEngine(Picture picture) : m_picture(picture) {}

    QIconEngine *clone() const override { return new OnFirstUseIconEngine(*this); }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }

private:
    const QIcon &icon() {
        if (!m_icon)
            m_icon = QIcon::fromTheme(QString::fromLatin1(themeName(m_picture)), fallback(m_picture));
        return *m_icon;
    }

    Picture m_picture;
    std::optional<QIcon> m_icon;
};

}  // namespace

QIcon icon(Picture picture) { return QIcon(new OnFirstUseIconEngine(picture)); }

QPixmap ball(Ball colour, qreal devicePixelRatio) {
    // Drawn at the screen's own pixels: a 15-pixel picture scaled up by the screen is blurred.
    const qreal dpr = qBound<qreal>(1.0, devicePixelRatio, 8.0);
    QPixmap pixmap(qCeil(15 * dpr), qCeil(15 * dpr));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base = colour == Ball::Green ? QColor(0x2e, 0xb8, 0x3a)
                        : colour == Ball::Red ? QColor(0xd8, 0x2a, 0x2a)
                                              : QColor(0x9a, 0x9e, 0xa4);
    QRadialGradient shine(QPointF(5.5, 5), 8);
    shine.setColorAt(0, base.lighter(170));
    shine.setColorAt(1, base);
    p.setPen(QPen(base.darker(160), 1));
    p.setBrush(shine);
    p.drawEllipse(QRectF(1.5, 1.5, 12, 12));
    return pixmap;
}

QIcon docuGoDownGlyph() { return arrowGlyph(true); }
QIcon docuComeUpGlyph() { return arrowGlyph(false); }

}  // namespace pelnoria::artwork
