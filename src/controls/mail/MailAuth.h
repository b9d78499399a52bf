// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pelnoria {

// How the control logs on. Password: SASL PLAIN where offered, else USER/PASS (LogonPassword is
// the password). The two OAuth 2.0 mechanisms take LogonPassword as the bearer token and never
// fall back to sending it as a password.
enum class MailAuth {
    Password,
    XOAuth2,      // XOAUTH2, as the large mail providers offer it
    OAuthBearer,  // OAUTHBEARER (RFC 7628)
};

// "xoauth2", "oauthbearer"; anything else (an empty text among them) reads as Password.
inline MailAuth mailAuthFromText(const QString &text) {
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("xoauth2")) return MailAuth::XOAuth2;
    if (t == QLatin1String("oauthbearer")) return MailAuth::OAuthBearer;
    return MailAuth::Password;
}

// The stored text; empty for Password, so records without the value keep their meaning.
inline QString mailAuthText(MailAuth auth) {
    switch (auth) {
        case MailAuth::XOAuth2:
            return QStringLiteral("xoauth2");
        case MailAuth::OAuthBearer:
            return QStringLiteral("oauthbearer");
        case MailAuth::Password:
            break;
    }
    return {};
}

}  // namespace pelnoria
