// SPDX-License-Identifier: GPL-3.0-or-later
// The dial-up control against the mock NetworkManager of the "networkmanager" fixture: the
// entries, availability, dialling with its states, the secret agent, and hanging up only what
// the control itself brought up.
#include "controls/ras/RasStates.h"
#include "controls/ras/TmRAS.h"
#include "platform/EventWait.h"
#include "support/MockNetworkManager.h"
#include "support/RasRecorder.h"
#include "support/TestServices.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::test;

namespace {

constexpr uint kSecretAgentOwned = 1;
constexpr uint kSecretNotSaved = 2;

MockNetworkManager *mockOrSkip() { return MockNetworkManager::instance(); }

#define REQUIRE_MOCK()                                              \
    MockNetworkManager *mock = mockOrSkip();                        \
    if (!mock) QSKIP("started without the networkmanager fixture"); \
    QVERIFY(mock->reset())

// A control on the mock's bus, with what it reports recorded.
struct Rig {
    explicit Rig(const QString &bus) : ras(runner, options(bus)), events(ras) {}
    static TmRASOptions options(const QString &bus) {
        TmRASOptions o;
        o.busAddress = bus;
        return o;
    }
    bool waitForEnd() {
        return waitUntil([this] { return events.ended(); }, 10000);
    }
    bool dial(const QString &entry) {
        ras.EntryName = entry;
        ras.LoadEntry();
        events.clear();
        ras.Dial();
        return waitForEnd();
    }

    RecordingProcessRunner runner;
    TmRAS ras;
    RasRecorder events;
};

}  // namespace

class TestTmRasNetworkManager : public QObject {
    Q_OBJECT
private slots:
    void entriesAreTheDialProfilesInNameOrder();
    void availabilityFollowsNetworkManager();
    void entryConnectedOnlyWhenItsActivationIsUp();
    void dialOutcomes_data();
    void dialOutcomes();
    void logonPasswordTellsWhetherOneMustBeTyped_data();
    void logonPasswordTellsWhetherOneMustBeTyped();
    void typedPasswordReachesNetworkManagerThroughTheAgentForTheDialOnly();
    void refusedPasswordIsNotHandedOverAgain();
    void typedPasswordReplacesASavedOneThatWasRefused();
    void agentAnswersNoOneButNetworkManager();
    void hangUpEndsOnlyWhatThisControlStarted();
    void hangUpDuringTheDialEndsIt();
    void droppedLineIsReportedAsDisconnected();
    void networkManagerLeavingEndsTheDial();
    void newEntryStartsAConnectionEditorWhenThereIsOne();
};

void TestTmRasNetworkManager::entriesAreTheDialProfilesInNameOrder() {
    REQUIRE_MOCK();
    mock->addProfile("Zeta VPN", "vpn");
    mock->addProfile("alpha modem", "gsm");
    mock->addProfile("Wired connection 1", "802-3-ethernet");
    mock->addProfile("lo", "loopback");
    mock->addProfile("Beta DSL", "pppoe");
    Rig rig(mock->busAddress());
    QCOMPARE(rig.ras.EntryCount(), 3);
    QCOMPARE((QStringList{rig.ras.EntryNames(0), rig.ras.EntryNames(1), rig.ras.EntryNames(2)}),
             (QStringList{"alpha modem", "Beta DSL", "Zeta VPN"}));
    QCOMPARE(rig.ras.EntryNames(-1), QString());
    QCOMPARE(rig.ras.EntryNames(3), QString());

    // A new profile is announced, and listed once the control reads the profiles again.
    mock->addProfile("Backup modem", "gsm");
    QVERIFY(waitUntil([&] { return rig.events.entriesChanged > 0; }, 5000));
    QCOMPARE(rig.ras.EntryCount(), 3);
    rig.ras.Refresh();
    QCOMPARE(rig.ras.EntryCount(), 4);
    QCOMPARE(rig.ras.EntryNames(1), QStringLiteral("Backup modem"));
}

void TestTmRasNetworkManager::availabilityFollowsNetworkManager() {
    REQUIRE_MOCK();
    mock->addProfile("Modem", "gsm");
    Rig here(mock->busAddress());
    Rig emptyBus(mock->emptyBusAddress());
    Rig noBus(QStringLiteral("unix:path=/nonexistent/pelnoria/bus"));
    QVERIFY(here.ras.RASAvailable());
    QVERIFY(!emptyBus.ras.RASAvailable());
    QCOMPARE(emptyBus.ras.EntryCount(), 0);
    QVERIFY(!noBus.ras.RASAvailable());
    QCOMPARE(noBus.ras.EntryCount(), 0);
    noBus.ras.EntryName = QStringLiteral("Modem");
    QVERIFY_THROWS_EXCEPTION(ERasError, noBus.ras.LoadEntry());

    mock->setPresent(false);
    QVERIFY(!here.ras.RASAvailable());
    mock->setPresent(true);
    QVERIFY(here.ras.RASAvailable());
    here.ras.Refresh();
    QCOMPARE(here.ras.EntryCount(), 1);
}

void TestTmRasNetworkManager::entryConnectedOnlyWhenItsActivationIsUp() {
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm");
    const QString vpn = mock->addProfile("Office VPN", "vpn");
    Rig rig(mock->busAddress());
    auto connected = [&](const char *entry) {
        rig.ras.EntryName = QLatin1String(entry);
        return rig.ras.EntryConnected();
    };
    QVERIFY(!connected("Modem"));
    mock->activateElsewhere(vpn);
    QVERIFY(connected("Office VPN"));
    QVERIFY(!connected("Modem"));
    QVERIFY(!connected("No such entry"));

    // Still being brought up is not connected yet.
    mock->setDialOutcome(modem, "hang");
    rig.ras.EntryName = QStringLiteral("Modem");
    rig.ras.LoadEntry();
    rig.ras.Dial();
    QVERIFY(waitUntil([&] { return mock->isActive(modem); }, 5000));
    QVERIFY(!connected("Modem"));
}

void TestTmRasNetworkManager::dialOutcomes_data() {
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<uint>("reason");
    QTest::addColumn<QList<int>>("progress");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("text");
    using L = QList<int>;
    QTest::newRow("connects") << "succeed" << 0u << L{ras::kConnectDevice, ras::kConnected} << true
                              << "Connected";
    QTest::newRow("times out") << "fail" << 6u << L{ras::kConnectDevice, ras::kDisconnected} << false
                               << "Disconnected: the connection timed out";
    QTest::newRow("login refused") << "fail" << 10u
                                   << L{ras::kConnectDevice, ras::kAuthenticate, ras::kDisconnected} << false
                                   << "Disconnected: the login failed";
    QTest::newRow("activation refused") << "refuse" << 0u << L{ras::kDisconnected} << false
                                        << "Disconnected: not permitted to start the connection";
}

void TestTmRasNetworkManager::dialOutcomes() {
    QFETCH(QString, outcome);
    QFETCH(uint, reason);
    QFETCH(QList<int>, progress);
    QFETCH(bool, done);
    QFETCH(QString, text);
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm");
    mock->setDialOutcome(modem, outcome, reason);
    Rig rig(mock->busAddress());
    QCOMPARE(rig.ras.ConnectState(), ras::kNone);

    QVERIFY(rig.dial("Modem"));
    QCOMPARE(rig.events.progress, progress);
    QCOMPARE(rig.events.done, done ? 1 : 0);
    QCOMPARE(rig.events.errors, done ? QList<int>{} : QList<int>{int(reason)});
    QCOMPARE(rig.ras.ConnectState(), progress.last());
    QCOMPARE(rig.ras.ConnectStateString(), text);
    QVERIFY(!rig.ras.Dialling());
    QCOMPARE(mock->isActive(modem), done);
    QVERIFY(!rig.ras.agentRegistered());  // the profile keeps its own password
}

void TestTmRasNetworkManager::logonPasswordTellsWhetherOneMustBeTyped_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("mustType");
    QTest::newRow("modem, kept by NetworkManager") << "gsm" << 0 << false;
    QTest::newRow("modem without password flags") << "gsm" << -1 << false;
    QTest::newRow("modem, asked at each dial") << "gsm" << 2 << true;
    QTest::newRow("DSL, kept by an agent") << "pppoe" << 1 << true;
    QTest::newRow("DSL, not required") << "pppoe" << 6 << false;
    QTest::newRow("VPN, asked at each dial") << "vpn" << 2 << true;
}

void TestTmRasNetworkManager::logonPasswordTellsWhetherOneMustBeTyped() {
    QFETCH(QString, type);
    QFETCH(int, flags);
    QFETCH(bool, mustType);
    REQUIRE_MOCK();
    mock->addProfile("Entry", type, flags);
    mock->addProfile("Other", "gsm", 2);
    Rig rig(mock->busAddress());
    QCOMPARE(rig.ras.LogonPassword(), QString());  // nothing loaded yet
    rig.ras.EntryName = QStringLiteral("Entry");
    rig.ras.LoadEntry();
    QCOMPARE(rig.ras.LogonPassword(), mustType ? QString() : TmRAS::kSecretKeptBySystem);

    // A given password is what the dial hands over, also after loading the entry again ...
    rig.ras.setLogonPassword(QStringLiteral("typed"));
    rig.ras.LoadEntry();
    QCOMPARE(rig.ras.LogonPassword(), QStringLiteral("typed"));
    // ... but it belongs to its entry.
    rig.ras.EntryName = QStringLiteral("Other");
    rig.ras.LoadEntry();
    QCOMPARE(rig.ras.LogonPassword(), QString());
}

void TestTmRasNetworkManager::typedPasswordReachesNetworkManagerThroughTheAgentForTheDialOnly() {
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm", kSecretNotSaved, "pw-right");
    Rig rig(mock->busAddress());
    QStringList agentsDuringTheDial;
    QObject::connect(&rig.ras, &RasControl::OnProgress, &rig.events.context, [&](int state) {
        if (state == ras::kAuthenticate) agentsDuringTheDial = mock->registeredAgents();
    });
    rig.ras.EntryName = QStringLiteral("Modem");
    rig.ras.LoadEntry();
    rig.ras.setLogonPassword(QStringLiteral("pw-right"));
    QVERIFY(mock->registeredAgents().isEmpty());
    rig.events.clear();
    rig.ras.Dial();
    QVERIFY(rig.waitForEnd());

    QCOMPARE(rig.events.done, 1);
    QCOMPARE(rig.events.progress, (QList<int>{ras::kConnectDevice, ras::kAuthenticate, ras::kConnected}));
    QCOMPARE(mock->receivedSecret(modem), QStringLiteral("pw-right"));
    QCOMPARE(agentsDuringTheDial, QStringList{TmRAS::kAgentIdentifier});
    QVERIFY(mock->registeredAgents().isEmpty());  // unregistered when the dial ended
    QVERIFY(!rig.ras.agentRegistered());
}

void TestTmRasNetworkManager::refusedPasswordIsNotHandedOverAgain() {
    REQUIRE_MOCK();
    const QString dsl = mock->addProfile("DSL", "pppoe", kSecretAgentOwned, "pw-right");
    Rig rig(mock->busAddress());
    rig.ras.EntryName = QStringLiteral("DSL");
    rig.ras.LoadEntry();
    rig.ras.setLogonPassword(QStringLiteral("pw-wrong"));
    rig.events.clear();
    rig.ras.Dial();
    QVERIFY(rig.waitForEnd());

    // NetworkManager asked once more for new secrets; the agent had none to give.
    QCOMPARE(mock->secretRequests(dsl), (QList<uint>{0x1, 0x3}));
    QCOMPARE(mock->receivedSecret(dsl), QStringLiteral("pw-wrong"));
    QCOMPARE(rig.events.progress, (QList<int>{ras::kConnectDevice, ras::kAuthenticate, ras::kDisconnected}));
    QCOMPARE(rig.events.errors, QList<int>{9});
    QCOMPARE(rig.ras.ConnectStateString(), QStringLiteral("Disconnected: no password was given"));
    QVERIFY(!mock->isActive(dsl));
}

void TestTmRasNetworkManager::typedPasswordReplacesASavedOneThatWasRefused() {
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm", 0, "pw-right");
    mock->setDialOutcome(modem, "saved-refused");
    Rig rig(mock->busAddress());
    rig.ras.EntryName = QStringLiteral("Modem");
    rig.ras.LoadEntry();
    QCOMPARE(rig.ras.LogonPassword(), TmRAS::kSecretKeptBySystem);
    rig.ras.setLogonPassword(QStringLiteral("pw-right"));  // typed after that password failed
    rig.events.clear();
    rig.ras.Dial();
    QVERIFY(rig.waitForEnd());
    QCOMPARE(mock->secretRequests(modem), QList<uint>{0x3});
    QCOMPARE(mock->receivedSecret(modem), QStringLiteral("pw-right"));
    QCOMPARE(rig.events.done, 1);
}

void TestTmRasNetworkManager::agentAnswersNoOneButNetworkManager() {
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm", kSecretNotSaved, "pw-right");
    mock->setDialOutcome(modem, "hang");
    Rig rig(mock->busAddress());
    rig.ras.EntryName = QStringLiteral("Modem");
    rig.ras.LoadEntry();
    rig.ras.setLogonPassword(QStringLiteral("pw-right"));
    rig.ras.Dial();
    QVERIFY(waitUntil([&] { return mock->agentOwners().size() == 1; }, 5000));

    // Another program on the bus asks the agent for the dialled profile's secret.
    QDBusMessage ask = QDBusMessage::createMethodCall(
        mock->agentOwners().constFirst(), QStringLiteral("/org/freedesktop/NetworkManager/SecretAgent"),
        QStringLiteral("org.freedesktop.NetworkManager.SecretAgent"), QStringLiteral("GetSecrets"));
    nm::SettingsMap connection{{QStringLiteral("connection"), {{QStringLiteral("id"), "Modem"}}}};
    ask.setArguments({QVariant::fromValue(connection), QVariant::fromValue(QDBusObjectPath(modem)),
                      QStringLiteral("gsm"), QStringList(), 1u});
    QDBusPendingCallWatcher reply(mock->bus().asyncCall(ask));
    QVERIFY(waitUntil([&] { return reply.isFinished(); }, 5000));
    QVERIFY(reply.isError());
    QCOMPARE(reply.error().name(), NmSecretAgent::kErrorNotAuthorized);
    for (const QVariant &argument : reply.reply().arguments())
        QVERIFY(!argument.toString().contains(QStringLiteral("pw-right")));
}

void TestTmRasNetworkManager::hangUpEndsOnlyWhatThisControlStarted() {
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm");
    const QString vpn = mock->addProfile("Office VPN", "vpn");
    mock->activateElsewhere(vpn);
    Rig rig(mock->busAddress());

    rig.ras.HangUp();  // nothing of its own yet: nothing happens
    QTest::qWait(100);
    QVERIFY(mock->isActive(vpn));

    QVERIFY(rig.dial("Modem"));
    QVERIFY(mock->isActive(modem));
    rig.events.clear();
    rig.ras.HangUp();
    QVERIFY(waitUntil([&] { return !mock->isActive(modem); }, 5000));
    QVERIFY(waitUntil([&] { return rig.ras.ConnectState() == ras::kDisconnected; }, 5000));
    QCOMPARE(rig.events.progress, QList<int>{ras::kDisconnected});
    QVERIFY(rig.events.errors.isEmpty());  // a hang-up is no failed dial
    QVERIFY(mock->isActive(vpn));
}

void TestTmRasNetworkManager::hangUpDuringTheDialEndsIt() {
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm");
    mock->setDialOutcome(modem, "hang");
    Rig rig(mock->busAddress());
    rig.ras.EntryName = QStringLiteral("Modem");
    rig.ras.LoadEntry();
    rig.ras.Dial();
    rig.ras.HangUp();  // before NetworkManager has even named the activation
    QVERIFY(rig.waitForEnd());
    QCOMPARE(rig.events.errors.size(), 1);
    QVERIFY(!rig.ras.Dialling());
    QVERIFY(waitUntil([&] { return !mock->isActive(modem); }, 5000));
}

void TestTmRasNetworkManager::droppedLineIsReportedAsDisconnected() {
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm");
    Rig rig(mock->busAddress());
    QVERIFY(rig.dial("Modem"));
    const QString activePath = mock->activeConnectionOf(modem);
    QVERIFY(!activePath.isEmpty());
    rig.events.clear();
    mock->dropConnection(activePath, 3);
    QVERIFY(waitUntil([&] { return rig.ras.ConnectState() == ras::kDisconnected; }, 5000));
    QCOMPARE(rig.ras.ConnectStateString(), QStringLiteral("Disconnected: the device was disconnected"));
    QVERIFY(rig.events.errors.isEmpty());
    QVERIFY(!mock->isActive(modem));
}

void TestTmRasNetworkManager::networkManagerLeavingEndsTheDial() {
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm");
    mock->setDialOutcome(modem, "hang");
    Rig rig(mock->busAddress());
    rig.ras.EntryName = QStringLiteral("Modem");
    rig.ras.LoadEntry();
    rig.ras.Dial();
    QVERIFY(waitUntil([&] { return rig.ras.ConnectState() == ras::kConnectDevice; }, 5000));
    mock->setPresent(false);
    const bool ended = rig.waitForEnd();
    mock->setPresent(true);
    QVERIFY(ended);
    QCOMPARE(rig.events.errors, QList<int>{4});
    QCOMPARE(rig.ras.ConnectStateString(), QStringLiteral("Disconnected: NetworkManager stopped"));
}

void TestTmRasNetworkManager::newEntryStartsAConnectionEditorWhenThereIsOne() {
    QTemporaryDir none, some;
    RecordingProcessRunner runner;
    TmRASOptions options;
    options.busAddress = QStringLiteral("unix:path=/nonexistent/pelnoria/bus");
    options.editorSearchPaths = {none.path()};
    TmRAS without(runner, options);
    QVERIFY(!without.NewEntry());
    QVERIFY(runner.runs.isEmpty());

    QFile editor(some.filePath("nm-connection-editor"));
    QVERIFY(editor.open(QIODevice::WriteOnly));
    editor.write("#!/bin/sh\n");
    editor.close();
    editor.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    options.editorSearchPaths = {none.path(), some.path()};
    TmRAS with(runner, options);
    QVERIFY(with.NewEntry());
    QCOMPARE(runner.runs.size(), 1);
    QCOMPARE(runner.runs[0].program, editor.fileName());
    QCOMPARE(runner.runs[0].arguments, QStringList{"--create"});
}

QTEST_GUILESS_MAIN(TestTmRasNetworkManager)
#include "tst_tmras_networkmanager.moc"
