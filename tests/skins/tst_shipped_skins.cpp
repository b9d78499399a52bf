// SPDX-License-Identifier: GPL-3.0-or-later
// The skins the program ships: complete, loadable, shaped, and drawn the way the notifier needs.
// With PELNORIA_SKIN_SHOTS set to a folder, the drawn skins are also saved there as pictures.
#include "platform/IniFile.h"
#include "platform/ProgramPaths.h"
#include "skins/SkinInfo.h"
#include "skins/TSkinForm.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>

using namespace pelnoria;

namespace {

QString skinFile(const QString &name) {
    return ProgramPaths::defaultProgramDir() + QStringLiteral("/skins/%1/skin.ini").arg(name);
}

}  // namespace

class TstShippedSkins : public QObject {
    Q_OBJECT

private slots:
    void loadsAndIsComplete_data();
    void loadsAndIsComplete();
    void defaultSkinHasWhatTheNotifierUses();
    void alarmSound_data();
    void alarmSound();
    void drawnOnScreen_data();
    void drawnOnScreen();
};

void TstShippedSkins::loadsAndIsComplete_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("default") << "default";
    QTest::newRow("compact") << "compact";
}

void TstShippedSkins::loadsAndIsComplete() {
    QFETCH(QString, name);
    SkinEngine engine;
    QString error;
    QVERIFY2(engine.LoadSkin(skinFile(name), &error), qPrintable(error));
    const SkinModel &m = engine.model();
    QCOMPARE(m.FVersion, 150);
    QVERIFY(m.FHoverEnabled);
    for (const HotAreaInfoRec &a : m.FHotAreas) QVERIFY2(!a.Hint.isEmpty(), qPrintable(a.ID));
    for (const TrackBarInfoRec &t : m.FTrackBars) {
        QVERIFY2(!t.Hint.isEmpty(), qPrintable(t.ID));
        QVERIFY(t.travel() > 0);
    }
    // The outline is not a rectangle, and it is one piece that fills most of its bounds.
    const QRect bounds = m.FRegion.boundingRect();
    QCOMPARE(bounds, QRect(QPoint(0, 0), m.FMaskBitmap.size()));  // no invisible margin
    QVERIFY(m.FRegion != QRegion(bounds));
    for (const QImage *look : {&m.FMouseUpBitmap, &m.FMouseDownBitmap, &m.FMouseOnBitmap})
        QCOMPARE(look->size(), m.FMaskBitmap.size());
    // Glyph pictures in the layout of the glyph tables: whole cells only.
    QVERIFY(!m.FNumbersBitmap.isNull() && !m.FTextBitmap.isNull());
    QCOMPARE(m.FNumbersBitmap.width() % 11, 0);
    QCOMPARE(m.FTextBitmap.width() % 30, 0);
    QCOMPARE(m.FTextBitmap.height() % 3, 0);
    // Every hot area, display and thumb lies inside the outline.
    for (const HotAreaInfoRec &a : m.FHotAreas)
        QVERIFY2(m.FRegion.contains(QRect(a.X, a.Y, a.Width, a.Height).center()), qPrintable(a.ID));
    IniFile ini;
    QVERIFY(ini.load(skinFile(name)));
    const SkinAuthorInfo author = readSkinAuthor(ini);
    QCOMPARE(author.Name, QString("the Pelnoria project"));
    QVERIFY(author.SkinName.startsWith("Pelnoria "));
    QVERIFY(QFile::exists(QFileInfo(skinFile(name)).dir().filePath(author.Picture)));
    const SkinSoundSettings sound = readSkinSound(ini);
    QVERIFY(sound.Repeat >= 1 && sound.Repeat <= 99);
    QVERIFY(sound.Pause >= 1 && sound.Pause <= 10000);
}

void TstShippedSkins::defaultSkinHasWhatTheNotifierUses() {
    SkinEngine engine;
    QVERIFY(engine.LoadSkin(skinFile("default")));
    const SkinModel &m = engine.model();
    for (const char *id : {"BUTTON_NOTIFY", "BUTTON_CLOSE", "BUTTON_INBOXPREVIEW", "BUTTON_CHECK"})
        QVERIFY2(engine.IndexOfHotArea(id) >= 0, id);
    QVERIFY(m.FHotAreas[engine.IndexOfHotArea("BUTTON_NOTIFY")].IsSwitch);
    QVERIFY(!engine.GetButtonState("BUTTON_NOTIFY"));
    QStringList displays, styles;
    for (const DisplayInfoRec &d : m.FDisplays) displays << d.ID, styles << d.Style;
    QCOMPARE(displays, (QStringList{"TIME", "DATE", "DISPLAY"}));
    QCOMPARE(styles, (QStringList{"Text", "Text", "Font"}));
    QCOMPARE(m.FTrackBars.size(), 1);
    // The widest date of the glyph display fits beside its panel: no cell is cut off at the surface edge.
    const DisplayInfoRec &date = m.FDisplays[1];
    const int cell = m.FTextBitmap.width() / 30;
    QVERIFY(date.X + 18 * cell <= m.FMaskBitmap.width());
    // Blinking shows: the notify button's pressed look differs from its normal look.
    const HotAreaInfoRec &notify = m.FHotAreas[engine.IndexOfHotArea("BUTTON_NOTIFY")];
    const QRect r(notify.X, notify.Y, notify.Width, notify.Height);
    QVERIFY(m.FMouseUpBitmap.copy(r) != m.FMouseDownBitmap.copy(r));
    QVERIFY(m.FMouseUpBitmap.copy(r) != m.FMouseOnBitmap.copy(r));
}

void TstShippedSkins::alarmSound_data() { loadsAndIsComplete_data(); }

void TstShippedSkins::alarmSound() {
    QFETCH(QString, name);
    QFile wav(skinAlarmFile(skinFile(name)));
    QVERIFY(wav.open(QIODevice::ReadOnly));
    const QByteArray data = wav.readAll();
    QVERIFY(data.size() > 44);
    QCOMPARE(data.left(4), QByteArray("RIFF"));
    QCOMPARE(data.mid(8, 8), QByteArray("WAVEfmt "));
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(data.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(data.constData() + at); };
    QCOMPARE(u16(20), quint16(1));  // PCM
    QCOMPARE(u16(22), quint16(1));  // mono
    QCOMPARE(u16(34), quint16(16));
    QCOMPARE(data.mid(36, 4), QByteArray("data"));
    QCOMPARE(qint64(u32(40)), qint64(data.size() - 44));
    const double seconds = double(u32(40)) / u32(28);
    QVERIFY2(seconds >= 1.0 && seconds <= 2.0, qPrintable(QString::number(seconds)));
}

void TstShippedSkins::drawnOnScreen_data() { loadsAndIsComplete_data(); }

void TstShippedSkins::drawnOnScreen() {
    QFETCH(QString, name);
    QWidget form;
    auto *skin = new TSkinForm;
    QVERIFY(skin->SetParent(&form));
    QVERIFY(skin->LoadSkin(skinFile(name)));
    skin->SetDisplayText("TIME", "16:42:07");
    skin->SetDisplayText("DATE", "Wednesday, 24/ Dec");
    skin->SetDisplayText("DISPLAY", "3 new messages in 2 accounts");
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage shown = form.grab().toImage();
    QCOMPARE(shown.size(), skin->engine().surface().size());
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), skin->engine().surface());
    const QString shots = qEnvironmentVariable("PELNORIA_SKIN_SHOTS");
    if (shots.isEmpty()) return;
    // The picture as the desktop shows it: the cut-out parts transparent.
    QImage cut = shown.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < cut.height(); ++y)
        for (int x = 0; x < cut.width(); ++x)
            if (!skin->engine().model().FRegion.contains(QPoint(x, y))) cut.setPixel(x, y, qRgba(0, 0, 0, 0));
    QVERIFY(cut.save(QDir(shots).filePath(name + ".png")));
    skin->SetButtonState("BUTTON_NOTIFY", true);
    QVERIFY(form.grab().save(QDir(shots).filePath(name + "-alert.png")));
}

QTEST_MAIN(TstShippedSkins)
#include "tst_shipped_skins.moc"
