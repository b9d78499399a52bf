#include "settings/AccountTable.h"

namespace pelnoria {

Account AccountTable::row(int i) const {
    return {m_descriptions.at(i), m_logins.at(i), m_passwords.at(i),  m_servers.at(i),
            m_checks.at(i),       m_types.at(i),  m_securities.at(i), m_ports.at(i)};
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
    return m_checks.at(i) == QLatin1String("yes") && m_types.at(i) == QLatin1String("pop3");
}

MailSecurity AccountTable::securityOf(int i) const { return mailSecurityFromText(m_securities.at(i)); }

quint16 AccountTable::portOf(int i) const {
    bool ok = false;
    const uint port = m_ports.at(i).trimmed().toUInt(&ok);
    return ok && port >= 1 && port <= 65535 ? quint16(port) : defaultPortFor(securityOf(i));
}

std::array<QStringList *, 8> AccountTable::columns() {
    return {&m_descriptions, &m_logins, &m_passwords,  &m_servers,
            &m_checks,       &m_types,  &m_securities, &m_ports};
}

}  // namespace pelnoria
