// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/import/ImportEntry.h"

#include <QStringView>

namespace pelnoria {

class Environment;

// mpop: the accounts of ~/.mpoprc, or of $XDG_CONFIG_HOME/mpop/config when there is no
// ~/.mpoprc. Each "account" with its "defaults" and the accounts it inherits from ("account
// name : other,..."). An account whose settings come from a command ("eval"), name an account
// not defined before it, or hold a line the reader cannot read is not offered.
class MpopSource {
public:
    static ImportEntries read(const Environment &environment);
    static ImportEntries readRc(QStringView text);
};

}  // namespace pelnoria
