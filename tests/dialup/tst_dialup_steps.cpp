// SPDX-License-Identifier: GPL-3.0-or-later
// The connection and hang-up steps with the real dial-up control against the mock NetworkManager
// of the "networkmanager" fixture.
#include "controls/ras/RasStates.h"
#include "controls/ras/TmRAS.h"
#include "dialup/DialUpConnectionStep.h"
#include "dialup/PasswordPrompt.h"
#include "platform/EventWait.h"
#include "platform/SteadyClock.h"
#include "settings/ProgramSettings.h"
#include "support/MockNetworkManager.h"
#include "support/TestServices.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::test;

namespace {

constexpr int kNotSaved = 2;

// The password dialog, answered by the test: each showing takes the next answer.
class ScriptedPrompt final : public PasswordPrompt {
public:
    QString text() const override { return box; }
    void setText(const QString &text) override { box = text; }
    void ask() override {
        ++asked;
        box = answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString box;
    QStringList answers;
    int asked = 0;
};

#define REQUIRE_MOCK()                                              \
    MockNetworkManager *mock = MockNetworkManager::instance();      \
    if (!mock) QSKIP("started without the networkmanager fixture"); \
    QVERIFY(mock->reset())

// The steps on a control that reaches NetworkManager on `bus`, in modem mode with the first entry.
struct Rig {
    explicit Rig(const QString &bus, const QString &connectionFolder = {})
        : ras(runner, options(bus, connectionFolder.isEmpty() ? folder.path() : connectionFolder)),
          step(ras, settings, prompt, boxes, clock, hooks()) {
        settings.UseDialUp = true;
        settings.DialupIdx = 0;
        QObject::connect(&ras, &RasControl::OnDone, &context, [this] { ++dialsDone; });
    }
    static TmRASOptions options(const QString &bus, const QString &folder) {
        TmRASOptions o;
        o.busAddress = bus;
        o.connectionFolder = folder;
        return o;
    }
    DialUpHooks hooks() {
        DialUpHooks h;
        h.setBusy = [this](bool on) { busy << on; };
        h.setStatusText = [this](const QString &text) { statuses << text; };
        h.stopWaiting = [this] { return stop; };
        return h;
    }
    // Runs the step with a guard: a wait that never ends fails the test instead of hanging it.
    bool connect() {
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [this] {
            stop = true;
            guardFired = true;
        });
        guard.start(20000);
        return step.connect();
    }
    bool hasStatus(const QString &text) const { return statuses.contains(text); }

    QTemporaryDir folder;  // NetworkManager's connection folder, there unless told otherwise
    RecordingProcessRunner runner;
    TmRAS ras;
    ProgramSettings settings;
    ScriptedPrompt prompt;
    ScriptedMessageBoxes boxes;
    ManualSteadyClock clock;
    QStringList statuses;
    QList<bool> busy;
    bool stop = false;
    bool guardFired = false;
    int dialsDone = 0;
    QObject context;
    DialUpConnectionStep step;
};

}  // namespace

class TestDialUpSteps : public QObject {
    Q_OBJECT
private slots:
    void lanModeDialsNothing();
    void networkManagerAbsentCountsAsConnected_data();
    void networkManagerAbsentCountsAsConnected();
    void entryUpByAnotherProgramIsUsedAndNeverHungUp();
    void connectionOfAnEarlierDialIsUsedAgain();
    void successfulDial();
    void failedDial();
    void typedPasswordIsReusedUntilAnAuthenticationFailureEmptiesIt();
    void emptyAnswerIsNoPassword();
    void abortEndsTheDialWait_data();
    void abortEndsTheDialWait();
    void hangUpEndsOurOwnAndSaysSo();
    void hangUpWaitIsBounded_data();
    void hangUpWaitIsBounded();
    void entryThatCannotBeLoaded_data();
    void entryThatCannotBeLoaded();
    void connectedEntrySearchGivesTheLastConnected();
    void anotherProgramsEntryCountsAfterOurDialFailed();
};

void TestDialUpSteps::lanModeDialsNothing() {
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm", kNotSaved, "pw");
    Rig rig(mock->busAddress());
    rig.settings.UseDialUp = false;
    QVERIFY(rig.connect());
    rig.step.hangUp();
    QCOMPARE(rig.prompt.asked, 0);
    QVERIFY(rig.busy.isEmpty());
    QVERIFY(rig.statuses.isEmpty());
    QVERIFY(!mock->isActive(modem));
}

void TestDialUpSteps::networkManagerAbsentCountsAsConnected_data() {
    QTest::addColumn<bool>("busThere");
    QTest::newRow("bus without NetworkManager") << true;
    QTest::newRow("no bus at all") << false;
}

void TestDialUpSteps::networkManagerAbsentCountsAsConnected() {
    QFETCH(bool, busThere);
    REQUIRE_MOCK();
    Rig rig(busThere ? mock->emptyBusAddress() : QStringLiteral("unix:path=/nonexistent/pelnoria/bus"));
    QVERIFY(rig.connect());
    QCOMPARE(rig.prompt.asked, 0);
    QCOMPARE(rig.busy, (QList<bool>{true, false}));
    QVERIFY(rig.boxes.shown.isEmpty());
}

void TestDialUpSteps::entryUpByAnotherProgramIsUsedAndNeverHungUp() {
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm");
    const QString vpn = mock->addProfile("VPN", "vpn", kNotSaved, "pw");
    mock->activateElsewhere(vpn);
    Rig rig(mock->busAddress());
    QVERIFY(rig.connect());
    QCOMPARE(rig.prompt.asked, 0);
    QCOMPARE(rig.dialsDone, 0);
    QVERIFY(!mock->isActive(modem));
    rig.step.hangUp();
    QVERIFY(!rig.hasStatus(QStringLiteral("Disconnecting from Internet...")));
    QTest::qWait(100);
    QVERIFY(mock->isActive(vpn));
}

void TestDialUpSteps::connectionOfAnEarlierDialIsUsedAgain() {
    REQUIRE_MOCK();
    mock->addProfile("Modem", "gsm");
    Rig rig(mock->busAddress());
    QVERIFY(rig.connect());
    QCOMPARE(rig.dialsDone, 1);
    // A check two minutes later: the connection is still up, nothing is dialled again.
    rig.clock.advance(120000);
    QVERIFY(rig.connect());
    QCOMPARE(rig.dialsDone, 1);
    QCOMPARE(mock->activeProfiles().size(), 1);
}

void TestDialUpSteps::successfulDial() {
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm");
    Rig rig(mock->busAddress());
    QVERIFY(rig.connect());
    QVERIFY(!rig.guardFired);
    QVERIFY(mock->isActive(modem));
    QCOMPARE(rig.prompt.asked, 0);  // NetworkManager keeps this profile's password
    QCOMPARE(rig.busy, (QList<bool>{true, false}));
    QVERIFY(rig.hasStatus(QStringLiteral("Dial up network status: Connected (8192)")));
    QCOMPARE(rig.step.LastRasState, ras::kConnected);
    QCOMPARE(rig.ras.EntryName, QStringLiteral("Modem"));
}

void TestDialUpSteps::failedDial() {
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm");
    mock->setDialOutcome(modem, "fail", 6);
    Rig rig(mock->busAddress());
    QVERIFY(!rig.connect());
    QVERIFY(!rig.guardFired);
    QVERIFY(rig.hasStatus(QStringLiteral("DUN Error: Disconnected: the connection timed out (8193)")));
    QVERIFY(!rig.hasStatus(QStringLiteral("Authentication failed. Probably wrong password or username")));
    QCOMPARE(rig.busy, (QList<bool>{true, false}));
}

void TestDialUpSteps::typedPasswordIsReusedUntilAnAuthenticationFailureEmptiesIt() {
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm", kNotSaved, "pw-right");
    Rig rig(mock->busAddress());
    const QString failed = QStringLiteral("Authentication failed. Probably wrong password or username");

    rig.prompt.answers = {QStringLiteral("pw-wrong")};
    QVERIFY(!rig.connect());
    QCOMPARE(rig.prompt.asked, 1);
    QVERIFY(rig.hasStatus(failed));
    QCOMPARE(rig.prompt.box, QString());  // emptied for the next dial
    QCOMPARE(rig.ras.LogonPassword(), QStringLiteral(" "));

    rig.statuses.clear();
    rig.prompt.answers = {QStringLiteral("pw-right")};
    QVERIFY(rig.connect());
    QCOMPARE(rig.prompt.asked, 2);  // asked again
    QCOMPARE(mock->receivedSecret(modem), QStringLiteral("pw-right"));
    QVERIFY(!rig.hasStatus(failed));

    rig.step.hangUp();
    QVERIFY(waitUntil([&] { return !mock->isActive(modem); }, 5000));
    // Later dials reuse what was typed, without asking.
    QVERIFY(rig.connect());
    QCOMPARE(rig.prompt.asked, 2);
    QCOMPARE(rig.prompt.box, QStringLiteral("pw-right"));
    QVERIFY(mock->isActive(modem));
}

void TestDialUpSteps::emptyAnswerIsNoPassword() {
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm", kNotSaved, "pw-right");
    Rig rig(mock->busAddress());
    rig.prompt.answers = {QString()};
    QVERIFY(!rig.connect());
    QCOMPARE(rig.prompt.asked, 1);
    // The blank the step puts into the box is never handed over as a password.
    QCOMPARE(mock->receivedSecret(modem), QString());
    QVERIFY(rig.hasStatus(QStringLiteral("Authentication failed. Probably wrong password or username")));
    QCOMPARE(rig.prompt.box, QString());
}

void TestDialUpSteps::abortEndsTheDialWait_data() {
    QTest::addColumn<bool>("throughTheCycle");
    QTest::newRow("the check cycle's AbortRequested") << true;
    QTest::newRow("the abort command during a preview's dial") << false;
}

void TestDialUpSteps::abortEndsTheDialWait() {
    QFETCH(bool, throughTheCycle);
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm");
    mock->setDialOutcome(modem, "hang");
    Rig rig(mock->busAddress());
    QTimer::singleShot(300, &rig.context, [&] {
        if (throughTheCycle)
            rig.stop = true;
        else
            rig.step.abortWait();
    });
    QVERIFY(!rig.connect());  // still being brought up: not connected
    QVERIFY(!rig.guardFired);
    QCOMPARE(rig.ras.ConnectState(), ras::kConnectDevice);
    QVERIFY(!rig.step.dialWaiting());
    QVERIFY(mock->isActive(modem));

    // The dial given up is still the program's own: the hang-up step ends it, silently.
    rig.step.hangUp();
    QVERIFY(waitUntil([&] { return !mock->isActive(modem); }, 5000));
    QVERIFY(!rig.hasStatus(QStringLiteral("Disconnecting from Internet...")));
}

void TestDialUpSteps::hangUpEndsOurOwnAndSaysSo() {
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm");
    Rig rig(mock->busAddress());
    QVERIFY(rig.connect());
    rig.statuses.clear();
    rig.step.hangUp();
    QCOMPARE(rig.statuses,
             (QStringList{"Disconnecting from Internet...", "Disconnecting from Internet...success"}));
    QVERIFY(waitUntil([&] { return !mock->isActive(modem); }, 5000));
    QVERIFY(waitUntil([&] { return rig.ras.ConnectState() == ras::kDisconnected; }, 5000));
    rig.statuses.clear();
    rig.step.hangUp();  // nothing of ours is up any more
    QVERIFY(rig.statuses.isEmpty());
}

void TestDialUpSteps::hangUpWaitIsBounded_data() {
    QTest::addColumn<bool>("oursStaysUp");
    QTest::newRow("another program's entry stays connected") << false;
    QTest::newRow("NetworkManager keeps ours up") << true;
}

void TestDialUpSteps::hangUpWaitIsBounded() {
    QFETCH(bool, oursStaysUp);
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm");
    const QString vpn = mock->addProfile("VPN", "vpn");
    Rig rig(mock->busAddress());
    QVERIFY(rig.connect());
    if (oursStaysUp)
        mock->setDeactivation("ignore");
    else
        mock->activateElsewhere(vpn);
    rig.statuses.clear();

    // The bound counts from the start of this wait, not from anything before it.
    rig.clock.advance(10 * 60 * 1000);
    bool allButOneMillisecond = false;
    bool lastMillisecond = false;
    QTimer::singleShot(300, &rig.context, [&] {
        rig.clock.advance(DialUpConnectionStep::kHangUpWaitMs - 1);
        allButOneMillisecond = true;
    });
    QTimer::singleShot(600, &rig.context, [&] {
        lastMillisecond = true;
        rig.clock.advance(1);
    });
    rig.step.hangUp();
    QVERIFY(allButOneMillisecond);
    QVERIFY(lastMillisecond);  // still waiting one millisecond short of the bound
    QCOMPARE(rig.statuses, (QStringList{"Disconnecting from Internet...",
                                        "Disconnecting from Internet...the connection is still up"}));
    QCOMPARE(mock->isActive(modem), oursStaysUp);
    QCOMPARE(rig.ras.ConnectState(), oursStaysUp ? ras::kConnected : ras::kDisconnected);
}

void TestDialUpSteps::entryThatCannotBeLoaded_data() {
    QTest::addColumn<bool>("folderThere");
    QTest::newRow("connection folder missing") << false;
    QTest::newRow("connection folder there") << true;
}

void TestDialUpSteps::entryThatCannotBeLoaded() {
    QFETCH(bool, folderThere);
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm");
    const QString folder = QStringLiteral("/nonexistent/NetworkManager/system-connections");
    Rig rig(mock->busAddress(), folderThere ? QString() : folder);
    const QString phoneBook = folderThere ? rig.folder.path() : folder;
    rig.settings.DialupIdx = 5;  // an entry that is no longer there
    if (!folderThere) rig.boxes.answerNext(MessageBoxes::Answer::Ok);

    QVERIFY(!rig.connect());
    QCOMPARE(rig.ras.PhoneBook, phoneBook);
    QVERIFY(rig.hasStatus(QStringLiteral("NT detected. Phonebook is ") + phoneBook));
    if (folderThere) {
        QVERIFY(rig.boxes.shown.isEmpty());
        QVERIFY(rig.hasStatus(QStringLiteral(
            "Unable to load the dial-up connection \"\": no dial-up connection of that name")));
    } else {
        QCOMPARE(rig.boxes.shown.size(), 1);
        QCOMPARE(rig.boxes.shown[0].icon, MessageBoxes::Icon::Information);
        QCOMPARE(rig.boxes.shown[0].text, QStringLiteral("Unable to locate phonebook file: ") + folder);
    }
    QCOMPARE(rig.busy, (QList<bool>{true, false}));
    QCOMPARE(rig.boxes.unexpected, 0);
    QVERIFY(!mock->isActive(modem));
}

void TestDialUpSteps::connectedEntrySearchGivesTheLastConnected() {
    REQUIRE_MOCK();
    Rig none(mock->busAddress());
    QCOMPARE(none.step.connectedEntry(), -1);

    const QString a = mock->addProfile("A", "gsm");
    const QString b = mock->addProfile("B", "pppoe");
    const QString c = mock->addProfile("C", "vpn");
    Rig rig(mock->busAddress());
    QCOMPARE(rig.step.connectedEntry(), -1);
    QCOMPARE(rig.ras.EntryName, QStringLiteral("C"));  // left at the last entry
    mock->activateElsewhere(a);
    mock->activateElsewhere(b);
    QCOMPARE(rig.step.connectedEntry(), 1);
    QCOMPARE(rig.ras.EntryName, QStringLiteral("C"));
    mock->activateElsewhere(c);
    QCOMPARE(rig.step.connectedEntry(), 2);
}

void TestDialUpSteps::anotherProgramsEntryCountsAfterOurDialFailed() {
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm");
    const QString vpn = mock->addProfile("VPN", "vpn");
    mock->setDialOutcome(modem, "fail", 6);
    Rig rig(mock->busAddress());
    QVERIFY(!rig.connect());
    QCOMPARE(rig.ras.ConnectState(), ras::kDisconnected);
    // Someone else brings a connection up: the computer is online, whatever our last dial did.
    mock->activateElsewhere(vpn);
    QVERIFY(rig.connect());
}

QTEST_GUILESS_MAIN(TestDialUpSteps)
#include "tst_dialup_steps.moc"
