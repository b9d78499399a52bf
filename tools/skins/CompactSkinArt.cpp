// SPDX-License-Identifier: GPL-3.0-or-later
// The compact skin: a light capsule with the mail button at its left end, the clock and the status
// line in the middle and three round buttons at its right end.
#include "ArtKit.h"
#include "SkinArt.h"

#include <QLinearGradient>

namespace pelnoria::art {

namespace {

constexpr int kWidth = 364, kHeight = 64;
const QPointF kBell(32, 32);
const QRect kBellArea(8, 8, 48, 48);
const QRect kCheck(250, 18, 28, 28), kInbox(284, 18, 28, 28), kClose(318, 18, 28, 28);
constexpr int kCellW = 11, kCellH = 18;
const QPoint kTime(68, 9), kDisplay(68, 35);

const QColor kFace(0xf8, 0xfa, 0xfc);
const QColor kBorder(0xcb, 0xd5, 0xe1);
const QColor kInk(0x0f, 0x17, 0x2a);
const QColor kButton(0xe2, 0xe8, 0xf0), kIcon(0x33, 0x41, 0x55);
const QColor kTeal(0x14, 0xb8, 0xa6), kTealDeep(0x0f, 0x76, 0x6e);

QPainterPath outline() {
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(0, 0, kWidth, kHeight), kHeight / 2.0, kHeight / 2.0);
    return capsule;
}

void drawBell(QPainter &p, Look look) {
    QLinearGradient g(kBell + QPointF(0, -24), kBell + QPointF(0, 24));
    if (look == Look::Down) {
        g.setColorAt(0, QColor(0xfb, 0xbf, 0x24));
        g.setColorAt(1, QColor(0xf9, 0x73, 0x16));
    } else if (look == Look::On) {
        g.setColorAt(0, QColor(0x5e, 0xea, 0xd4));
        g.setColorAt(1, kTeal);
    } else {
        g.setColorAt(0, kTeal);
        g.setColorAt(1, kTealDeep);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(kBell, 24, 24);
    drawEnvelope(p, QRectF(kBell.x() - 13, kBell.y() - 9, 26, 18), Qt::white, 2.4);
    if (look == Look::Down) {
        p.setPen(QPen(kFace, 2));
        p.setBrush(QColor(0xef, 0x44, 0x44));
        p.drawEllipse(QPointF(kBell.x() + 17, kBell.y() - 17), 6, 6);
    }
}

void drawRound(QPainter &p, const QRect &rect, Look look, int icon) {
    const bool close = icon == 2;
    QColor fill = kButton, ink = kIcon;
    if (look == Look::On) fill = close ? QColor(0xef, 0x44, 0x44) : kTeal, ink = Qt::white;
    if (look == Look::Down) fill = close ? QColor(0xb9, 0x1c, 0x1c) : kTealDeep, ink = Qt::white;
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
    const QRectF inner = QRectF(rect).adjusted(8, 8.5, -8, -8.5);
    if (icon == 0)
        drawRefresh(p, inner.adjusted(-0.5, -1, 0.5, 1), ink, 1.8);
    else if (icon == 1)
        drawTray(p, inner, ink, 1.6);
    else
        drawCross(p, QRectF(rect).adjusted(10, 10, -10, -10), ink, 2);
}

QImage surface(Look look) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kBorder);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Flat face: the clock's glyph cells are copied onto it opaquely and must match it exactly.
    p.setPen(QPen(kBorder, 1.5));
    p.setBrush(kFace);
    p.drawPath(outline());
    p.setPen(QPen(kButton, 1));
    p.drawLine(QPointF(238.5, 16), QPointF(238.5, 48));
    drawBell(p, look);
    drawRound(p, kCheck, look, 0);
    drawRound(p, kInbox, look, 1);
    drawRound(p, kClose, look, 2);
    return image;
}

QImage aboutPicture() {
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 120);
    g.setColorAt(0, kTeal);
    g.setColorAt(1, kTealDeep);
    p.setPen(QPen(kFace, 6));
    p.setBrush(g);
    p.drawEllipse(QRectF(5, 5, 110, 110));
    drawEnvelope(p, QRectF(30, 40, 60, 42), Qt::white, 5);
    return image;
}

QByteArray skinIni() {
    const QString ini = QStringLiteral(
        "; The compact skin of Pelnoria, drawn in code by the Pelnoria project (tools/skins).\n"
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
        "2=BUTTON_CHECK, %2, Check for new mail now\n"
        "3=BUTTON_INBOXPREVIEW, %3, Show the Inbox Preview\n"
        "4=BUTTON_CLOSE, %4, Close the Inbox Notifier\n"
        "\n"
        "[DISPLAYINFO]\n"
        "Count=2\n"
        "1=TIME, DejaVu Sans Mono, TRUE, FALSE, 11, $2A170F, %5, Text\n"
        "2=DISPLAY, DejaVu Sans, FALSE, FALSE, 8, $8B7464, %6, Font, Ready\n"
        "\n"
        "[Sound]\n"
        "Repeat=3\n"
        "Pause=1000\n"
        "\n"
        "[AUTHOR]\n"
        "SKINNAME=Pelnoria Compact\n"
        "NAME=the Pelnoria project\n"
        "PICTURE=about.png\n"
        "Homepage=www.quorvane.example/pelnoreskins.htm\n"
        "Email=skins@quorvane.example\n"
        "Comments=A light, narrow capsule for a corner of the screen: the mail button, the clock, the "
        "check's "
        "status and three small buttons. Drawn in code by the Pelnoria project.\n");
    return ini
        .arg(entryRect(kBellArea), entryRect(kCheck), entryRect(kInbox), entryRect(kClose), entryPoint(kTime),
             entryPoint(kDisplay))
        .toUtf8();
}

}  // namespace

void writeCompactSkin(const QDir &dir) {
    writePng(dir, QStringLiteral("mask.png"), maskOf(outline(), QSize(kWidth, kHeight)));
    writePng(dir, QStringLiteral("up.png"), surface(Look::Up));
    writePng(dir, QStringLiteral("down.png"), surface(Look::Down));
    writePng(dir, QStringLiteral("over.png"), surface(Look::On));
    const QFont glyphs = fittingFont(QStringLiteral("DejaVu Sans Mono"), true, kCellW, kCellH);
    writePng(dir, QStringLiteral("text.png"), textSheet(kCellW, kCellH, glyphs, kInk, kFace));
    writePng(dir, QStringLiteral("numbers.png"), numbersSheet(kCellW, kCellH, glyphs, kInk, kFace));
    writePng(dir, QStringLiteral("about.png"), aboutPicture());
    writeFile(dir, QStringLiteral("skin.ini"), skinIni());
    // Three quick rising notes.
    writeFile(
        dir, QStringLiteral("alarm.wav"),
        synthesiseWav({{0.0, 1046.5, 0.6, 0.8}, {0.14, 1318.5, 0.6, 0.8}, {0.28, 1568.0, 1.0, 1.0}}, 1.3));
}

}  // namespace pelnoria::art
