// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pelnoria {

class IniFile;

// The new-mail sound's repetition: how many times it plays and the pause between two plays in
// milliseconds. The user's own values live in own.ini, a skin's in its skin.ini; both keep them
// in the section "Sound".
struct SoundRepetition {
    static constexpr double kDefaultRepeat = 99;
    static constexpr double kDefaultPause = 10;
    double Repeat = kDefaultRepeat;
    double Pause = kDefaultPause;
};

// Reads "Repeat" and "Pause" of section "Sound"; a missing key or a text that is no number
// gives the default.
SoundRepetition readSoundRepetition(const IniFile &ini);

// own.ini in the profile folder.
class OwnIniSettings {
public:
    explicit OwnIniSettings(QString file) : m_file(std::move(file)) {}

    // A missing or unreadable file gives the defaults: it is no error for the user.
    SoundRepetition read() const;
    // Changes the two keys and keeps the rest of the file. Returns false with the reason when the
    // file cannot be written; the previous file then stays whole.
    bool write(const SoundRepetition &values, QString *errorText = nullptr) const;

    const QString &fileName() const { return m_file; }

private:
    QString m_file;
};

}  // namespace pelnoria
