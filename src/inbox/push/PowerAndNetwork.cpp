// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/push/PowerAndNetwork.h"

#include "controls/ras/NetworkManagerApi.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace pelnoria {

namespace {

const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kLogindManager = QStringLiteral("org.freedesktop.login1.Manager");

QString objectPath(const QVariant &value) {
    if (value.canConvert<QDBusObjectPath>()) return value.value<QDBusObjectPath>().path();
    return value.toString();
}

}  // namespace

PowerAndNetwork::PowerAndNetwork(const QDBusConnection &bus, QObject *parent) : QObject(parent), m_bus(bus) {
    if (!m_bus.isConnected()) return;
    m_bus.connect(kLogindService, kLogindPath, kLogindManager, QStringLiteral("PrepareForSleep"), this,
                  SLOT(prepareForSleep(bool)));
    m_bus.connect(nm::kService, nm::kManagerPath, nm::kManagerInterface, QStringLiteral("StateChanged"), this,
                  SLOT(nmStateChanged(uint)));
    m_bus.connect(nm::kService, nm::kManagerPath, nm::kPropertiesInterface,
                  QStringLiteral("PropertiesChanged"), this,
                  SLOT(nmPropertiesChanged(QString, QVariantMap, QStringList)));
    readInitialState();
}

PowerAndNetwork::~PowerAndNetwork() {
    if (!m_bus.isConnected()) return;
    m_bus.disconnect(kLogindService, kLogindPath, kLogindManager, QStringLiteral("PrepareForSleep"), this,
                     SLOT(prepareForSleep(bool)));
    m_bus.disconnect(nm::kService, nm::kManagerPath, nm::kManagerInterface, QStringLiteral("StateChanged"),
                     this, SLOT(nmStateChanged(uint)));
    m_bus.disconnect(nm::kService, nm::kManagerPath, nm::kPropertiesInterface,
                     QStringLiteral("PropertiesChanged"), this,
                     SLOT(nmPropertiesChanged(QString, QVariantMap, QStringList)));
}

// Asked without waiting: the answer (or none, without NetworkManager) comes through the event loop.
void PowerAndNetwork::readInitialState() {
    QDBusMessage get = QDBusMessage::createMethodCall(nm::kService, nm::kManagerPath,
                                                      nm::kPropertiesInterface, QStringLiteral("GetAll"));
    get.setArguments({nm::kManagerInterface});
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QVariantMap> reply = *w;
        if (reply.isError()) return;  // no NetworkManager: online
        nmPropertiesChanged(nm::kManagerInterface, reply.value(), {});
    });
}

void PowerAndNetwork::prepareForSleep(bool start) {
    if (start)
        emit sleeping();
    else
        emit resumed();
}

void PowerAndNetwork::nmStateChanged(uint state) { takeState(state); }

void PowerAndNetwork::nmPropertiesChanged(const QString &interface, const QVariantMap &changed,
                                          const QStringList &) {
    if (interface != nm::kManagerInterface) return;
    const auto state = changed.constFind(QStringLiteral("State"));
    if (state != changed.cend()) takeState(state->toUInt());
    const auto primary = changed.constFind(QStringLiteral("PrimaryConnection"));
    if (primary != changed.cend()) takePrimary(objectPath(*primary));
}

void PowerAndNetwork::takeState(uint state) {
    const bool online = isOnline(state);
    if (online == m_online) return;
    m_online = online;
    emit onlineChanged(online);
}

void PowerAndNetwork::takePrimary(const QString &path) {
    const bool known = std::exchange(m_primaryKnown, true);
    const QString before = std::exchange(m_primary, path);
    // "/" is NetworkManager's "none": going offline is told by the state.
    if (known && path != before && path != QLatin1String("/") && before != QLatin1String("/") && m_online)
        emit networkChanged();
}

}  // namespace pelnoria
