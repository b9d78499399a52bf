// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/window/TSettingsForm.h"

#include "platform/IniFile.h"
#include "platform/ProgramFlags.h"
#include "platform/ProgramPaths.h"
#include "platform/Registry.h"
#include "platform/ScreenPlacement.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "settings/DialupEntries.h"
#include "settings/OwnIniSettings.h"
#include "settings/ProgramSettings.h"
#include "settings/RegistryErrorBox.h"
#include "settings/StorePaths.h"
#include "settings/dialogs/StayAbove.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace pelnoria {

namespace {

const QString kAlarmFile = QStringLiteral("alarm.wav");

void reportError(MessageBoxes &boxes, const QString &text) {
    boxes.show(MessageBoxes::Icon::Error, QString::fromLatin1(kApplicationTitle), text,
               MessageBoxes::Buttons::Ok);
}

}  // namespace

TSettingsForm::TSettingsForm(Services &services, const ProgramPaths &paths, ProgramSettings &settings,
                             ProgramFlags &flags, DialupEntries &dialup, SoundPlayer &player, Hooks hooks,
                             QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_services(services),
      m_paths(paths),
      m_settings(settings),
      m_flags(flags),
      m_dialup(dialup),
      m_player(player),
      m_hooks(std::move(hooks)),
      m_shortcut(paths.configHome()),
      m_startWithDesktop(m_shortcut, services.registry) {
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(tr("Pelnoria Settings"));
    m_shortcut.setHotKey(QStringLiteral("@"));
    m_shortcut.IconNumber = 0;

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(buildSettingsPages(this, c));
    c.SettingsPage->setMinimumSize(392, 318);
    buildButtons();
    connectControls();
}

void TSettingsForm::buildButtons() {
    auto *row = new QHBoxLayout;
    OkBttn = new QPushButton(tr("&Ok"));
    OkBttn->setObjectName(QStringLiteral("OkBttn"));
    OkBttn->setDefault(true);
    ApplyBttn = new QPushButton(tr("&Apply"));
    ApplyBttn->setObjectName(QStringLiteral("ApplyBttn"));
    ApplyBttn->hide();
    row->addStretch();
    row->addWidget(ApplyBttn);
    row->addWidget(OkBttn);
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
    connect(OkBttn, &QPushButton::clicked, this, [this] { OkBttnClick(); });
    connect(ApplyBttn, &QPushButton::clicked, this, [this] { Apply(); });
}

void TSettingsForm::connectControls() {
    bindControls();
    connectRules();
}

// Every control writes its value into the live settings as it changes, and shows the live value
// when the window shows the settings.
void TSettingsForm::bindControls() {
    ProgramSettings &s = m_settings;
    auto bind = [this](auto *control, auto changed, std::function<void()> show, std::function<void()> read) {
        connect(control, changed, this, [read] { read(); });
        m_bindings.push_back({std::move(show), std::move(read)});
    };
    auto bindBox = [&](QAbstractButton *box, bool ProgramSettings::*member) {
        bind(
            box, &QAbstractButton::toggled, [&s, box, member] { box->setChecked(s.*member); },
            [&s, box, member] { s.*member = box->isChecked(); });
    };
    auto bindSpin = [&](QSpinBox *spin, auto member) {
        bind(
            spin, &QSpinBox::valueChanged,
            [&s, spin, member] { spin->setValue(int(std::lround(s.*member))); },
            [&s, spin, member] { s.*member = spin->value(); });
    };
    // In the order of the start-up load.
    bind(
        c.ModemConnectionRadio, &QAbstractButton::toggled,
        [this, &s] {
            (s.UseDialUp && c.ModemConnectionRadio->isEnabled() ? c.ModemConnectionRadio
                                                                : c.LanConnectionRadio)
                ->setChecked(true);
        },
        [this, &s] { s.UseDialUp = c.ModemConnectionRadio->isChecked(); });
    // An index past the list selects nothing, which the apply step stores as -1.
    bind(
        c.RASList, &QComboBox::currentIndexChanged, [this, &s] { c.RASList->setCurrentIndex(s.DialupIdx); },
        [this, &s] {
            s.DialupIdx = c.RASList->currentIndex();
            s.DialupEntryName = c.RASList->currentText();
        });
    bindSpin(c.RxSpinEdit, &ProgramSettings::DownloadLimit);
    bindBox(c.DontConnectAutoCheckChk, &ProgramSettings::DontConnectAutoCheck);
    bindSpin(c.CheckInterval, &ProgramSettings::AutoCheckInterval);
    bindBox(c.FlashTrayChk, &ProgramSettings::FlashTray);
    bindBox(c.PopUpNotifier, &ProgramSettings::PopUpNotifier);
    bindBox(c.SoundOnNewMail, &ProgramSettings::SoundOnNewMail);
    bindBox(c.DesktopNotifications, &ProgramSettings::DesktopNotifications);
    bindBox(c.AutoCheck, &ProgramSettings::AutoCheck);
    bind(
        c.UseSkin, &QAbstractButton::toggled,
        [this, &s] { (s.UseSoundSettingsFromSkin ? c.UseSkin : c.UseOwn)->setChecked(true); },
        [this, &s] { s.UseSoundSettingsFromSkin = c.UseSkin->isChecked(); });
    bindSpin(c.RepeatIt, &ProgramSettings::SoundRepeat);
    bindSpin(c.PauseIt, &ProgramSettings::SoundPause);
    bindSpin(c.UpdateDays, &ProgramSettings::AutoUpdateDays);
    bindBox(c.StopByAttachChkBox, &ProgramSettings::StopByAttach);
    bindBox(c.NotCompleteChkBox, &ProgramSettings::NotCompleteMessage);
    bind(
        c.DefExtBox, &QComboBox::editTextChanged,
        [this, &s] { c.DefExtBox->setEditText(s.DefaultExtension); },
        [this, &s] { s.DefaultExtension = c.DefExtBox->currentText(); });
    bindBox(c.AutoOpenChk, &ProgramSettings::AutoOpen);
}

// The rules that enable other controls run when the user clicks, as the window has always done;
// the sound and dial-up buttons do their work.
void TSettingsForm::connectRules() {
    for (QCheckBox *box : {c.AutoCheck, c.DontConnectAutoCheckChk})
        connect(box, &QCheckBox::clicked, this,
                [this] { c.CheckInterval->setEnabled(c.AutoCheck->isChecked()); });
    connect(c.SoundOnNewMail, &QCheckBox::clicked, this, [this] { soundRule(); });
    connect(c.UseSkin, &QRadioButton::clicked, this, [this] {
        if (c.UseSkin->isChecked()) loadSkinSound();
        soundRule();
    });
    connect(c.UseOwn, &QRadioButton::clicked, this, [this] {
        if (c.UseOwn->isChecked()) loadOwnSound();
        soundRule();
    });
    connect(c.FindSound, &QPushButton::clicked, this, [this] { FindSoundClick(); });
    connect(c.TestSound, &QPushButton::clicked, this, [this] { TestSoundClick(); });
    for (QRadioButton *radio : {c.LanConnectionRadio, c.ModemConnectionRadio})
        connect(radio, &QRadioButton::clicked, this, [this] { modemRule(); });
    connect(c.AddEntryBttn, &QPushButton::clicked, this, [this] { AddEntryClick(); });
}

void TSettingsForm::showSettings() {
    // Setting a control writes back only its own value. A control that has no room for a value
    // (a disabled choice, a spin edit's range, an index past the list) shows what it can, and
    // what it shows is then what the settings hold.
    for (const Binding &b : m_bindings) b.show();
    for (const Binding &b : m_bindings) b.read();
    modemRule();
}

void TSettingsForm::fillEntryList(int select) {
    {
        const QSignalBlocker quiet(c.RASList);
        c.RASList->clear();
        c.RASList->addItems(m_dialup.entries());
        c.RASList->setCurrentIndex(0);
        c.RASList->setCurrentIndex(select);
    }
    m_settings.DialupIdx = c.RASList->currentIndex();
    m_settings.DialupEntryName = c.RASList->currentText();
}

void TSettingsForm::FormCreate() {
    c.SettingsPage->setCurrentWidget(c.ProgramSettingsSheet);
    m_loadFailed = !runRegistryStep(m_services.messageBoxes,
                                    [this] { m_settings.load(m_services.registry, m_paths.programDir()); });
    // Damaged values were read as their defaults and the load went on past them: reported, and
    // mended by the apply step below, which writes the user's other values back as they were.
    if (!m_settings.damagedText.isEmpty())
        showRegistryError(m_services.messageBoxes, ERegistryException(m_settings.damagedText));
    // Without dial-up networking the modem choice is disabled and says why.
    if (!m_dialup.available()) {
        c.ModemConnectionRadio->setEnabled(false);
        c.DialupLabel->setText(QCoreApplication::translate("SettingsPages", kNoDialupText));
    }
    fillEntryList(m_settings.DialupIdx);
    showSettings();
    placeFromStore();
    startUpAutoCheck();
    startUpSoundFile();
    startUpUpdateReminder();
    c.StartWithWindowsChk->setChecked(m_startWithDesktop.readAtStartUp());
    FormShow();
}

void TSettingsForm::placeFromStore() {
    if (m_loadFailed) return;
    runRegistryStep(m_services.messageBoxes, [this] {
        TRegistry reg(m_services.registry);
        if (!reg.OpenKey(storeKeyPath(QStringLiteral("Settings")), true)) return;
        if (!reg.ValueExists(QStringLiteral("Top")) || !reg.ValueExists(QStringLiteral("Left"))) return;
        const QPoint stored(reg.ReadInteger(QStringLiteral("Left")), reg.ReadInteger(QStringLiteral("Top")));
        adjustSize();
        move(keepOnScreen(QRect(stored, size())).topLeft());
        m_placed = true;
    });
}

// A stored AutoCheck of true starts the timer and checks once at once; false leaves the timer
// stopped; with none stored the apply step at the end starts the timer, without a check.
void TSettingsForm::startUpAutoCheck() {
    if (!m_settings.stored.contains(QStringLiteral("AutoCheck"))) return;
    if (m_settings.AutoCheck) {
        if (m_hooks.startAutoCheckTimer) m_hooks.startAutoCheckTimer(true);
        if (m_hooks.autoCheckNow) m_hooks.autoCheckNow();
    } else if (m_hooks.stopAutoCheckTimer) {
        m_hooks.stopAutoCheckTimer();
    }
}

void TSettingsForm::startUpSoundFile() {
    if (m_settings.stored.contains(QStringLiteral("SoundFile"))) {
        c.Soundtext->setText(m_settings.SoundFile);
        return;
    }
    // A load that ended early may not have come to SoundFile; what is stored stays.
    if (m_loadFailed) return;
    const QString fallback = m_paths.programDir() + QStringLiteral("/Sounds/default.wav");
    if (QFileInfo::exists(fallback)) c.Soundtext->setText(fallback);
    m_settings.SoundFile = c.Soundtext->text();
    runRegistryStep(m_services.messageBoxes, [this] {
        m_settings.saveValue(m_services.registry, QStringLiteral("SoundFile"), m_paths.programDir());
    });
}

void TSettingsForm::startUpUpdateReminder() {
    // A program that its distribution updates has no update command to remind of.
    if (m_loadFailed || !m_hooks.updateCommand) return;
    if (updateReminderDue(m_settings.LastUpdateCheck, m_services.clock.now(), c.UpdateDays->value()))
        runUpdateReminder(m_services.messageBoxes, m_hooks.updateCommand);
}

void TSettingsForm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    m_placed = true;
    showSettings();  // other windows may have changed a setting since
    FormShow();
}

void TSettingsForm::FormShow() {
    if (m_hooks.stopAutoCheckTimer) m_hooks.stopAutoCheckTimer();
    if (c.UseOwn->isChecked()) loadOwnSound();
    if (c.UseSkin->isChecked()) loadSkinSound();
    soundRule();
    if (m_loadFailed) {
        // Nothing is stored until the user applies: the values the load did not come to would
        // be written over with their defaults. The timer runs as the settings say.
        if (m_hooks.startAutoCheckTimer) m_hooks.startAutoCheckTimer(true);
        m_loadFailed = false;
        return;
    }
    Apply();
    ShowWizardStep();
}

void TSettingsForm::ShowWizardStep() {
    if (m_settings.ShowWizard && !m_flags.WizardOpen && m_showWizard && m_showWizard()) {
        m_settings.ShowWizard = false;
        runRegistryStep(m_services.messageBoxes,
                        [this] { m_settings.saveValue(m_services.registry, QStringLiteral("ShowWizard")); });
    }
}

void TSettingsForm::loadOwnSound() {
    const SoundRepetition own = OwnIniSettings(m_paths.ownIniFile()).read();
    showRepetition(own.Repeat, own.Pause);
    c.Soundtext->setText(m_settings.SoundFile);
}

void TSettingsForm::loadSkinSound() {
    IniFile skin;
    // A skin that cannot be read brings no sound settings of its own: the defaults apply.
    if (m_hooks.currentSkinFile) skin.load(m_hooks.currentSkinFile());
    const SoundRepetition values = readSoundRepetition(skin);
    showRepetition(values.Repeat, values.Pause);
    c.Soundtext->setText(kAlarmFile);
}

void TSettingsForm::showRepetition(double repeat, double pause) {
    // The spin edits hold whole numbers within their range.
    c.RepeatIt->setValue(int(qBound(1.0, std::round(repeat), 99.0)));
    c.PauseIt->setValue(int(qBound(1.0, std::round(pause), 10000.0)));
}

void TSettingsForm::soundRule() {
    const bool sound = c.SoundOnNewMail->isChecked();
    const bool own = sound && !c.UseSkin->isChecked();
    c.SoundSettingsGroup->setEnabled(sound);
    c.UseSkin->setEnabled(sound);
    c.UseOwn->setEnabled(sound);
    for (QWidget *w : {static_cast<QWidget *>(c.Soundtext), static_cast<QWidget *>(c.FindSound),
                       static_cast<QWidget *>(c.TestSound), static_cast<QWidget *>(c.RepeatIt),
                       static_cast<QWidget *>(c.PauseIt)})
        w->setEnabled(own);
    for (QLabel *l : c.soundLabels) l->setEnabled(own);
}

void TSettingsForm::modemRule() {
    const bool modem = c.ModemConnectionRadio->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(c.ModemGroup), static_cast<QWidget *>(c.DialupLabel),
                       static_cast<QWidget *>(c.RASList), static_cast<QWidget *>(c.AddEntryBttn)})
        w->setEnabled(modem);
}

void TSettingsForm::Apply() {
    if (c.UseOwn->isChecked()) {
        QString why;
        if (!OwnIniSettings(m_paths.ownIniFile())
                 .write({double(c.RepeatIt->value()), double(c.PauseIt->value())}, &why))
            reportError(
                m_services.messageBoxes,
                tr("The sound settings could not be stored in %1: %2").arg(m_paths.ownIniFile(), why));
    }
    m_player.close();
    const RegistryHive::SaveHold oneSave(m_services.registry);
    if (!runRegistryStep(m_services.messageBoxes, [this] { applyStore(); })) return;
    applyStartWithDesktop();
}

void TSettingsForm::applyStartWithDesktop() {
    try {
        m_startWithDesktop.apply(c.StartWithWindowsChk->isChecked(), ProgramPaths::programFile(),
                                 m_paths.programDir(),
                                 m_paths.usesStandardProfile() ? QString() : m_paths.profileDir());
    } catch (const EShortcutError &e) {
        reportError(m_services.messageBoxes,
                    e.detail().isEmpty() ? e.message() : e.message() + QLatin1Char('\r') + e.detail());
    }
}

void TSettingsForm::takeStartWithDesktop(bool on) {
    c.StartWithWindowsChk->setChecked(on);
    applyStartWithDesktop();
}

void TSettingsForm::applyStore() {
    if (m_placed && windowState() == Qt::WindowNoState) {
        TRegistry reg(m_services.registry);
        if (!reg.OpenKey(storeKeyPath(QStringLiteral("Settings")), true))
            throw ERegistryException(tr("The settings key \"Settings\" cannot be created."));
        if (windowPlacesAreKnown()) {
            reg.WriteInteger(QStringLiteral("Top"), y());
            reg.WriteInteger(QStringLiteral("Left"), x());
        }
        reg.WriteInteger(QStringLiteral("Width"), width());
    }
    m_settings.save(m_services.registry);
    if (c.AutoCheck->isChecked()) {
        if (m_hooks.startAutoCheckTimer) m_hooks.startAutoCheckTimer(true);
    } else if (m_hooks.stopAutoCheckTimer) {
        m_hooks.stopAutoCheckTimer();
    }
}

void TSettingsForm::OkBttnClick() {
    Apply();
    accept();
}

void TSettingsForm::keyPressEvent(QKeyEvent *event) {
    // "&Ok" is the cancel button as well: Esc confirms, as Enter does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        OkBttnClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSettingsForm::done(int result) {
    QDialog::done(result);
    if (c.AutoCheck->isChecked() && m_hooks.startAutoCheckTimer) m_hooks.startAutoCheckTimer(false);
}

void TSettingsForm::FindSoundClick() {
    const QString path = m_services.fileDialogs.getOpenFileName(
        tr("Open"), m_paths.programDir() + QStringLiteral("/Sounds"), tr("Wave files (*.wav)"));
    if (path.isEmpty()) return;
    m_settings.SoundFile = path;
    runRegistryStep(m_services.messageBoxes, [this] {
        m_settings.saveValue(m_services.registry, QStringLiteral("SoundFile"), m_paths.programDir());
    });
    c.Soundtext->setText(path);
}

void TSettingsForm::TestSoundClick() {
    const QString file = c.Soundtext->text();
    // A file that is not there is not played, and nothing is said.
    if (QFileInfo(file).isFile()) m_player.play(file, false);
}

void TSettingsForm::AddEntryClick() {
    c.RASList->clear();
    m_dialup.newEntry();
    fillEntryList(int(m_dialup.entries().size()) - 1);
}

void TSettingsForm::setSoundFileText(const QString &text) { c.Soundtext->setText(text); }
void TSettingsForm::setStartWithDesktop(bool on) { c.StartWithWindowsChk->setChecked(on); }

QWidget *TSettingsForm::sheet(Page page) const {
    switch (page) {
        case Page::ProgramSettings:
            return c.ProgramSettingsSheet;
        case Page::EmailPreview:
            return c.EmailPreviewSheet;
        case Page::AutoCheck:
            return c.AutoCheckSheet;
        case Page::AutoUpdate:
            return c.AutoUpdateSheet;
        case Page::Autodial:
            break;
    }
    return c.Autodialsheet;
}

void TSettingsForm::execModal(std::optional<Page> page) {
    if (page) c.SettingsPage->setCurrentWidget(sheet(*page));
    stayAboveActiveWindow(*this);
    exec();
}

void TSettingsForm::showSinglePage(Page page) {
    c.SettingsPage->setCurrentWidget(sheet(page));
    c.SettingsPage->tabBar()->hide();
}

void TSettingsForm::restorePages() { c.SettingsPage->tabBar()->show(); }

void TSettingsForm::execSinglePage(Page page) {
    showSinglePage(page);
    stayAboveActiveWindow(*this);
    exec();
    restorePages();
}

}  // namespace pelnoria
