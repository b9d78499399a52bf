// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/import/ImportEntry.h"

#include <QStringView>

namespace pelnoria {

class Environment;

// KMail: the settings of its POP3 resources, $XDG_CONFIG_HOME/akonadi_pop3_resource_<n>rc, then
// those of its IMAP resources, akonadi_imap_resource_<n>rc, each kind in resource number order
// and named as Akonadi's agent configuration of that resource names it.
class KMailSource {
public:
    static ImportEntries read(const Environment &environment);
    // One resource: its settings text and the text of its agent configuration (may be empty).
    static std::optional<ImportEntry> readResource(QStringView settings, QStringView agentConfig);
    static std::optional<ImportEntry> readImapResource(QStringView settings, QStringView agentConfig);
};

}  // namespace pelnoria
