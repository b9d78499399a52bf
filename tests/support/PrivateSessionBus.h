// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace pelnoria::test {

// A session bus of the test's own: a dbus-daemon with no service activation (no desktop service
// starts behind the test's back), listening in a short temporary folder, stopped with the object.
// Optionally one python-dbusmock template runs on it (Debian's python3, which has dbusmock).
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }
    QString errorText() const { return m_error; }
    QString address() const { return m_address; }
    // A new connection of its own (each name gives a separate client on the bus).
    QDBusConnection connect(const QString &name) const;
    // Starts `python3 -m dbusmock --template TEMPLATE` with parameters (a JSON object, may be
    // empty) and waits until busName has an owner. False with errorText() when it cannot.
    bool startMock(const QString &templateName, const QString &busName, const QString &parameters = {});

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_daemon;
    QProcess m_mock;
    QString m_address;
    QString m_error;
    QStringList m_connections;
};

}  // namespace pelnoria::test
