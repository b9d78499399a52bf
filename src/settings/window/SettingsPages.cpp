// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/window/SettingsPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelnoria {

namespace {

template <typename W>
W *named(W *widget, const char *name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QCheckBox *checkBox(const char *name, const QString &text, bool ticked) {
    auto *box = named(new QCheckBox(text), name);
    box->setChecked(ticked);
    return box;
}

// Texts of the pages, translated in the settings window's context.
QString pageText(const char *source) {
    return QCoreApplication::translate("pelnoria::TSettingsForm", source);
}

QSpinBox *spinEdit(const char *name, int low, int high, int step, int value) {
    auto *spin = named(new QSpinBox, name);
    spin->setRange(low, high);
    spin->setSingleStep(step);
    spin->setValue(value);
    return spin;
}

QWidget *sheet(const char *name) {
    auto *page = named(new QWidget, name);
    new QVBoxLayout(page);
    return page;
}

void buildProgramSettings(SettingsControls &c) {
    c.ProgramSettingsSheet = sheet("ProgramSettingsSheet");
    // The desktop session starts the program, not an operating system of its own name.
    c.StartWithWindowsChk =
        checkBox("StartWithWindowsChk",
                 QCoreApplication::translate("SettingsPages", "Start Pelnoria when I log in"), false);
    auto *layout = static_cast<QVBoxLayout *>(c.ProgramSettingsSheet->layout());
    layout->addWidget(c.StartWithWindowsChk);
    layout->addStretch();
}

void buildEmailPreview(SettingsControls &c) {
    c.EmailPreviewSheet = sheet("EmailPreviewSheet");
    auto *layout = static_cast<QVBoxLayout *>(c.EmailPreviewSheet->layout());

    auto *limitRow = new QHBoxLayout;
    c.RxSpinEdit = spinEdit("RxSpinEdit", 1, 10000, 50, 25);
    limitRow->addWidget(new QLabel(QCoreApplication::translate("SettingsPages", "Stop downloading after")));
    static_cast<QLabel *>(limitRow->itemAt(0)->widget())->setBuddy(c.RxSpinEdit);
    c.RxSpinEdit->setAccessibleDescription(pageText("The download limit of a preview, in kbytes"));
    limitRow->addWidget(c.RxSpinEdit);
    limitRow->addWidget(new QLabel(QCoreApplication::translate("SettingsPages", "kbytes")));
    limitRow->addStretch();
    layout->addLayout(limitRow);

    auto *extRow = new QHBoxLayout;
    c.DefExtBox = named(new QComboBox, "DefExtBox");
    c.DefExtBox->setEditable(true);
    c.DefExtBox->setInsertPolicy(QComboBox::NoInsert);
    c.DefExtBox->addItems(
        {QStringLiteral("eml"), QStringLiteral("msg"), QStringLiteral("sta"), QStringLiteral("txt")});
    c.DefExtBox->setEditText(QStringLiteral("eml"));
    extRow->addWidget(
        new QLabel(QCoreApplication::translate("SettingsPages", "Default Save/Open Extension:")));
    static_cast<QLabel *>(extRow->itemAt(0)->widget())->setBuddy(c.DefExtBox);
    extRow->addWidget(c.DefExtBox);
    extRow->addStretch();
    layout->addLayout(extRow);

    c.NotCompleteChkBox = checkBox(
        "NotCompleteChkBox",
        QCoreApplication::translate("SettingsPages", "Note that \"message is not complete\" if necessary"),
        true);
    c.StopByAttachChkBox = checkBox(
        "StopByAttachChkBox",
        QCoreApplication::translate("SettingsPages", "Stop downloading when attachment detected"), true);
    c.NotCompleteChkBox->hide();
    c.StopByAttachChkBox->hide();
    c.AutoOpenChk = checkBox(
        "AutoOpenChk", QCoreApplication::translate("SettingsPages", "Automatically open message"), false);
    layout->addWidget(c.NotCompleteChkBox);
    layout->addWidget(c.StopByAttachChkBox);
    layout->addWidget(c.AutoOpenChk);
    layout->addStretch();
}

void buildSoundSettings(SettingsControls &c);

void buildAutoCheck(SettingsControls &c) {
    c.AutoCheckSheet = sheet("AutoCheckSheet");
    auto *layout = static_cast<QVBoxLayout *>(c.AutoCheckSheet->layout());

    auto *checkRow = new QHBoxLayout;
    c.AutoCheck =
        checkBox("AutoCheck", QCoreApplication::translate("SettingsPages", "Check for new &mail all"), true);
    c.CheckInterval = spinEdit("CheckInterval", 1, 60, 1, 10);
    checkRow->addWidget(c.AutoCheck);
    checkRow->addWidget(c.CheckInterval);
    checkRow->addWidget(new QLabel(QCoreApplication::translate("SettingsPages", "minutes.")));
    // Read between its check box and its unit, the box needs a name of its own.
    c.CheckInterval->setAccessibleName(pageText("Minutes between automatic checks"));
    checkRow->addStretch();
    layout->addLayout(checkRow);

    c.DontConnectAutoCheckChk = checkBox(
        "DontConnectAutoCheckChk",
        QCoreApplication::translate("SettingsPages", "Don't connect modem automatically for Autocheck"),
        false);
    c.FlashTrayChk = checkBox(
        "FlashTrayChk", QCoreApplication::translate("SettingsPages", "&Flash tray icon on new mail"), true);
    c.PopUpNotifier =
        checkBox("PopUpNotifier",
                 QCoreApplication::translate("SettingsPages", "&Show Inbox Notfier on new mail"), true);
    c.SoundOnNewMail = checkBox("SoundOnNewMail",
                                QCoreApplication::translate("SettingsPages", "Play sound on new mail"), true);
    c.DesktopNotifications = checkBox(
        "DesktopNotifications",
        QCoreApplication::translate("SettingsPages", "Announce new mail in a desktop &notification"), true);
    for (QCheckBox *box : {c.DontConnectAutoCheckChk, c.FlashTrayChk, c.PopUpNotifier, c.SoundOnNewMail,
                           c.DesktopNotifications})
        layout->addWidget(box);

    buildSoundSettings(c);
    layout->addWidget(c.SoundSettingsGroup);
    layout->addStretch();
}

// The sound of new mail: the skin's own, or a file of the user's played a number of times. The own
// settings stay off until their radio button is chosen.
void buildSoundSettings(SettingsControls &c) {
    c.SoundSettingsGroup = named(
        new QGroupBox(QCoreApplication::translate("SettingsPages", "Sound Settings")), "SoundSettingsGroup");
    auto *grid = new QGridLayout(c.SoundSettingsGroup);
    c.UseSkin = named(new QRadioButton(QCoreApplication::translate(
                          "SettingsPages", "Use sound settings of current Inbox Notifier skin")),
                      "UseSkin");
    c.UseOwn =
        named(new QRadioButton(QCoreApplication::translate("SettingsPages", "Define own sound settings:")),
              "UseOwn");
    c.UseSkin->setChecked(true);
    c.Soundtext = named(new QLineEdit, "Soundtext");
    c.Soundtext->setReadOnly(true);
    c.FindSound =
        named(new QPushButton(QCoreApplication::translate("SettingsPages", "Se&lect...")), "FindSound");
    c.TestSound = named(new QPushButton(QCoreApplication::translate("SettingsPages", "&Test")), "TestSound");
    c.RepeatIt = spinEdit("RepeatIt", 1, 99, 1, 99);
    c.PauseIt = spinEdit("PauseIt", 1, 10000, 100, 10);
    auto label = [&](const char *name, const char *text) {
        auto *l = named(new QLabel(QCoreApplication::translate("SettingsPages", text)), name);
        c.soundLabels << l;
        return l;
    };
    grid->addWidget(c.UseSkin, 0, 0, 1, 4);
    grid->addWidget(c.UseOwn, 1, 0, 1, 4);
    grid->addWidget(label("FileToPlayLbl", QT_TRANSLATE_NOOP("SettingsPages", "File to play:")), 2, 0);
    grid->addWidget(c.Soundtext, 2, 1, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(c.FindSound);
    buttons->addWidget(c.TestSound);
    grid->addLayout(buttons, 3, 1, 1, 3);
    grid->addWidget(label("RepeatLbl", QT_TRANSLATE_NOOP("SettingsPages", "Repeat:")), 4, 0);
    grid->addWidget(c.RepeatIt, 4, 1);
    grid->addWidget(label("TimesLbl", QT_TRANSLATE_NOOP("SettingsPages", "times.")), 4, 2);
    grid->addWidget(label("PauseLbl", QT_TRANSLATE_NOOP("SettingsPages", "Pause between cycles:")), 5, 0);
    grid->addWidget(c.PauseIt, 5, 1);
    grid->addWidget(label("MilisecondsLbl", QT_TRANSLATE_NOOP("SettingsPages", "miliseconds.")), 5, 2);
    grid->setColumnStretch(3, 1);
    c.soundLabels[0]->setBuddy(c.Soundtext);
    c.soundLabels[1]->setBuddy(c.RepeatIt);
    c.RepeatIt->setAccessibleDescription(pageText("How many times the sound plays"));
    c.soundLabels[3]->setBuddy(c.PauseIt);
    c.PauseIt->setAccessibleDescription(pageText("The pause between two plays, in milliseconds"));
    for (QWidget *w : {static_cast<QWidget *>(c.Soundtext), static_cast<QWidget *>(c.FindSound),
                       static_cast<QWidget *>(c.TestSound), static_cast<QWidget *>(c.RepeatIt),
                       static_cast<QWidget *>(c.PauseIt)})
        w->setEnabled(false);
    for (QLabel *l : c.soundLabels) l->setEnabled(false);
}

void buildAutoUpdate(SettingsControls &c) {
    c.AutoUpdateSheet = sheet("AutoUpdateSheet");
    auto *layout = static_cast<QVBoxLayout *>(c.AutoUpdateSheet->layout());
    auto *row = new QHBoxLayout;
    c.UpdateDays = spinEdit("UpdateDays", 2, 30, 1, 14);
    c.UpdateDays->findChild<QLineEdit *>()->setReadOnly(true);  // changed by its arrows only
    row->addWidget(new QLabel(QCoreApplication::translate("SettingsPages", "Look for program update every")));
    static_cast<QLabel *>(row->itemAt(0)->widget())->setBuddy(c.UpdateDays);
    c.UpdateDays->setAccessibleDescription(pageText("Days between two looks for a program update"));
    row->addWidget(c.UpdateDays);
    row->addWidget(new QLabel(QCoreApplication::translate("SettingsPages", "days.")));
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
}

void buildAutodial(SettingsControls &c) {
    c.Autodialsheet = sheet("Autodialsheet");
    auto *layout = static_cast<QVBoxLayout *>(c.Autodialsheet->layout());

    c.ConnectionGroup =
        named(new QGroupBox(QCoreApplication::translate("SettingsPages", "Connection")), "ConnectionGroup");
    auto *connection = new QVBoxLayout(c.ConnectionGroup);
    c.LanConnectionRadio =
        named(new QRadioButton(QCoreApplication::translate("SettingsPages", "&Network connection (LAN)")),
              "LanConnectionRadio");
    c.ModemConnectionRadio =
        named(new QRadioButton(QCoreApplication::translate("SettingsPages", "Modem connection")),
              "ModemConnectionRadio");
    c.LanConnectionRadio->setChecked(true);
    connection->addWidget(c.LanConnectionRadio);
    connection->addWidget(c.ModemConnectionRadio);
    layout->addWidget(c.ConnectionGroup);

    c.ModemGroup = named(new QGroupBox(QCoreApplication::translate("SettingsPages", "Modem")), "ModemGroup");
    auto *modem = new QVBoxLayout(c.ModemGroup);
    c.DialupLabel =
        named(new QLabel(QCoreApplication::translate("SettingsPages", kDialupLabelText)), "DialupLabel");
    c.RASList = named(new QComboBox, "RASList");
    c.AddEntryBttn =
        named(new QPushButton(QCoreApplication::translate("SettingsPages", "A&dd...")), "AddEntryBttn");
    auto *row = new QHBoxLayout;
    row->addWidget(c.RASList, 1);
    row->addWidget(c.AddEntryBttn);
    modem->addWidget(c.DialupLabel);
    c.DialupLabel->setBuddy(c.RASList);
    modem->addLayout(row);
    layout->addWidget(c.ModemGroup);
    layout->addStretch();
}

}  // namespace

QTabWidget *buildSettingsPages(QWidget *parent, SettingsControls &c) {
    c.SettingsPage = named(new QTabWidget(parent), "SettingsPage");
    // Every tab stays in sight: the page control widens rather than scroll its tabs.
    c.SettingsPage->setUsesScrollButtons(false);
    buildProgramSettings(c);
    buildEmailPreview(c);
    buildAutoCheck(c);
    buildAutoUpdate(c);
    buildAutodial(c);
    c.SettingsPage->addTab(c.ProgramSettingsSheet,
                           QCoreApplication::translate("SettingsPages", "&Program Settings"));
    c.SettingsPage->addTab(c.EmailPreviewSheet,
                           QCoreApplication::translate("SettingsPages", "&Email Preview"));
    c.SettingsPage->addTab(c.AutoCheckSheet, QCoreApplication::translate("SettingsPages", "Auto&Check"));
    c.SettingsPage->addTab(c.AutoUpdateSheet, QCoreApplication::translate("SettingsPages", "Auto&Update"));
    c.SettingsPage->addTab(c.Autodialsheet, QCoreApplication::translate("SettingsPages", "&Autodial"));
    return c.SettingsPage;
}

}  // namespace pelnoria
