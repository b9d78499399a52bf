// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/OwnIniSettings.h"

#include "platform/IniFile.h"

namespace pelnoria {

namespace {
const QString kSection = QStringLiteral("Sound");
const QString kRepeat = QStringLiteral("Repeat");
const QString kPause = QStringLiteral("Pause");
}  // namespace

SoundRepetition readSoundRepetition(const IniFile &ini) {
    SoundRepetition values;
    values.Repeat = ini.readFloat(kSection, kRepeat, SoundRepetition::kDefaultRepeat);
    values.Pause = ini.readFloat(kSection, kPause, SoundRepetition::kDefaultPause);
    return values;
}

SoundRepetition OwnIniSettings::read() const {
    IniFile ini;
    // An unreadable own.ini reads as defaults, like a missing one: the user's sound still plays.
    ini.load(m_file);
    return readSoundRepetition(ini);
}

bool OwnIniSettings::write(const SoundRepetition &values, QString *errorText) const {
    IniFile ini;
    if (!ini.load(m_file, errorText)) return false;  // never replace a file we could not read
    ini.writeFloat(kSection, kRepeat, values.Repeat);
    ini.writeFloat(kSection, kPause, values.Pause);
    return ini.save(m_file, errorText);
}

}  // namespace pelnoria
