// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/mail/MailSecurity.h"

#include <QString>

namespace pelnoria {

// The edit dialog's "Security" choice lists the modes in this order.
int securityChoiceIndex(MailSecurity security);
MailSecurity securityAtChoice(int index);

// The port box follows the protocol and the security choice (995 for POP3 over TLS, 110 for
// POP3 otherwise; 993 and 143 for IMAP) until the user types a port of their own; a typed port
// then stays whatever protocol and mode are chosen.
class SecurityPortRule {
public:
    // Starts from an account's stored values. An empty, invalid or the mode's own port follows.
    void reset(MailSecurity security, const QString &storedPort, MailProtocol protocol = MailProtocol::Pop3);
    // Another mode or protocol was chosen; returns the port the box shows now.
    quint16 securityChanged(MailSecurity security);
    quint16 protocolChanged(MailProtocol protocol);
    // The user typed a port. Typing the mode's own port makes the box follow again.
    void portTyped(quint16 port);

    MailSecurity security() const { return m_security; }
    MailProtocol protocol() const { return m_protocol; }
    quint16 port() const { return m_port; }
    bool follows() const { return !m_typed; }

private:
    quint16 ownPort() const { return defaultPortFor(m_security, m_protocol); }

    MailSecurity m_security = MailSecurity::Tls;
    MailProtocol m_protocol = MailProtocol::Pop3;
    quint16 m_port = defaultPortFor(MailSecurity::Tls, MailProtocol::Pop3);
    bool m_typed = false;
};

}  // namespace pelnoria
