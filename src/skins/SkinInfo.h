// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parts of skin.ini that describe the skin rather than draw it: the author's section and the
// alert sound's repetition (which own.ini also holds, in the same form).

#include "platform/IniFile.h"

#include <QString>

namespace pelnoria {

struct SkinAuthorInfo {
    QString SkinName;
    QString Name;
    QString Picture;  // relative to the skin's folder; empty when none
    QString Homepage;
    QString Email;
    QString Comments;
};

// Where the maker's skins can be found; the defaults of Homepage and Email.
inline constexpr const char *kMakerSkinsPage = "www.quorvane.example/pelnoreskins.htm";
inline constexpr const char *kMakerSkinsEmail = "skins@quorvane.example";
// The page "Download new skins" opens.
inline constexpr const char *kMakerSkinsUrl = "https://www.quorvane.example/pelnoreskins.htm";

// Section AUTHOR; a missing key gives its default ("unknown", the maker's page and address,
// "No comments found").
SkinAuthorInfo readSkinAuthor(const IniFile &ini);

struct SkinSoundSettings {
    double Repeat = 99;  // plays of the alert sound
    double Pause = 10;   // milliseconds between two plays
};

// Section Sound; numbers in the user's decimal notation, a missing or unreadable value its default.
SkinSoundSettings readSkinSound(const IniFile &ini);

// The alert sound of the skin whose skin.ini is skinFile: alarm.wav in the same folder.
QString skinAlarmFile(const QString &skinFile);

}  // namespace pelnoria
