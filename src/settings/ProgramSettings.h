#pragma once

#include <QDateTime>
#include <QString>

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

    // Reads every stored value over the defaults. Throws ERegistryException on a value of the
    // wrong type; the values before it are already read.
    void load(RegistryHive &hive);
    // Writes every value the settings window owns. Throws ERegistryException.
    void save(RegistryHive &hive) const;
};

}  // namespace pelnoria
