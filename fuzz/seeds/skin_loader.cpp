// SPDX-License-Identifier: GPL-3.0-or-later
// Skins packed as the target reads them: small skins drawn here in every picture format the loader
// reads (BMP, PNG, JPEG, ICO, GIF), versions 140 and 150 with switches, radio groups, displays of
// each style and a track bar, a few broken ones, and the skins the build draws for the program.
#include "Seeds.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

QByteArray encoded(const QImage &image, const char *format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage filled(QSize size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A white mask with a dark rounded card on it: the white is cut away.
QImage mask(QSize size) {
    QImage image = filled(size, Qt::white);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRect(QPoint(1, 1), size - QSize(2, 2)), 5, 5);
    return image;
}

// Cells of alternating shades, as the numbers and text pictures hold one glyph a cell.
QImage cells(int columns, int rows, QSize cell) {
    QImage image = filled(QSize(columns * cell.width(), rows * cell.height()), Qt::white);
    QPainter p(&image);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            p.fillRect(QRect(QPoint(c * cell.width(), r * cell.height()), cell).adjusted(1, 1, -1, -1),
                       (r + c) % 2 ? QColor(40, 40, 40) : QColor(90, 30, 30));
    return image;
}

// The smallest GIF: a colour table of two entries and one frame of 1 x 1 pixels.
QByteArray tinyGif() {
    return QByteArray::fromHex(
        "474946383961"
        "01000100"
        "800000"
        "000000ffffff"
        "2c000000000100010000"
        "0202440100"
        "3b");
}

QByteArray file(const QByteArray &name, const QByteArray &bytes) { return "\n@@file " + name + '\n' + bytes; }

QByteArray iniV150(const QByteArray &ext) {
    return "[Version]\nVer=150\n[BITMAPINFO]\nMaskBitmap=mask." + ext + "\nMouseUpBitmap=up." + ext +
           "\nMouseDownBitmap=down." + ext + "\nMouseOnBitmap=over." + ext + "\nNumbersBitmap=numbers." +
           ext + "\nTextBitmap=text." + ext +
           "\n[HOTAREAINFO]\nCount=4\n1=BUTTON_NOTIFY, 2, 2, 12, 12, \"New mail, click\", FALSE\n"
           "2=BUTTON_CLOSE, 30, 2, 8, 8, Close\n3=OPTION_A, 2, 16, 8, 8, A, TRUE, group\n"
           "4=OPTION_B, 12, 16, 8, 8, B, FALSE, group\n"
           "[DISPLAYINFO]\nCount=3\nCharset=1\n1=TIME, Sans, TRUE, FALSE, 8, $F2EBE6, 16, 2, Number\n"
           "2=DATE, Sans, FALSE, TRUE, 8, $00FF00, 16, 10, Text\n3=DISPLAY, Sans, FALSE, FALSE, 6, $B8A69A, "
           "2, "
           "24, Font, Ready\n"
           "[TRACKBARINFO]\nCount=1\n1=VOLUME, thumb." +
           ext + ", thumb." + ext +
           ", 24, 24, 20, H, 70, Volume\n[Sound]\nRepeat=3\nPause=100\n[AUTHOR]\nSKINNAME=Seed\n";
}

QByteArray pictures(const QByteArray &ext, const char *format) {
    const QSize size(40, 32);
    return file("mask." + ext, encoded(mask(size), format)) +
           file("up." + ext, encoded(filled(size, QColor(32, 64, 96)), format)) +
           file("down." + ext, encoded(filled(size, QColor(208, 48, 48)), format)) +
           file("over." + ext, encoded(filled(size, QColor(48, 176, 64)), format)) +
           file("numbers." + ext, encoded(cells(11, 1, QSize(3, 5)), format)) +
           file("text." + ext, encoded(cells(30, 3, QSize(3, 5)), format)) +
           file("thumb." + ext, encoded(filled(QSize(4, 6), Qt::darkGray), format));
}

// A skin the build drew, with the pictures its skin.ini names (not its sound and about picture).
QByteArray packShipped(const QString &folder) {
    QFile ini(folder + QStringLiteral("/skin.ini"));
    if (!ini.open(QIODevice::ReadOnly)) return {};
    QByteArray out = ini.readAll();
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files)) {
        if (name == QLatin1String("about.png")) continue;
        QFile picture(folder + QLatin1Char('/') + name);
        if (picture.open(QIODevice::ReadOnly)) out += file(name.toLatin1(), picture.readAll());
    }
    return out;
}

}  // namespace

PELNORIA_FUZZ_SEEDS(skin_loader) {
    seeds.add(QStringLiteral("bmp-150"), iniV150("bmp") + pictures("bmp", "BMP"));
    seeds.add(QStringLiteral("png-150"), iniV150("png") + pictures("png", "PNG"));
    seeds.add(QStringLiteral("jpg-150"), iniV150("jpg") + pictures("jpg", "JPEG"));
    seeds.add(QStringLiteral("ico-150"), iniV150("ico") + pictures("ico", "ICO"));
    // Version 140: no hints, the state in the sixth field; one picture for all looks, a GIF.
    seeds.add(QStringLiteral("gif-140"),
              "[Version]\nVer=140\n[BITMAPINFO]\nMaskBitmap=all.gif\n[HOTAREAINFO]\nCount=2\n"
              "1=BUTTON_CHECK, 0, 0, 1, 1\n2=SWITCH, 1, 1, 1, 1, TRUE\n" +
                  file("all.gif", tinyGif()));
    // Names written on Windows, in another case, in a subfolder that is not there.
    seeds.add(QStringLiteral("names"),
              "[BITMAPINFO]\nMaskBitmap=MASK.BMP\nMouseUpBitmap=.\\up.bmp\nMouseDownBitmap=sub\\down.bmp\n" +
                  pictures("bmp", "BMP"));
    seeds.add(QStringLiteral("count-too-large"), "[HOTAREAINFO]\nCount=10001\n");
    seeds.add(QStringLiteral("bad-field"),
              iniV150("bmp").replace("30, 2, 8, 8", "30, 2, 0x8, 8") + pictures("bmp", "BMP"));
    seeds.add(QStringLiteral("climbs-out"), "[BITMAPINFO]\nMaskBitmap=../../etc/passwd\n");
    seeds.add(QStringLiteral("metafile"),
              "[BITMAPINFO]\nMaskBitmap=a.wmf\n" + file("a.wmf", "\xd7\xcd\xc6\x9a"));
    const QString shipped = seeds.shippedSkins();
    for (const char *name : {"default", "compact"}) {
        const QByteArray packed =
            shipped.isEmpty() ? QByteArray() : packShipped(shipped + QLatin1Char('/') + QLatin1String(name));
        if (!packed.isEmpty()) seeds.add(QStringLiteral("shipped-%1").arg(QLatin1String(name)), packed);
    }
}
