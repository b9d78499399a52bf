// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace pelnoria {

// The controls of the settings window's five pages, each with its object name.
struct SettingsControls {
    QTabWidget *SettingsPage = nullptr;
    QWidget *ProgramSettingsSheet = nullptr, *EmailPreviewSheet = nullptr, *AutoCheckSheet = nullptr,
            *AutoUpdateSheet = nullptr, *Autodialsheet = nullptr;

    QCheckBox *StartWithWindowsChk = nullptr;

    QSpinBox *RxSpinEdit = nullptr;
    QComboBox *DefExtBox = nullptr;
    QCheckBox *NotCompleteChkBox = nullptr, *StopByAttachChkBox = nullptr, *AutoOpenChk = nullptr;

    QCheckBox *AutoCheck = nullptr;
    QSpinBox *CheckInterval = nullptr;
    QCheckBox *DontConnectAutoCheckChk = nullptr, *FlashTrayChk = nullptr, *PopUpNotifier = nullptr,
              *SoundOnNewMail = nullptr, *DesktopNotifications = nullptr;
    QGroupBox *SoundSettingsGroup = nullptr;
    QRadioButton *UseSkin = nullptr, *UseOwn = nullptr;
    QLineEdit *Soundtext = nullptr;
    QPushButton *FindSound = nullptr, *TestSound = nullptr;
    QSpinBox *RepeatIt = nullptr, *PauseIt = nullptr;
    QList<QLabel *>
        soundLabels;  // "File to play:", "Repeat:", "times.", "Pause between cycles:", "miliseconds."

    QSpinBox *UpdateDays = nullptr;

    QGroupBox *ConnectionGroup = nullptr;
    QRadioButton *LanConnectionRadio = nullptr, *ModemConnectionRadio = nullptr;
    QGroupBox *ModemGroup = nullptr;
    QLabel *DialupLabel = nullptr;
    QComboBox *RASList = nullptr;
    QPushButton *AddEntryBttn = nullptr;
};

inline constexpr const char *kDialupLabelText =
    QT_TRANSLATE_NOOP("SettingsPages", "Dial-up connection for internet access:");
inline constexpr const char *kNoDialupText =
    QT_TRANSLATE_NOOP("SettingsPages", "No dial-up connection found on this system");

// Builds the page control with its pages and every control in its initial state.
QTabWidget *buildSettingsPages(QWidget *parent, SettingsControls &c);

}  // namespace pelnoria
