// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

namespace pelnoria {

class RegistryHive;

// The program's live settings: what the settings window holds and the rest of the program
// reads at the moment of use. The defaults are those of a first start.
struct ProgramSettings {
    bool UseDialUp = false;
    int DialupIdx = 0;
    int DownloadLimit = 25;  // kilobytes, 1 to 10000
    bool DontConnectAutoCheck = false;
    int AutoCheckInterval = 10;  // minutes, 1 to 60
    bool FlashTray = true;
    bool PopUpNotifier = true;
    bool SoundOnNewMail = true;
    // New mail also announced by the desktop's notification service. Not stored yet on a first
    // start: then on exactly when a notification service answers.
    bool DesktopNotifications = true;
    bool AutoCheck = true;
    QString SoundFile;
    bool UseSoundSettingsFromSkin = true;
    double AutoUpdateDays = 14;
    bool StopByAttach = true;
    bool NotCompleteMessage = true;
    QDateTime LastUpdateCheck;  // invalid: never
    QString DefaultExtension = QStringLiteral("eml");
    bool ShowWizard = true;
    bool AutoOpen = false;  // stored under EmailPreview
    // Mebibytes a downloaded update may grow to, 1 to 4096. Set only in the store by hand: no
    // control shows it and the apply step leaves it alone.
    int UpdateDownloadLimit = 512;

    // Live only, not in the store: the new-mail sound's repetition as the settings window shows
    // it (from own.ini, or from the current skin when its sound settings are used), and the name
    // of the dial-up entry at DialupIdx in the list the window shows (empty when none).
    int SoundRepeat = 99;  // plays, 1 to 99
    int SoundPause = 10;   // milliseconds between two plays, 1 to 10000
    QString DialupEntryName;

    // Names of the values that were stored when load() ran (an absent AutoCheck, SoundFile or
    // ShowWizard asks for other steps than a stored one).
    QSet<QString> stored;

    // Names of the values that load() found damaged (of the wrong type), in load order, and the
    // text that tells the user so (empty when none).
    QStringList damaged;
    QString damagedText;

    // Reads every stored value over the defaults. A value of the wrong type keeps its default,
    // is named in damaged, and the load goes on with the values after it, so that the next apply
    // writes the user's other values back as they were; a DialupIdx of the wrong type reads as 0
    // (the first entry) without being named. Throws ERegistryException when a key cannot be
    // opened; the values before it are already read. A LastUpdateCheck that holds no date
    // (NaN, beyond the years 1 to 9999, an hour the local clock skipped) counts as absent.
    // A stored SoundFile relative to programDir (see StoredPaths) reads as the full path there.
    void load(RegistryHive &hive, const QString &programDir = {});
    // Writes every value the settings window's apply step owns, in its order: everything but
    // SoundFile, LastUpdateCheck and ShowWizard, which are written at their own moments through
    // saveValue(). Throws ERegistryException.
    void save(RegistryHive &hive) const;
    // Writes the one named value (e.g. "SoundFile"); an invalid LastUpdateCheck is not written.
    // A SoundFile in a shipped folder of programDir is written relative to it. Throws
    // ERegistryException, also for a name that is no setting.
    void saveValue(RegistryHive &hive, const QString &name, const QString &programDir = {}) const;
};

}  // namespace pelnoria
