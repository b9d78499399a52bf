// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MockNetworkManager.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFile>
#include <QHash>

#ifndef PELNORIA_NM_DESCRIPTION
#define PELNORIA_NM_DESCRIPTION ""
#endif

namespace pelnoria::test {
namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kMockPath = QStringLiteral("/org/freedesktop");
const QString kMockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
const QString kConnectionName = QStringLiteral("pelnoria-test-mock-control");

QHash<QString, QString> readDescription(const QString &path) {
    QHash<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return values;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const qsizetype eq = raw.indexOf('=');
        if (eq > 0)
            values.insert(QString::fromUtf8(raw.left(eq)), QString::fromUtf8(raw.mid(eq + 1)).trimmed());
    }
    return values;
}

}  // namespace

MockNetworkManager *MockNetworkManager::instance() {
    static std::unique_ptr<MockNetworkManager> mock = [] {
        const QByteArray named = qgetenv("PELNORIA_NM_FIXTURE");
        const QHash<QString, QString> values = readDescription(
            named.isEmpty() ? QStringLiteral(PELNORIA_NM_DESCRIPTION) : QString::fromLocal8Bit(named));
        if (values.value(QStringLiteral("bus")).isEmpty()) return std::unique_ptr<MockNetworkManager>();
        auto m = std::make_unique<MockNetworkManager>();
        m->m_bus = values.value(QStringLiteral("bus"));
        m->m_emptyBus = values.value(QStringLiteral("empty_bus"));
        QDBusConnection bus = QDBusConnection::connectToBus(m->m_bus, kConnectionName);
        const QDBusReply<QString> owner =
            bus.isConnected() ? bus.interface()->serviceOwner(kService) : QDBusReply<QString>();
        if (!owner.isValid()) {
            qWarning("MockNetworkManager: no mock on the fixture's bus %s", qPrintable(m->m_bus));
            return std::unique_ptr<MockNetworkManager>();
        }
        // Reached by its own name, which stays while the mock gives up NetworkManager's.
        m->m_mock = owner.value();
        return m;
    }();
    return mock.get();
}

QDBusConnection MockNetworkManager::bus() const { return QDBusConnection(kConnectionName); }

QDBusMessage MockNetworkManager::mockCall(const QString &method, const QVariantList &args) {
    QDBusMessage message = QDBusMessage::createMethodCall(m_mock, kMockPath, kMockInterface, method);
    message.setArguments(args);
    const QDBusMessage reply = bus().call(message, QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage)
        qWarning("MockNetworkManager: %s failed: %s", qPrintable(method), qPrintable(reply.errorMessage()));
    return reply;
}

bool MockNetworkManager::reset() {
    return mockCall(QStringLiteral("Reset")).type() == QDBusMessage::ReplyMessage;
}

QString MockNetworkManager::addProfile(const QString &name, const QString &type, int secretFlags,
                                       const QString &password) {
    const QDBusMessage reply =
        mockCall(QStringLiteral("AddDialProfile"), {name, type, secretFlags, password});
    return reply.arguments().value(0).value<QDBusObjectPath>().path();
}

void MockNetworkManager::setDialOutcome(const QString &profile, const QString &outcome, uint reason) {
    mockCall(QStringLiteral("SetDialOutcome"),
             {QVariant::fromValue(QDBusObjectPath(profile)), outcome, reason});
}

void MockNetworkManager::setDeactivation(const QString &mode) {
    mockCall(QStringLiteral("SetDeactivation"), {mode});
}

QString MockNetworkManager::activateElsewhere(const QString &profile) {
    const QDBusMessage reply =
        mockCall(QStringLiteral("ActivateElsewhere"), {QVariant::fromValue(QDBusObjectPath(profile))});
    return reply.arguments().value(0).value<QDBusObjectPath>().path();
}

void MockNetworkManager::dropConnection(const QString &active, uint reason) {
    mockCall(QStringLiteral("DropConnection"), {QVariant::fromValue(QDBusObjectPath(active)), reason});
}

QList<MockNetworkManager::Active> MockNetworkManager::activeProfiles() {
    QList<Active> out;
    const QDBusMessage reply = mockCall(QStringLiteral("ActiveProfiles"));
    if (reply.arguments().isEmpty()) return out;
    const QDBusArgument array = reply.arguments().constFirst().value<QDBusArgument>();
    array.beginArray();
    while (!array.atEnd()) {
        QDBusObjectPath path, profile;
        uint state = 0;
        array.beginStructure();
        array >> path >> profile >> state;
        array.endStructure();
        out.append({path.path(), profile.path(), state});
    }
    array.endArray();
    return out;
}

bool MockNetworkManager::isActive(const QString &profile) { return !activeConnectionOf(profile).isEmpty(); }

QString MockNetworkManager::activeConnectionOf(const QString &profile) {
    for (const Active &active : activeProfiles())
        if (active.profile == profile) return active.path;
    return QString();
}

QString MockNetworkManager::receivedSecret(const QString &profile) {
    return mockCall(QStringLiteral("ReceivedSecret"), {QVariant::fromValue(QDBusObjectPath(profile))})
        .arguments()
        .value(0)
        .toString();
}

QList<uint> MockNetworkManager::secretRequests(const QString &profile) {
    const QDBusMessage reply =
        mockCall(QStringLiteral("SecretRequests"), {QVariant::fromValue(QDBusObjectPath(profile))});
    return qdbus_cast<QList<uint>>(reply.arguments().value(0));
}

QStringList MockNetworkManager::registeredAgents() {
    return qdbus_cast<QStringList>(mockCall(QStringLiteral("RegisteredAgents")).arguments().value(0));
}

QStringList MockNetworkManager::agentOwners() {
    return qdbus_cast<QStringList>(mockCall(QStringLiteral("AgentOwners")).arguments().value(0));
}

void MockNetworkManager::setPresent(bool present) { mockCall(QStringLiteral("SetPresent"), {present}); }

}  // namespace pelnoria::test
