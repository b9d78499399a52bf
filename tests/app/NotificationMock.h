// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/PrivateSessionBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantList>

namespace pelnoria::test {

// python-dbusmock's notification daemon on a private session bus: what the program asked of it,
// and the user's clicks on its actions.
struct NotificationMock {
    struct Call {
        QString method;
        QVariantList args;
    };

    explicit NotificationMock(PrivateSessionBus &bus, const QString &capabilities)
        : bus(bus),
          running(bus.startMock("notification_daemon", "org.freedesktop.Notifications",
                                QStringLiteral(R"({"capabilities": "%1"})").arg(capabilities))) {}

    QList<Call> calls(const QString &method) {
        QDBusMessage get =
            QDBusMessage::createMethodCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                           "org.freedesktop.DBus.Mock", "GetCalls");
        const QDBusMessage reply = bus.connect("mock-client").call(get, QDBus::BlockWithGui, 5000);
        QList<Call> found;
        if (reply.type() != QDBusMessage::ReplyMessage) return found;
        const QDBusArgument array = reply.arguments().first().value<QDBusArgument>();
        array.beginArray();
        while (!array.atEnd()) {
            Call call;
            qulonglong when = 0;
            array.beginStructure();
            array >> when >> call.method >> call.args;
            array.endStructure();
            if (call.method == method) found << call;
        }
        array.endArray();
        return found;
    }
    // The user clicks the action `key` of notification `id`.
    void invoke(uint id, const QString &key) {
        emitSignal("ActionInvoked", "us",
                   {QVariant::fromValue(QDBusVariant(id)), QVariant::fromValue(QDBusVariant(key))});
    }
    void emitSignal(const QString &name, const QString &signature, const QVariantList &args) {
        QDBusMessage message =
            QDBusMessage::createMethodCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                           "org.freedesktop.DBus.Mock", "EmitSignal");
        message << QString("org.freedesktop.Notifications") << name << signature << args;
        bus.connect("mock-client").call(message, QDBus::BlockWithGui, 5000);
    }
    // The service's own property `name` (such as Inhibited) takes a value and says so with
    // PropertiesChanged.
    void setProperty(const QString &name, const QVariant &value) {
        QDBusMessage message =
            QDBusMessage::createMethodCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                           "org.freedesktop.DBus.Mock", "UpdateProperties");
        message << QString("org.freedesktop.Notifications")
                << QVariant::fromValue(QVariantMap{{name, value}});
        bus.connect("mock-client").call(message, QDBus::BlockWithGui, 5000);
    }
    void addProperty(const QString &name, const QVariant &value) {
        QDBusMessage message =
            QDBusMessage::createMethodCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                           "org.freedesktop.DBus.Mock", "AddProperty");
        message << QString("org.freedesktop.Notifications") << name
                << QVariant::fromValue(QDBusVariant(value));
        bus.connect("mock-client").call(message, QDBus::BlockWithGui, 5000);
    }
    static QStringList strings(const QVariant &v) {
        if (v.canConvert<QDBusArgument>()) return qdbus_cast<QStringList>(v.value<QDBusArgument>());
        return v.toStringList();
    }
    static QVariantMap map(const QVariant &v) {
        if (v.canConvert<QDBusArgument>()) return qdbus_cast<QVariantMap>(v.value<QDBusArgument>());
        return v.toMap();
    }

    PrivateSessionBus &bus;
    bool running;
};

}  // namespace pelnoria::test
