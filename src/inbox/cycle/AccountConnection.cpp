// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/cycle/AccountConnection.h"

namespace pelnoria {

void fillAccountConnection(MailControl &mail, const AccountTable &accounts, int row) {
    const Account account = accounts.row(row);
    mail.Host = account.Server;
    mail.LogonName = account.Login;
    mail.LogonPassword = account.Password;
    mail.Security = accounts.securityOf(row);
    mail.Port = accounts.portOf(row);
    mail.Auth = accounts.authOf(row);
    mail.Protocol = accounts.protocolOf(row);
    mail.Folder = accounts.folderOf(row);
    mail.MoveToTrash = accounts.movesToTrash(row);
    mail.TrashFolder = accounts.trashFolderOf(row);
    mail.ConnectType = 1;
}

}  // namespace pelnoria
