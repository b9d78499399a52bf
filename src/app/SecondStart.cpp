// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SecondStart.h"

#include "app/automation/ProgramBusService.h"
#include "platform/EventWait.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>

namespace pelnoria {

// Picks the desktop's activation token from the environment and, as a separate step, passes such a
// token over D-Bus to the process that holds the profile. showRunningCopy needs a connected bus,
// then an owner of the name, then an owner whose process id equals holderPid. The first check that
// fails ends it with its own text, so the call goes only to a matching process.
QString SecondStart::activationToken(const QProcessEnvironment &environment) {
    const QString wayland = environment.value(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    return wayland.isEmpty() ? environment.value(QStringLiteral("DESKTOP_STARTUP_ID")) : wayland;
}

QString SecondStart::showRunningCopy(const QDBusConnection &bus, const QString &serviceName, qint64 holderPid,
                                     const QString &activationToken, int nameWaitMs, int callTimeoutMs) {
    const QString cannot = QCoreApplication::translate(
        "SecondStart", "Pelnoria already runs for this profile, but its window cannot be shown: ");
    if (!bus.isConnected())
        return cannot + QCoreApplication::translate("SecondStart", "no session bus answers (%1).")
                            .arg(bus.lastError().message());
    // The name may belong to a copy running for another profile, whose window is not the one asked for.
    QDBusServiceWatcher watcher(serviceName, bus, QDBusServiceWatcher::WatchForRegistration);
    // Asked after the watcher exists, so a name taken in between is not missed: either this query
    // or the signal reports it.
    bool registered = bus.interface()->isServiceRegistered(serviceName);
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, [&registered] { registered = true; });
    waitUntil([&registered] { return registered; }, nameWaitMs);
    const QDBusReply<uint> owner = bus.interface()->servicePid(serviceName);
    if (!owner.isValid())
        return cannot + QCoreApplication::translate("SecondStart", "it is not on the session bus as %1.")
                            .arg(serviceName);
    // A holderPid of 0, as from a lock that cannot be read, matches no process, so the call is not
    // sent.
    if (holderPid <= 0 || qint64(owner.value()) != holderPid)
        return cannot + QCoreApplication::translate("SecondStart",
                                                    "%1 on the session bus is the copy of another profile.")
                            .arg(serviceName);
    QDBusMessage call = QDBusMessage::createMethodCall(
        serviceName, ProgramBusService::objectPathOf(serviceName), ProgramBusService::interfaceName(),
        QStringLiteral("ShowInboxWithToken"));
    call << activationToken;
    // Blocks for at most callTimeoutMs; a timeout comes back as an error message and is reported
    // below.
    const QDBusMessage reply = bus.call(call, QDBus::Block, callTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) return cannot + reply.errorMessage() + QLatin1Char('.');
    return {};
}

}  // namespace pelnoria
