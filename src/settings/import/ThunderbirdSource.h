// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/import/ImportEntry.h"

#include <QStringView>

namespace pelnoria {

class Environment;

// Thunderbird and the programs of its family (SeaMonkey, Icedove, Betterbird, the Snap and
// Flatpak packages): every profile that a profiles.ini under the home folder names, and in
// each profile's prefs.js the mail.server.serverN.* preferences of type "pop3" or "imap".
class ThunderbirdSource {
public:
    static ImportEntries read(const Environment &environment);

    // The POP3 and IMAP servers of one prefs.js text, in server number order.
    static ImportEntries readPrefs(QStringView prefsText, const QString &program);
    // The profile folders a profiles.ini text names, relative ones resolved against iniFolder.
    static QStringList profileFolders(const QByteArray &profilesIni, const QString &iniFolder);
};

}  // namespace pelnoria
