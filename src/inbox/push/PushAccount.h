// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/mail/MailAuth.h"
#include "controls/mail/MailSecurity.h"

#include <QList>
#include <QString>

namespace pelnoria {

class AccountTable;

// An IMAP account as its watching connection needs it. Everything but the secret names the
// connection: when any of it changes, the connection that watches the account is no longer its
// own. The secret is what the next log-on uses (a password command's answer changes with each
// check, and a watch goes on through that).
struct PushAccount {
    QString key;  // server and login, as the check knows the mailbox
    QString description;
    QString host;
    quint16 port = 993;
    MailSecurity security = MailSecurity::Tls;
    MailAuth auth = MailAuth::Password;
    QString login;
    QString folder = QStringLiteral("INBOX");
    // Where the secret comes from: the stored (or keyring) password itself, or the command line
    // that answers it. A new password means a new connection.
    QString secretSource;
    bool secretFromCommand = false;
    QString secret;

    bool sameConnection(const PushAccount &other) const {
        return key == other.key && host == other.host && port == other.port && security == other.security &&
               auth == other.auth && login == other.login && folder == other.folder &&
               secretSource == other.secretSource && secretFromCommand == other.secretFromCommand;
    }
};

// The active IMAP accounts of the table, in table order. The secret is the one the table holds (the
// stored or keyring password); an account with a password command gets none here.
QList<PushAccount> pushAccountsOf(const AccountTable &table);

}  // namespace pelnoria
