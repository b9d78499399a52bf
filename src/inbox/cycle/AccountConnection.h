// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/mail/MailControl.h"
#include "settings/AccountTable.h"

namespace pelnoria {

// Writes where and how account `row` connects (server, log-on, security, port, protocol, IMAP
// folder and trash) into the control's properties, for its next Connect. The password is the
// stored one; a caller with a password command puts its answer in afterwards.
void fillAccountConnection(MailControl &mail, const AccountTable &accounts, int row);

}  // namespace pelnoria
