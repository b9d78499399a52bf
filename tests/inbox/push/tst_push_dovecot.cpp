// SPDX-License-Identifier: GPL-3.0-or-later
// Watching IMAP accounts of the Dovecot fixture: mail delivered to the watched folder asks for a
// check, and a connection cut under the watch reconnects and finds what came meanwhile. The
// connections go through a relay the test can cut; the policy's waits run on a clock the test
// moves, the connections' own on the system's.
#include "PushFakes.h"
#include "TcpRelay.h"
#include "inbox/push/ImapPushWatcher.h"
#include "support/DovecotServer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::test;

namespace {

constexpr int kWaitMs = 20000;

// The fake host, with connections of the real kind.
class DovecotHost final : public PushHost {
public:
    explicit DovecotHost(const QString &caFile) : m_caFile(caFile) {}
    std::unique_ptr<PushWatcher> makeWatcher() override {
        return std::make_unique<ImapPushWatcher>(m_caFile, SteadyClock::system());
    }
    bool checkPossible() const override { return true; }
    void startCheck() override { ++checks; }
    int listedMessages(const QString &) const override { return listed; }
    void showProblem(const QString &, const QString &, const QString &text) override { problem = text; }
    void clearProblem(const QString &, const QString &text) override {
        if (problem == text) problem.clear();
    }

    int checks = 0;
    int listed = 0;
    QString problem;

private:
    QString m_caFile;
};

QByteArray message(int n) {
    return "From: Sender <s@example.org>\r\nTo: u@example.org\r\nSubject: Pushed " + QByteArray::number(n) +
           "\r\nDate: Mon, 1 Jan 2024 10:00:00 +0000\r\n\r\nBody " + QByteArray::number(n) + "\r\n";
}

}  // namespace

class TestPushDovecot : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void deliveredMailAsksForACheck_data();
    void deliveredMailAsksForACheck();
    void cutConnectionReconnects();

private:
    PushAccount account(const QString &user, quint16 port, MailSecurity security) const;
    const DovecotServer *m_server = nullptr;
};

void TestPushDovecot::initTestCase() {
    m_server = DovecotServer::instance();
    if (!m_server || !m_server->imapPort()) QSKIP("the Dovecot fixture with IMAP is not running");
}

PushAccount TestPushDovecot::account(const QString &user, quint16 port, MailSecurity security) const {
    PushAccount a = pushAccount(user, QStringLiteral("pw-push"));
    a.host = m_server->host();
    a.port = port;
    a.security = security;
    return a;
}

void TestPushDovecot::deliveredMailAsksForACheck_data() {
    QTest::addColumn<bool>("startTls");
    QTest::newRow("TLS from the first byte") << false;
    QTest::newRow("STARTTLS") << true;
}

void TestPushDovecot::deliveredMailAsksForACheck() {
    QFETCH(bool, startTls);
    const QString user = m_server->createMailbox(QStringLiteral("pw-push"), {message(1), message(2)});
    QVERIFY(!user.isEmpty());
    QTest::qWait(1100);  // Dovecot reads its passwd-file again at most once a second
    ManualSteadyClock clock;
    DovecotHost host(m_server->certificateFile());
    host.listed = 2;
    PushPolicy policy(host, clock);
    const PushAccount a = account(user, startTls ? m_server->imapPort() : m_server->imapsPort(),
                                  startTls ? MailSecurity::StartTls : MailSecurity::Tls);
    policy.accountListed(a);
    QTRY_COMPARE_WITH_TIMEOUT(policy.stateOf(a.key), PushPolicy::State::Watching, kWaitMs);
    QVERIFY2(host.problem.isEmpty(), qPrintable(host.problem));
    QVERIFY(!policy.checkWanted());  // the folder holds what the list shows

    QElapsedTimer took;
    took.start();
    QVERIFY(!m_server->deliver(user, message(3)).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(policy.checkWanted(), kWaitMs);
    qInfo("the server told of delivered mail after %lld ms", took.elapsed());
    clock.advance(PushPolicy::kBurstMs);
    QCOMPARE(host.checks, 1);
    QCOMPARE(policy.stateOf(a.key), PushPolicy::State::Watching);  // and it goes on watching
    QVERIFY(!m_server->deliver(user, message(4)).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(policy.checkWanted(), kWaitMs);
    policy.end();
}

void TestPushDovecot::cutConnectionReconnects() {
    const QString user = m_server->createMailbox(QStringLiteral("pw-push"), {message(1)});
    QVERIFY(!user.isEmpty());
    QTest::qWait(1100);
    TcpRelay relay(m_server->host(), m_server->imapsPort());
    ManualSteadyClock clock;
    DovecotHost host(m_server->certificateFile());
    host.listed = 1;
    PushPolicy policy(host, clock);
    const PushAccount a = account(user, relay.port(), MailSecurity::Tls);
    policy.accountListed(a);
    QTRY_COMPARE_WITH_TIMEOUT(policy.stateOf(a.key), PushPolicy::State::Watching, kWaitMs);

    relay.cutAll();
    QTRY_COMPARE_WITH_TIMEOUT(policy.stateOf(a.key), PushPolicy::State::Waiting, kWaitMs);
    QVERIFY2(host.problem.endsWith(QLatin1String("Reconnecting in 2 s")), qPrintable(host.problem));
    QVERIFY2(host.problem.contains(QLatin1String("connection")), qPrintable(host.problem));
    // Mail that comes while nobody watches is found by the next connection.
    QVERIFY(!m_server->deliver(user, message(2)).isEmpty());
    clock.advance(PushPolicy::kFirstDelayMs);
    QCOMPARE(policy.stateOf(a.key), PushPolicy::State::Connecting);
    QTRY_COMPARE_WITH_TIMEOUT(relay.accepted(), 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(policy.stateOf(a.key), PushPolicy::State::Watching, kWaitMs);
    QVERIFY2(host.problem.isEmpty(), qPrintable(host.problem));
    QVERIFY(policy.checkWanted());
    clock.advance(PushPolicy::kBurstMs);
    QCOMPARE(host.checks, 1);

    // The end logs out: the connection closes.
    policy.end();
    QTRY_COMPARE_WITH_TIMEOUT(relay.open(), 0, kWaitMs);
    QVERIFY(!policy.checkWanted());
}

QTEST_GUILESS_MAIN(TestPushDovecot)
#include "tst_push_dovecot.moc"
