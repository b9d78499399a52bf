// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ras/NmSecretAgent.h"

#include <QDBusMessage>

namespace pelnoria {

NmSecretAgent::NmSecretAgent(std::function<QString()> networkManagerOwner, QObject *parent)
    : QObject(parent), m_owner(std::move(networkManagerOwner)) {
    nm::registerDBusTypes();
}

void NmSecretAgent::offer(const QString &profilePath, const nm::ProfileSecret &secret,
                          const QString &password) {
    m_profilePath = profilePath;
    m_secret = secret;
    m_password = password;
    m_handedOver = false;
}

void NmSecretAgent::withdraw() {
    m_profilePath.clear();
    m_secret.reset();
    m_password.clear();
    m_handedOver = false;
}

bool NmSecretAgent::fromNetworkManager() {
    if (!calledFromDBus()) return false;
    const QString owner = m_owner ? m_owner() : QString();
    return !owner.isEmpty() && message().service() == owner;
}

nm::SettingsMap NmSecretAgent::GetSecrets(const nm::SettingsMap &, const QDBusObjectPath &connection_path,
                                          const QString &setting_name, const QStringList &, uint flags) {
    if (!fromNetworkManager()) {
        sendErrorReply(kErrorNotAuthorized, QStringLiteral("Only NetworkManager may ask for secrets"));
        return {};
    }
    if (!m_secret || connection_path.path() != m_profilePath) {
        // Another profile, or no dial under way: an agent of the desktop may have it.
        sendErrorReply(kErrorNoSecrets, QStringLiteral("No secrets for this connection"));
        return {};
    }
    emit secretsRequested(m_profilePath);
    // NetworkManager asks for new secrets when the ones it had were refused. Once the password
    // typed for this dial has been handed over, it is the one that failed, and handing it over
    // again would only fail again; before that, the refused one was NetworkManager's own.
    const bool refusedOurs = (flags & nm::RequestNew) != 0 && m_handedOver;
    if (refusedOurs || m_password.trimmed().isEmpty() || setting_name != m_secret->setting) {
        sendErrorReply(kErrorNoSecrets, QStringLiteral("No password for this connection"));
        return {};
    }
    m_handedOver = true;
    return nm::secretsReply(*m_secret, m_password);
}

void NmSecretAgent::CancelGetSecrets(const QDBusObjectPath &, const QString &) {
    // Every request is answered at once; there is never one to cancel.
}

void NmSecretAgent::SaveSecrets(const nm::SettingsMap &, const QDBusObjectPath &) {
    // This agent keeps no secrets: the request goes to the agents that do.
    if (calledFromDBus()) sendErrorReply(kErrorNotAuthorized, QStringLiteral("This agent stores no secrets"));
}

void NmSecretAgent::DeleteSecrets(const nm::SettingsMap &, const QDBusObjectPath &) {
    // Nothing is stored, so there is nothing to delete.
}

}  // namespace pelnoria
