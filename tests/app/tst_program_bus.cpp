// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/automation/ProgramBusService.h"
#include "support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QtTest>

using namespace pelnoria;
using pelnoria::test::PrivateSessionBus;

namespace {
const QString kName = QStringLiteral("com.quorvane.Pelnoria");
const QString kPath = QStringLiteral("/com/quorvane/Pelnoria");
}  // namespace

// What a client on the bus hears from the program.
class Listener : public QObject {
    Q_OBJECT
public:
    QList<int> newMail;
    QList<QVariantMap> changed;
public slots:
    void onNewMail(int count) { newMail << count; }
    void onPropertiesChanged(const QString &interface, const QVariantMap &values, const QStringList &) {
        if (interface == ProgramBusService::interfaceName()) changed << values;
    }
};

class TstProgramBus : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PrivateSessionBus> bus;
    QStringList ran;
    bool mayCheck = true;
    std::unique_ptr<ProgramBusService> service;
    ProgramBusService::Commands recorders() {
        return {[this] { return mayCheck; }, [this] { ran << "check"; },
                [this](const QString &token) { ran << ("showInbox " + token).trimmed(); },
                [this] { ran << "showNotifier"; }, [this] { ran << "quit"; }};
    }
    QDBusMessage call(const QString &method, const QVariantList &arguments = {}) {
        QDBusMessage msg =
            QDBusMessage::createMethodCall(kName, kPath, ProgramBusService::interfaceName(), method);
        msg.setArguments(arguments);
        // The service answers on this thread's event loop: the call must keep it turning.
        return bus->connect("client").call(msg, QDBus::BlockWithGui, 5000);
    }
    QVariant property(const QString &name) {
        const QDBusMessage msg =
            QDBusMessage::createMethodCall(kName, kPath, "org.freedesktop.DBus.Properties", "Get");
        const QDBusMessage reply = bus->connect("client").call(
            QDBusMessage(msg) << ProgramBusService::interfaceName() << name, QDBus::BlockWithGui, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
        return reply.arguments().first().value<QDBusVariant>().variant();
    }

private slots:
    void init() {
        bus = std::make_unique<PrivateSessionBus>();
        if (!bus->isRunning()) QFAIL(qPrintable(bus->errorText()));
        ran.clear();
        mayCheck = true;
        service = std::make_unique<ProgramBusService>(recorders());
        QVERIFY2(service->registerOn(bus->connect("program"), kName), qPrintable(service->errorText()));
    }
    void cleanup() {
        service.reset();
        bus.reset();
    }

    void methodRunsItsCommand_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("command");
        QTest::newRow("Check") << "Check"
                               << "check";
        QTest::newRow("ShowInbox") << "ShowInbox"
                                   << "showInbox";
        QTest::newRow("ShowNotifier") << "ShowNotifier"
                                      << "showNotifier";
        QTest::newRow("Quit") << "Quit"
                              << "quit";
    }
    void methodRunsItsCommand() {
        QFETCH(QString, method);
        QFETCH(QString, command);
        const QDBusMessage reply = call(method);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(ran, QStringList{command});
    }

    // The token of the start that asked goes into the running program's environment: only a plain
    // one of bounded length is taken, anything else shows the window without one.
    void showInboxHandsOnAPlainToken_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("command");
        QTest::newRow("X11 startup id") << "lxqt-1234-host-pelnoria_TIME5678"
                                        << "showInbox lxqt-1234-host-pelnoria_TIME5678";
        QTest::newRow("none") << ""
                              << "showInbox";
        QTest::newRow("blank inside") << "a b"
                                      << "showInbox";
        QTest::newRow("control") << "a\nb"
                                 << "showInbox";
        QTest::newRow("not ASCII") << "t\u00f6ken"
                                   << "showInbox";
        QTest::newRow("longest") << QString(ProgramBusService::kMaxTokenChars, 'x')
                                 << "showInbox " + QString(ProgramBusService::kMaxTokenChars, 'x');
        QTest::newRow("too long") << QString(ProgramBusService::kMaxTokenChars + 1, 'x') << "showInbox";
    }
    void showInboxHandsOnAPlainToken() {
        QFETCH(QString, token);
        QCOMPARE(call("ShowInboxWithToken", {token}).type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(ran.size(), 1);
        QTEST(ran.first(), "command");
    }

    void checkIsRefusedWhileBusy() {
        service->setBusy(true);
        QDBusMessage reply = call("Check");
        QCOMPARE(reply.arguments(), QVariantList{false});
        QTest::qWait(50);
        QVERIFY(ran.isEmpty());
        service->setBusy(false);
        mayCheck = false;  // e.g. a window waits for the user
        QCOMPARE(call("Check").arguments(), QVariantList{false});
        mayCheck = true;
        reply = call("Check");
        QCOMPARE(reply.arguments(), QVariantList{true});
        QTRY_COMPARE(ran, QStringList{"check"});
    }

    void propertiesAreReadAndTheirChangesAnnounced() {
        Listener listener;
        QVERIFY(bus->connect("client").connect(kName, kPath, "org.freedesktop.DBus.Properties",
                                               "PropertiesChanged", &listener,
                                               SLOT(onPropertiesChanged(QString, QVariantMap, QStringList))));
        QCOMPARE(property("WaitingCount"), QVariant(0));
        QCOMPARE(property("Busy"), QVariant(false));
        service->setWaitingCount(7);
        service->setBusy(true);
        service->setBusy(true);  // no change: no announcement
        QCOMPARE(property("WaitingCount"), QVariant(7));
        QCOMPARE(property("Busy"), QVariant(true));
        QTRY_COMPARE(listener.changed.size(), 2);
        QCOMPARE(listener.changed[0], (QVariantMap{{"WaitingCount", 7}}));
        QCOMPARE(listener.changed[1], (QVariantMap{{"Busy", true}}));
    }

    void newMailIsSignalled() {
        Listener listener;
        QVERIFY(bus->connect("client").connect(kName, kPath, ProgramBusService::interfaceName(), "NewMail",
                                               &listener, SLOT(onNewMail(int))));
        service->announceNewMail(0);  // nothing new: no signal
        service->announceNewMail(3);
        QTRY_COMPARE(listener.newMail, QList<int>{3});
        QTest::qWait(50);
        QCOMPARE(listener.newMail, QList<int>{3});
    }

    void nameOfAnotherProgramIsLeftToIt() {
        ProgramBusService second(recorders());
        QVERIFY(!second.registerOn(bus->connect("second"), kName));
        QVERIFY(second.errorText().contains(kName));
        // The first keeps answering.
        QCOMPARE(call("ShowInbox").type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(ran, QStringList{"showInbox"});
    }

    void withoutBusTheProgramGoesOn() {
        ProgramBusService alone(recorders());
        QVERIFY(
            !alone.registerOn(QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "none"), kName));
        QVERIFY(!alone.errorText().isEmpty());
        alone.setWaitingCount(2);  // nothing to announce to, nothing fails
        QCOMPARE(alone.WaitingCount(), 2);
    }
};

QTEST_GUILESS_MAIN(TstProgramBus)
#include "tst_program_bus.moc"
