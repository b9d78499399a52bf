// SPDX-License-Identifier: GPL-3.0-or-later
// The whole path of pushed mail against the Dovecot fixture: an IMAP account a check listed is
// watched, mail delivered to its folder becomes a new row of the list and raises the alert, and a
// connection cut under the watch comes back and finds the mail that came meanwhile.
#include "../cycle/CycleTestRig.h"
#include "TcpRelay.h"
#include "controls/imap/ProtocolMail.h"
#include "inbox/PreviewSession.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/push/ImapPushWatcher.h"
#include "inbox/push/PushService.h"
#include "support/DovecotServer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::test;

namespace {

constexpr int kWaitMs = 20000;

QByteArray message(const QByteArray &subject) {
    return "From: sender@example.org\r\nTo: user@example.org\r\nSubject: " + subject +
           "\r\nDate: Mon, 1 Jan 2024 10:00:00 +0000\r\n\r\nBody\r\n";
}

struct Rig {
    explicit Rig(const DovecotServer &server) : server(server), relay(server.host(), server.imapsPort()) {}

    const DovecotServer &server;
    TcpRelay relay;
    AccountTable accounts;
    ProgramFlags flags;
    ProgramSettings settings;
    FakeConnectionStep connection;
    RecordingBoxes boxes;
    PreviewSession session{
        [this] { return std::make_unique<imap::ProtocolMail>(nullptr, server.certificateFile()); },
        accounts,
        flags,
        settings,
        connection,
        boxes};
    PushService push{session, accounts, SteadyClock::system(), [this] {
                         return std::make_unique<ImapPushWatcher>(server.certificateFile(),
                                                                  SteadyClock::system());
                     }};
    QSignalSpy alerts{&session, &PreviewSession::newMailAlert};
    QString user;

    bool addAccount(const QList<QByteArray> &messages) {
        user = server.createMailbox(QStringLiteral("pw-push"), messages);
        if (user.isEmpty()) return false;
        QTest::qWait(1100);  // Dovecot reads its passwd-file again at most once a second
        accounts.append({.Description = QStringLiteral("Home"),
                         .Login = user,
                         .Password = QStringLiteral("pw-push"),
                         .Server = server.host(),
                         .Check = "yes",
                         .Type = "imap",
                         .Security = "tls",
                         .Port = QString::number(relay.port())});
        return true;
    }
    bool settled() const { return session.checkIdle() && !session.cycle().checkFinishPending(); }
    QString key() const { return push.policy().watchedAccounts().value(0); }
    bool watching() const {
        return !key().isEmpty() && push.policy().stateOf(key()) == PushPolicy::State::Watching;
    }
    QStringList captions() const {
        QStringList out;
        for (int i = 0; i < session.rowCount(); ++i) out << session.rowAt(i)->caption;
        return out;
    }
};

}  // namespace

class TestPushSessionDovecot : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pushedMailReachesTheListAndAlerts();
};

void TestPushSessionDovecot::initTestCase() {
    if (!DovecotServer::instance() || !DovecotServer::instance()->imapsPort())
        QSKIP("the Dovecot fixture with IMAP is not running");
}

void TestPushSessionDovecot::pushedMailReachesTheListAndAlerts() {
    Rig r(*DovecotServer::instance());
    QVERIFY(r.addAccount({message("first"), message("second")}));
    r.session.checkNow(CheckStarter::ToolButton);
    QTRY_VERIFY_WITH_TIMEOUT(r.settled(), kWaitMs);
    QCOMPARE(r.captions(), (QStringList{"first", "second"}));
    QTRY_VERIFY_WITH_TIMEOUT(r.watching(), kWaitMs);
    QCOMPARE(r.relay.accepted(), 2);  // the check's connection, and the one that stays

    QElapsedTimer took;
    took.start();
    QVERIFY(!r.server.deliver(r.user, message("pushed")).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(r.alerts.size(), 1, kWaitMs);
    qInfo("delivered mail alerted after %lld ms", took.elapsed());
    QTRY_VERIFY_WITH_TIMEOUT(r.settled(), kWaitMs);
    QCOMPARE(r.session.lastCheckStarter(), CheckStarter::Push);
    QCOMPARE(r.captions(), (QStringList{"first", "second", "pushed"}));
    QVERIFY(r.session.cycle().isNewMessage(*r.session.rowAt(2)));
    QVERIFY(r.watching());

    // Cut under the watch: the state is told, and the connection that comes back finds the mail
    // that came while none watched.
    r.relay.cutAll();
    QTRY_VERIFY_WITH_TIMEOUT(!r.session.cycle().accountFailures().isEmpty(), kWaitMs);
    const QString line = r.session.cycle().accountFailures().lines().value(0);
    QVERIFY2(line.startsWith(QLatin1String("Home: ")) && line.contains(QLatin1String("Reconnecting in")),
             qPrintable(line));
    QVERIFY(!r.server.deliver(r.user, message("while away")).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(r.alerts.size(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(r.settled(), kWaitMs);
    QCOMPARE(r.captions(), (QStringList{"first", "second", "pushed", "while away"}));
    QTRY_VERIFY_WITH_TIMEOUT(r.watching(), kWaitMs);
    QVERIFY2(r.session.cycle().accountFailures().isEmpty(),
             qPrintable(r.session.cycle().accountFailures().lines().join('\n')));
    // The end waits for the server's answer to the log-out.
    r.push.end();
    QCOMPARE(r.push.policy().loggingOut(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(r.relay.open(), 0, kWaitMs);
}

QTEST_GUILESS_MAIN(TestPushSessionDovecot)
#include "tst_push_session_dovecot.moc"
