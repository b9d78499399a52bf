// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pelnoria {

// How a POP3 connection is protected.
enum class MailSecurity {
    Tls,       // TLS from the first byte (POP3S, port 995)
    StartTls,  // plain connection upgraded by STLS before log-on (port 110); never falls back
    None,      // no encryption; only when the account says so
};

// "tls", "starttls", "none"; anything else (an empty text among them) reads as Tls.
MailSecurity mailSecurityFromText(const QString &text);
QString mailSecurityText(MailSecurity security);
quint16 defaultPortFor(MailSecurity security);

// The protocol an account speaks to its server.
enum class MailProtocol { Pop3, Imap };

// "imap" reads as Imap; anything else (an empty text among them) as Pop3.
MailProtocol mailProtocolFromText(const QString &text);
QString mailProtocolText(MailProtocol protocol);
// 995 and 110 for POP3; 993 and 143 for IMAP.
quint16 defaultPortFor(MailSecurity security, MailProtocol protocol);

}  // namespace pelnoria
