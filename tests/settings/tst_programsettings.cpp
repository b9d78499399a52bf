// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "settings/OwnIniSettings.h"
#include "settings/ProgramSettings.h"
#include "settings/RegistryErrorBox.h"
#include "settings/StorePaths.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <bit>
#include <ctime>
#include <limits>

using namespace pelnoria;

namespace {

const QString kSettings = QStringLiteral("\\Software\\Quorvane\\Pelnoria\\Settings");
const QString kEmailPreview = QStringLiteral("\\Software\\Quorvane\\Pelnoria\\EmailPreview");

bool loadText(RegistryHive &hive, QTemporaryDir &dir, const QByteArray &settingsValues) {
    const QString file = dir.filePath("user.reg");
    QFile f(file);
    const QByteArray text =
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quorvane\\Pelnoria\\Settings]\n" + settingsValues + "\n";
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) return false;
    f.close();
    return hive.load(file).ok;
}

// A REG_BINARY double in the .reg text: its eight bytes, least significant first.
QByteArray hexDouble(double value) {
    const quint64 bits = std::bit_cast<quint64>(value);
    QByteArrayList bytes;
    for (int i = 0; i < 8; ++i)
        bytes.append(QByteArray::number((bits >> (8 * i)) & 0xff, 16).rightJustified(2, '0'));
    return "hex:" + bytes.join(',');
}

QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TstProgramSettings : public QObject {
    Q_OBJECT

private slots:
    void storePath();
    void firstStartKeepsDefaults();
    void roundTrip();
    void soundFileOfTheProgramFolderMovesWithIt();
    void saveWritesTheApplyValuesInOrder();
    void singleValues();
    void wrongTypeKeepsTheOthers();
    void wrongDialupIdxReadsFirstEntry();
    void lastUpdateCheckNoDate_data();
    void lastUpdateCheckNoDate();
    void lastUpdateCheckInASkippedHour();
    void booleanTwoWrittenBackAsOne();
    void numbersOutsideTheirRangeAreBroughtIn();
    void errorBox();
    void ownIniDefaults_data();
    void ownIniDefaults();
    void ownIniWrite();
};

void TstProgramSettings::storePath() {
    QCOMPARE(storeKeyPath("Settings"), kSettings);
    QCOMPARE(storeKeyPath("PopAccounts\\3"), QString("\\Software\\Quorvane\\Pelnoria\\PopAccounts\\3"));
}

void TstProgramSettings::soundFileOfTheProgramFolderMovesWithIt() {
    QTemporaryDir root;
    for (const char *program : {"old", "new"}) {
        QVERIFY(QDir(root.path()).mkpath(QString(program) + "/Sounds"));
        QFile wav(root.filePath(QString(program) + "/Sounds/default.wav"));
        QVERIFY(wav.open(QIODevice::WriteOnly));
    }
    RegistryHive hive;
    ProgramSettings settings;
    settings.SoundFile = root.filePath("old/Sounds/default.wav");
    settings.saveValue(hive, "SoundFile", root.filePath("old"));
    {
        TRegistry reg(hive);
        QVERIFY(reg.OpenKey(kSettings, false));
        QCOMPARE(reg.ReadString("SoundFile"), QString("Sounds/default.wav"));
    }
    ProgramSettings moved;
    moved.load(hive, root.filePath("new"));
    QCOMPARE(moved.SoundFile, root.filePath("new/Sounds/default.wav"));

    // A full path that an older version wrote into a program folder that is gone now.
    QVERIFY(QDir(root.filePath("old")).removeRecursively());
    {
        TRegistry reg(hive);
        QVERIFY(reg.OpenKey(kSettings, false));
        reg.WriteString("SoundFile", root.filePath("old/Sounds/default.wav"));
    }
    moved.load(hive, root.filePath("new"));
    QCOMPARE(moved.SoundFile, root.filePath("new/Sounds/default.wav"));
}

void TstProgramSettings::firstStartKeepsDefaults() {
    RegistryHive hive;
    ProgramSettings settings;
    settings.load(hive);
    const ProgramSettings defaults;
    QCOMPARE(settings.DownloadLimit, 25);
    QCOMPARE(settings.AutoCheckInterval, 10);
    QCOMPARE(settings.AutoUpdateDays, 14.0);
    QCOMPARE(settings.DefaultExtension, QString("eml"));
    QCOMPARE(settings.AutoCheck, true);
    QCOMPARE(settings.AutoOpen, false);
    QVERIFY(!settings.LastUpdateCheck.isValid());
    QCOMPARE(settings.SoundFile, defaults.SoundFile);
    QVERIFY(settings.stored.isEmpty());
    // Both keys it reads exist afterwards.
    TRegistry reg(hive);
    QVERIFY(reg.KeyExists(kSettings));
    QVERIFY(reg.KeyExists(kEmailPreview));
}

void TstProgramSettings::roundTrip() {
    QTemporaryDir dir;
    const QString file = dir.filePath("user.reg");
    ProgramSettings changed;
    changed.UseDialUp = true;
    changed.DialupIdx = 2;
    changed.DownloadLimit = 10000;
    changed.DontConnectAutoCheck = true;
    changed.AutoCheckInterval = 60;
    changed.FlashTray = false;
    changed.PopUpNotifier = false;
    changed.SoundOnNewMail = false;
    changed.DesktopNotifications = false;
    changed.AutoCheck = false;
    changed.SoundFile = "/home/u/Sounds/ding \"x\".wav";
    changed.UseSoundSettingsFromSkin = false;
    changed.AutoUpdateDays = 2.5;
    changed.StopByAttach = false;
    changed.NotCompleteMessage = false;
    changed.LastUpdateCheck = QDateTime(QDate(2026, 12, 1), QTime(8, 15, 30));
    changed.DefaultExtension = "txt";
    changed.ShowWizard = false;
    changed.AutoOpen = true;
    {
        RegistryHive hive;
        hive.load(file);
        changed.save(hive);
        for (const char *name : {"SoundFile", "LastUpdateCheck", "ShowWizard"}) changed.saveValue(hive, name);
    }
    RegistryHive hive;
    QVERIFY(hive.load(file).ok);
    ProgramSettings loaded;
    loaded.load(hive);
    QCOMPARE(loaded.UseDialUp, true);
    QCOMPARE(loaded.DialupIdx, 2);
    QCOMPARE(loaded.DownloadLimit, 10000);
    QCOMPARE(loaded.DontConnectAutoCheck, true);
    QCOMPARE(loaded.AutoCheckInterval, 60);
    QCOMPARE(loaded.FlashTray, false);
    QCOMPARE(loaded.PopUpNotifier, false);
    QCOMPARE(loaded.SoundOnNewMail, false);
    QCOMPARE(loaded.DesktopNotifications, false);
    QCOMPARE(loaded.AutoCheck, false);
    QCOMPARE(loaded.SoundFile, changed.SoundFile);
    QCOMPARE(loaded.UseSoundSettingsFromSkin, false);
    QCOMPARE(loaded.AutoUpdateDays, 2.5);
    QCOMPARE(loaded.StopByAttach, false);
    QCOMPARE(loaded.NotCompleteMessage, false);
    QCOMPARE(loaded.LastUpdateCheck, changed.LastUpdateCheck);
    QCOMPARE(loaded.DefaultExtension, QString("txt"));
    QCOMPARE(loaded.ShowWizard, false);
    QCOMPARE(loaded.AutoOpen, true);
    QCOMPARE(loaded.stored.size(), 19);
}

void TstProgramSettings::saveWritesTheApplyValuesInOrder() {
    RegistryHive hive;
    ProgramSettings().save(hive);
    TRegistry reg(hive);
    QVERIFY(reg.OpenKey(kSettings, false));
    QCOMPARE(reg.GetValueNames(),
             (QStringList{"UseSoundSettingsFromSkin", "DefaultExtension", "AutoUpdateDays", "DownloadLimit",
                          "DontConnectAutoCheck", "DialupIdx", "UseDialUp", "NotCompleteMessage", "AutoCheck",
                          "AutoCheckInterval", "FlashTray", "PopUpNotifier", "SoundOnNewMail",
                          "DesktopNotifications", "StopByAttach"}));
    QCOMPARE(reg.ReadFloat("AutoUpdateDays"), 14.0);
    QVERIFY(reg.OpenKey(kEmailPreview, false));
    QCOMPARE(reg.GetValueNames(), QStringList{"AutoOpen"});
}

void TstProgramSettings::singleValues() {
    RegistryHive hive;
    ProgramSettings settings;
    settings.saveValue(hive, "LastUpdateCheck");  // never checked: nothing to store
    settings.ShowWizard = false;
    settings.saveValue(hive, "ShowWizard");
    TRegistry reg(hive);
    QVERIFY(reg.OpenKey(kSettings, false));
    QCOMPARE(reg.GetValueNames(), QStringList{"ShowWizard"});
    QCOMPARE(reg.ReadBool("ShowWizard"), false);
    QVERIFY_THROWS_EXCEPTION(ERegistryException, settings.saveValue(hive, "NoSuchSetting"));
}

// A damaged value costs only itself: it keeps its default and is named, the values after it
// are read, so the next apply writes them back as they were.
void TstProgramSettings::wrongTypeKeepsTheOthers() {
    QTemporaryDir dir;
    RegistryHive hive;
    QVERIFY(loadText(hive, dir,
                     "\"DownloadLimit\"=dword:00000063\n\"FlashTray\"=\"yes\"\n\"SoundFile\"=\"/x.wav\"\n"
                     "\"DefaultExtension\"=dword:00000001\n\"ShowWizard\"=dword:00000000\n"));
    ProgramSettings settings;
    settings.FlashTray = false;
    settings.load(hive);
    QCOMPARE(settings.damaged, QStringList({"FlashTray", "DefaultExtension"}));
    QVERIFY2(settings.damagedText.contains("FlashTray"), qPrintable(settings.damagedText));
    QVERIFY2(settings.damagedText.contains("DefaultExtension"), qPrintable(settings.damagedText));
    QCOMPARE(settings.DownloadLimit, 99);
    QCOMPARE(settings.FlashTray, true);  // the default, not what was there before
    QCOMPARE(settings.SoundFile, QString("/x.wav"));
    QCOMPARE(settings.DefaultExtension, QString("eml"));
    QCOMPARE(settings.ShowWizard, false);
    QVERIFY(!settings.stored.contains("FlashTray"));

    settings.save(hive);
    ProgramSettings again;
    again.load(hive);
    QVERIFY(again.damaged.isEmpty());
    QVERIFY(again.damagedText.isEmpty());
    QCOMPARE(again.DownloadLimit, 99);
    QCOMPARE(again.ShowWizard, false);
    QCOMPARE(again.SoundFile, QString("/x.wav"));
}

void TstProgramSettings::wrongDialupIdxReadsFirstEntry() {
    QTemporaryDir dir;
    RegistryHive hive;
    QVERIFY(loadText(hive, dir, "\"DialupIdx\"=\"3\"\n\"DownloadLimit\"=dword:00000063\n"));
    ProgramSettings settings;
    settings.DialupIdx = 5;
    settings.load(hive);
    QCOMPARE(settings.DialupIdx, 0);
    QCOMPARE(settings.DownloadLimit, 99);
}

void TstProgramSettings::lastUpdateCheckNoDate_data() {
    QTest::addColumn<double>("days");
    QTest::addColumn<bool>("isDate");
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << false;
    QTest::newRow("huge") << 1e300 << false;
    QTest::newRow("after the year 9999") << 2958466.0 << false;
    QTest::newRow("far past") << -1e6 << false;
    QTest::newRow("before the year 1") << -693594.0 << false;
    QTest::newRow("last day of 9999") << 2958465.5 << true;
    QTest::newRow("1 January 1") << -693593.0 << true;
    QTest::newRow("an ordinary day") << 46000.25 << true;
}

void TstProgramSettings::lastUpdateCheckNoDate() {
    // An eight-byte value that can be no date reads as never checked; the load goes on.
    QFETCH(double, days);
    QFETCH(bool, isDate);
    QTemporaryDir dir;
    RegistryHive hive;
    QVERIFY(
        loadText(hive, dir, "\"LastUpdateCheck\"=" + hexDouble(days) + "\n\"DefaultExtension\"=\"txt\"\n"));
    ProgramSettings settings;
    settings.load(hive);
    QCOMPARE(settings.LastUpdateCheck.isValid(), isDate);
    QCOMPARE(settings.stored.contains("LastUpdateCheck"), isDate);
    QCOMPARE(settings.DefaultExtension, QString("txt"));  // read after it
    if (days == 46000.25)
        QCOMPARE(settings.LastUpdateCheck, QDateTime(QDate(1899, 12, 30).addDays(46000), QTime(6, 0)));
}

void TstProgramSettings::lastUpdateCheckInASkippedHour() {
    // 31 March 2024, 02:30 never happened in Berlin: the clocks went from 02:00 to 03:00.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    auto restore = qScopeGuard([&] {
        zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
        tzset();
    });
    if (QDateTime(QDate(2024, 3, 31), QTime(2, 30)).isValid()) QSKIP("no zone data for Europe/Berlin");
    const double days = QDate(1899, 12, 30).daysTo(QDate(2024, 3, 31)) + 2.5 / 24;
    QTemporaryDir dir;
    RegistryHive hive;
    QVERIFY(
        loadText(hive, dir, "\"LastUpdateCheck\"=" + hexDouble(days) + "\n\"DefaultExtension\"=\"txt\"\n"));
    ProgramSettings settings;
    settings.load(hive);
    QVERIFY(!settings.LastUpdateCheck.isValid());
    QCOMPARE(settings.DefaultExtension, QString("txt"));
}

void TstProgramSettings::booleanTwoWrittenBackAsOne() {
    QTemporaryDir dir;
    RegistryHive hive;
    QVERIFY(loadText(hive, dir, "\"FlashTray\"=dword:00000002\n"));
    ProgramSettings settings;
    settings.FlashTray = false;
    settings.load(hive);
    QCOMPARE(settings.FlashTray, true);
    settings.save(hive);
    QVERIFY(readFile(dir.filePath("user.reg")).contains("\"FlashTray\"=dword:00000001\n"));
}

void TstProgramSettings::numbersOutsideTheirRangeAreBroughtIn() {
    QTemporaryDir dir;
    RegistryHive hive;
    // 100000 minutes would overflow the timer's milliseconds; 0 KB would download nothing.
    QVERIFY(loadText(hive, dir,
                     "\"AutoCheckInterval\"=dword:000186a0\n\"DownloadLimit\"=dword:00000000\n"
                     "\"DialupIdx\"=dword:ffffffff\n"));
    ProgramSettings settings;
    settings.load(hive);
    QCOMPARE(settings.AutoCheckInterval, 60);
    QCOMPARE(settings.DownloadLimit, 1);
    QCOMPARE(settings.DialupIdx, 0);
}

void TstProgramSettings::errorBox() {
    test::ScriptedMessageBoxes boxes;
    QVERIFY(runRegistryStep(boxes, [] {}));
    QVERIFY(boxes.shown.isEmpty());
    boxes.answerNext(MessageBoxes::Answer::Ok);
    QVERIFY(!runRegistryStep(boxes, [] { throw ERegistryException("The value \"X\" is broken."); }));
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().icon, MessageBoxes::Icon::Error);
    QCOMPARE(boxes.shown.first().caption, QString("Pelnoria"));
    QCOMPARE(boxes.shown.first().text, QString("The value \"X\" is broken."));
}

void TstProgramSettings::ownIniDefaults_data() {
    QTest::addColumn<QByteArray>("content");  // empty: no file at all
    QTest::addColumn<double>("repeat");
    QTest::addColumn<double>("pause");
    QTest::newRow("no file") << QByteArray() << 99.0 << 10.0;
    QTest::newRow("no keys") << QByteArray("[Sound]\n") << 99.0 << 10.0;
    QTest::newRow("not numbers") << QByteArray("[Sound]\nRepeat=often\nPause=\n") << 99.0 << 10.0;
    QTest::newRow("stored") << QByteArray("[sound]\nrepeat=3\npause=1500\n") << 3.0 << 1500.0;
}

void TstProgramSettings::ownIniDefaults() {
    QFETCH(QByteArray, content);
    QFETCH(double, repeat);
    QFETCH(double, pause);
    QTemporaryDir dir;
    const QString file = dir.filePath("own.ini");
    if (!content.isEmpty()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const SoundRepetition values = OwnIniSettings(file).read();
    QCOMPARE(values.Repeat, repeat);
    QCOMPARE(values.Pause, pause);
}

void TstProgramSettings::ownIniWrite() {
    QTemporaryDir dir;
    const QString file = dir.filePath("own.ini");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("; the user's own\n[Sound]\nRepeat=3\n");
    }
    const OwnIniSettings own(file);
    QVERIFY(own.write({99, 1500}));
    QCOMPARE(readFile(file), QByteArray("; the user's own\n[Sound]\nRepeat=99\nPause=1500\n"));
    QCOMPARE(own.read().Pause, 1500.0);

    QString why;
    QVERIFY(!OwnIniSettings(file + "/own.ini").write({1, 1}, &why));  // under a file
    QVERIFY(!why.isEmpty());
}

QTEST_GUILESS_MAIN(TstProgramSettings)
#include "tst_programsettings.moc"
