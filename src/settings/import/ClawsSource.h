// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/import/ImportEntry.h"

#include <QStringView>

namespace pelnoria {

class Environment;

// Claws Mail: the POP3 and IMAP accounts of ~/.claws-mail/accountrc, one "[Account: N]" group each.
class ClawsSource {
public:
    static ImportEntries read(const Environment &environment);
    static ImportEntries readAccountrc(QStringView text);
};

}  // namespace pelnoria
