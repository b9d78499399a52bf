// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace pelnoria {

// The machine's sleep and its network, as the system bus tells them: logind's PrepareForSleep
// and NetworkManager's state and primary connection. Without a bus, or without NetworkManager on
// it, the network counts as up.
class PowerAndNetwork : public QObject {
    Q_OBJECT
public:
    // NMState values from NetworkManager's D-Bus API.
    static constexpr uint kNmUnknown = 0;
    static constexpr uint kNmConnectedLocal = 50;

    // The bus must stay connected while this object lives (the program gives the system bus).
    explicit PowerAndNetwork(const QDBusConnection &bus, QObject *parent = nullptr);
    ~PowerAndNetwork() override;

    bool online() const { return m_online; }
    // A state of NetworkManager's counts as online from "connected (local)" up: a server on the
    // local network may be all the user reaches. Unknown counts as online too.
    static bool isOnline(uint nmState) { return nmState == kNmUnknown || nmState >= kNmConnectedLocal; }

signals:
    void sleeping();
    void resumed();
    void onlineChanged(bool online);
    // Online all along, but through another connection: the old connections may be dead.
    void networkChanged();

private slots:
    void prepareForSleep(bool start);
    void nmStateChanged(uint state);
    void nmPropertiesChanged(const QString &interface, const QVariantMap &changed,
                             const QStringList &invalidated);

private:
    void takeState(uint state);
    void takePrimary(const QString &path);
    void readInitialState();

    QDBusConnection m_bus;
    bool m_online = true;
    QString m_primary;  // NetworkManager's primary connection, once known
    bool m_primaryKnown = false;
};

}  // namespace pelnoria
