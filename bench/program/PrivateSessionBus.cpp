// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrivateSessionBus.h"

namespace pelnoria::bench {

namespace {
// Runs dbus-daemon as a child and connects to the address it prints. The constructor blocks until
// that line is there, and the destructor drops the named connection before it stops the daemon.
// Calls to connection() share one connection through this name.
const QString kConnectionName = QStringLiteral("pelnoria-bench");
}

PrivateSessionBus::PrivateSessionBus() {
    m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                   QStringLiteral("--print-address")});
    if (!m_daemon.waitForStarted(10000)) {
        m_error = QStringLiteral("dbus-daemon did not start: %1").arg(m_daemon.errorString());
        return;
    }
    // Output may come in pieces, so this goes on until a whole line is there or a wait fails.
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10000)) {
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty()) m_error = QStringLiteral("dbus-daemon printed no address");
}

PrivateSessionBus::~PrivateSessionBus() {
    QDBusConnection::disconnectFromBus(kConnectionName);
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(3000)) m_daemon.kill();
    m_daemon.waitForFinished();
}

QDBusConnection PrivateSessionBus::connection() const {
    return QDBusConnection::connectToBus(m_address, kConnectionName);
}

}  // namespace pelnoria::bench
