// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/ras/NetworkManagerApi.h"

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace pelnoria {

// A NetworkManager secret agent that hands over the one password typed for the dial under way.
// It is registered with NetworkManager only for the time of that dial. It answers only
// NetworkManager itself (any other caller on the bus is refused, since the password is the
// user's) and only for the profile being dialled; it stores nothing and asks no one.
class NmSecretAgent : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.SecretAgent")
public:
    // networkManagerOwner gives the bus's current owner of NetworkManager's name, the only
    // caller the agent answers.
    explicit NmSecretAgent(std::function<QString()> networkManagerOwner, QObject *parent = nullptr);

    // The password to hand over for the profile at profilePath. A blank one is no password.
    void offer(const QString &profilePath, const nm::ProfileSecret &secret, const QString &password);
    void withdraw();
    bool offering() const { return m_secret.has_value(); }

    static inline const QString kErrorNoSecrets =
        QStringLiteral("org.freedesktop.NetworkManager.SecretAgent.NoSecrets");
    static inline const QString kErrorNotAuthorized =
        QStringLiteral("org.freedesktop.NetworkManager.SecretAgent.NotAuthorized");

    // The D-Bus methods. Their map type is spelled out: QtDBus finds a slot's types by the names
    // moc records, and it knows nm::SettingsMap only by its own name.
public Q_SLOTS:
    QMap<QString, QVariantMap> GetSecrets(const QMap<QString, QVariantMap> &connection,
                                          const QDBusObjectPath &connection_path, const QString &setting_name,
                                          const QStringList &hints, uint flags);
    void CancelGetSecrets(const QDBusObjectPath &connection_path, const QString &setting_name);
    void SaveSecrets(const QMap<QString, QVariantMap> &connection, const QDBusObjectPath &connection_path);
    void DeleteSecrets(const QMap<QString, QVariantMap> &connection, const QDBusObjectPath &connection_path);

signals:
    // NetworkManager asked for the dialled profile's secret: the login is being authenticated.
    void secretsRequested(const QString &profilePath);

private:
    bool fromNetworkManager();

    std::function<QString()> m_owner;
    QString m_profilePath;
    std::optional<nm::ProfileSecret> m_secret;
    QString m_password;
    bool m_handedOver = false;  // the password went to NetworkManager in this dial
};

}  // namespace pelnoria
