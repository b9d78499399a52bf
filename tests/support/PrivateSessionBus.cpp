// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PrivateSessionBus.h"

#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QFile>
#include <QtTest>

namespace pelnoria::test {

PrivateSessionBus::PrivateSessionBus()
    : m_dir(std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/psb.XXXXXX"))) {
    const QString socket = m_dir->filePath(QStringLiteral("bus"));
    const QString config = m_dir->filePath(QStringLiteral("bus.conf"));
    QFile conf(config);
    if (!conf.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write %1").arg(config);
        return;
    }
    conf.write(
        QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
            .arg(socket)
            .toUtf8());
    conf.close();
    // The daemon prints its address once it listens: a socket file alone may not take
    // connections yet.
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                    QStringLiteral("--config-file=") + config});
    if (!m_daemon.waitForStarted(5000)) {
        m_error = QStringLiteral("dbus-daemon does not start (scripts/install-deps installs it)");
        return;
    }
    QDeadlineTimer deadline(10000);
    while (!m_daemon.canReadLine() && !deadline.hasExpired() && m_daemon.state() == QProcess::Running)
        m_daemon.waitForReadyRead(100);
    const QString printed = QString::fromLocal8Bit(m_daemon.readLine()).trimmed();
    if (!printed.startsWith(QStringLiteral("unix:"))) {
        m_error = QStringLiteral("dbus-daemon gave no address: ") + printed +
                  QString::fromLocal8Bit(m_daemon.readAllStandardError());
        return;
    }
    m_address = QStringLiteral("unix:path=") + socket;
}

PrivateSessionBus::~PrivateSessionBus() {
    for (const QString &name : std::as_const(m_connections)) QDBusConnection::disconnectFromBus(name);
    for (QProcess *p : {&m_mock, &m_daemon}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(2000);
        }
    }
}

QDBusConnection PrivateSessionBus::connect(const QString &name) const {
    const_cast<QStringList &>(m_connections).append(name);
    return QDBusConnection::connectToBus(m_address, name);
}

bool PrivateSessionBus::startMock(const QString &templateName, const QString &busName,
                                  const QString &parameters) {
    if (!isRunning()) return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    m_mock.setProcessEnvironment(env);
    m_mock.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                     templateName};
    if (!parameters.isEmpty()) args << QStringLiteral("--parameters") << parameters;
    m_mock.start(QStringLiteral("/usr/bin/python3"), args);
    if (!m_mock.waitForStarted(5000)) {
        m_error = QStringLiteral(
            "python3 -m dbusmock does not start (scripts/install-deps installs python3-dbusmock)");
        return false;
    }
    QDBusConnection probe = connect(QStringLiteral("pelnoria-bus-probe"));
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && m_mock.state() == QProcess::Running) {
        if (probe.interface()->isServiceRegistered(busName)) return true;
        QTest::qWait(50);
    }
    m_error =
        QStringLiteral("the mock did not take %1: %2").arg(busName, QString::fromLocal8Bit(m_mock.readAll()));
    return false;
}

}  // namespace pelnoria::test
