// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ras/NetworkManagerApi.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QSet>

namespace pelnoria::nm {

void registerDBusTypes() {
    static const bool registered = [] {
        qDBusRegisterMetaType<SettingsMap>();
        qDBusRegisterMetaType<StringMap>();
        return true;
    }();
    (void)registered;
}

bool isDialType(const QString &connectionType) {
    static const QSet<QString> kinds = {QStringLiteral("gsm"),       QStringLiteral("cdma"),
                                        QStringLiteral("pppoe"),     QStringLiteral("adsl"),
                                        QStringLiteral("bluetooth"), QStringLiteral("vpn"),
                                        QStringLiteral("wireguard")};
    return kinds.contains(connectionType);
}

StringMap stringMapValue(const QVariant &value) {
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return qdbus_cast<StringMap>(value.value<QDBusArgument>());
    if (value.canConvert<StringMap>()) return value.value<StringMap>();
    StringMap out;
    const QVariantMap map = value.toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) out.insert(it.key(), it.value().toString());
    return out;
}

namespace {

// A number, or its text as a VPN's data holds it; anything else reads as kept by the system.
uint flagsOf(const QVariant &value) {
    bool ok = false;
    const uint flags = value.toString().toUInt(&ok);
    return ok ? flags : SecretSavedBySystem;
}

}  // namespace

std::optional<ProfileSecret> profileSecret(const SettingsMap &settings) {
    const QString type =
        settings.value(QStringLiteral("connection")).value(QStringLiteral("type")).toString();
    ProfileSecret secret;
    secret.key = QStringLiteral("password");
    if (type == QLatin1String("vpn")) {
        secret.setting = type;
        secret.inVpnSecrets = true;
        const StringMap data = stringMapValue(settings.value(type).value(QStringLiteral("data")));
        secret.flags = flagsOf(data.value(QStringLiteral("password-flags")));
        return secret;
    }
    if (type == QLatin1String("gsm") || type == QLatin1String("cdma") || type == QLatin1String("pppoe") ||
        type == QLatin1String("adsl")) {
        secret.setting = type;
    } else if (type == QLatin1String("bluetooth")) {
        // A Bluetooth modem dials through its mobile-broadband setting.
        if (settings.contains(QStringLiteral("gsm")))
            secret.setting = QStringLiteral("gsm");
        else if (settings.contains(QStringLiteral("cdma")))
            secret.setting = QStringLiteral("cdma");
        else
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    const QVariant flags = settings.value(secret.setting).value(QStringLiteral("password-flags"));
    secret.flags = flags.isValid() ? flagsOf(flags) : SecretSavedBySystem;
    return secret;
}

SettingsMap secretsReply(const ProfileSecret &secret, const QString &password) {
    QVariantMap setting;
    if (secret.inVpnSecrets)
        setting.insert(QStringLiteral("secrets"), QVariant::fromValue(StringMap{{secret.key, password}}));
    else
        setting.insert(secret.key, password);
    return SettingsMap{{secret.setting, setting}};
}

}  // namespace pelnoria::nm
