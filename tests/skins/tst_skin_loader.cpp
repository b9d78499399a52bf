// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinFixture.h"
#include "platform/IniFile.h"
#include "skins/SkinInfo.h"
#include "skins/SkinLoader.h"
#include "skins/SkinPicture.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QtTest>

#include <sys/stat.h>

using namespace pelnoria;
using pelnoria::test::SkinFolder;

namespace {

const QSize kSize(40, 30);

// Mask, up, down and on pictures of distinct plain colours.
void lookPictures(const SkinFolder &f) {
    f.plain("mask.png", kSize, test::kMaskColor);
    f.plain("up.png", kSize, test::kUpColor);
    f.plain("down.png", kSize, test::kDownColor);
    f.plain("on.png", kSize, test::kOnColor);
    f.plain("thumb.png", QSize(6, 6), Qt::yellow);
    f.plain("drag.png", QSize(10, 8), Qt::magenta);
    f.plain("numbers.png", QSize(110, 12), Qt::cyan);
    f.plain("text.png", QSize(300, 36), Qt::darkCyan);
}

const QByteArray kLooks =
    "[BITMAPINFO]\nMaskBitmap=mask.png\nMouseUpBitmap=up.png\nMouseDownBitmap=down.png\nMouseOnBitmap=on."
    "png\n";

bool load(const SkinFolder &f, SkinModel *m, QString *error = nullptr,
          const SkinLoadLimits &limits = SkinLoadLimits()) {
    QString ignored;
    return loadSkinModel(f.iniPath(), kSkinWhite, kSkinBlack, SkinModel(), m, error ? error : &ignored,
                         limits);
}

QString colorName(const QImage &picture) {
    const QRgb p = picture.pixel(0, 0);
    if (p == test::kMaskColor.rgb()) return "mask";
    if (p == test::kUpColor.rgb()) return "up";
    if (p == test::kDownColor.rgb()) return "down";
    if (p == test::kOnColor.rgb()) return "on";
    return QString::number(p, 16);
}

// GIF pictures of 1 × 1 pixel, one frame per palette index given (0 red, 1 black).
QByteArray gifOf(std::initializer_list<int> frames) {
    QByteArray gif = QByteArray::fromHex(
        "474946383961010001008000"
        "00ff0000000000");
    for (int index : frames) {
        gif += QByteArray::fromHex("21f90400000000002c000000000100010000");
        gif += index == 0 ? QByteArray::fromHex("0202440100") : QByteArray::fromHex("02024c0100");
    }
    return gif + ";";
}

quint32 crc32(const QByteArray &data) {
    quint32 crc = 0xffffffffu;
    for (char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray be32(quint32 v) {
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i) b[i] = char((v >> (24 - 8 * i)) & 0xff);
    return b;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data) {
    return be32(quint32(data.size())) + type + data + be32(crc32(type + data));
}

// A well-formed PNG announcing a picture of the given size, whose data is a few bytes only.
QByteArray pngAnnouncing(quint32 width, quint32 height) {
    const QByteArray ihdr = be32(width) + be32(height) + QByteArray::fromHex("0802000000");
    return QByteArray::fromHex("89504e470d0a1a0a") + pngChunk("IHDR", ihdr) +
           pngChunk("IDAT", QByteArray::fromHex("789c6300000000010001")) + pngChunk("IEND", QByteArray());
}

QByteArray bmpHeaderOf(qint32 width, qint32 height) {
    QByteArray bmp(54, 0);
    auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i) bmp[at + i] = char((v >> (8 * i)) & 0xff);
    };
    bmp[0] = 'B', bmp[1] = 'M';
    put32(2, 54), put32(10, 54), put32(14, 40), put32(18, quint32(width)), put32(22, quint32(height));
    bmp[26] = 1, bmp[28] = 24;
    return bmp;
}

}  // namespace

class TstSkinLoader : public QObject {
    Q_OBJECT

private slots:
    void onlyMaskLoads();
    void missingFileFails();
    void defaultsChain_data();
    void defaultsChain();
    void loadFailures_data();
    void loadFailures();
    void linkOutsideTheFolder();
    void pipeIsNoPicture();
    void hotAreaFields_data();
    void hotAreaFields();
    void missingEntryReadsTheDefault();
    void groupsInOrderOfMention();
    void displays_data();
    void displays();
    void trackBarOffsets_data();
    void trackBarOffsets();
    void gifAfterTheFirstDot_data();
    void gifAfterTheFirstDot();
    void namesInOtherCaseAndWithBackslashes();
    void transparentPartsAreCut();
    void hostilePictures_data();
    void hostilePictures();
    void randomSkinFiles();
    void pictureMemoryIsBounded();
    void sharedThumbIsDecodedOnce();
    void longEntries();
    void authorAndSound_data();
    void authorAndSound();
};

void TstSkinLoader::onlyMaskLoads() {
    SkinFolder f;
    lookPictures(f);
    f.ini("[BITMAPINFO]\nMaskBitmap=up.png\n");
    SkinModel m;
    QVERIFY(load(f, &m));
    QCOMPARE(m.FVersion, 140);
    QVERIFY(m.FHotAreas.isEmpty() && m.FDisplays.isEmpty() && m.FTrackBars.isEmpty());
    for (const QImage *look : {&m.FMaskBitmap, &m.FMouseUpBitmap, &m.FMouseDownBitmap, &m.FMouseOnBitmap})
        QCOMPARE(colorName(*look), QString("up"));
    QVERIFY(!m.FHoverEnabled);
    QVERIFY(m.FNumbersBitmap.isNull() && m.FTextBitmap.isNull());
    QCOMPARE(m.FRegion, QRegion(0, 0, kSize.width(), kSize.height()));
}

void TstSkinLoader::missingFileFails() {
    SkinFolder f;
    lookPictures(f);
    SkinModel m;
    QString error;
    QVERIFY(!load(f, &m, &error));
    QCOMPARE(error,
             QStringLiteral("The skin \"%1\" cannot be loaded: the file does not exist.").arg(f.iniPath()));
    QVERIFY(!loadSkinModel(f.path(), kSkinWhite, kSkinBlack, SkinModel(), &m, &error));
    QVERIFY2(error.contains("not a plain file"), qPrintable(error));
}

void TstSkinLoader::defaultsChain_data() {
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<QString>("up");
    QTest::addColumn<QString>("down");
    QTest::addColumn<QString>("on");
    QTest::addColumn<bool>("hover");
    QTest::newRow("mask only") << QByteArray("") << "mask"
                               << "mask"
                               << "mask" << false;
    QTest::newRow("up given") << QByteArray("MouseUpBitmap=up.png\n") << "up"
                              << "up"
                              << "up" << false;
    QTest::newRow("up and down") << QByteArray("MouseUpBitmap=up.png\nMouseDownBitmap=down.png\n") << "up"
                                 << "down"
                                 << "down" << false;
    QTest::newRow("all four") << QByteArray(
                                     "MouseUpBitmap=up.png\nMouseDownBitmap=down.png\nMouseOnBitmap=on.png\n")
                              << "up"
                              << "down"
                              << "on" << true;
    QTest::newRow("down alone") << QByteArray("MouseDownBitmap=down.png\n") << "mask"
                                << "down"
                                << "down" << false;
    QTest::newRow("on alone") << QByteArray("MouseOnBitmap=on.png\n") << "mask"
                              << "mask"
                              << "on" << true;
    QTest::newRow("on written as down")
        << QByteArray("MouseDownBitmap=down.png\nMouseOnBitmap=down.png\n") << "mask"
        << "down"
        << "down" << false;
    QTest::newRow("on the same file written otherwise")
        << QByteArray("MouseDownBitmap=down.png\nMouseOnBitmap=./down.png\n") << "mask"
        << "down"
        << "down" << true;
    QTest::newRow("names without regard to case")
        << QByteArray("mouseupbitmap=up.png\nMOUSEDOWNBITMAP=down.png\n") << "up"
        << "down"
        << "down" << false;
    QTest::newRow("quotes dropped") << QByteArray("MouseUpBitmap=\"up.png\"\n") << "up"
                                    << "up"
                                    << "up" << false;
}

void TstSkinLoader::defaultsChain() {
    QFETCH(QByteArray, keys);
    SkinFolder f;
    lookPictures(f);
    f.ini("[BITMAPINFO]\nMaskBitmap=mask.png\n" + keys);
    SkinModel m;
    QString error;
    QVERIFY2(load(f, &m, &error), qPrintable(error));
    QTEST(colorName(m.FMouseUpBitmap), "up");
    QTEST(colorName(m.FMouseDownBitmap), "down");
    QTEST(colorName(m.FMouseOnBitmap), "on");
    QTEST(m.FHoverEnabled, "hover");
}

void TstSkinLoader::loadFailures_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("says");
    const QByteArray looks = kLooks;
    const QByteArray hot140 = "[Version]\nVer=140\n[HOTAREAINFO]\nCount=1\n1=";
    const QByteArray hot150 = "[Version]\nVer=150\n[HOTAREAINFO]\nCount=1\n1=";
    QTest::newRow("no mask key") << QByteArray("[BITMAPINFO]\nMouseUpBitmap=up.png\n")
                                 << QStringList{"\"ERROR\"", "MaskBitmap (given by its default)"};
    QTest::newRow("empty mask key") << QByteArray("[BITMAPINFO]\nMaskBitmap=\n")
                                    << QStringList{"name is empty"};
    QTest::newRow("empty up key is not its default")
        << QByteArray("[BITMAPINFO]\nMaskBitmap=mask.png\nMouseUpBitmap=\n") << QStringList{"MouseUpBitmap"};
    QTest::newRow("missing down picture")
        << QByteArray("[BITMAPINFO]\nMaskBitmap=mask.png\nMouseDownBitmap=x.png\n")
        << QStringList{"\"x.png\"", "MouseOnBitmap (given by MouseDownBitmap)", "no such file"};
    QTest::newRow("missing numbers picture") << looks + "NumbersBitmap=n.png\n"
                                             << QStringList{"NumbersBitmap"};
    QTest::newRow("missing text picture") << looks + "TextBitmap=t.png\n" << QStringList{"TextBitmap"};
    QTest::newRow("parent folder") << QByteArray("[BITMAPINFO]\nMaskBitmap=../mask.png\n")
                                   << QStringList{"\"../mask.png\"", "outside the skin's folder"};
    QTest::newRow("parent folder inside a path")
        << QByteArray("[BITMAPINFO]\nMaskBitmap=sub/../../mask.png\n")
        << QStringList{"outside the skin's folder"};
    QTest::newRow("parent folder with backslash")
        << QByteArray("[BITMAPINFO]\nMaskBitmap=..\\mask.png\n") << QStringList{"outside the skin's folder"};
    QTest::newRow("absolute path") << QByteArray("[BITMAPINFO]\nMaskBitmap=/etc/passwd\n")
                                   << QStringList{"\"/etc/passwd\"", "outside the skin's folder"};
    QTest::newRow("drive letter") << QByteArray("[BITMAPINFO]\nMaskBitmap=C:\\skins\\mask.bmp\n")
                                  << QStringList{"outside the skin's folder"};
    QTest::newRow("thumb outside")
        << looks + "[TRACKBARINFO]\nCount=1\n1=T, ../thumb.png, drag.png, 0, 0, 20, H\n"
        << QStringList{"thumb of track bar 1", "outside"};
    QTest::newRow("folder as picture")
        << QByteArray("[BITMAPINFO]\nMaskBitmap=sub\n") << QStringList{"folder"};
    QTest::newRow("metafile") << QByteArray("[BITMAPINFO]\nMaskBitmap=art.wmf\n") << QStringList{"metafile"};
    QTest::newRow("unknown type") << QByteArray("[BITMAPINFO]\nMaskBitmap=art.xyz\n")
                                  << QStringList{"\".xyz\""};
    QTest::newRow("no extension") << QByteArray("[BITMAPINFO]\nMaskBitmap=art\n")
                                  << QStringList{"no extension"};
    QTest::newRow("too few hot-area fields")
        << looks + hot140 + "B, 1, 2, 3\n"
        << QStringList{"entry 1 of [HOTAREAINFO]", "4 fields", "at least 5"};
    QTest::newRow("version 150 needs a hint") << looks + hot150 + "B, 1, 2, 3, 4\n"
                                              << QStringList{"5 fields", "at least 6"};
    QTest::newRow("unknown version with a hot area") << looks + "[Version]\nVer=130\n[HOTAREAINFO]\nCount=1\n"
                                                     << QStringList{"Ver", "130", "140 or 150"};
    QTest::newRow("blank before a comma") << looks + hot140 + "B, 10 , 20, 3, 4\n"
                                          << QStringList{"field 2 (X)", "\"10 \"", "not a whole number"};
    QTest::newRow("letter in a number") << looks + hot140 + "B, 1, 2O, 3, 4\n" << QStringList{"field 3 (Y)"};
    QTest::newRow("beyond 32 bits") << looks + hot140 + "B, 1, 2, 3, 4294967296\n"
                                    << QStringList{"field 5 (Height)", "32 bits"};
    QTest::newRow("too few display fields")
        << looks + "[DISPLAYINFO]\nCount=1\n1=D, Arial, TRUE, FALSE, 8, 0, 1\n"
        << QStringList{"[DISPLAYINFO]", "7 fields", "at least 8"};
    QTest::newRow("display size no number")
        << looks + "[DISPLAYINFO]\nCount=1\n1=D, Arial, TRUE, FALSE, big, 0, 1, 2\n"
        << QStringList{"field 5 (Size)"};
    QTest::newRow("display colour no number")
        << looks + "[DISPLAYINFO]\nCount=1\n1=D, Arial, TRUE, FALSE, 8, 0xff, 1, 2\n"
        << QStringList{"field 6 (Color)", "\"0xff\""};
    QTest::newRow("too few track-bar fields")
        << looks + "[TRACKBARINFO]\nCount=1\n1=T, thumb.png, drag.png, 0, 0, 20\n"
        << QStringList{"[TRACKBARINFO]", "6 fields", "at least 7"};
    QTest::newRow("missing thumb") << looks +
                                          "[TRACKBARINFO]\nCount=1\n1=T, none.png, drag.png, 0, 0, 20, H\n"
                                   << QStringList{"thumb of track bar 1"};
    QTest::newRow("missing dragged thumb")
        << looks + "[TRACKBARINFO]\nCount=1\n1=T, thumb.png, none.png, 0, 0, 20, H\n"
        << QStringList{"dragged thumb of track bar 1"};
    QTest::newRow("default track bar names no thumb") << looks + "[TRACKBARINFO]\nCount=1\n"
                                                      << QStringList{"\"NOT_DEFINED\""};
    QTest::newRow("track position no number")
        << looks + "[TRACKBARINFO]\nCount=1\n1=T, thumb.png, drag.png, 0, 0, 20, H, half\n"
        << QStringList{"field 8 (Position)"};
    QTest::newRow("huge hot-area count") << looks + "[HOTAREAINFO]\nCount=10001\n"
                                         << QStringList{"Count in [HOTAREAINFO]", "10001", "10000"};
    QTest::newRow("negative count") << looks + "[HOTAREAINFO]\nCount=-1\n" << QStringList{"Count", "-1"};
    QTest::newRow("huge display count") << looks + "[DISPLAYINFO]\nCount=$7FFFFFFF\n"
                                        << QStringList{"[DISPLAYINFO]"};
    QTest::newRow("huge track-bar count") << looks + "[TRACKBARINFO]\nCount=0x10000\n"
                                          << QStringList{"[TRACKBARINFO]"};
}

void TstSkinLoader::loadFailures() {
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, says);
    SkinFolder f;
    lookPictures(f);
    QDir(f.path()).mkdir("sub");
    f.write("art.wmf", QByteArray(64, '\1'));
    f.write("art.xyz", QByteArray(64, '\1'));
    f.write("art", QByteArray(64, '\1'));
    f.ini(ini);
    SkinModel m;
    QString error;
    QVERIFY(!load(f, &m, &error));
    QVERIFY2(error.startsWith(QStringLiteral("The skin \"%1\" cannot be loaded: ").arg(f.iniPath())),
             qPrintable(error));
    for (const QString &part : says) QVERIFY2(error.contains(part), qPrintable(error + " lacks " + part));
}

void TstSkinLoader::linkOutsideTheFolder() {
    SkinFolder outside, f;
    outside.plain("secret.png", kSize, Qt::black);
    lookPictures(f);
    QVERIFY(QFile::link(outside.path("secret.png"), f.path("link.png")));
    QVERIFY(QFile::link(outside.path(), f.path("away")));
    QVERIFY(QFile::link(f.path("up.png"), f.path("inside.png")));
    SkinModel m;
    QString error;
    f.ini("[BITMAPINFO]\nMaskBitmap=link.png\n");
    QVERIFY(!load(f, &m, &error));
    QVERIFY2(error.contains("through a link"), qPrintable(error));
    f.ini("[BITMAPINFO]\nMaskBitmap=away/secret.png\n");
    QVERIFY(!load(f, &m, &error));
    QVERIFY2(error.contains("through a link"), qPrintable(error));
    // A link that stays inside the skin is fine.
    f.ini("[BITMAPINFO]\nMaskBitmap=inside.png\n");
    QVERIFY2(load(f, &m, &error), qPrintable(error));
}

void TstSkinLoader::pipeIsNoPicture() {
    SkinFolder f;
    lookPictures(f);
    QCOMPARE(::mkfifo(QFile::encodeName(f.path("pipe.png")).constData(), 0600), 0);
    f.ini("[BITMAPINFO]\nMaskBitmap=pipe.png\n");
    SkinModel m;
    QString error;
    QVERIFY(!load(f, &m, &error));
    QVERIFY2(error.contains("not a plain file"), qPrintable(error));
}

void TstSkinLoader::hotAreaFields_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("isSwitch");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("selection");  // of group G, "" when there is no group
    QTest::newRow("140 button") << 140 << QByteArray("B, 1, 2, 3, 4") << false << false << ""
                                << ""
                                << "";
    QTest::newRow("140 switch in group, down")
        << 140 << QByteArray("B, 1, 2, 3, 4, TRUE, G") << true << true << "G"
        << ""
        << "0";
    QTest::newRow("140 lower-case true is down")
        << 140 << QByteArray("B, 1, 2, 3, 4, true") << true << true << ""
        << ""
        << "";
    QTest::newRow("140 lower-case false is down too")
        << 140 << QByteArray("B, 1, 2, 3, 4, false") << true << true << ""
        << ""
        << "";
    QTest::newRow("140 FALSE is up") << 140 << QByteArray("B, 1, 2, 3, 4, FALSE") << true << false << ""
                                     << ""
                                     << "";
    QTest::newRow("140 up in group, no selection")
        << 140 << QByteArray("B, 1, 2, 3, 4, FALSE, G") << true << false << "G"
        << ""
        << "-1";
    QTest::newRow("140 one field too many: no group")
        << 140 << QByteArray("B, 1, 2, 3, 4, FALSE, G, x") << true << false << ""
        << ""
        << "";
    QTest::newRow("140 empty state is down") << 140 << QByteArray("B, 1, 2, 3, 4, , G") << true << true << "G"
                                             << ""
                                             << "0";
    QTest::newRow("150 button with hint")
        << 150 << QByteArray("B, 1, 2, 3, 4, Press me") << false << false << ""
        << "Press me"
        << "";
    QTest::newRow("150 quoted hint with comma")
        << 150 << QByteArray("B, 1, 2, 3, 4, \"Press, then wait\"") << false << false << ""
        << "Press, then wait"
        << "";
    QTest::newRow("150 switch") << 150 << QByteArray("B, 1, 2, 3, 4, Hint, FALSE") << true << false << ""
                                << "Hint"
                                << "";
    QTest::newRow("150 switch in group")
        << 150 << QByteArray("B, 1, 2, 3, 4, Hint, TRUE, G") << true << true << "G"
        << "Hint"
        << "0";
    QTest::newRow("150 one field too many: no group")
        << 150 << QByteArray("B, 1, 2, 3, 4, Hint, TRUE, G, x") << true << true << ""
        << "Hint"
        << "";
    QTest::newRow("150 seventh field of 140 is the hint")
        << 150 << QByteArray("B, 1, 2, 3, 4, TRUE, G") << true << true << ""
        << "TRUE"
        << "";
}

void TstSkinLoader::hotAreaFields() {
    QFETCH(int, version);
    QFETCH(QByteArray, entry);
    SkinFolder f;
    lookPictures(f);
    f.ini(kLooks + "[Version]\nVer=" + QByteArray::number(version) + "\n[HOTAREAINFO]\nCount=1\n1=" + entry +
          "\n");
    SkinModel m;
    QString error;
    QVERIFY2(load(f, &m, &error), qPrintable(error));
    QCOMPARE(m.FHotAreas.size(), 1);
    const HotAreaInfoRec &a = m.FHotAreas[0];
    QCOMPARE(a.ID, QString("B"));
    QCOMPARE(QRect(a.X, a.Y, a.Width, a.Height), QRect(1, 2, 3, 4));
    QTEST(a.IsSwitch, "isSwitch");
    QTEST(a.Down, "down");
    QTEST(a.Group, "group");
    QTEST(a.Hint, "hint");
    QVERIFY(!a.Pressed);
    QFETCH(QString, selection);
    QCOMPARE(m.FGroupNames, selection.isEmpty() ? QStringList() : QStringList{"G"});
    QCOMPARE(m.FGroupSelection, selection.isEmpty() ? QStringList() : QStringList{selection});
}

void TstSkinLoader::missingEntryReadsTheDefault() {
    SkinFolder f;
    lookPictures(f);
    SkinModel m;
    QString error;
    f.ini(kLooks + "[Version]\nVer=140\n[HOTAREAINFO]\nCount=2\n1=B, $10, -2, 3, 4\n");
    QVERIFY2(load(f, &m, &error), qPrintable(error));
    QCOMPARE(m.FHotAreas.size(), 2);
    QCOMPARE(QRect(m.FHotAreas[0].X, m.FHotAreas[0].Y, m.FHotAreas[0].Width, m.FHotAreas[0].Height),
             QRect(16, -2, 3, 4));
    QCOMPARE(m.FHotAreas[1].ID, QString("NOT_DEFINED"));
    QCOMPARE(QRect(m.FHotAreas[1].X, m.FHotAreas[1].Y, m.FHotAreas[1].Width, m.FHotAreas[1].Height), QRect());
    QVERIFY(!m.FHotAreas[1].IsSwitch);
    // Entry keys are plain decimal numbers: "01" is not entry 1.
    f.ini(kLooks + "[Version]\nVer=140\n[HOTAREAINFO]\nCount=1\n01=B, 1, 2, 3, 4\n");
    QVERIFY(load(f, &m, &error));
    QCOMPARE(m.FHotAreas[0].ID, QString("NOT_DEFINED"));
    f.ini(kLooks + "[Version]\nVer=150\n[HOTAREAINFO]\nCount=2\n1=B, 1, 2, 3, 4, Hint\n");
    QVERIFY(!load(f, &m, &error));
    QVERIFY2(error.contains("entry 2 of [HOTAREAINFO] has 5 fields"), qPrintable(error));
    // Without hot areas any version loads.
    f.ini(kLooks + "[Version]\nVer=7\n");
    QVERIFY2(load(f, &m, &error), qPrintable(error));
    QCOMPARE(m.FVersion, 7);
}

void TstSkinLoader::groupsInOrderOfMention() {
    SkinFolder f;
    lookPictures(f);
    f.ini(kLooks +
          "[HOTAREAINFO]\nCount=6\n"
          "1=A, 0, 0, 5, 5, FALSE, second\n"
          "2=B, 5, 0, 5, 5, TRUE, first\n"
          "3=C, 10, 0, 5, 5, TRUE, second\n"
          "4=D, 15, 0, 5, 5, TRUE, second\n"
          "5=E, 20, 0, 5, 5, FALSE, first\n"
          "6=F, 25, 0, 5, 5, FALSE, Second\n");
    SkinModel m;
    QString error;
    QVERIFY2(load(f, &m, &error), qPrintable(error));
    QCOMPARE(m.FGroupNames, (QStringList{"second", "first", "Second"}));
    // Of several members down at the start, the last one counts as selected; all of them stay down.
    QCOMPARE(m.FGroupSelection, (QStringList{"3", "1", "-1"}));
    QVERIFY(m.FHotAreas[2].Down && m.FHotAreas[3].Down);
}

void TstSkinLoader::displays_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<uint>("color");
    QTest::newRow("8 fields") << QByteArray("D, Arial, TRUE, FALSE, 12, $0000FF, 5, 6") << ""
                              << "" << true << false << 0xFFu;
    QTest::newRow("9 fields") << QByteArray("D, Arial, FALSE, TRUE, 12, $FF0000, 5, 6, Number") << "Number"
                              << "" << false << true << 0xFF0000u;
    QTest::newRow("10 fields") << QByteArray("D, Arial, FALSE, FALSE, 12, 255, 5, 6, Text, \"12:05\"")
                               << "Text"
                               << "12:05" << false << false << 255u;
    QTest::newRow("11 fields: no text")
        << QByteArray("D, Arial, FALSE, FALSE, 12, 0, 5, 6, Text, a, b") << "Text"
        << "" << false << false << 0u;
    QTest::newRow("bold only when exactly TRUE") << QByteArray("D, Arial, true, True, 12, 0, 5, 6") << ""
                                                 << "" << false << false << 0u;
    QTest::newRow("system colour") << QByteArray("D, Arial, FALSE, FALSE, 12, $80000008, 5, 6") << ""
                                   << "" << false << false << 0x80000008u;
}

void TstSkinLoader::displays() {
    QFETCH(QByteArray, entry);
    SkinFolder f;
    lookPictures(f);
    f.ini(kLooks + "[DISPLAYINFO]\nCount=2\nCharset=$A\n1=" + entry + "\n");
    SkinModel m;
    QString error;
    QVERIFY2(load(f, &m, &error), qPrintable(error));
    QCOMPARE(m.FDisplays.size(), 2);
    const DisplayInfoRec &d = m.FDisplays[0];
    QCOMPARE(d.ID, QString("D"));
    QCOMPARE(d.Font.Name, QString("Arial"));
    QCOMPARE(d.Font.Size, 12);
    QCOMPARE(QPoint(d.X, d.Y), QPoint(5, 6));
    QTEST(d.Style, "style");
    QTEST(d.Text, "text");
    QTEST(d.Font.Bold, "bold");
    QTEST(d.Font.Italic, "italic");
    QTEST(uint(d.Font.Color), "color");
    QCOMPARE(m.FCharset, 10);
    QCOMPARE(d.Font.Charset, 10);
    // The missing second entry is the section's default.
    const DisplayInfoRec &n = m.FDisplays[1];
    QCOMPARE(n.ID, QString("NOT_DEFINED"));
    QCOMPARE(n.Font.Name, QString("Arial"));
    QVERIFY(n.Style.isEmpty() && n.Text.isEmpty());
}

void TstSkinLoader::trackBarOffsets_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("hint");
    // The dragged thumb is 10 × 8: travel 90 across, 92 upright.
    QTest::newRow("no position") << QByteArray("100, H") << true << 0 << 0 << "";
    QTest::newRow("55 per cent") << QByteArray("100, H, 55") << true << 55 << 49 << "";
    QTest::newRow("upright") << QByteArray("100, V, 50") << false << 50 << 46 << "";
    QTest::newRow("lower-case v is across") << QByteArray("100, v, 50") << true << 50 << 45 << "";
    QTest::newRow("any other word is across") << QByteArray("100, Vertical, 50") << true << 50 << 45 << "";
    QTest::newRow("end with hint") << QByteArray("100, H, 100, Volume") << true << 100 << 90 << "Volume";
    QTest::newRow("position kept in one byte") << QByteArray("100, H, 300") << true << 44 << 39 << "";
    QTest::newRow("negative position wraps") << QByteArray("100, H, -1") << true << 255 << 229 << "";
    QTest::newRow("track shorter than thumb") << QByteArray("5, H, 50") << true << 50 << -2 << "";
    QTest::newRow("hex length") << QByteArray("$64, H, 10") << true << 10 << 9 << "";
}

void TstSkinLoader::trackBarOffsets() {
    QFETCH(QByteArray, entry);
    SkinFolder f;
    lookPictures(f);
    f.ini(kLooks + "[TRACKBARINFO]\nCount=1\n1=T, thumb.png, drag.png, 3, 4, " + entry + "\n");
    SkinModel m;
    QString error;
    QVERIFY2(load(f, &m, &error), qPrintable(error));
    const TrackBarInfoRec &t = m.FTrackBars.at(0);
    QCOMPARE(QPoint(t.X, t.Y), QPoint(3, 4));
    // Both looks take the size of the dragged thumb.
    QCOMPARE(QSize(t.ThumbWidth, t.ThumbHeight), QSize(10, 8));
    QCOMPARE(t.ThumbBitmap.size(), QSize(6, 6));
    QTEST(t.Horizontal, "horizontal");
    QTEST(int(t.Position), "position");
    QTEST(t.Offset, "offset");
    QTEST(t.Hint, "hint");
    QCOMPARE(int(t.MinPosition), 0);
    QCOMPARE(int(t.MaxPosition), 100);
}

void TstSkinLoader::gifAfterTheFirstDot_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loads");
    const QByteArray gif = gifOf({0, 1});
    QImage bmpImage(1, 1, QImage::Format_RGB32);
    bmpImage.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    bmpImage.save(&buffer, "BMP");
    QTest::newRow("gif") << "a.gif" << gif << true;
    QTest::newRow("GIF after the first dot, other extension") << "a.Gifty.bmp" << gif << true;
    QTest::newRow("GIF after a later dot does not count") << "a.b.gif.bmp" << gif << false;
    QTest::newRow("GIF content under a bitmap name") << "a.bmp" << gif << false;
    QTest::newRow("bitmap under a name with GIF after the dot") << "a.gif.bmp" << bmp << false;
    QTest::newRow("bitmap") << "a.BMP" << bmp << true;
    QTest::newRow("bitmap content in a png name") << "a.png" << bmp << false;
}

void TstSkinLoader::gifAfterTheFirstDot() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, loads);
    SkinFolder f;
    f.write(name, content);
    f.ini("[BITMAPINFO]\nMaskBitmap=" + name.toUtf8() + "\n");
    SkinModel m;
    QString error;
    QCOMPARE(load(f, &m, &error), loads);
    if (loads) {
        QCOMPARE(m.FMaskBitmap.size(), QSize(1, 1));
        QCOMPARE(m.FMaskBitmap.pixel(0, 0), qRgb(255, 0, 0));  // the first frame
    } else {
        QVERIFY2(error.contains("cannot be decoded"), qPrintable(error));
    }
    QCOMPARE(PictureTypeOf(f.path(name)), name.mid(name.indexOf('.') + 1, 3).toUpper());
}

void TstSkinLoader::namesInOtherCaseAndWithBackslashes() {
    SkinFolder f;
    lookPictures(f);
    f.plain("Art/Down.png", kSize, test::kDownColor);
    f.ini("[BITMAPINFO]\nMaskBitmap=MASK.PNG\nMouseDownBitmap=art\\down.PNG\n");
    SkinModel m;
    QString error;
    QVERIFY2(load(f, &m, &error), qPrintable(error));
    QCOMPARE(colorName(m.FMouseDownBitmap), QString("down"));
    QCOMPARE(PictureTypeOf("x/noext"), QString(" "));
}

void TstSkinLoader::transparentPartsAreCut() {
    SkinFolder f;
    QImage mask(10, 10, QImage::Format_ARGB32);
    mask.fill(QColor(0, 0, 0, 255));
    for (int x = 0; x < 10; ++x) mask.setPixel(x, 0, qRgba(0, 0, 0, 0));
    f.picture("mask.png", mask);
    f.ini("[BITMAPINFO]\nMaskBitmap=mask.png\n");
    SkinModel m;
    QVERIFY(load(f, &m));
    QCOMPARE(m.FRegion, QRegion(0, 1, 10, 9));
}

void TstSkinLoader::hostilePictures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("says");
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QTest::newRow("truncated png") << "m.png" << png.left(png.size() / 2) << "cannot be decoded";
    QTest::newRow("png header only") << "m.png" << png.left(33) << "cannot be decoded";
    QTest::newRow("png announcing 60000 x 60000")
        << "m.png" << pngAnnouncing(60000, 60000) << "60000 × 60000";
    QTest::newRow("png announcing 8193 wide") << "m.png" << pngAnnouncing(8193, 1) << "8193 × 1";
    QTest::newRow("png announcing 8192 x 8193") << "m.png" << pngAnnouncing(8192, 8193) << "8192 × 8193";
    // Within the side bound of most decoders, but each such picture would hold 244 MiB decoded.
    QTest::newRow("png announcing 8000 x 8000") << "m.png" << pngAnnouncing(8000, 8000) << "8000 × 8000";
    QTest::newRow("png announcing 4097 wide") << "m.png" << pngAnnouncing(4097, 1) << "4097 × 1";
    QTest::newRow("png announcing 4096 x 4096") << "m.png" << pngAnnouncing(4096, 4096) << "4096 × 4096";
    // A bitmap tells its size only while decoding, where the allocation limit stops it.
    QTest::newRow("bmp announcing 60000 x 60000")
        << "m.bmp" << bmpHeaderOf(60000, 60000) << "cannot be decoded";
    QTest::newRow("bmp announcing a negative size") << "m.bmp" << bmpHeaderOf(-5, -70000) << "cannot be";
    QTest::newRow("gif announcing 60000 x 60000")
        << "m.gif"
        << QByteArray::fromHex("47494638396160ea60ea800000ff00000000002c0000000060ea60ea0002024401003b")
        << "60000 × 60000";
    QTest::newRow("empty file") << "m.png" << QByteArray() << "cannot be decoded";
    QRandomGenerator random(4711);
    for (const char *ext : {"png", "bmp", "gif", "jpg", "ico"})
        for (int i = 0; i < 3; ++i) {
            QByteArray bytes(64 + random.bounded(4000), Qt::Uninitialized);
            for (char &c : bytes) c = char(random.bounded(256));
            QTest::addRow("random bytes as .%s #%d", ext, i)
                << QString("m.%1").arg(ext) << bytes << "cannot be";
        }
}

void TstSkinLoader::hostilePictures() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, says);
    SkinFolder f;
    f.write(name, content);
    SkinModel m;
    QString error;
    for (const QByteArray &key : {QByteArray("MaskBitmap"), QByteArray("TextBitmap")}) {
        f.plain("ok.png", QSize(4, 4), Qt::black);
        const QByteArray mask = key == "MaskBitmap" ? QByteArray() : QByteArray("MaskBitmap=ok.png\n");
        f.ini("[BITMAPINFO]\n" + mask + key + "=" + name.toUtf8() + "\n");
        QVERIFY(!load(f, &m, &error));
        QVERIFY2(error.contains(says), qPrintable(error));
        QVERIFY2(error.contains(key), qPrintable(error));
    }
}

void TstSkinLoader::randomSkinFiles() {
    QRandomGenerator random(20261222);
    for (int round = 0; round < 40; ++round) {
        SkinFolder f;
        lookPictures(f);
        QByteArray bytes(random.bounded(6000), Qt::Uninitialized);
        for (char &c : bytes) c = char(random.bounded(256));
        // Half of the rounds keep real sections around the noise, so the noise reaches the entries.
        if (round % 2)
            bytes = kLooks + "[HOTAREAINFO]\nCount=3\n1=" + bytes.left(200) + "\n2=" + bytes.mid(200, 300) +
                    "\n[DISPLAYINFO]\nCount=1\n1=" + bytes.mid(500) + "\n";
        f.ini(bytes);
        SkinModel m;
        QString error;
        if (!load(f, &m, &error)) QVERIFY2(error.startsWith("The skin \""), qPrintable(error));
    }
}

void TstSkinLoader::pictureMemoryIsBounded() {
    SkinFolder f;
    lookPictures(f);
    f.ini(kLooks);
    SkinModel m;
    QString error;
    const qint64 onePicture = qint64(kSize.width()) * kSize.height() * 4;
    SkinLoadLimits limits;
    limits.picturesBytes = 4 * onePicture;
    QVERIFY2(load(f, &m, &error, limits), qPrintable(error));
    limits.picturesBytes = 4 * onePicture - 1;
    QVERIFY(!load(f, &m, &error, limits));
    QVERIFY2(error.contains("pictures together need more than"), qPrintable(error));
}

void TstSkinLoader::sharedThumbIsDecodedOnce() {
    SkinFolder f;
    lookPictures(f);
    QByteArray ini = kLooks + "[TRACKBARINFO]\nCount=200\n";
    for (int i = 1; i <= 200; ++i) ini += QByteArray::number(i) + "=T, thumb.png, thumb.png, 0, 0, 20, H\n";
    f.ini(ini);
    SkinModel m;
    QString error;
    SkinLoadLimits limits;
    limits.picturesBytes = 4 * qint64(kSize.width()) * kSize.height() * 4 + 6 * 6 * 4;
    QVERIFY2(load(f, &m, &error, limits), qPrintable(error));
    QCOMPARE(m.FTrackBars.size(), 200);
}

void TstSkinLoader::longEntries() {
    SkinFolder f;
    lookPictures(f);
    // A value is cut at 2047 characters: the long hint loses its end, the entry still loads.
    const QByteArray longHint(5000, 'h');
    f.ini(kLooks + "[Version]\nVer=150\n[HOTAREAINFO]\nCount=2\n1=B, 1, 2, 3, 4, " + longHint +
          "\n2=" + QByteArray(3000, ',') + "\n");
    SkinModel m;
    QString error;
    QVERIFY(!load(f, &m, &error));  // entry 2 is all separators: empty fields
    QVERIFY2(error.contains("field 2 (X) of entry 2 of [HOTAREAINFO] is \"\""), qPrintable(error));
    QVERIFY2(error.size() < 1000, "the value quoted in the message is bounded");
    f.ini(kLooks + "[Version]\nVer=150\n[HOTAREAINFO]\nCount=1\n1=B, 1, 2, 3, 4, " + longHint + "\n");
    QVERIFY2(load(f, &m, &error), qPrintable(error));
    QCOMPARE(m.FHotAreas[0].Hint.size(), IniFile::kMaxValueLength - qsizetype(strlen("B, 1, 2, 3, 4, ")));
}

void TstSkinLoader::authorAndSound_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("author");  // skin name, name, picture, homepage, e-mail, comments
    QTest::addColumn<double>("repeat");
    QTest::addColumn<double>("pause");
    QTest::newRow("nothing given") << QByteArray("")
                                   << QStringList{"unknown",       "unknown",        "",
                                                  kMakerSkinsPage, kMakerSkinsEmail, "No comments found"}
                                   << 99.0 << 10.0;
    QTest::newRow("all given")
        << QByteArray(
               "[author]\nskinname=Night\nName=Ann\nPICTURE=me.png\nHOMEPAGE=http://a.example\n"
               "email=ann@a.example\nComments=Enjoy\n[SOUND]\nRepeat=3\nPause=1500\n")
        << QStringList{"Night", "Ann", "me.png", "http://a.example", "ann@a.example", "Enjoy"} << 3.0
        << 1500.0;
    QTest::newRow("present but empty")
        << QByteArray("[AUTHOR]\nNAME=\nComments=\n[Sound]\nRepeat=\nPause=soon\n")
        << QStringList{"unknown", "", "", kMakerSkinsPage, kMakerSkinsEmail, ""} << 99.0 << 10.0;
}

void TstSkinLoader::authorAndSound() {
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, author);
    const IniFile file = IniFile::fromText(ini);
    const SkinAuthorInfo a = readSkinAuthor(file);
    QCOMPARE((QStringList{a.SkinName, a.Name, a.Picture, a.Homepage, a.Email, a.Comments}), author);
    const SkinSoundSettings s = readSkinSound(file);
    QTEST(s.Repeat, "repeat");
    QTEST(s.Pause, "pause");
    QCOMPARE(skinAlarmFile("/skins/night/skin.ini"), QString("/skins/night/alarm.wav"));
}

QTEST_MAIN(TstSkinLoader)
#include "tst_skin_loader.moc"
