// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramOnBus.h"

#include "ProgramProcess.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QThread>

namespace pelnoria::bench {

namespace {
// Drives the program over D-Bus and follows its state. waitForService() comes first: it subscribes
// to the change signal and reads the starting values. check() then asks for a check, and
// waitForListing() waits until propertiesChanged() has brought both values to the wanted state.
// Signals reach that slot through the event loop, so the wait processes events instead of only
// sleeping.
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// The object path follows from the service name: "org.example.App" gives "/org/example/App".
QString objectPath(const QString &service) {
    return QLatin1Char('/') + QString(service).replace(QLatin1Char('.'), QLatin1Char('/'));
}
}  // namespace

ProgramOnBus::ProgramOnBus(const QDBusConnection &bus, const QString &serviceName)
    : m_bus(bus), m_service(serviceName), m_path(objectPath(serviceName)) {}

bool ProgramOnBus::waitForService(double timeoutSeconds) {
    const double deadline = monotonicSeconds() + timeoutSeconds;
    while (!m_bus.interface()->isServiceRegistered(m_service)) {
        if (monotonicSeconds() > deadline) return false;
        QThread::msleep(2);
    }
    // Subscribing before the first read means that a change between the two is not lost.
    m_bus.connect(m_service, m_path, kProperties, QStringLiteral("PropertiesChanged"), this,
                  SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    // The values now; later ones come with the signal.
    m_waitingCount = property(QStringLiteral("WaitingCount")).toInt();
    m_busy = property(QStringLiteral("Busy")).toBool();
    return true;
}

// An error reply gives an empty QVariant, which the caller reads as 0 or false.
QVariant ProgramOnBus::property(const QString &name) {
    QDBusMessage get = QDBusMessage::createMethodCall(m_service, m_path, kProperties, QStringLiteral("Get"));
    get << m_service << name;
    const QDBusReply<QDBusVariant> reply = m_bus.call(get);
    return reply.isValid() ? reply.value().variant() : QVariant();
}

bool ProgramOnBus::check(double timeoutSeconds) {
    const double deadline = monotonicSeconds() + timeoutSeconds;
    while (monotonicSeconds() < deadline) {
        const QDBusReply<bool> reply =
            m_bus.call(QDBusMessage::createMethodCall(m_service, m_path, m_service, QStringLiteral("Check")));
        // An error reply and an answer of false are treated alike: both lead to another try until
        // the deadline.
        if (reply.isValid() && reply.value()) {
            // Without this, waitForListing() could return at once on the old idle state if the
            // count already matched.
            m_busy = true;  // the check starts on the program's next turn
            return true;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return false;
}

bool ProgramOnBus::waitForListing(int count, double timeoutSeconds) {
    const double deadline = monotonicSeconds() + timeoutSeconds;
    // The count alone is not enough, as it may match while the check is still running.
    while (m_busy || m_waitingCount != count) {
        if (monotonicSeconds() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

void ProgramOnBus::quit() {
    m_bus.call(QDBusMessage::createMethodCall(m_service, m_path, m_service, QStringLiteral("Quit")));
}

void ProgramOnBus::propertiesChanged(const QString &interfaceName, const QVariantMap &changed,
                                     const QStringList &) {
    // The signal names the interface whose properties changed; those of other interfaces on the
    // same path are ignored.
    if (interfaceName != m_service) return;
    // A property missing from the map has not changed here and keeps its last value.
    if (changed.contains(QStringLiteral("WaitingCount")))
        m_waitingCount = changed.value(QStringLiteral("WaitingCount")).toInt();
    if (changed.contains(QStringLiteral("Busy"))) m_busy = changed.value(QStringLiteral("Busy")).toBool();
}

}  // namespace pelnoria::bench
