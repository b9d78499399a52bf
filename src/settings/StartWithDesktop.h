// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pelnoria {

class RegistryHive;
class TShortcutLink;

// How the settings window makes the program start when the user logs in: through its
// shortcut, an autostart entry named Pelnoria.desktop, started with "/tray". A Run key value
// "Pelnoria" under HKEY_LOCAL_MACHINE, left by an old installation, counts as starting too and
// is removed whenever the settings are applied.
class StartWithDesktop {
public:
    static constexpr const char *kEntryName = "Pelnoria.desktop";
    static constexpr const char *kRunKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    static constexpr const char *kRunValue = "Pelnoria";

    StartWithDesktop(TShortcutLink &link, RegistryHive &hive) : m_link(link), m_hive(hive) {}

    // At start-up: whether the program starts with the session now. The entry is read into the
    // shortcut; no folder, no entry, an unreadable one or one the user turned off reads as not
    // starting, without a message. The Run key value counts as starting.
    bool readAtStartUp();

    // The apply step's part: removes the Run key value, deletes the entry and, when on, writes it
    // anew (no hot key, "/tray", the program's folder as working directory, programFile as
    // target; description, icon and window state as read at start-up). A profile other than the
    // standard one (profileDir not empty) is named with "--profile", so the session starts the
    // program on the profile it was set up in. When off, an entry the user turned off on the
    // desktop (Hidden=true) stays: it starts nothing, and it keeps an entry of the same name in
    // the system's autostart folders from starting the program. Throws EShortcutError.
    void apply(bool on, const QString &programFile, const QString &programDir,
               const QString &profileDir = {});

private:
    TShortcutLink &m_link;
    RegistryHive &m_hive;
};

}  // namespace pelnoria
