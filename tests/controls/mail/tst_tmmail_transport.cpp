// SPDX-License-Identifier: GPL-3.0-or-later
// TmMail over its socket path: the session's requests reach the socket of each connection, the
// socket's events reach the session, and the control's properties reach the next command. The
// protocol itself is tested on the session (tst_pop3_session).
#include "controls/mail/FakeMailSocket.h"
#include "controls/mail/TmMail.h"
#include "platform/SteadyClock.h"

#include <QCoreApplication>
#include <QTest>

using namespace pelnoria;
using pelnoria::test::FakeMailSocket;
using pelnoria::test::FakeSocketFactory;

namespace {

const QByteArray kCapa = "+OK\r\nTOP\r\nUIDL\r\nPIPELINING\r\nSTLS\r\nUSER\r\nSASL PLAIN\r\n.\r\n";
const QByteArray kAuthLine = "AUTH PLAIN " + QByteArray("\0alice\0s3cret", 13).toBase64() + "\r\n";
const QByteArray kListing = "+OK 2 20\r\n+OK\r\n1 10\r\n2 10\r\n.\r\n+OK\r\n1 a\r\n2 b\r\n.\r\n";

struct Control {
    FakeSocketFactory sockets;
    ManualSteadyClock clock;
    TmMail mail{nullptr, QString(), sockets.factory(), &clock};
    int done = 0;
    QList<int> errors;
    QStringList debugTexts;

    Control() {
        mail.Host = QStringLiteral("pop.example.test");
        mail.LogonName = QStringLiteral("alice");
        mail.LogonPassword = QStringLiteral("s3cret");
        QObject::connect(&mail, &MailControl::OnDone, [this] { ++done; });
        QObject::connect(&mail, &MailControl::OnAsyncError,
                         [this](int code, const QString &) { errors.append(code); });
        QObject::connect(&mail, &MailControl::OnDebug, [this](const QString &t) { debugTexts.append(t); });
    }
    FakeMailSocket &server() { return *sockets.socket; }
    QByteArray written() { return std::exchange(sockets.socket->written, {}); }
    void send(const QByteArray &bytes) {
        server().sends(bytes);
        settle();
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // Sockets let go of are deleted from the event loop.
    static void deleteLetGo() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void connectAndList() {
        mail.Connect();
        server().accept();
        send("+OK ready\r\n");
        send(kCapa);
        send("+OK logged in\r\n");
        send(kListing);
        written();
    }
};

}  // namespace

class TestTmMailTransport : public QObject {
    Q_OBJECT

private slots:
    // One session from the greeting to the QUIT: each request reaches the socket, each reply the
    // session, and every command completes on a later turn of the event loop.
    void aWholeSessionOverTheSocket() {
        Control c;
        c.mail.Port = 0;  // the port of the mode
        c.mail.Connect();
        QCOMPARE(c.sockets.made, 1);
        QCOMPARE(c.server().host, QStringLiteral("pop.example.test"));
        QCOMPARE(c.server().port, quint16(995));
        QVERIFY(c.server().tls);
        c.server().accept();
        c.send("+OK ready\r\n");
        QCOMPARE(c.written(), QByteArray("CAPA\r\n"));
        c.send(kCapa);
        QCOMPARE(c.written(), kAuthLine + "STAT\r\nLIST\r\nUIDL\r\n");
        c.send("+OK logged in\r\n");
        QCOMPARE(c.written(), QByteArray());
        c.server().sends(kListing);
        QCOMPARE(c.done, 0);  // never inside the socket's signal
        Control::settle();
        QCOMPARE(c.done, 1);
        QCOMPARE(c.mail.PopMessageCount(), 2);
        QCOMPARE(c.mail.UniqueID(1), QStringLiteral("b"));

        c.mail.Retrieve(MailControl::kFlagsHeader, 2);
        QCOMPARE(c.written(), QByteArray("TOP 2 0\r\n"));
        c.send("+OK\r\nSubject: two\r\n\r\n.\r\n");
        QCOMPARE(c.done, 2);
        QCOMPARE(c.mail.header().Subject, QStringLiteral("two"));

        c.mail.MessageID = QStringLiteral("2");
        c.mail.setAction(MailControl::kActionDelete);
        QCOMPARE(c.written(), QByteArray("DELE 2\r\n"));
        c.send("+OK marked\r\n");
        c.mail.setAction(MailControl::kActionQuit);
        QCOMPARE(c.written(), QByteArray("QUIT\r\n"));
        c.send("+OK bye\r\n");
        QCOMPARE(c.done, 4);
        QVERIFY(c.errors.isEmpty());
        QVERIFY(c.server().aborted);
        Control::deleteLetGo();
        QVERIFY(!c.sockets.socket);
    }

    void startTlsUpgradesTheSocket() {
        Control c;
        c.mail.Security = MailSecurity::StartTls;
        c.mail.Port = 110;
        c.mail.Connect();
        QVERIFY(!c.server().tls);
        c.server().accept();
        c.send("+OK ready\r\n");
        c.send(kCapa);
        QCOMPARE(c.written(), QByteArray("CAPA\r\nSTLS\r\n"));
        c.send("+OK begin TLS\r\n");
        QVERIFY(c.server().encryptionStarted);
        QCOMPARE(c.written(), QByteArray());
        c.server().finishTls();
        QCOMPARE(c.written(), QByteArray("CAPA\r\n"));
    }

    // A socket that fails inside its own signal is let go of then, and deleted later; the next
    // Connect gets a socket of its own, and nothing of the old one reaches it.
    void aFailedSocketIsReplaced_data() {
        QTest::addColumn<int>("failure");
        QTest::addColumn<int>("code");
        QTest::newRow("closed") << int(MailSocket::Failure::Closed) << int(MailControl::kConnectionReset);
        QTest::newRow("refused") << int(MailSocket::Failure::Refused) << int(TmMail::kConnectionRefused);
        QTest::newRow("tls") << int(MailSocket::Failure::Tls) << int(TmMail::kTlsFailed);
    }
    void aFailedSocketIsReplaced() {
        QFETCH(int, failure);
        QFETCH(int, code);
        Control c;
        c.mail.Connect();
        c.server().accept();
        c.send("+OK ready\r\n");
        QPointer<FakeMailSocket> old = c.sockets.socket;
        old->fails(MailSocket::Failure(failure));
        QVERIFY(old && old->aborted);
        Control::settle();
        QCOMPARE(c.errors, QList<int>{code});
        Control::deleteLetGo();
        QVERIFY(!old);
        c.errors.clear();

        c.mail.Connect();
        QCOMPARE(c.sockets.made, 2);
        c.server().accept();
        c.send("+OK again\r\n");
        QCOMPARE(c.written(), QByteArray("CAPA\r\n"));
        QVERIFY(c.errors.isEmpty());
    }

    // The properties are read by the command that follows them; Debug is read as the lines go, so
    // a caller that turns it on for the Connect call alone (as the check cycle does) sees nothing of
    // the log-on.
    void propertiesReachTheNextCommand() {
        Control c;
        c.mail.Debug = 1;
        c.mail.Connect();
        c.mail.Debug = 0;
        c.server().accept();
        c.send("+OK ready\r\n");
        c.send(kCapa);
        QVERIFY(c.debugTexts.isEmpty());
        c.mail.Debug = 1;
        c.send("+OK logged in\r\n");
        QCOMPARE(c.debugTexts.first(), QStringLiteral("+OK logged in"));
        c.send(kListing);
        QCOMPARE(c.done, 1);
        c.written();

        c.mail.Flags = MailControl::kFlagsMessage;  // the whole message, not its header
        c.mail.Retrieve(MailControl::kFlagsHeader, 1);
        QCOMPARE(c.written(), QByteArray("RETR 1\r\n"));
        c.mail.UsePipelining = false;
        c.mail.Flags = MailControl::kFlagsHeader;
        c.mail.Retrieve(MailControl::kFlagsHeader, 1);
        QCOMPARE(c.written(), QByteArray("TOP 1 0\r\n"));  // nothing asked for ahead

        c.mail.ReplyTimeoutMs = 1000;
        c.mail.setAction(MailControl::kActionQuit);
        c.clock.advance(999);
        Control::settle();
        QVERIFY(c.errors.isEmpty());
        c.clock.advance(1);
        Control::settle();
        QCOMPARE(c.errors, QList<int>{TmMail::kTimedOut});
    }
};

QTEST_GUILESS_MAIN(TestTmMailTransport)
#include "tst_tmmail_transport.moc"
