// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace pelnoria {

// NetworkManager's D-Bus names and numbers, as its D-Bus API documentation gives them.
namespace nm {

inline const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
inline const QString kManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
inline const QString kManagerInterface = QStringLiteral("org.freedesktop.NetworkManager");
inline const QString kSettingsPath = QStringLiteral("/org/freedesktop/NetworkManager/Settings");
inline const QString kSettingsInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings");
inline const QString kProfileInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");
inline const QString kActiveInterface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
inline const QString kAgentManagerPath = QStringLiteral("/org/freedesktop/NetworkManager/AgentManager");
inline const QString kAgentManagerInterface = QStringLiteral("org.freedesktop.NetworkManager.AgentManager");
inline const QString kSecretAgentPath = QStringLiteral("/org/freedesktop/NetworkManager/SecretAgent");
inline const QString kSecretAgentInterface = QStringLiteral("org.freedesktop.NetworkManager.SecretAgent");
inline const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// NMActiveConnectionState
enum ActiveState : uint {
    ActiveUnknown = 0,
    Activating = 1,
    Activated = 2,
    Deactivating = 3,
    Deactivated = 4
};

// NMActiveConnectionStateReason
enum ActiveReason : uint {
    ReasonUnknown = 0,
    ReasonNone = 1,
    ReasonUserDisconnected = 2,
    ReasonDeviceDisconnected = 3,
    ReasonServiceStopped = 4,
    ReasonIpConfigInvalid = 5,
    ReasonConnectTimeout = 6,
    ReasonServiceStartTimeout = 7,
    ReasonServiceStartFailed = 8,
    ReasonNoSecrets = 9,
    ReasonLoginFailed = 10,
    ReasonConnectionRemoved = 11,
    ReasonDependencyFailed = 12,
    ReasonDeviceRealizeFailed = 13,
    ReasonDeviceRemoved = 14,
};

// NMSettingSecretFlags
enum SecretFlag : uint {
    SecretSavedBySystem = 0,
    SecretAgentOwned = 1,
    SecretNotSaved = 2,
    SecretNotRequired = 4
};

// NMSecretAgentGetSecretsFlags
enum GetSecretsFlag : uint { AllowInteraction = 0x1, RequestNew = 0x2, UserRequested = 0x4 };

// A connection profile's settings and a secret reply: setting name -> key -> value (a{sa{sv}}).
using SettingsMap = QMap<QString, QVariantMap>;
using StringMap = QMap<QString, QString>;  // a{ss}, a VPN's data and secrets

// Makes the two map types known to QtDBus; safe to call more than once.
void registerDBusTypes();

// The kinds of profile that bring a computer online on demand and so count as dial-up entries:
// mobile broadband, DSL, a Bluetooth modem, a VPN. Wired and wireless networks, loopback,
// bridges and the like are left out: NetworkManager keeps some of them up at all times (its
// loopback profile on every machine), so with them "an entry is connected" would always hold.
bool isDialType(const QString &connectionType);

// Where a profile keeps the password a user types for it.
struct ProfileSecret {
    QString setting;            // the setting that holds it: "gsm", "pppoe", "vpn", ...
    QString key;                // "password"
    bool inVpnSecrets = false;  // a VPN keeps it in its setting's "secrets" map
    uint flags = SecretSavedBySystem;

    // NetworkManager will ask a secret agent (a user) for it at each dial, or whenever one has
    // it, rather than keep it itself.
    bool askedFromUser() const {
        return (flags & (SecretAgentOwned | SecretNotSaved)) != 0 && (flags & SecretNotRequired) == 0;
    }
};

// The profile's password setting, or none when its kind has no password a user types.
std::optional<ProfileSecret> profileSecret(const SettingsMap &settings);

// The reply of a secret request that carries password for the secret.
SettingsMap secretsReply(const ProfileSecret &secret, const QString &password);

// A value of a{ss} read from a settings map (QtDBus leaves nested maps demarshalled or not).
StringMap stringMapValue(const QVariant &value);

}  // namespace nm
}  // namespace pelnoria
