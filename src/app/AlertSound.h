// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/NewMailAlert.h"

#include <QString>

namespace pelnoria {

struct ProgramSettings;

// The alert's settings as the settings window holds them: with the skin's sound settings chosen,
// the file alarm.wav beside the current skin.ini and that skin's section "Sound"; otherwise the own
// sound file and own.ini. The repeat count and the pause are whole numbers within their boxes'
// ranges (1 to 99 plays, 1 to 10000 ms).
AlertSettings alertSettingsFrom(const ProgramSettings &settings, const QString &ownIniFile,
                                const QString &skinFile);

int alertRepeatCount(double value);
int alertPauseMs(double value);

}  // namespace pelnoria
