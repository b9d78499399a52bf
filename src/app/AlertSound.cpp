// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AlertSound.h"

#include "platform/IniFile.h"
#include "settings/OwnIniSettings.h"
#include "settings/ProgramSettings.h"
#include "skins/SkinInfo.h"

#include <algorithm>
#include <cmath>

namespace pelnoria {

namespace {

int roundedWithin(double value, int low, int high, int otherwise) {
    if (!std::isfinite(value)) return otherwise;
    return int(std::clamp(std::round(value), double(low), double(high)));
}

}  // namespace

int alertRepeatCount(double value) { return roundedWithin(value, 1, 99, 99); }
int alertPauseMs(double value) { return roundedWithin(value, 1, 10000, 10); }

AlertSettings alertSettingsFrom(const ProgramSettings &settings, const QString &ownIniFile,
                                const QString &skinFile) {
    AlertSettings a;
    a.PopUpNotifier = settings.PopUpNotifier;
    a.FlashTray = settings.FlashTray;
    a.SoundOnNewMail = settings.SoundOnNewMail;
    double repeat = 0, pause = 0;
    if (settings.UseSoundSettingsFromSkin) {
        a.soundFile = skinFile.isEmpty() ? QString() : skinAlarmFile(skinFile);
        IniFile ini;
        ini.load(skinFile);  // an unreadable skin.ini gives the defaults, as the settings window shows
        const SkinSoundSettings sound = readSkinSound(ini);
        repeat = sound.Repeat;
        pause = sound.Pause;
    } else {
        a.soundFile = settings.SoundFile;
        const SoundRepetition own = OwnIniSettings(ownIniFile).read();
        repeat = own.Repeat;
        pause = own.Pause;
    }
    a.Repeat = alertRepeatCount(repeat);
    a.PauseMs = alertPauseMs(pause);
    return a;
}

}  // namespace pelnoria
