// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/import/ImportEntry.h"

#include <QStringView>

namespace pelnoria {

class Environment;

// fetchmail: the POP3 and IMAP poll entries of its run control file, $FETCHMAILHOME/fetchmailrc
// when that folder is set, else ~/.fetchmailrc. One entry per user of a "poll" (or "server")
// entry whose protocol is POP3, APOP, IMAP or left to fetchmail's probing (taken as POP3), with
// the settings of "defaults" entries before it; an IMAP user's first "folder" is the account's
// folder. Entries that say "skip" and other protocols are not offered.
class FetchmailSource {
public:
    static ImportEntries read(const Environment &environment);
    static ImportEntries readRc(QStringView text);
};

}  // namespace pelnoria
