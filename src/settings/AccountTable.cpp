// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/AccountTable.h"

namespace pelnoria {

Account AccountTable::row(int i) const {
    return {m_descriptions.at(i),     m_logins.at(i),      m_passwords.at(i),  m_servers.at(i),
            m_checks.at(i),           m_types.at(i),       m_securities.at(i), m_ports.at(i),
            m_passwordCommands.at(i), m_auths.at(i),       m_keyrings.at(i),   m_folders.at(i),
            m_moveToTrash.at(i),      m_trashFolders.at(i)};
}

void AccountTable::append(const Account &a) {
    m_descriptions.append(a.Description);
    m_logins.append(a.Login);
    m_passwords.append(a.Password);
    m_servers.append(a.Server);
    m_checks.append(a.Check);
    m_types.append(a.Type);
    m_securities.append(a.Security);
    m_ports.append(a.Port);
    m_passwordCommands.append(a.PasswordCommand);
    m_auths.append(a.Auth);
    m_keyrings.append(a.Keyring);
    m_folders.append(a.Folder);
    m_moveToTrash.append(a.MoveToTrash);
    m_trashFolders.append(a.TrashFolder);
}

void AccountTable::replace(int i, const Account &a) {
    m_descriptions[i] = a.Description;
    m_logins[i] = a.Login;
    m_passwords[i] = a.Password;
    m_servers[i] = a.Server;
    m_checks[i] = a.Check;
    m_types[i] = a.Type;
    m_securities[i] = a.Security;
    m_ports[i] = a.Port;
    m_passwordCommands[i] = a.PasswordCommand;
    m_auths[i] = a.Auth;
    m_keyrings[i] = a.Keyring;
    m_folders[i] = a.Folder;
    m_moveToTrash[i] = a.MoveToTrash;
    m_trashFolders[i] = a.TrashFolder;
}

void AccountTable::remove(int i) {
    for (QStringList *column : columns()) column->removeAt(i);
}

void AccountTable::swap(int i, int j) {
    for (QStringList *column : columns()) column->swapItemsAt(i, j);
}

void AccountTable::clear() {
    for (QStringList *column : columns()) column->clear();
}

bool AccountTable::isActive(int i) const {
    const QString &type = m_types.at(i);
    return m_checks.at(i) == QLatin1String("yes") &&
           (type == QLatin1String("pop3") || type == QLatin1String("imap"));
}

MailProtocol AccountTable::protocolOf(int i) const { return mailProtocolFromText(m_types.at(i)); }

MailSecurity AccountTable::securityOf(int i) const { return mailSecurityFromText(m_securities.at(i)); }

quint16 AccountTable::portOf(int i) const {
    bool ok = false;
    const uint port = m_ports.at(i).trimmed().toUInt(&ok);
    return ok && port >= 1 && port <= 65535 ? quint16(port) : defaultPortFor(securityOf(i), protocolOf(i));
}

QString AccountTable::folderOf(int i) const {
    const QString folder = m_folders.at(i).trimmed();
    return folder.isEmpty() ? QStringLiteral("INBOX") : folder;
}

bool AccountTable::movesToTrash(int i) const { return m_moveToTrash.at(i) != QLatin1String("no"); }

QString AccountTable::trashFolderOf(int i) const { return m_trashFolders.at(i).trimmed(); }

MailAuth AccountTable::authOf(int i) const { return mailAuthFromText(m_auths.at(i)); }

bool AccountTable::usesPasswordCommand(int i) const { return !m_passwordCommands.at(i).trimmed().isEmpty(); }

bool AccountTable::usesKeyring(int i) const { return m_keyrings.at(i) == QLatin1String("yes"); }

std::array<QStringList *, 14> AccountTable::columns() {
    return {&m_descriptions, &m_logins,     &m_passwords,   &m_servers,          &m_checks,
            &m_types,        &m_securities, &m_ports,       &m_passwordCommands, &m_auths,
            &m_keyrings,     &m_folders,    &m_moveToTrash, &m_trashFolders};
}

}  // namespace pelnoria
