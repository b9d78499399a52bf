// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/mail/MailSecurity.h"

namespace pelnoria {

MailSecurity mailSecurityFromText(const QString &text) {
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("starttls")) return MailSecurity::StartTls;
    if (t == QLatin1String("none")) return MailSecurity::None;
    return MailSecurity::Tls;
}

QString mailSecurityText(MailSecurity security) {
    switch (security) {
        case MailSecurity::StartTls:
            return QStringLiteral("starttls");
        case MailSecurity::None:
            return QStringLiteral("none");
        case MailSecurity::Tls:
            break;
    }
    return QStringLiteral("tls");
}

quint16 defaultPortFor(MailSecurity security) { return security == MailSecurity::Tls ? 995 : 110; }

MailProtocol mailProtocolFromText(const QString &text) {
    return text == QLatin1String("imap") ? MailProtocol::Imap : MailProtocol::Pop3;
}

QString mailProtocolText(MailProtocol protocol) {
    return protocol == MailProtocol::Imap ? QStringLiteral("imap") : QStringLiteral("pop3");
}

quint16 defaultPortFor(MailSecurity security, MailProtocol protocol) {
    if (protocol == MailProtocol::Pop3) return defaultPortFor(security);
    return security == MailSecurity::Tls ? 993 : 143;
}

}  // namespace pelnoria
