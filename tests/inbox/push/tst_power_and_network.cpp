// SPDX-License-Identifier: GPL-3.0-or-later
// Sleep and the network as logind and NetworkManager tell them, from stand-ins of both on a bus of
// the test's own.
#include "inbox/push/PowerAndNetwork.h"
#include "support/PrivateSessionBus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSignalSpy>
#include <QtTest>

using namespace pelnoria;
using pelnoria::test::PrivateSessionBus;

namespace {

// Drives PowerAndNetwork over a private bus, where one connection speaks for logind and
// NetworkManager and another is handed to the code under test. A test with a Rig registers what
// names it needs, builds the watcher, attaches spies, sends signals from the fake side and then
// waits, by QTRY or by flush(), before it counts. The names come before the watcher, so that its
// first question finds an owner. Without NetworkManager, or without a bus at all, the expected
// result is online.
const QString kNm = QStringLiteral("org.freedesktop.NetworkManager");
const QString kNmPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kProps = QStringLiteral("org.freedesktop.DBus.Properties");

// NetworkManager's manager object as far as GetAll of its properties.
class FakeNetworkManager final : public QDBusVirtualObject {
public:
    // What the next GetAll reports. A test sets it before the watcher is built; the tests take 70
    // as online and 20 as offline.
    uint state = 70;
    int answers = 0;
    QString primary = QStringLiteral("/org/freedesktop/NetworkManager/ActiveConnection/1");

    QString introspect(const QString &) const override { return {}; }
    // False leaves the message to Qt, which answers the caller with an error; true says that a
    // reply has been sent here.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
        if (message.interface() != kProps || message.member() != QLatin1String("GetAll")) return false;
        // The path is wrapped in QDBusObjectPath so that it travels as a D-Bus object path and not
        // as a plain string.
        QVariantMap props{
            {QStringLiteral("State"), state},
            {QStringLiteral("PrimaryConnection"), QVariant::fromValue(QDBusObjectPath(primary))}};
        // Wrapping the map in one QVariant makes it the reply's single argument, the
        // string-to-variant map that GetAll returns.
        connection.send(message.createReply(QVariant(props)));
        ++answers;
        return true;
    }
};

// A bus where the stand-ins own their services, and the code under test has a connection apart.
struct Rig {
    // Declared first: the connections below are opened on it, and members are destroyed in reverse
    // order, so the bus outlives them.
    PrivateSessionBus bus;
    QDBusConnection system = bus.connect(QStringLiteral("fake-system"));
    QDBusConnection program = bus.connect(QStringLiteral("program"));
    FakeNetworkManager nm;

    bool own(const QString &service) { return system.registerService(service); }
    // The object is registered before the name, so that a caller who sees the name already finds
    // an object that answers.
    bool startNetworkManager() { return system.registerVirtualObject(kNmPath, &nm) && own(kNm); }
    // The sender is a parameter so that the same signal can come from the owner of logind's name
    // or from a connection without it.
    void sleepSignal(bool start, QDBusConnection &from) {
        QDBusMessage m = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                    QStringLiteral("org.freedesktop.login1.Manager"),
                                                    QStringLiteral("PrepareForSleep"));
        m << start;
        from.send(m);
    }
    void nmChanged(const QVariantMap &changed) {
        QDBusMessage m = QDBusMessage::createSignal(kNmPath, kProps, QStringLiteral("PropertiesChanged"));
        // The arguments of PropertiesChanged in order: the interface, the changed values, and the
        // names of invalidated properties, of which there are none.
        m << kNm << changed << QStringList();
        system.send(m);
    }
    void nmStateSignal(uint state) {
        QDBusMessage m = QDBusMessage::createSignal(kNmPath, kNm, QStringLiteral("StateChanged"));
        m << state;
        system.send(m);
    }
    static QVariant path(const QString &p) { return QVariant::fromValue(QDBusObjectPath(p)); }
    // The stand-in answers a call of the program's connection: what it sent before has arrived
    // there, and is handled with the events now waiting.
    bool flush() {
        QDBusMessage get = QDBusMessage::createMethodCall(kNm, kNmPath, kProps, QStringLiteral("GetAll"));
        get << kNm;
        // The call goes out on the program's connection behind the watcher's own question, and its
        // answer comes from the fake's connection behind the signals sent there. D-Bus keeps that
        // order, so this answer marks the point where the earlier ones are in.
        QDBusPendingCallWatcher call(program.asyncCall(get));
        QSignalSpy done(&call, &QDBusPendingCallWatcher::finished);
        if (!done.wait(10000)) return false;
        QCoreApplication::processEvents();
        return true;
    }
};

}  // namespace

class TestPowerAndNetwork : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sleepAndResume();
    void onlineFollowsTheState_data();
    void onlineFollowsTheState();
    void anotherPrimaryConnection();
    void withoutNetworkManagerOnline();
    void withoutBusOnline();
};

void TestPowerAndNetwork::initTestCase() {
    PrivateSessionBus probe;
    // A skip in initTestCase skips the whole class, so the tests below need not ask again whether
    // a bus can run.
    if (!probe.isRunning()) QSKIP(qPrintable(QStringLiteral("no private bus: ") + probe.errorText()));
}

void TestPowerAndNetwork::sleepAndResume() {
    Rig r;
    QVERIFY(r.own(QStringLiteral("org.freedesktop.login1")));
    PowerAndNetwork watch(r.program);
    QSignalSpy sleeping(&watch, &PowerAndNetwork::sleeping);
    QSignalSpy resumed(&watch, &PowerAndNetwork::resumed);
    // One that does not own logind's name is not listened to.
    QDBusConnection impostor = r.bus.connect(QStringLiteral("impostor"));
    r.sleepSignal(true, impostor);
    r.sleepSignal(true, r.system);
    QTRY_COMPARE(sleeping.size(), 1);
    r.sleepSignal(false, r.system);
    QTRY_COMPARE(resumed.size(), 1);
    // Counted again after the resume has come in, so that a sleep signal taken from the impostor
    // would show here as a second one.
    QCOMPARE(sleeping.size(), 1);
}

// NetworkManager's state when it is first asked, then the states it tells (by PropertiesChanged,
// or s: by its own StateChanged); the online values reported.
void TestPowerAndNetwork::onlineFollowsTheState_data() {
    QTest::addColumn<uint>("initial");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QList<bool>>("reported");
    QTest::addColumn<bool>("online");
    QTest::newRow("online all along") << 70u << QStringList{} << QList<bool>{} << true;
    // The watcher counts as online until it is told otherwise, so a first answer of 20 is itself a
    // change and reports false.
    QTest::newRow("offline at the start") << 20u << QStringList{} << QList<bool>{false} << false;
    // 40 turns 70 to offline and reports false; 20 and the s40 after it are offline still and
    // report nothing; 70 reports true.
    QTest::newRow("goes and comes back")
        << 70u << QStringList{"40", "20", "s40", "70"} << QList<bool>{false, true} << true;
    QTest::newRow("a local network is enough")
        << 20u << QStringList{"s50"} << QList<bool>{false, true} << true;
    QTest::newRow("asleep is offline") << 60u << QStringList{"10"} << QList<bool>{false} << false;
    QTest::newRow("the same state told twice") << 70u << QStringList{"70", "s70"} << QList<bool>{} << true;
}

void TestPowerAndNetwork::onlineFollowsTheState() {
    QFETCH(uint, initial);
    QFETCH(QStringList, changes);
    QFETCH(QList<bool>, reported);
    QFETCH(bool, online);
    Rig r;
    r.nm.state = initial;
    QVERIFY(r.startNetworkManager());
    PowerAndNetwork watch(r.program);
    // Attached before the event loop runs again, so that a report caused by the first answer is
    // caught as well.
    QSignalSpy changed(&watch, &PowerAndNetwork::onlineChanged);
    QSignalSpy networkChanged(&watch, &PowerAndNetwork::networkChanged);
    QVERIFY(r.flush());  // the first answer has come
    QCOMPARE(watch.online(), PowerAndNetwork::isOnline(initial));
    for (const QString &c : changes) {
        if (c.startsWith(QLatin1Char('s')))
            r.nmStateSignal(c.mid(1).toUInt());
        else
            r.nmChanged({{QStringLiteral("State"), c.toUInt()}});
    }
    QVERIFY(r.flush());
    QCOMPARE(watch.online(), online);
    QList<bool> got;
    for (const QList<QVariant> &args : changed) got << args.at(0).toBool();
    QCOMPARE(got, reported);
    // The first answer names a primary connection too, but learning it is no change of network.
    QCOMPARE(networkChanged.size(), 0);
}

void TestPowerAndNetwork::anotherPrimaryConnection() {
    Rig r;
    QVERIFY(r.startNetworkManager());
    PowerAndNetwork watch(r.program);
    QSignalSpy networkChanged(&watch, &PowerAndNetwork::networkChanged);
    QSignalSpy onlineChanged(&watch, &PowerAndNetwork::onlineChanged);
    // Until the first answer is in, a change cannot be told from the start.
    QVERIFY(r.flush());
    r.nmChanged({{QStringLiteral("PrimaryConnection"), Rig::path(r.nm.primary)}});  // the same
    r.nmChanged({{QStringLiteral("PrimaryConnection"),
                  Rig::path(QStringLiteral("/org/freedesktop/NetworkManager/ActiveConnection/2"))}});
    QVERIFY(r.flush());
    // Two messages went out, but the first repeated the path already known; the step from 1 to 2
    // is the one that counts.
    QCOMPARE(networkChanged.size(), 1);
    // Going offline and back is the state's to tell, not another network.
    r.nmChanged({{QStringLiteral("PrimaryConnection"), Rig::path(QStringLiteral("/"))},
                 {QStringLiteral("State"), 20u}});
    r.nmChanged({{QStringLiteral("PrimaryConnection"),
                  Rig::path(QStringLiteral("/org/freedesktop/NetworkManager/ActiveConnection/3"))},
                 {QStringLiteral("State"), 70u}});
    QVERIFY(r.flush());
    // The first message reports offline and the second online, which makes two. The primary
    // connection goes from 2 to none to 3 on the way, yet the count of network changes stays at 1.
    QCOMPARE(onlineChanged.size(), 2);
    QCOMPARE(networkChanged.size(), 1);
}

void TestPowerAndNetwork::withoutNetworkManagerOnline() {
    Rig r;
    PowerAndNetwork watch(r.program);
    QSignalSpy changed(&watch, &PowerAndNetwork::onlineChanged);
    // No signal is expected, so there is nothing to wait for: the pause gives a wrong report time
    // to arrive.
    QTest::qWait(200);
    QVERIFY(watch.online());
    QCOMPARE(changed.size(), 0);
}

void TestPowerAndNetwork::withoutBusOnline() {
    // A QDBusConnection made from a name that was never opened is not connected; the watcher must
    // take it and stay online.
    PowerAndNetwork watch(QDBusConnection(QStringLiteral("no-such-connection")));
    QVERIFY(watch.online());
}

QTEST_GUILESS_MAIN(TestPowerAndNetwork)
#include "tst_power_and_network.moc"
