// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/automation/ProgramBusService.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>

namespace pelnoria {

QString ProgramBusService::objectPathOf(const QString &serviceName) {
    return QLatin1Char('/') + QString(serviceName).replace(QLatin1Char('.'), QLatin1Char('/'));
}

ProgramBusService::ProgramBusService(Commands commands, QObject *parent)
    : QObject(parent), m_commands(std::move(commands)) {}

ProgramBusService::~ProgramBusService() {
    if (!m_registered) return;
    m_bus.unregisterObject(m_path);
    m_bus.unregisterService(m_serviceName);
}

bool ProgramBusService::registerOn(const QDBusConnection &bus, const QString &serviceName) {
    m_error.clear();
    if (!bus.isConnected()) {
        m_error = QCoreApplication::translate(
            "ProgramBusService", "No session bus was found, so Pelnoria cannot be reached over D-Bus.");
        return false;
    }
    m_bus = bus;
    m_serviceName = serviceName;
    m_path = objectPathOf(serviceName);
    if (!m_bus.registerObject(m_path, this,
                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                  QDBusConnection::ExportAllProperties)) {
        m_error = QCoreApplication::translate("ProgramBusService", "The D-Bus object %1 cannot be made: %2")
                      .arg(m_path, m_bus.lastError().message());
        return false;
    }
    // Another program keeps the name; this one does not queue for it, since a name that changes
    // hands while scripts talk to it would send their commands to the wrong program.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_bus.interface()->registerService(serviceName, QDBusConnectionInterface::DontQueueService,
                                           QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        m_bus.unregisterObject(m_path);
        m_error = QCoreApplication::translate(
                      "ProgramBusService",
                      "The D-Bus name %1 belongs to another program (is Pelnoria running for "
                      "another profile?), so this one cannot be reached over D-Bus.")
                      .arg(serviceName);
        return false;
    }
    m_registered = true;
    return true;
}

void ProgramBusService::setWaitingCount(int count) {
    if (count == m_waitingCount) return;
    m_waitingCount = count;
    propertyChanged(QStringLiteral("WaitingCount"), count);
}

void ProgramBusService::setBusy(bool busy) {
    if (busy == m_busy) return;
    m_busy = busy;
    propertyChanged(QStringLiteral("Busy"), busy);
}

void ProgramBusService::announceNewMail(int count) {
    if (count > 0) emit NewMail(count);
}

bool ProgramBusService::Check() {
    if (m_busy || (m_commands.mayCheck && !m_commands.mayCheck())) return false;
    later(m_commands.check);
    return true;
}

void ProgramBusService::ShowInbox() { ShowInboxWithToken(QString()); }

void ProgramBusService::ShowInboxWithToken(const QString &activationToken) {
    // Any client on the bus may call: the token goes into the environment, so only a plain one does.
    QString token = activationToken;
    const bool plain =
        token.size() <= kMaxTokenChars &&
        std::all_of(token.cbegin(), token.cend(), [](QChar c) { return c > u' ' && c < u'\x7f'; });
    if (!plain) token.clear();
    if (m_commands.showInbox) later([show = m_commands.showInbox, token] { show(token); });
}
void ProgramBusService::ShowNotifier() { later(m_commands.showNotifier); }
void ProgramBusService::Quit() { later(m_commands.quit); }

void ProgramBusService::later(const std::function<void()> &command) {
    if (command) QTimer::singleShot(0, this, command);
}

void ProgramBusService::propertyChanged(const QString &name, const QVariant &value) {
    if (!m_registered) return;
    QDBusMessage signal = QDBusMessage::createSignal(
        m_path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    signal << interfaceName() << QVariantMap{{name, value}} << QStringList();
    m_bus.send(signal);
}

}  // namespace pelnoria
