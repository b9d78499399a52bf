// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"

#include <QList>
#include <QStringList>

namespace pelnoria {

// True when one of the program's arguments, lower-cased, is "/dev".
bool hasDevArgument(const QStringList &arguments);

// Three fixed rows for trying the list's commands without a server. They name no account
// (account index -1), so a deletion or preview of them contacts nobody.
QList<InboxRow> inboxDevRows();

}  // namespace pelnoria
