// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace pelnoria::bench {

// The running program as a desktop tool sees it on the session bus: its Check() and Quit(), and
// its WaitingCount and Busy properties as their change signals announce them.
class ProgramOnBus : public QObject {
    Q_OBJECT
public:
    ProgramOnBus(const QDBusConnection &bus, const QString &serviceName);

    // Waits until the program has taken its name on the bus.
    bool waitForService(double timeoutSeconds);
    // Asks for a check, again while the program is not ready for one yet.
    bool check(double timeoutSeconds);
    // Waits until the program is idle and lists `count` messages.
    bool waitForListing(int count, double timeoutSeconds);
    void quit();

    int waitingCount() const { return m_waitingCount; }

private slots:
    void propertiesChanged(const QString &interfaceName, const QVariantMap &changed, const QStringList &);

private:
    QVariant property(const QString &name);
    QDBusConnection m_bus;
    QString m_service, m_path;
    int m_waitingCount = -1;
    bool m_busy = true;
};

}  // namespace pelnoria::bench
