// SPDX-License-Identifier: GPL-3.0-or-later
// What the dial-up control makes of NetworkManager's numbers and settings, without a bus.
#include "controls/ras/NetworkManagerApi.h"
#include "controls/ras/RasStates.h"

#include <QtTest>

using namespace pelnoria;

class TestRasLogic : public QObject {
    Q_OBJECT
private slots:
    void endOfAConnection_data();
    void endOfAConnection();
    void disconnectedTextNamesTheReason_data();
    void disconnectedTextNamesTheReason();
    void passwordSettingOfAProfile_data();
    void passwordSettingOfAProfile();
    void secretReplyPutsThePasswordWhereTheProfileKeepsIt();
    void onlyDialKindsAreEntries_data();
    void onlyDialKindsAreEntries();
};

void TestRasLogic::endOfAConnection_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<uint>("reason");
    QTest::addColumn<QList<int>>("reported");
    using L = QList<int>;
    QTest::newRow("timeout while connecting")
        << ras::kConnectDevice << uint(nm::ReasonConnectTimeout) << L{ras::kDisconnected};
    QTest::newRow("hung up when connected")
        << ras::kConnected << uint(nm::ReasonUserDisconnected) << L{ras::kDisconnected};
    // The handler reads a failed authentication as "authenticating, then the end".
    QTest::newRow("login failed, no secret asked")
        << ras::kConnectDevice << uint(nm::ReasonLoginFailed) << L{ras::kAuthenticate, ras::kDisconnected};
    QTest::newRow("no secrets after the request")
        << ras::kAuthenticate << uint(nm::ReasonNoSecrets) << L{ras::kDisconnected};
    // After the secret was asked for, an end for another reason is no failed login.
    QTest::newRow("address set-up failed after the login")
        << ras::kAuthenticate << uint(nm::ReasonIpConfigInvalid)
        << L{ras::kAuthenticated, ras::kDisconnected};
}

void TestRasLogic::endOfAConnection() {
    QFETCH(int, current);
    QFETCH(uint, reason);
    QFETCH(QList<int>, reported);
    QCOMPARE(ras::statesToDisconnected(current, reason), reported);
}

void TestRasLogic::disconnectedTextNamesTheReason_data() {
    QTest::addColumn<uint>("reason");
    QTest::addColumn<QString>("text");
    QTest::newRow("user") << uint(nm::ReasonUserDisconnected) << "Disconnected";
    QTest::newRow("unknown") << uint(nm::ReasonUnknown) << "Disconnected";
    QTest::newRow("timeout") << uint(nm::ReasonConnectTimeout) << "Disconnected: the connection timed out";
    QTest::newRow("login") << uint(nm::ReasonLoginFailed) << "Disconnected: the login failed";
    QTest::newRow("secrets") << uint(nm::ReasonNoSecrets) << "Disconnected: no password was given";
    QTest::newRow("number NetworkManager may add later") << 99u << "Disconnected";
}

void TestRasLogic::disconnectedTextNamesTheReason() {
    QFETCH(uint, reason);
    QFETCH(QString, text);
    QCOMPARE(ras::stateText(ras::kDisconnected, reason), text);
}

namespace {

nm::SettingsMap profile(const QString &type, const QString &setting = {}, const QVariant &flags = {}) {
    nm::SettingsMap settings;
    settings[QStringLiteral("connection")] = {{QStringLiteral("type"), type}, {QStringLiteral("id"), "x"}};
    if (!setting.isEmpty()) {
        QVariantMap values{{QStringLiteral("username"), "u"}};
        if (flags.isValid()) values[QStringLiteral("password-flags")] = flags;
        settings[setting] = values;
    }
    return settings;
}

nm::SettingsMap vpn(const QString &flags) {
    nm::SettingsMap settings = profile(QStringLiteral("vpn"));
    nm::StringMap data{{QStringLiteral("remote"), "gw"}};
    if (!flags.isNull()) data[QStringLiteral("password-flags")] = flags;
    settings[QStringLiteral("vpn")] = {{QStringLiteral("data"), QVariant::fromValue(data)}};
    return settings;
}

}  // namespace

void TestRasLogic::passwordSettingOfAProfile_data() {
    QTest::addColumn<nm::SettingsMap>("settings");
    QTest::addColumn<QString>("setting");  // empty: no password
    QTest::addColumn<bool>("askedFromUser");
    QTest::newRow("modem, password kept by the system") << profile("gsm", "gsm", 0u) << "gsm" << false;
    QTest::newRow("modem, no flags written") << profile("gsm", "gsm") << "gsm" << false;
    QTest::newRow("modem, asked at each dial") << profile("gsm", "gsm", 2u) << "gsm" << true;
    QTest::newRow("DSL, kept by the user's agent") << profile("pppoe", "pppoe", 1u) << "pppoe" << true;
    QTest::newRow("DSL, not saved but not required") << profile("pppoe", "pppoe", 6u) << "pppoe" << false;
    QTest::newRow("Bluetooth modem dials through gsm") << [] {
        nm::SettingsMap s = profile("bluetooth", "gsm", 2u);
        s[QStringLiteral("bluetooth")] = {{QStringLiteral("type"), "dun"}};
        return s;
    }() << "gsm" << true;
    QTest::newRow("Bluetooth network without a modem") << profile("bluetooth") << "" << false;
    QTest::newRow("VPN, not saved (flags as text)") << vpn(QStringLiteral("2")) << "vpn" << true;
    QTest::newRow("VPN without flags") << vpn(QString()) << "vpn" << false;
    QTest::newRow("WireGuard has a key, no password") << profile("wireguard") << "" << false;
}

void TestRasLogic::passwordSettingOfAProfile() {
    QFETCH(nm::SettingsMap, settings);
    QFETCH(QString, setting);
    QFETCH(bool, askedFromUser);
    const std::optional<nm::ProfileSecret> secret = nm::profileSecret(settings);
    QCOMPARE(secret.has_value(), !setting.isEmpty());
    if (!secret) return;
    QCOMPARE(secret->setting, setting);
    QCOMPARE(secret->key, QStringLiteral("password"));
    QCOMPARE(secret->askedFromUser(), askedFromUser);
}

void TestRasLogic::secretReplyPutsThePasswordWhereTheProfileKeepsIt() {
    const nm::SettingsMap modem = nm::secretsReply(*nm::profileSecret(profile("gsm", "gsm", 2u)), "pw");
    QCOMPARE(modem.keys(), QStringList{"gsm"});
    QCOMPARE(modem["gsm"].value("password").toString(), QStringLiteral("pw"));

    const nm::SettingsMap tunnel = nm::secretsReply(*nm::profileSecret(vpn("2")), "pw");
    QCOMPARE(nm::stringMapValue(tunnel["vpn"].value("secrets")).value("password"), QStringLiteral("pw"));
    QVERIFY(!tunnel["vpn"].contains("password"));
}

void TestRasLogic::onlyDialKindsAreEntries_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("entry");
    for (const char *t : {"gsm", "cdma", "pppoe", "adsl", "bluetooth", "vpn", "wireguard"})
        QTest::newRow(t) << t << true;
    for (const char *t : {"802-3-ethernet", "802-11-wireless", "loopback", "bridge", "tun", ""})
        QTest::newRow(*t ? t : "(none)") << t << false;
}

void TestRasLogic::onlyDialKindsAreEntries() {
    QFETCH(QString, type);
    QFETCH(bool, entry);
    QCOMPARE(nm::isDialType(type), entry);
}

QTEST_GUILESS_MAIN(TestRasLogic)
#include "tst_ras_logic.moc"
