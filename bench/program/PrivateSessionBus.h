// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>

namespace pelnoria::bench {

// A session bus of the bench's own (dbus-daemon), so that the program under measurement is
// reached the way desktop tools reach it, and nothing of the machine's own session is touched.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    bool ok() const { return !m_address.isEmpty(); }
    QString error() const { return m_error; }
    QString address() const { return m_address; }
    QDBusConnection connection() const;

private:
    QProcess m_daemon;
    QString m_address;
    QString m_error;
};

}  // namespace pelnoria::bench
