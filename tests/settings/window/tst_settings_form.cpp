// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/IniFile.h"
#include "platform/ProgramFlags.h"
#include "platform/ProgramPaths.h"
#include "platform/SoundPlayer.h"
#include "settings/DialupEntries.h"
#include "settings/ProgramSettings.h"
#include "settings/ShortcutLink.h"
#include "settings/StartWithDesktop.h"
#include "settings/StorePaths.h"
#include "settings/window/TSettingsForm.h"
#include "support/TestServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using namespace pelnoria;
using Answer = MessageBoxes::Answer;
using Page = TSettingsForm::Page;

namespace {

class FakeDialup final : public DialupEntries {
public:
    bool available() const override { return isAvailable; }
    QStringList entries() const override { return names; }
    void newEntry() override {
        ++created;
        names << QStringLiteral("Entry %1").arg(created);
    }
    bool isAvailable = true;
    QStringList names;
    int created = 0;
};

class RecordingPlayer final : public SoundPlayer {
public:
    void play(const QString &file, bool) override { calls << "play " + file; }
    void close() override { calls << "close"; }
    bool isPlaying() const override { return false; }
    void setVolume(double) override {}
    double volume() const override { return 1; }
    QStringList plays() const { return calls.filter(QRegularExpression("^play ")); }
    QStringList calls;
};

// A settings window over a fresh profile, made as the program makes it, every hook recorded.
struct Fixture {
    Fixture() {
        QDir().mkpath(programDir());
        QDir().mkpath(programDir() + "/skins/plain");
    }
    QString programDir() const { return env.profileDir() + "/program"; }
    QString configHome() const { return env.profileDir() + "/config"; }
    QString entryFile() const { return configHome() + "/autostart/Pelnoria.desktop"; }
    QString skinFile() const { return programDir() + "/skins/plain/skin.ini"; }

    // Values an earlier run left in the store.
    void store(const QString &name, const QVariant &value, const char *key = "Settings") {
        TRegistry reg(env.hive);
        QVERIFY2(reg.OpenKey(storeKeyPath(QLatin1String(key)), true),
                 qPrintable(QStringLiteral("stored value %1: the key %2 was not opened").arg(name, key)));
        switch (value.typeId()) {
            case QMetaType::Bool:
                reg.WriteBool(name, value.toBool());
                break;
            case QMetaType::Int:
                reg.WriteInteger(name, value.toInt());
                break;
            case QMetaType::Double:
                reg.WriteFloat(name, value.toDouble());
                break;
            case QMetaType::QDateTime:
                reg.WriteDateTime(name, value.toDateTime());
                break;
            default:
                reg.WriteString(name, value.toString());
        }
    }
    bool stored(const QString &name, const char *key = "Settings") {
        TRegistry reg(env.hive);
        return reg.OpenKey(storeKeyPath(QLatin1String(key)), true) && reg.ValueExists(name);
    }
    QVariant storedValue(const QString &name, bool isBool = false) {
        TRegistry reg(env.hive);
        reg.OpenKey(storeKeyPath("Settings"), true);
        if (!reg.ValueExists(name)) return {};
        try {
            if (isBool) return reg.ReadBool(name);
            return reg.ReadInteger(name);
        } catch (const ERegistryException &) {
            return reg.ReadString(name);
        }
    }
    void writeIni(const QString &file, int repeat, int pause) {
        IniFile ini;
        ini.writeFloat("Sound", "Repeat", repeat);
        ini.writeFloat("Sound", "Pause", pause);
        QVERIFY2(ini.save(file), qPrintable("the sound file was not written: " + file));
    }

    TSettingsForm &make() {
        TSettingsForm::Hooks hooks;
        hooks.startAutoCheckTimer = [this](bool anew) { timer << (anew ? "start anew" : "start"); };
        hooks.stopAutoCheckTimer = [this] { timer << "stop"; };
        hooks.autoCheckNow = [this] { ++checksNow; };
        hooks.updateCommand = [this](UpdateMode mode) { updates << mode; };
        hooks.currentSkinFile = [this] { return skinFile(); };
        form = std::make_unique<TSettingsForm>(env.services, paths, settings, flags, dialup, player, hooks);
        form->setFirstStartWizard([this] {
            ++wizards;
            return wizardShows;
        });
        form->FormCreate();
        return *form;
    }
    template <typename T>
    T *child(const char *name) {
        T *w = form->findChild<T *>(QLatin1String(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
    QWidget *w(const char *name) { return child<QWidget>(name); }

    test::TestEnvironment env;
    ProgramPaths paths{programDir(), env.profileDir(), configHome()};
    ProgramSettings settings;
    ProgramFlags flags;
    FakeDialup dialup;
    RecordingPlayer player;
    QStringList timer;
    int checksNow = 0;
    QList<UpdateMode> updates;
    int wizards = 0;
    bool wizardShows = true;
    std::unique_ptr<TSettingsForm> form;
};

// Runs `inside` while the window is shown modally, then closes it with the close box.
void whileModal(TSettingsForm &form, std::function<void()> inside) {
    QTimer::singleShot(0, &form, [&form, inside = std::move(inside)] {
        inside();
        if (form.isVisible()) form.close();
    });
}

}  // namespace

class TstSettingsForm : public QObject {
    Q_OBJECT
private slots:
    void firstStart_data();
    void firstStart();
    void storedValuesReachControlsAndSettings();
    void updateReminder_data();
    void updateReminder();
    void skinOrOwnSound();
    void dialupPage_data();
    void dialupPage();
    void addingAnEntrySelectsIt();
    void closeBoxAppliesNothingYetTheSettingsAreLive();
    void escAndEnterConfirm_data();
    void escAndEnterConfirm();
    void changesFromOtherWindowsShowWhenShown();
    void testAndSelectSound();
    void startWhenILogIn();
    void runKeyValueTicksTheBoxAndIsRemoved();
    void pagesAsCallersAsk();
    void damagedValueCostsOnlyItself();
    void placeIsKept();
};

// A first start: every box in its initial state, every setting the window owns stored, no
// autostart entry, then the wizard once; ShowWizard is stored off only when it was shown.
void TstSettingsForm::firstStart_data() {
    QTest::addColumn<bool>("defaultSound");
    QTest::addColumn<bool>("wizardShows");
    QTest::newRow("no default sound") << false << true;
    QTest::newRow("default sound") << true << true;
    QTest::newRow("wizard cannot be made") << false << false;
}

void TstSettingsForm::firstStart() {
    QFETCH(bool, defaultSound);
    QFETCH(bool, wizardShows);
    Fixture f;
    const QString defaultWav = f.programDir() + "/Sounds/default.wav";
    if (defaultSound) {
        QDir().mkpath(f.programDir() + "/Sounds");
        QFile(defaultWav).open(QIODevice::WriteOnly);
    }
    f.wizardShows = wizardShows;
    f.make();

    QVERIFY(f.child<QCheckBox>("AutoCheck")->isChecked());
    QCOMPARE(f.child<QSpinBox>("CheckInterval")->value(), 10);
    QCOMPARE(f.child<QSpinBox>("RxSpinEdit")->value(), 25);
    QCOMPARE(f.child<QComboBox>("DefExtBox")->currentText(), QString("eml"));
    QCOMPARE(f.child<QSpinBox>("UpdateDays")->value(), 14);
    QCOMPARE(f.child<QSpinBox>("RepeatIt")->value(), 99);
    QVERIFY(f.child<QRadioButton>("UseSkin")->isChecked());
    QVERIFY(f.child<QRadioButton>("LanConnectionRadio")->isChecked());
    QVERIFY(!f.child<QCheckBox>("StartWithWindowsChk")->isChecked());
    QCOMPARE(f.child<QCheckBox>("StartWithWindowsChk")->text(), QString("Start Pelnoria when I log in"));
    QVERIFY(!f.child<QCheckBox>("AutoOpenChk")->isChecked());
    QVERIFY(f.child<QCheckBox>("NotCompleteChkBox")->isChecked());
    QVERIFY(f.child<QCheckBox>("NotCompleteChkBox")->isHidden());
    QVERIFY(f.child<QCheckBox>("StopByAttachChkBox")->isHidden());
    QVERIFY(f.child<QPushButton>("ApplyBttn")->isHidden());
    QVERIFY(f.child<QPushButton>("OkBttn")->isDefault());
    QCOMPARE(f.child<QTabWidget>("SettingsPage")->currentWidget(), f.w("ProgramSettingsSheet"));

    for (const char *name :
         {"UseSoundSettingsFromSkin", "DefaultExtension", "AutoUpdateDays", "DownloadLimit",
          "DontConnectAutoCheck", "DialupIdx", "UseDialUp", "NotCompleteMessage", "AutoCheck",
          "AutoCheckInterval", "FlashTray", "PopUpNotifier", "SoundOnNewMail", "StopByAttach", "SoundFile"})
        QVERIFY2(f.stored(name), name);
    QVERIFY(f.stored("AutoOpen", "EmailPreview"));
    QVERIFY(!f.stored("LastUpdateCheck"));
    QCOMPARE(f.storedValue("DialupIdx"), QVariant(-1));  // no dial-up entries
    // The shipped sound is kept relative to the program folder, which may move.
    QCOMPARE(f.storedValue("SoundFile"), QVariant(defaultSound ? "Sounds/default.wav" : QString()));
    QCOMPARE(f.settings.SoundFile, defaultSound ? defaultWav : QString());
    QVERIFY(!QFile::exists(f.entryFile()));

    QCOMPARE(f.checksNow, 0);
    QCOMPARE(f.timer.last(), QString("start anew"));  // by the apply step
    QCOMPARE(f.wizards, 1);
    QCOMPARE(f.stored("ShowWizard"), wizardShows);
    if (wizardShows) QCOMPARE(f.storedValue("ShowWizard", true), QVariant(false));
    QVERIFY(f.env.messageBoxes.shown.isEmpty());
}

// What an earlier run stored reaches the controls and the live settings, and a boolean stored
// as 2 is written back as 1.
void TstSettingsForm::storedValuesReachControlsAndSettings() {
    Fixture f;
    f.store("DownloadLimit", 4000);
    f.store("AutoCheckInterval", 33);
    f.store("AutoCheck", false);
    f.store("DontConnectAutoCheck", 2);
    f.store("FlashTray", false);
    f.store("DefaultExtension", "txt");
    f.store("AutoUpdateDays", 7.0);
    f.store("UseSoundSettingsFromSkin", false);
    f.store("SoundFile", "/sounds/ding.wav");
    f.store("AutoOpen", true, "EmailPreview");
    f.store("ShowWizard", false);
    f.make();

    QCOMPARE(f.child<QSpinBox>("RxSpinEdit")->value(), 4000);
    QCOMPARE(f.child<QSpinBox>("CheckInterval")->value(), 33);
    QVERIFY(!f.child<QCheckBox>("AutoCheck")->isChecked());
    QVERIFY(f.child<QCheckBox>("DontConnectAutoCheckChk")->isChecked());
    QVERIFY(!f.child<QCheckBox>("FlashTrayChk")->isChecked());
    QCOMPARE(f.child<QComboBox>("DefExtBox")->currentText(), QString("txt"));
    QCOMPARE(f.child<QSpinBox>("UpdateDays")->value(), 7);
    QVERIFY(f.child<QRadioButton>("UseOwn")->isChecked());
    QCOMPARE(f.child<QLineEdit>("Soundtext")->text(), QString("/sounds/ding.wav"));
    QVERIFY(f.child<QCheckBox>("AutoOpenChk")->isChecked());
    QCOMPARE(f.settings.DownloadLimit, 4000);
    QVERIFY(!f.settings.AutoCheck);
    QCOMPARE(f.settings.DefaultExtension, QString("txt"));

    QCOMPARE(f.storedValue("DontConnectAutoCheck"), QVariant(1));
    QCOMPARE(f.timer, QStringList({"stop", "stop", "stop"}));  // stored off: never started
    QCOMPARE(f.wizards, 0);
}

// The reminder comes once "days" days have passed since the last update check, not before.
void TstSettingsForm::updateReminder_data() {
    QTest::addColumn<QVariant>("sinceMs");  // invalid: no check on record
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("answer");  // -1: no reminder expected
    QTest::addColumn<QList<UpdateMode>>("runs");
    constexpr qint64 day = 24 * 3600 * 1000;
    const QList<UpdateMode> none;
    QTest::newRow("exactly 14 days, Yes")
        << QVariant(14 * day) << 14 << int(Answer::Yes) << QList<UpdateMode>{UpdateMode::Normal};
    QTest::newRow("exactly 14 days, No")
        << QVariant(14 * day) << 14 << int(Answer::No) << QList<UpdateMode>{UpdateMode::RecordOnly};
    QTest::newRow("exactly 14 days, Cancel") << QVariant(14 * day) << 14 << int(Answer::Cancel) << none;
    QTest::newRow("a second short") << QVariant(14 * day - 1000) << 14 << -1 << none;
    QTest::newRow("2 days of 2") << QVariant(2 * day) << 2 << int(Answer::No)
                                 << QList<UpdateMode>{UpdateMode::RecordOnly};
    QTest::newRow("never checked") << QVariant() << 14 << -1 << none;
    QTest::newRow("in the future") << QVariant(-30 * day) << 14 << -1 << none;
}

void TstSettingsForm::updateReminder() {
    QFETCH(QVariant, sinceMs);
    QFETCH(int, days);
    QFETCH(int, answer);
    QFETCH(QList<UpdateMode>, runs);
    Fixture f;
    f.store("ShowWizard", false);
    f.store("AutoUpdateDays", double(days));
    if (sinceMs.isValid()) f.store("LastUpdateCheck", f.env.clock.current.addMSecs(-sinceMs.toLongLong()));
    if (answer >= 0) f.env.messageBoxes.answerNext(Answer(answer));
    f.make();
    QCOMPARE(f.updates, runs);
    QCOMPARE(f.env.messageBoxes.shown.size(), answer >= 0 ? 1 : 0);
    if (answer < 0) return;
    const auto &box = f.env.messageBoxes.shown.first();
    QCOMPARE(box.icon, MessageBoxes::Icon::Question);
    QCOMPARE(box.caption, QString("Free Web Update"));
    QCOMPARE(box.text,
             QString("Pelnoria has detected that it is time to check for an AutoUpdate. Do you want to "
                     "check now?"));
}

// With the skin's sound the file box reads "alarm.wav" and the file controls are disabled; the
// own sound brings own.ini's numbers and the own file, which apply writes back.
void TstSettingsForm::skinOrOwnSound() {
    Fixture f;
    f.store("ShowWizard", false);
    f.store("SoundFile", "/sounds/ding.wav");
    f.writeIni(f.skinFile(), 3, 1500);
    f.writeIni(f.paths.ownIniFile(), 5, 200);
    f.make();
    auto fileControls = {"Soundtext",     "FindSound", "TestSound", "RepeatIt", "PauseIt",
                         "FileToPlayLbl", "RepeatLbl", "TimesLbl",  "PauseLbl", "MilisecondsLbl"};
    auto enabled = [&](std::initializer_list<const char *> names) {
        int n = 0;
        for (const char *name : names) n += f.w(name)->isEnabled();
        return n;
    };
    QCOMPARE(f.child<QLineEdit>("Soundtext")->text(), QString("alarm.wav"));
    QCOMPARE(f.child<QSpinBox>("RepeatIt")->value(), 3);
    QCOMPARE(f.child<QSpinBox>("PauseIt")->value(), 1500);
    QCOMPARE(f.settings.SoundRepeat, 3);
    QCOMPARE(enabled(fileControls), 0);
    QVERIFY(f.w("UseOwn")->isEnabled());

    f.form->show();
    f.child<QRadioButton>("UseOwn")->click();
    QCOMPARE(f.child<QLineEdit>("Soundtext")->text(), QString("/sounds/ding.wav"));
    QCOMPARE(f.child<QSpinBox>("RepeatIt")->value(), 5);
    QCOMPARE(f.settings.SoundPause, 200);
    QCOMPARE(enabled(fileControls), int(fileControls.size()));
    QVERIFY(!f.settings.UseSoundSettingsFromSkin);

    f.child<QSpinBox>("RepeatIt")->setValue(12);
    f.child<QPushButton>("OkBttn")->click();
    IniFile own;
    QVERIFY(own.load(f.paths.ownIniFile()));
    QCOMPARE(own.readString("Sound", "Repeat", ""), QString("12"));
    QCOMPARE(f.storedValue("UseSoundSettingsFromSkin", true), QVariant(false));

    // No sound at all: the whole group is off.
    f.form->show();
    f.child<QCheckBox>("SoundOnNewMail")->click();
    QVERIFY(!f.w("SoundSettingsGroup")->isEnabled());
    QCOMPARE(enabled(fileControls), 0);
    QCOMPARE(enabled({"UseSkin", "UseOwn"}), 0);
}

void TstSettingsForm::dialupPage_data() {
    QTest::addColumn<bool>("available");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QVariant>("storedIdx");
    QTest::addColumn<bool>("storedModem");
    QTest::addColumn<int>("shownIdx");
    QTest::addColumn<bool>("modem");
    const QStringList two{"Home", "Office"};
    QTest::newRow("second entry, modem") << true << two << QVariant(1) << true << 1 << true;
    QTest::newRow("index absent") << true << two << QVariant() << false << 0 << false;
    QTest::newRow("index past the list") << true << two << QVariant(5) << true << -1 << true;
    QTest::newRow("index of the wrong type") << true << two << QVariant("x") << false << 0 << false;
    QTest::newRow("no entries") << true << QStringList() << QVariant(0) << false << -1 << false;
    QTest::newRow("no dial-up on this system")
        << false << QStringList() << QVariant(0) << true << -1 << false;
}

void TstSettingsForm::dialupPage() {
    QFETCH(bool, available);
    QFETCH(QStringList, entries);
    QFETCH(QVariant, storedIdx);
    QFETCH(bool, storedModem);
    QFETCH(int, shownIdx);
    QFETCH(bool, modem);
    Fixture f;
    f.store("ShowWizard", false);
    f.store("UseDialUp", storedModem);
    if (storedIdx.isValid()) f.store("DialupIdx", storedIdx);
    f.dialup.isAvailable = available;
    f.dialup.names = entries;
    f.make();

    QCOMPARE(f.child<QComboBox>("RASList")->count(), entries.size());
    QCOMPARE(f.child<QComboBox>("RASList")->currentIndex(), shownIdx);
    QCOMPARE(f.child<QRadioButton>("ModemConnectionRadio")->isChecked(), modem);
    QCOMPARE(f.child<QRadioButton>("ModemConnectionRadio")->isEnabled(), available);
    QCOMPARE(f.child<QLabel>("DialupLabel")->text(),
             QString(available ? "Dial-up connection for internet access:"
                               : "No dial-up connection found on this system"));
    for (const char *name : {"ModemGroup", "DialupLabel", "RASList", "AddEntryBttn"})
        QCOMPARE(f.w(name)->isEnabled(), modem);
    // The apply step at the end of the start-up load stored what the page shows.
    QCOMPARE(f.storedValue("DialupIdx"), QVariant(shownIdx));
    QCOMPARE(f.storedValue("UseDialUp", true), QVariant(modem));
    QCOMPARE(f.settings.DialupEntryName, shownIdx >= 0 ? entries.at(shownIdx) : QString());
    QVERIFY(f.env.messageBoxes.shown.isEmpty());

    if (!available || entries.isEmpty()) return;
    // Choosing an entry and pressing "&Ok" stores its index.
    f.form->show();
    f.child<QRadioButton>("ModemConnectionRadio")->click();
    QVERIFY(f.w("RASList")->isEnabled());
    f.child<QComboBox>("RASList")->setCurrentIndex(1);
    QCOMPARE(f.settings.DialupIdx, 1);
    f.child<QPushButton>("OkBttn")->click();
    QCOMPARE(f.storedValue("DialupIdx"), QVariant(1));
    QCOMPARE(f.storedValue("UseDialUp", true), QVariant(true));
}

void TstSettingsForm::addingAnEntrySelectsIt() {
    Fixture f;
    f.store("ShowWizard", false);
    f.store("UseDialUp", true);
    f.dialup.names = {"Home"};
    f.make();
    f.child<QPushButton>("AddEntryBttn")->click();
    QCOMPARE(f.dialup.created, 1);
    QComboBox *list = f.child<QComboBox>("RASList");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentText(), QString("Entry 1"));
    QCOMPARE(f.settings.DialupIdx, 1);
    QCOMPARE(f.settings.DialupEntryName, QString("Entry 1"));
}

// The close box stores nothing, yet what the user changed is what the program reads; the next
// showing stores it.
void TstSettingsForm::closeBoxAppliesNothingYetTheSettingsAreLive() {
    Fixture f;
    f.store("ShowWizard", false);
    f.make();
    f.timer.clear();
    whileModal(*f.form, [&] {
        QCOMPARE(f.timer, QStringList({"stop", "start anew"}));  // stopped by the show step, started by apply
        f.child<QSpinBox>("RxSpinEdit")->setValue(500);
        f.child<QComboBox>("DefExtBox")->setEditText("msg");
        f.child<QCheckBox>("FlashTrayChk")->click();
    });
    f.form->execModal();
    QCOMPARE(f.settings.DownloadLimit, 500);
    QCOMPARE(f.settings.DefaultExtension, QString("msg"));
    QVERIFY(!f.settings.FlashTray);
    QCOMPARE(f.storedValue("DownloadLimit"), QVariant(25));
    QCOMPARE(f.storedValue("FlashTray", true), QVariant(true));
    QCOMPARE(f.timer.last(), QString("start"));  // closing starts the timer, a running one counts on

    whileModal(*f.form, [] {});
    f.form->execModal();
    QCOMPARE(f.storedValue("DownloadLimit"), QVariant(500));
    QCOMPARE(f.storedValue("FlashTray", true), QVariant(false));
}

void TstSettingsForm::escAndEnterConfirm_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void TstSettingsForm::escAndEnterConfirm() {
    QFETCH(int, key);
    Fixture f;
    f.store("ShowWizard", false);
    f.make();
    bool wasOpen = false;
    whileModal(*f.form, [&] {
        wasOpen = f.form->isVisible();
        f.child<QSpinBox>("CheckInterval")->setValue(45);
        QTest::keyClick(f.form.get(), Qt::Key(key));
    });
    f.form->execModal();
    QVERIFY(wasOpen);
    QCOMPARE(f.storedValue("AutoCheckInterval"), QVariant(45));
}

// The Email Preview window (and the notifier, the wizard) change settings without the window:
// it shows their values, and stores them, when it is shown.
void TstSettingsForm::changesFromOtherWindowsShowWhenShown() {
    Fixture f;
    f.store("ShowWizard", false);
    f.make();
    f.settings.AutoOpen = true;
    f.form->show();
    QVERIFY(f.child<QCheckBox>("AutoOpenChk")->isChecked());
    TRegistry reg(f.env.hive);
    QVERIFY(reg.OpenKey(storeKeyPath("EmailPreview"), false));
    QVERIFY(reg.ReadBool("AutoOpen"));
}

void TstSettingsForm::testAndSelectSound() {
    Fixture f;
    f.store("ShowWizard", false);
    f.store("UseSoundSettingsFromSkin", false);
    const QString wav = f.env.profileDir() + "/ding.wav";
    QFile(wav).open(QIODevice::WriteOnly);
    f.store("SoundFile", wav);
    f.make();
    QCOMPARE(f.player.calls, QStringList({"close"}));  // the apply step stops a sound being played
    f.form->show();

    f.child<QPushButton>("TestSound")->click();
    QCOMPARE(f.player.plays(), QStringList({"play " + wav}));

    // A file that is not there is not played, silently.
    const QString chosen = f.env.profileDir() + "/gone.wav";
    f.env.fileDialogs.nextPath = chosen;
    f.child<QPushButton>("FindSound")->click();
    QCOMPARE(f.child<QLineEdit>("Soundtext")->text(), chosen);
    QCOMPARE(f.storedValue("SoundFile"), QVariant(chosen));  // at once, not at the next apply
    QCOMPARE(f.settings.SoundFile, chosen);
    f.child<QPushButton>("TestSound")->click();
    QCOMPARE(f.player.plays().size(), 1);
    QVERIFY(f.env.messageBoxes.shown.isEmpty());

    // Cancelled: nothing changes.
    f.child<QPushButton>("FindSound")->click();
    QCOMPARE(f.settings.SoundFile, chosen);
}

void TstSettingsForm::startWhenILogIn() {
    Fixture f;
    f.store("ShowWizard", false);
    f.make();
    f.form->show();
    f.child<QCheckBox>("StartWithWindowsChk")->click();
    f.child<QPushButton>("OkBttn")->click();
    QVERIFY(QFile::exists(f.entryFile()));
    TShortcutLink link(f.configHome());
    link.ShortcutFile = f.entryFile();
    link.ReadLink();
    QCOMPARE(link.Target, ProgramPaths::programFile());
    // The fixture's profile is none of the standard place: the session must start on it too.
    QCOMPARE(TShortcutLink::splitArguments(link.Arguments),
             QStringList({"/tray", "--profile", f.env.profileDir()}));
    QCOMPARE(link.WorkingDir, f.programDir() + '/');

    // The next start finds it and keeps it.
    Fixture next;
    next.store("ShowWizard", false);
    next.paths = ProgramPaths(next.programDir(), next.env.profileDir(), f.configHome());
    next.make();
    QVERIFY(next.child<QCheckBox>("StartWithWindowsChk")->isChecked());
    QVERIFY(QFile::exists(f.entryFile()));

    next.form->setStartWithDesktop(false);
    next.form->Apply();
    QVERIFY(!QFile::exists(f.entryFile()));

    // The wizard's box makes and removes the entry at once, with no apply of its own.
    next.form->takeStartWithDesktop(true);
    QVERIFY(next.child<QCheckBox>("StartWithWindowsChk")->isChecked());
    QVERIFY(QFile::exists(f.entryFile()));
    next.form->takeStartWithDesktop(false);
    QVERIFY(!QFile::exists(f.entryFile()));

    // On the standard profile the entry names none.
    Fixture standard;
    standard.store("ShowWizard", false);
    standard.paths = ProgramPaths(standard.programDir(), standard.configHome() + "/Quorvane/Pelnoria",
                                  standard.configHome());
    standard.make();
    standard.form->takeStartWithDesktop(true);
    TShortcutLink plain(standard.configHome());
    plain.ShortcutFile = standard.entryFile();
    plain.ReadLink();
    QCOMPARE(plain.Arguments, QString("/tray"));
}

void TstSettingsForm::runKeyValueTicksTheBoxAndIsRemoved() {
    Fixture f;
    f.store("ShowWizard", false);
    f.env.hive.setWritableForTest(RootKey::LocalMachine, true);
    {
        TRegistry reg(f.env.hive);
        reg.setRootKey(RootKey::LocalMachine);
        QVERIFY(reg.OpenKey(StartWithDesktop::kRunKey, true));
        reg.WriteString("Pelnoria", "C:\\Pelnoria\\pelnoria.exe");
    }
    f.make();
    QVERIFY(f.child<QCheckBox>("StartWithWindowsChk")->isChecked());
    TRegistry reg(f.env.hive);
    reg.setRootKey(RootKey::LocalMachine);
    QVERIFY(reg.OpenKey(StartWithDesktop::kRunKey, false));
    QVERIFY(!reg.ValueExists("Pelnoria"));
    QVERIFY(QFile::exists(f.entryFile()));  // the start now comes from the autostart entry
}

// Callers open the window on their page, others on the page shown last; the wizard shows one
// page without tabs and brings the tabs back.
void TstSettingsForm::pagesAsCallersAsk() {
    Fixture f;
    f.store("ShowWizard", false);
    f.make();
    QTabWidget *pages = f.child<QTabWidget>("SettingsPage");
    QWidget *shown = nullptr;
    auto capture = [&] { shown = pages->currentWidget(); };

    whileModal(*f.form, capture);
    f.form->execModal(Page::AutoCheck);
    QCOMPARE(shown, f.w("AutoCheckSheet"));
    whileModal(*f.form, capture);
    f.form->execModal();
    QCOMPARE(shown, f.w("AutoCheckSheet"));
    whileModal(*f.form, capture);
    f.form->execModal(Page::EmailPreview);
    QCOMPARE(shown, f.w("EmailPreviewSheet"));

    bool tabsShown = true;
    whileModal(*f.form, [&] {
        capture();
        tabsShown = pages->tabBar()->isVisible();
    });
    f.form->execSinglePage(Page::Autodial);
    QCOMPARE(shown, f.w("Autodialsheet"));
    QVERIFY(!tabsShown);
    whileModal(*f.form, [&] { tabsShown = pages->tabBar()->isVisible(); });
    f.form->execModal();
    QVERIFY(tabsShown);

    // While the wizard is open, showing the window starts no second one.
    Fixture g;
    g.flags.WizardOpen = true;
    g.make();
    QCOMPARE(g.wizards, 0);
    g.flags.WizardOpen = false;
    g.form->show();
    QCOMPARE(g.wizards, 1);
}

// A value that cannot be read is reported and read as its default; the load goes on past it, so
// the apply step writes the user's other values back as they were and mends the damaged one.
void TstSettingsForm::damagedValueCostsOnlyItself() {
    Fixture f;
    f.store("FlashTray", QString("not a boolean"));
    f.store("SoundOnNewMail", false);
    f.store("DownloadLimit", 321);
    f.store("ShowWizard", false);
    f.store("AutoCheck", true);
    f.env.messageBoxes.answerNext(Answer::Ok);
    f.make();
    QCOMPARE(f.env.messageBoxes.shown.size(), 1);
    QCOMPARE(f.env.messageBoxes.shown.first().icon, MessageBoxes::Icon::Error);
    QVERIFY(f.env.messageBoxes.shown.first().text.contains("FlashTray"));
    QCOMPARE(f.storedValue("SoundOnNewMail", true), QVariant(false));
    QCOMPARE(f.storedValue("DownloadLimit"), QVariant(321));
    QCOMPARE(f.storedValue("FlashTray", true), QVariant(true));  // mended with its default
    QCOMPARE(f.wizards, 0);
    QCOMPARE(f.checksNow, 1);  // the stored AutoCheck was read past the damage
    f.form->show();            // showing applies again: still nothing lost
    QCOMPARE(f.storedValue("SoundOnNewMail", true), QVariant(false));
    QCOMPARE(f.storedValue("DownloadLimit"), QVariant(321));
}

void TstSettingsForm::placeIsKept() {
    Fixture f;
    f.store("ShowWizard", false);
    f.store("Left", 40);
    f.store("Top", 30);
    f.make();
    QCOMPARE(f.form->pos(), QPoint(40, 30));
    f.form->show();
    f.form->move(60, 50);
    f.form->Apply();
    QCOMPARE(f.storedValue("Left"), QVariant(60));
    QCOMPARE(f.storedValue("Top"), QVariant(50));
    QCOMPARE(f.storedValue("Width"), QVariant(f.form->width()));
    f.form->showMinimized();
    f.form->move(0, 0);
    f.form->Apply();
    QCOMPARE(f.storedValue("Left"), QVariant(60));  // never while minimised
}

QTEST_MAIN(TstSettingsForm)
#include "tst_settings_form.moc"
