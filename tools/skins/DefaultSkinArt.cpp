// SPDX-License-Identifier: GPL-3.0-or-later
// The default skin: a dark card with a round mail button that bulges out of its left edge, a clock
// panel, the status line, two buttons and a slider.
#include "ArtKit.h"
#include "SkinArt.h"

#include <QLinearGradient>

namespace pelnoria::art {

namespace {

constexpr int kWidth = 388, kHeight = 140;
const QPointF kBell(56, 70);  // centre of the mail button
const QRect kBellArea(14, 28, 84, 84);
const QRect kClose(354, 8, 24, 24);
const QRect kInbox(124, 114, 84, 24);
const QRect kCheck(216, 114, 84, 24);
const QRect kPanel(124, 30, 256, 58);
constexpr int kCellW = 13, kCellH = 22;
const QPoint kTime(136, 34), kDate(136, 60), kDisplay(128, 94);
constexpr int kTrackX = 324, kTrackY = 119, kTrackLength = 56, kThumb = 14;

const QColor kOutside(0x1a, 0x1f, 0x28);
const QColor kCardTop(0x26, 0x2d, 0x39), kCardBottom(0x1a, 0x1f, 0x28);
const QColor kBorder(0x3b, 0x46, 0x57);
const QColor kInk(0xe6, 0xeb, 0xf2), kMuted(0x8c, 0x99, 0xad);
const QColor kPanelFill(0x10, 0x15, 0x1c);
const QColor kButton(0x2b, 0x33, 0x40);
const QColor kAccent(0x3b, 0x82, 0xf6), kAccentDeep(0x1e, 0x56, 0xc8);

QPainterPath outline() {
    QPainterPath card;
    card.addRoundedRect(QRectF(40, 0, 348, 140), 22, 22);
    QPainterPath bell;
    bell.addEllipse(kBell, 56, 56);
    return card.united(bell).simplified();
}

void drawBell(QPainter &p, Look look) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x13, 0x18, 0x20));
    p.drawEllipse(kBell, 50, 50);
    QLinearGradient g(kBell + QPointF(0, -42), kBell + QPointF(0, 42));
    // Every look differs only inside the button's own circle: the hot area's square is copied
    // from the looks as it is, corners included.
    if (look == Look::Down) {
        g.setColorAt(0, QColor(0xfb, 0xbf, 0x24));
        g.setColorAt(1, QColor(0xf9, 0x73, 0x16));
    } else if (look == Look::On) {
        g.setColorAt(0, QColor(0x6a, 0xa6, 0xff));
        g.setColorAt(1, QColor(0x3b, 0x82, 0xf6));
    } else {
        g.setColorAt(0, QColor(0x4c, 0x8d, 0xf8));
        g.setColorAt(1, QColor(0x25, 0x63, 0xeb));
    }
    p.setBrush(g);
    p.drawEllipse(kBell, 42, 42);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kBell, 40.5, 40.5);
    drawEnvelope(p, QRectF(kBell.x() - 21, kBell.y() - 15, 42, 30), Qt::white, 3.2);
    if (look == Look::Down) {
        p.setPen(QPen(Qt::white, 2.5));
        p.setBrush(QColor(0xef, 0x44, 0x44));
        p.drawEllipse(QPointF(kBell.x() + 27, kBell.y() - 27), 9, 9);
    }
}

void drawClose(QPainter &p, Look look) {
    const QColor fill = look == Look::Up   ? kButton
                        : look == Look::On ? QColor(0xef, 0x44, 0x44)
                                           : QColor(0xb9, 0x1c, 0x1c);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(kClose).adjusted(1, 1, -1, -1));
    const QColor ink = look == Look::Up ? QColor(0xa3, 0xae, 0xbf) : Qt::white;
    drawCross(p, QRectF(kClose).adjusted(8, 8, -8, -8), ink, 2);
}

void drawPill(QPainter &p, const QRect &rect, Look look, const QString &label, bool tray) {
    const QColor fill = look == Look::Up ? kButton : look == Look::On ? kAccent : kAccentDeep;
    const QColor edge = look == Look::Up   ? kBorder
                        : look == Look::On ? QColor(0x6a, 0xa6, 0xff)
                                           : kAccentDeep;
    const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const qreal dy = look == Look::Down ? 1 : 0;
    const QColor ink = look == Look::Up ? kInk : Qt::white;
    const QRectF icon(rect.left() + 14, rect.center().y() - 6 + dy, 14, 12);
    if (tray)
        drawTray(p, icon, ink, 1.6);
    else
        drawRefresh(p, icon.adjusted(0, -1, 0, 1), ink, 1.6);
    p.setFont(uiFont(12, true));
    p.setPen(ink);
    p.drawText(QRectF(rect.left() + 32, rect.top() + dy, rect.width() - 38, rect.height()),
               Qt::AlignLeft | Qt::AlignVCenter, label);
}

void drawSpeaker(QPainter &p, const QRectF &r, QColor ink) {
    QPainterPath cone;
    cone.moveTo(r.left(), r.top() + r.height() * 0.35);
    cone.lineTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.35);
    cone.lineTo(r.left() + r.width() * 0.62, r.top());
    cone.lineTo(r.left() + r.width() * 0.62, r.bottom());
    cone.lineTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.65);
    cone.lineTo(r.left(), r.top() + r.height() * 0.65);
    cone.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(cone);
    p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(
        QRectF(r.right() - r.width() * 0.55, r.top() + r.height() * 0.2, r.width() * 0.5, r.height() * 0.6),
        -60 * 16, 120 * 16);
}

QImage surface(Look look) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kOutside);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QPainterPath shape = outline();
    QLinearGradient bg(0, 0, 0, kHeight);
    bg.setColorAt(0, kCardTop);
    bg.setColorAt(1, kCardBottom);
    p.fillPath(shape, bg);
    p.setPen(QPen(kBorder, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    p.setFont(uiFont(12, true));
    p.setPen(kMuted);
    p.drawText(QPointF(128, 21), QStringLiteral("Pelnoria"));

    p.setPen(QPen(QColor(0x2c, 0x35, 0x44), 1));
    p.setBrush(kPanelFill);
    p.drawRoundedRect(QRectF(kPanel).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

    // The slider's groove; the thumb pictures carry the same groove behind them.
    p.setPen(Qt::NoPen);
    p.setBrush(kBorder);
    p.drawRoundedRect(QRectF(kTrackX + 2, kTrackY + kThumb / 2.0 - 2, kTrackLength - 4, 4), 2, 2);
    drawSpeaker(p, QRectF(kTrackX - 17, kTrackY + 1, 12, 12), kMuted);

    drawBell(p, look);
    drawClose(p, look);
    drawPill(p, kInbox, look, QStringLiteral("Inbox"), true);
    drawPill(p, kCheck, look, QStringLiteral("Check"), false);
    return image;
}

QImage thumb(const QImage &up, bool dragged) {
    // The groove is the same all along its middle, so a piece of it is the thumb's background.
    QImage image = up.copy(kTrackX + kTrackLength / 2 - kThumb / 2, kTrackY, kThumb, kThumb);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(dragged ? Qt::white : kAccent, 2));
    p.setBrush(dragged ? kAccent : kInk);
    p.drawEllipse(QRectF(1.5, 1.5, kThumb - 3, kThumb - 3));
    return image;
}

QImage aboutPicture() {
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 120);
    g.setColorAt(0, QColor(0x4c, 0x8d, 0xf8));
    g.setColorAt(1, QColor(0x25, 0x63, 0xeb));
    p.setPen(QPen(kCardBottom, 6));
    p.setBrush(g);
    p.drawEllipse(QRectF(5, 5, 110, 110));
    drawEnvelope(p, QRectF(30, 40, 60, 42), Qt::white, 5);
    return image;
}

QByteArray skinIni() {
    const QString ini = QStringLiteral(
        "; The default skin of Pelnoria, drawn in code by the Pelnoria project (tools/skins).\n"
        "[Version]\n"
        "Ver=150\n"
        "\n"
        "[BITMAPINFO]\n"
        "MaskBitmap=mask.png\n"
        "MouseUpBitmap=up.png\n"
        "MouseDownBitmap=down.png\n"
        "MouseOnBitmap=over.png\n"
        "NumbersBitmap=numbers.png\n"
        "TextBitmap=text.png\n"
        "\n"
        "[HOTAREAINFO]\n"
        "Count=4\n"
        "1=BUTTON_NOTIFY, %1, \"Lights up when new mail arrives; click to acknowledge it\", FALSE\n"
        "2=BUTTON_CLOSE, %2, Close the Inbox Notifier\n"
        "3=BUTTON_INBOXPREVIEW, %3, Show the Inbox Preview\n"
        "4=BUTTON_CHECK, %4, Check for new mail now\n"
        "\n"
        "[DISPLAYINFO]\n"
        "Count=3\n"
        "Charset=1\n"
        "1=TIME, DejaVu Sans Mono, TRUE, FALSE, 14, $F2EBE6, %5, Text\n"
        "2=DATE, DejaVu Sans Mono, TRUE, FALSE, 14, $F2EBE6, %6, Text\n"
        "3=DISPLAY, DejaVu Sans, FALSE, FALSE, 9, $B8A69A, %7, Font, Ready\n"
        "\n"
        "[TRACKBARINFO]\n"
        "Count=1\n"
        "1=VOLUME, thumb.png, thumb_drag.png, %8, %9, H, 70, Alert volume\n"
        "\n"
        "[Sound]\n"
        "Repeat=5\n"
        "Pause=1500\n"
        "\n"
        "[AUTHOR]\n"
        "SKINNAME=Pelnoria Default\n"
        "NAME=the Pelnoria project\n"
        "PICTURE=about.png\n"
        "Homepage=www.quorvane.example/pelnoreskins.htm\n"
        "Email=skins@quorvane.example\n"
        "Comments=The standard look of the Inbox Notifier: a dark card with a round mail button, a clock and "
        "the check's status. Drawn in code by the Pelnoria project.\n");
    return ini
        .arg(entryRect(kBellArea), entryRect(kClose), entryRect(kInbox), entryRect(kCheck), entryPoint(kTime),
             entryPoint(kDate), entryPoint(kDisplay), entryPoint(QPoint(kTrackX, kTrackY)),
             QString::number(kTrackLength))
        .toUtf8();
}

}  // namespace

void writeDefaultSkin(const QDir &dir) {
    const QImage up = surface(Look::Up);
    writePng(dir, QStringLiteral("mask.png"), maskOf(outline(), up.size()));
    writePng(dir, QStringLiteral("up.png"), up);
    writePng(dir, QStringLiteral("down.png"), surface(Look::Down));
    writePng(dir, QStringLiteral("over.png"), surface(Look::On));
    writePng(dir, QStringLiteral("thumb.png"), thumb(up, false));
    writePng(dir, QStringLiteral("thumb_drag.png"), thumb(up, true));
    const QFont glyphs = fittingFont(QStringLiteral("DejaVu Sans Mono"), true, kCellW, kCellH);
    writePng(dir, QStringLiteral("text.png"), textSheet(kCellW, kCellH, glyphs, kInk, kPanelFill));
    writePng(dir, QStringLiteral("numbers.png"), numbersSheet(kCellW, kCellH, glyphs, kInk, kPanelFill));
    writePng(dir, QStringLiteral("about.png"), aboutPicture());
    writeFile(dir, QStringLiteral("skin.ini"), skinIni());
    // A two-note chime, high then lower, ringing out.
    writeFile(dir, QStringLiteral("alarm.wav"),
              synthesiseWav({{0.0, 1318.5, 1.0, 0.9}, {0.28, 987.8, 1.3, 1.0}}, 1.6));
}

}  // namespace pelnoria::art
