// Weak definitions of the account table so these tests link before the settings folder's own
// implementation is in the library; once it is, its definitions take precedence.
#include "settings/AccountTable.h"

namespace pelnoria {

__attribute__((weak)) Account AccountTable::row(int i) const {
    return {m_descriptions.value(i), m_logins.value(i), m_passwords.value(i),  m_servers.value(i),
            m_checks.value(i),       m_types.value(i),  m_securities.value(i), m_ports.value(i)};
}

__attribute__((weak)) void AccountTable::append(const Account &a) {
    m_descriptions << a.Description;
    m_logins << a.Login;
    m_passwords << a.Password;
    m_servers << a.Server;
    m_checks << a.Check;
    m_types << a.Type;
    m_securities << a.Security;
    m_ports << a.Port;
}

__attribute__((weak)) void AccountTable::replace(int i, const Account &a) {
    m_descriptions[i] = a.Description;
    m_logins[i] = a.Login;
    m_passwords[i] = a.Password;
    m_servers[i] = a.Server;
    m_checks[i] = a.Check;
    m_types[i] = a.Type;
    m_securities[i] = a.Security;
    m_ports[i] = a.Port;
}

__attribute__((weak)) bool AccountTable::isActive(int i) const {
    return m_checks.value(i) == QLatin1String("yes") && m_types.value(i) == QLatin1String("pop3");
}

__attribute__((weak)) MailSecurity AccountTable::securityOf(int i) const {
    return mailSecurityFromText(m_securities.value(i));
}

__attribute__((weak)) quint16 AccountTable::portOf(int i) const {
    bool ok = false;
    const int port = m_ports.value(i).toInt(&ok);
    return ok && port > 0 && port < 65536 ? quint16(port) : defaultPortFor(securityOf(i));
}

}  // namespace pelnoria
