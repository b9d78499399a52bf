// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/AccountTable.h"

#include <QString>

namespace pelnoria {

// The mailbox an account reaches: its server (in any case) and login. The new-mail test, the
// failures and a deletion know an account by it, as its row in the table may since hold another.
inline QString mailboxKey(const Account &account) {
    return account.Server.toLower() + QLatin1Char('\n') + account.Login;
}

}  // namespace pelnoria
