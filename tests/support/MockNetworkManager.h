// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

namespace pelnoria::test {

// The mock NetworkManager of the CTest fixture "networkmanager"
// (tests/fixtures/networkmanager-fixture.sh, template networkmanager_dialup.py), steered over its
// own bus. Tests that use it share one mock: each test starts with reset().
class MockNetworkManager {
public:
    // The running fixture, or nullptr when this test was started without it (the test then QSKIPs).
    // PELNORIA_NM_FIXTURE names another description file than the build folder's.
    static MockNetworkManager *instance();

    QString busAddress() const { return m_bus; }            // where the mock runs
    QString emptyBusAddress() const { return m_emptyBus; }  // a bus without NetworkManager

    // Profiles, active connections and agents are all gone afterwards.
    bool reset();
    // A profile of a NetworkManager connection type ("gsm", "pppoe", "vpn", "802-3-ethernet", ...).
    // secretFlags -1 writes no password flags; a non-empty password is what its dial must be
    // handed by a secret agent. Returns the profile's object path.
    QString addProfile(const QString &name, const QString &type, int secretFlags = 0,
                       const QString &password = {});
    // "succeed", "fail" (ending for reason), "hang" or "refuse".
    void setDialOutcome(const QString &profile, const QString &outcome, uint reason = 0);
    // "normal", or "ignore": a deactivation is accepted and the connection stays up.
    void setDeactivation(const QString &mode);
    // The profile brought up by another program; returns the active connection.
    QString activateElsewhere(const QString &profile);
    void dropConnection(const QString &active, uint reason);
    struct Active {
        QString path;     // the active connection
        QString profile;  // its profile
        uint state;       // NMActiveConnectionState
    };
    QList<Active> activeProfiles();
    QString activeConnectionOf(const QString &profile);  // empty when not active
    bool isActive(const QString &profile);               // active in any state
    QString receivedSecret(const QString &profile);
    QList<uint> secretRequests(const QString &profile);  // the flags of each request to an agent
    QStringList registeredAgents();
    QStringList agentOwners();  // their unique bus names
    // NetworkManager leaves the bus, or comes back.
    void setPresent(bool present);

    // The mock's own test connection (not the one the code under test uses).
    QDBusConnection bus() const;

private:
    QDBusMessage mockCall(const QString &method, const QVariantList &args = {});

    QString m_bus;
    QString m_emptyBus;
    QString m_mock;  // the mock's unique bus name
};

}  // namespace pelnoria::test
