// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/import/ImportEntry.h"

#include <QStringView>

namespace pelnoria {

class Environment;

// fetchmail: the POP3 poll entries of its run control file, $FETCHMAILHOME/fetchmailrc when that
// folder is set, else ~/.fetchmailrc. One entry per user of a "poll" (or "server") entry whose
// protocol is POP3 or APOP, with the settings of "defaults" entries before it; entries that
// say "skip", other protocols and entries that leave the protocol to fetchmail's probing are
// not offered.
class FetchmailSource {
public:
    static ImportEntries read(const Environment &environment);
    static ImportEntries readRc(QStringView text);
};

}  // namespace pelnoria
