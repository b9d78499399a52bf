// SPDX-License-Identifier: GPL-3.0-or-later
// A whole check in modem mode: the check cycle with the real mail control against the Dovecot
// fixture, and the real dial-up control against the mock NetworkManager fixture.
#include "controls/mail/TmMail.h"
#include "controls/ras/TmRAS.h"
#include "dialup/DialUpConnectionStep.h"
#include "dialup/PasswordPrompt.h"
#include "inbox/cycle/CycleTestRig.h"
#include "platform/EventWait.h"
#include "platform/SteadyClock.h"
#include "support/DovecotServer.h"
#include "support/MockNetworkManager.h"
#include "support/TestServices.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::test;

namespace {

class NoPrompt final : public PasswordPrompt {
public:
    QString text() const override { return box; }
    void setText(const QString &text) override { box = text; }
    void ask() override { ++asked; }
    QString box;
    int asked = 0;
};

struct Rig {
    Rig(const DovecotServer &server, MockNetworkManager &mock) : server(server) {
        QFile::copy(server.certificateFile(), profile.filePath("trusted-certificates.pem"));
        mail = std::make_unique<TmMail>(nullptr, profile.filePath("trusted-certificates.pem"));
        TmRASOptions options;
        options.busAddress = mock.busAddress();
        ras = std::make_unique<TmRAS>(runner, options);
        QObject::connect(ras.get(), &RasControl::OnDone, &context, [this] { ++dials; });
        DialUpHooks hooks;
        hooks.setBusy = [](bool) {};
        hooks.setStatusText = [this](const QString &text) { host.setStatusText(text); };
        hooks.stopWaiting = [this] { return cycle->abortRequested(); };
        step = std::make_unique<DialUpConnectionStep>(*ras, settings, prompt, boxes, clock, hooks);
        cycle = std::make_unique<CheckCycle>(*mail, accounts, flags, settings, host, *step, boxes);
        settings.UseDialUp = true;
        settings.DialupIdx = 0;
    }

    void addMailbox(const QStringList &subjects) {
        QList<QByteArray> messages;
        for (const QString &s : subjects)
            messages << "From: a@example.org\r\nSubject: " + s.toUtf8() + "\r\nMessage-ID: <" + s.toUtf8() +
                            "@example.org>\r\n\r\nbody\r\n";
        const QString user = server.createMailbox(QStringLiteral("pw-dial"), messages);
        accounts.append({.Description = QStringLiteral("Account ") + user,
                         .Login = user,
                         .Password = QStringLiteral("pw-dial"),
                         .Server = server.host(),
                         .Check = "yes",
                         .Type = "pop3",
                         .Security = "tls",
                         .Port = QString::number(server.pop3sPort())});
    }
    bool check() {
        cycle->checkCommand(CheckStarter::AutoCheckTimer);
        return waitUntil(
            [this] { return cycle->isIdle() && !cycle->commandRunning() && !cycle->checkFinishPending(); },
            60000);
    }
    QStringList captions() const {
        QStringList out;
        for (const InboxRow &row : host.rows) out << row.caption;
        return out;
    }

    const DovecotServer &server;
    QTemporaryDir profile;
    RecordingProcessRunner runner;
    std::unique_ptr<TmMail> mail;
    std::unique_ptr<TmRAS> ras;
    AccountTable accounts;
    ProgramFlags flags;
    ProgramSettings settings;
    RecordingHost host;
    RecordingBoxes boxes;
    NoPrompt prompt;
    ManualSteadyClock clock;
    QObject context;
    int dials = 0;
    std::unique_ptr<DialUpConnectionStep> step;
    std::unique_ptr<CheckCycle> cycle;
};

#define REQUIRE_FIXTURES()                                                                  \
    const DovecotServer *server = DovecotServer::instance();                                \
    MockNetworkManager *mock = MockNetworkManager::instance();                              \
    if (!server || !mock) QSKIP("started without the dovecot and networkmanager fixtures"); \
    QVERIFY(mock->reset())

}  // namespace

class TestDialUpCycleDovecot : public QObject {
    Q_OBJECT
private slots:
    void oneDialForTheWholeCheckHungUpAfterItWhileTheWindowIsHidden();
    void connectionStaysUpWhileTheWindowIsShown();
    void failedDialSkipsEveryAccount();
    void abortDuringTheDialEndsTheCheck();
};

void TestDialUpCycleDovecot::oneDialForTheWholeCheckHungUpAfterItWhileTheWindowIsHidden() {
    REQUIRE_FIXTURES();
    const QString modem = mock->addProfile("Modem", "gsm");
    Rig rig(*server, *mock);
    rig.addMailbox({"a1", "a2"});
    rig.addMailbox({"b1"});
    QTest::qWait(1100);
    rig.host.hidden = true;

    QVERIFY(rig.check());
    QCOMPARE(rig.captions(), (QStringList{"a1", "a2", "b1"}));
    QCOMPARE(rig.dials, 1);  // the second account found the entry connected
    VERIFY_IN_ORDER(
        rig.host.statuses,
        (QStringList{"Dial up network status: Connected (8192)", "Connecting to " + server->host() + " ...",
                     "Disconnected", "Connecting to " + server->host() + " ...", "Disconnected",
                     "Disconnecting from Internet...", "Disconnecting from Internet...success"}));
    QVERIFY(waitUntil([&] { return !mock->isActive(modem); }, 5000));
    QVERIFY(rig.cycle->accountFailures().lines().isEmpty());
}

void TestDialUpCycleDovecot::connectionStaysUpWhileTheWindowIsShown() {
    REQUIRE_FIXTURES();
    const QString modem = mock->addProfile("Modem", "gsm");
    Rig rig(*server, *mock);
    rig.addMailbox({"m1"});
    QTest::qWait(1100);

    QVERIFY(rig.check());
    QCOMPARE(rig.captions(), QStringList{"m1"});
    QVERIFY(!rig.host.statuses.contains("Disconnecting from Internet..."));
    QVERIFY(mock->isActive(modem));

    // The next automatic check, minutes later, uses the connection that is still up.
    rig.clock.advance(10 * 60 * 1000);
    QVERIFY(rig.check());
    QCOMPARE(rig.captions(), QStringList{"m1"});
    QCOMPARE(rig.dials, 1);
}

void TestDialUpCycleDovecot::failedDialSkipsEveryAccount() {
    REQUIRE_FIXTURES();
    const QString modem = mock->addProfile("Modem", "gsm");
    mock->setDialOutcome(modem, "fail", 6);
    Rig rig(*server, *mock);
    rig.addMailbox({"x1"});
    rig.addMailbox({"y1"});

    QVERIFY(rig.check());
    QVERIFY(rig.host.rows.isEmpty());
    QCOMPARE(rig.host.statuses.count("No internet connection could be established"), 2);
    QCOMPARE(rig.host.statuses.count("DUN Error: Disconnected: the connection timed out (8193)"), 2);
    QVERIFY(!rig.host.statuses.contains("Connecting to " + server->host() + " ..."));
    QCOMPARE(rig.cycle->accountFailures().lines().size(), 2);
}

void TestDialUpCycleDovecot::abortDuringTheDialEndsTheCheck() {
    REQUIRE_FIXTURES();
    const QString modem = mock->addProfile("Modem", "gsm");
    mock->setDialOutcome(modem, "hang");
    Rig rig(*server, *mock);
    rig.addMailbox({"x1"});
    rig.addMailbox({"y1"});
    QTimer::singleShot(300, &rig.context, [&] { rig.cycle->abortCommand(); });

    QVERIFY(rig.check());
    QVERIFY(rig.host.rows.isEmpty());
    VERIFY_IN_ORDER(rig.host.statuses,
                    (QStringList{"User abort request", "No internet connection could be established"}));
    // The second account is not tried, and the first is no failed account: the user stopped it.
    QCOMPARE(rig.host.statuses.count("No internet connection could be established"), 1);
    QVERIFY(!rig.host.statuses.contains("Connecting to " + server->host() + " ..."));
    QVERIFY(rig.cycle->accountFailures().lines().isEmpty());
    QVERIFY(!rig.cycle->abortRequested());  // the request ended with the dial it was meant for
    QCOMPARE(rig.dials, 0);
}

QTEST_GUILESS_MAIN(TestDialUpCycleDovecot)
#include "tst_dialup_cycle_dovecot.moc"
