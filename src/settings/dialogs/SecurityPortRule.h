// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/mail/MailSecurity.h"

#include <QString>

namespace pelnoria {

// The edit dialog's "Security" choice lists the modes in this order.
int securityChoiceIndex(MailSecurity security);
MailSecurity securityAtChoice(int index);

// The port box follows the security choice (995 for TLS, 110 otherwise) until the user types a
// port of their own; a typed port then stays whatever mode is chosen.
class SecurityPortRule {
public:
    // Starts from an account's stored values. An empty, invalid or the mode's own port follows.
    void reset(MailSecurity security, const QString &storedPort);
    // Another mode was chosen; returns the port the box shows now.
    quint16 securityChanged(MailSecurity security);
    // The user typed a port. Typing the mode's own port makes the box follow again.
    void portTyped(quint16 port);

    MailSecurity security() const { return m_security; }
    quint16 port() const { return m_port; }
    bool follows() const { return !m_typed; }

private:
    MailSecurity m_security = MailSecurity::Tls;
    quint16 m_port = defaultPortFor(MailSecurity::Tls);
    bool m_typed = false;
};

}  // namespace pelnoria
