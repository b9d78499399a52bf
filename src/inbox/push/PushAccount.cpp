// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/push/PushAccount.h"

#include "inbox/cycle/MailboxKey.h"
#include "settings/AccountTable.h"

namespace pelnoria {

// Reads each active IMAP row of the account table into a PushAccount of its own, skipping the
// other rows, and gives back an empty list when no row qualifies.
QList<PushAccount> pushAccountsOf(const AccountTable &table) {
    QList<PushAccount> out;
    for (int i = 0; i < table.count(); ++i) {
        if (!table.isActive(i) || table.protocolOf(i) != MailProtocol::Imap) continue;
        const Account row = table.row(i);
        PushAccount a;
        a.key = mailboxKey(row);
        a.description = row.Description;
        a.host = row.Server;
        a.port = table.portOf(i);
        a.security = table.securityOf(i);
        a.auth = table.authOf(i);
        a.login = row.Login;
        a.folder = table.folderOf(i);
        a.secretFromCommand = table.usesPasswordCommand(i);
        a.secretSource = a.secretFromCommand ? row.PasswordCommand : row.Password;
        // Stays empty for a password command, since the command line is not what the server
        // expects; PushService::accountListed() fills in the answer.
        if (!a.secretFromCommand) a.secret = row.Password;
        out.append(a);
    }
    return out;
}

}  // namespace pelnoria
