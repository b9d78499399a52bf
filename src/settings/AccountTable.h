// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/mail/MailAuth.h"
#include "controls/mail/MailSecurity.h"

#include <QString>
#include <QStringList>

#include <array>

namespace pelnoria {

// One account as the dialogs and the store see it. All values are texts, as stored.
// The fields marked {} may be left out of a (designated) initialiser: empty is their meaning then.
struct Account {
    QString Description;
    QString Login;
    QString Password{};  // plain text, in memory only
    QString Server;
    QString Check;       // "yes" or "no"
    QString Type;        // "pop3", "imap" or "smtp"
    QString Security{};  // "tls", "starttls" or "none"; empty reads as "tls"
    QString Port{};      // decimal; empty reads as the port of the security mode
    // A command line whose first output line is the password (or the access token); empty:
    // the stored password is used.
    QString PasswordCommand{};
    QString Auth{};     // "xoauth2" or "oauthbearer"; empty: the password log-on
    QString Keyring{};  // "yes": the password is kept in the desktop keyring, not in the record
    // IMAP only. The folder to list; empty reads as INBOX.
    QString Folder{};
    // IMAP only. "no": deleted mail is flagged and expunged in place; otherwise it moves to
    // TrashFolder, or (TrashFolder empty) to the folder the server marks as trash, where it has one.
    QString MoveToTrash{};
    QString TrashFolder{};

    // Takes what the account dialog edits from `edited`. The check entry stays. The type follows
    // the dialog's protocol choice only between "pop3" and "imap": a sending (or other) account
    // keeps its type, and none becomes one.
    void takeEditedFields(const Account &edited) {
        if (receivesMail(Type) && receivesMail(edited.Type)) Type = edited.Type;
        Description = edited.Description;
        Login = edited.Login;
        Password = edited.Password;
        Server = edited.Server;
        Security = edited.Security;
        Port = edited.Port;
        PasswordCommand = edited.PasswordCommand;
        Auth = edited.Auth;
        Keyring = edited.Keyring;
        Folder = edited.Folder;
        MoveToTrash = edited.MoveToTrash;
        TrashFolder = edited.TrashFolder;
    }

    static bool receivesMail(const QString &type) {
        return type == QLatin1String("pop3") || type == QLatin1String("imap");
    }
};

// The accounts of this run, one row each, in parallel columns. A row index is an account's
// identity during the run. Every change goes through the methods below, so the columns always
// have the same length.
class AccountTable {
public:
    int count() const { return m_servers.size(); }
    bool isEmpty() const { return m_servers.isEmpty(); }

    Account row(int i) const;
    void append(const Account &account);
    void replace(int i, const Account &account);
    void remove(int i);
    void swap(int i, int j);
    void clear();

    // Checked when the check entry is exactly "yes" and the type exactly "pop3" or "imap".
    bool isActive(int i) const;
    MailProtocol protocolOf(int i) const;
    MailSecurity securityOf(int i) const;
    // The stored port when it is one (1 to 65535), else that of the protocol and security mode.
    quint16 portOf(int i) const;
    QString folderOf(int i) const;  // the stored folder, INBOX when there is none
    bool movesToTrash(int i) const;
    QString trashFolderOf(int i) const;  // empty: the folder the server marks as trash
    MailAuth authOf(int i) const;
    bool usesPasswordCommand(int i) const;  // a command line that is not only blanks
    bool usesKeyring(int i) const;          // the keyring entry is exactly "yes"

    const QStringList &AccountDescriptions() const { return m_descriptions; }
    const QStringList &AccountLogins() const { return m_logins; }
    const QStringList &AccountPasswords() const { return m_passwords; }
    const QStringList &AccountServers() const { return m_servers; }
    const QStringList &AccountChecks() const { return m_checks; }
    const QStringList &AccountTypes() const { return m_types; }
    const QStringList &AccountSecurities() const { return m_securities; }
    const QStringList &AccountPorts() const { return m_ports; }
    const QStringList &AccountPasswordCommands() const { return m_passwordCommands; }
    const QStringList &AccountAuths() const { return m_auths; }
    const QStringList &AccountKeyrings() const { return m_keyrings; }
    const QStringList &AccountFolders() const { return m_folders; }
    const QStringList &AccountMoveToTrash() const { return m_moveToTrash; }
    const QStringList &AccountTrashFolders() const { return m_trashFolders; }

private:
    std::array<QStringList *, 14> columns();

    QStringList m_descriptions, m_logins, m_passwords, m_servers, m_checks, m_types, m_securities, m_ports;
    QStringList m_passwordCommands, m_auths, m_keyrings, m_folders, m_moveToTrash, m_trashFolders;
};

}  // namespace pelnoria
