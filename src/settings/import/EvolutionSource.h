// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/import/ImportEntry.h"

#include <QStringView>

namespace pelnoria {

class Environment;

// Evolution: the POP and IMAP accounts among the key files in $XDG_CONFIG_HOME/evolution/sources (and the
// Flatpak package's copy of that folder), one account per *.source file, in file name order.
class EvolutionSource {
public:
    static ImportEntries read(const Environment &environment);
    // One .source file's text: its account, or nothing when it is not a POP or IMAP account or
    // cannot be read.
    static std::optional<ImportEntry> readSource(QStringView text);
};

}  // namespace pelnoria
