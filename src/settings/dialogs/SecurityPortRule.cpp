// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/dialogs/SecurityPortRule.h"

namespace pelnoria {

int securityChoiceIndex(MailSecurity security) {
    switch (security) {
        case MailSecurity::StartTls:
            return 1;
        case MailSecurity::None:
            return 2;
        case MailSecurity::Tls:
            break;
    }
    return 0;
}

MailSecurity securityAtChoice(int index) {
    if (index == 1) return MailSecurity::StartTls;
    if (index == 2) return MailSecurity::None;
    return MailSecurity::Tls;
}

void SecurityPortRule::reset(MailSecurity security, const QString &storedPort, MailProtocol protocol) {
    m_security = security;
    m_protocol = protocol;
    bool ok = false;
    const uint port = storedPort.trimmed().toUInt(&ok);
    if (ok && port >= 1 && port <= 65535) {
        portTyped(quint16(port));
    } else {
        m_port = ownPort();
        m_typed = false;
    }
}

quint16 SecurityPortRule::securityChanged(MailSecurity security) {
    m_security = security;
    if (!m_typed) m_port = ownPort();
    return m_port;
}

quint16 SecurityPortRule::protocolChanged(MailProtocol protocol) {
    m_protocol = protocol;
    if (!m_typed) m_port = ownPort();
    return m_port;
}

void SecurityPortRule::portTyped(quint16 port) {
    m_port = port;
    m_typed = port != ownPort();
}

}  // namespace pelnoria
