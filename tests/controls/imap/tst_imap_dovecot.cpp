// SPDX-License-Identifier: GPL-3.0-or-later
// The IMAP session against the Dovecot of the test fixture, over the program's own connection:
// the QSslSocket of the mail controls, the fixture's certificate trusted through the profile's file.
#include "controls/imap/ImapConnection.h"
#include "controls/imap/ImapSession.h"
#include "support/DovecotServer.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::imap;
using pelnoria::test::DovecotServer;

namespace {

// Upper bound in milliseconds for each wait on the server. The QTRY macros return as soon as their
// condition holds, so only a wait that gets no answer lasts the full 20 seconds.
constexpr int kWaitMs = 20000;

// Headers and body end their lines in CR LF, so the size the server reports can be compared with
// the array's own size. For n = 2 the lines up to Subject take 71 bytes and the Date line ends at
// byte 109, so a preview of 100 bytes stops inside the Date line.
QByteArray message(int n, int bodyLines = 3) {
    QByteArray m = "From: Sender " + QByteArray::number(n) +
                   " <s@example.org>\r\nTo: u@example.org\r\nSubject: Message " + QByteArray::number(n) +
                   "\r\nDate: Mon, 1 Jan 2024 10:00:00 +0000\r\nX-Other: not listed\r\n\r\n";
    for (int i = 0; i < bodyLines; ++i)
        m += "Body line " + QByteArray::number(i) + " of message " + QByteArray::number(n) + "\r\n";
    return m;
}

// Members are built in the order of their declaration, and that order matters: the session
// reference needs the connection, the spies need both, and the constructor's body opens the
// connection once the spies are attached, so an early signal is not lost. On destruction the spies
// go first and the connection last.
struct Account {
    ImapConnection connection;
    ImapSession &session = connection.session();
    SessionSettings settings;
    QSignalSpy listed{&session, &ImapSession::listed};
    QSignalSpy failed{&session, &ImapSession::failed};
    QSignalSpy finished{&session, &ImapSession::finished};
    QSignalSpy connectionFailed{&connection, &ImapConnection::failed};

    // Without trust in the fixture the connection gets an empty path in place of the certificate
    // file; host, port and logon stay the same.
    Account(const DovecotServer &server, const QString &user, const QString &password, bool startTls,
            bool trustFixture = true)
        : connection(trustFixture ? server.certificateFile() : QString()) {
        settings.host = server.host();
        // Security mode and port follow from the same flag and have to agree: STARTTLS begins in
        // plain text on the IMAP port, while the IMAPS port expects a handshake at once.
        settings.security = startTls ? SessionSettings::Security::StartTls : SessionSettings::Security::Tls;
        settings.port = startTls ? server.imapPort() : server.imapsPort();
        settings.login = user;
        settings.secret = password;
        connection.open(settings);
    }
    // Needs at least one listed signal, since last() must not be called on an empty spy; the tests
    // wait for one first.
    QList<ImapMessage> messages() const { return listed.last().at(0).value<QList<ImapMessage>>(); }
    // Copes with an empty spy because QVERIFY2 may evaluate its message even when the check
    // passes.
    QString failure() const { return failed.isEmpty() ? QString() : failed.last().at(1).toString(); }
};

}  // namespace

class TestImapDovecot : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listPreviewAndDelete_data();
    void listPreviewAndDelete();
    void moveToTrash();
    void newMailWhileIdle();
    void wrongPassword();
    void untrustedCertificate_data();
    void untrustedCertificate();

private:
    const DovecotServer *m_server = nullptr;
};

// A skip here skips the test functions as well, so they use m_server without checking it again.
void TestImapDovecot::initTestCase() {
    qRegisterMetaType<QList<ImapMessage>>();
    m_server = DovecotServer::instance();
    if (!m_server || !m_server->imapPort()) QSKIP("the Dovecot fixture with IMAP is not running");
}

void TestImapDovecot::listPreviewAndDelete_data() {
    QTest::addColumn<bool>("startTls");
    QTest::newRow("TLS from the first byte") << false;
    QTest::newRow("STARTTLS") << true;
}

void TestImapDovecot::listPreviewAndDelete() {
    QFETCH(bool, startTls);
    const QList<QByteArray> mails = {message(1), message(2, 50), message(3)};
    const QString user = m_server->createMailbox(QStringLiteral("secret"), mails);
    QVERIFY(!user.isEmpty());
    {
        // The inner block destroys this account before b logs on, so what b lists comes from the
        // server and not from this session's state.
        Account a(*m_server, user, QStringLiteral("secret"), startTls);
        // Waiting for either outcome ends the wait at once on a failure, and the check below then
        // prints the session's own text.
        QTRY_VERIFY_WITH_TIMEOUT(!a.listed.isEmpty() || !a.failed.isEmpty(), kWaitMs);
        QVERIFY2(a.failed.isEmpty(), qPrintable(a.failure()));
        const QList<ImapMessage> list = a.messages();
        QCOMPARE(list.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // Messages 1 and 3 are equally long and message 2, with its 50 body lines, is longer,
            // so the sizes also check the order.
            QCOMPARE(list.at(i).size, quint32(mails.at(i).size()));
            QVERIFY(list.at(i).header.contains("Subject: Message " + QByteArray::number(i + 1) + "\r\n"));
            QVERIFY(!list.at(i).header.contains("X-Other"));
            QVERIFY(!list.at(i).flags.contains("\\Seen"));
        }
        QVERIFY(a.session.uidValidity() != 0);

        // The preview is the message's first bytes, byte-exact, and leaves it unread.
        QSignalSpy previewed(&a.session, &ImapSession::previewed);
        a.session.preview(list.at(1).uid, 100);
        QTRY_VERIFY_WITH_TIMEOUT(!previewed.isEmpty() || !a.failed.isEmpty(), kWaitMs);
        QCOMPARE(previewed.last().at(1).toByteArray(), mails.at(1).left(100));

        QSignalSpy deleted(&a.session, &ImapSession::deleted);
        // False deletes the message outright; moveToTrash() passes true for the same call.
        a.session.deleteMessages({list.at(1).uid}, false);
        QTRY_VERIFY_WITH_TIMEOUT(!deleted.isEmpty() || !a.failed.isEmpty(), kWaitMs);
        QCOMPARE(deleted.last().at(0).value<QList<quint32>>(), QList<quint32>{list.at(1).uid});
        a.session.logout();
        QTRY_VERIFY_WITH_TIMEOUT(!a.finished.isEmpty() || !a.failed.isEmpty(), kWaitMs);
        QVERIFY2(a.failed.isEmpty(), qPrintable(a.failure()));
    }
    // A second session sees the two messages left, still unread.
    Account b(*m_server, user, QStringLiteral("secret"), startTls);
    QTRY_VERIFY_WITH_TIMEOUT(!b.listed.isEmpty() || !b.failed.isEmpty(), kWaitMs);
    QVERIFY2(b.failed.isEmpty(), qPrintable(b.failure()));
    const QList<ImapMessage> left = b.messages();
    QCOMPARE(left.size(), 2);
    QVERIFY(left.at(0).header.contains("Subject: Message 1"));
    QVERIFY(left.at(1).header.contains("Subject: Message 3"));
    for (const ImapMessage &m : left) QVERIFY(!m.flags.contains("\\Seen"));
    // Counted at the server as well as over IMAP: three messages less the deleted one.
    QCOMPARE(m_server->mailboxFiles(user).size(), 2);
}

void TestImapDovecot::moveToTrash() {
    const QString user = m_server->createMailbox(QStringLiteral("pw"), {message(1), message(2)});
    Account a(*m_server, user, QStringLiteral("pw"), false);
    QTRY_VERIFY_WITH_TIMEOUT(!a.listed.isEmpty() || !a.failed.isEmpty(), kWaitMs);
    QVERIFY2(a.failed.isEmpty(), qPrintable(a.failure()));
    const QList<ImapMessage> list = a.messages();
    QCOMPARE(list.size(), 2);
    QSignalSpy deleted(&a.session, &ImapSession::deleted);
    // A refused request arrives as requestFailed and not as failed, so the wait below watches for
    // both beside the success.
    QSignalSpy refused(&a.session, &ImapSession::requestFailed);
    a.session.deleteMessages({list.at(0).uid}, true);  // to the folder Dovecot marks \Trash
    QTRY_VERIFY_WITH_TIMEOUT(!deleted.isEmpty() || !refused.isEmpty() || !a.failed.isEmpty(), kWaitMs);
    QVERIFY2(refused.isEmpty(), refused.isEmpty() ? "" : qPrintable(refused.last().at(0).toString()));
    QCOMPARE(deleted.last().at(0).value<QList<quint32>>(), QList<quint32>{list.at(0).uid});
    // Of the two messages one was moved, and the copy in the trash folder does not count here.
    QCOMPARE(m_server->mailboxFiles(user).size(), 1);
}

void TestImapDovecot::newMailWhileIdle() {
    const QString user = m_server->createMailbox(QStringLiteral("pw"), {message(1)});
    Account a(*m_server, user, QStringLiteral("pw"), true);
    QTRY_VERIFY_WITH_TIMEOUT(!a.listed.isEmpty() || !a.failed.isEmpty(), kWaitMs);
    QVERIFY2(a.failed.isEmpty(), qPrintable(a.failure()));
    QSignalSpy arrived(&a.session, &ImapSession::arrived);
    a.session.watch();
    // The delivery has to wait for this state; mail that came earlier would not show that the
    // session notices it while watching.
    QTRY_COMPARE_WITH_TIMEOUT(a.session.state(), ImapSession::State::Watching, kWaitMs);
    QVERIFY(!m_server->deliver(user, message(2)).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!arrived.isEmpty() || !a.failed.isEmpty(), kWaitMs);
    QVERIFY2(a.failed.isEmpty(), qPrintable(a.failure()));
    const QList<ImapMessage> fresh = arrived.last().at(0).value<QList<ImapMessage>>();
    QCOMPARE(fresh.size(), 1);
    QVERIFY(fresh.at(0).header.contains("Subject: Message 2"));
    // Within a mailbox IMAP gives later messages higher UIDs.
    QVERIFY(fresh.at(0).uid > a.messages().at(0).uid);
}

void TestImapDovecot::wrongPassword() {
    const QString user = m_server->createMailbox(QStringLiteral("right"), {message(1)});
    Account a(*m_server, user, QStringLiteral("wrong"), false);
    QTRY_VERIFY_WITH_TIMEOUT(!a.failed.isEmpty(), kWaitMs);
    // The certificate is trusted here, so the failure comes from the session's logon and not from
    // the connection.
    QCOMPARE(a.failed.last().at(0).value<ImapSession::Error>(), ImapSession::Error::Authentication);
    QVERIFY(a.listed.isEmpty());
}

void TestImapDovecot::untrustedCertificate_data() {
    QTest::addColumn<bool>("startTls");
    QTest::newRow("TLS from the first byte") << false;
    QTest::newRow("STARTTLS") << true;
}

// Without the fixture's certificate in the trusted file the handshake fails, and nothing of the
// logon goes out.
void TestImapDovecot::untrustedCertificate() {
    QFETCH(bool, startTls);
    const QString user = m_server->createMailbox(QStringLiteral("pw"), {message(1)});
    Account a(*m_server, user, QStringLiteral("pw"), startTls, false);
    // A failed handshake is reported by the connection, hence the other spy than in the tests
    // above.
    QTRY_VERIFY_WITH_TIMEOUT(!a.connectionFailed.isEmpty(), kWaitMs);
    QCOMPARE(a.connectionFailed.last().at(0).value<ImapConnection::Failure>(), ImapConnection::Failure::Tls);
    QVERIFY2(a.connectionFailed.last().at(1).toString().contains(QLatin1String("not secure")),
             qPrintable(a.connectionFailed.last().at(1).toString()));
    QVERIFY(a.listed.isEmpty());
    QVERIFY(!a.connection.isOpen());
}

// The tests need an event loop but no display. The class is declared in a .cpp file, so its
// generated moc code has to be included below.
QTEST_GUILESS_MAIN(TestImapDovecot)
#include "tst_imap_dovecot.moc"
