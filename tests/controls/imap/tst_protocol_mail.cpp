// SPDX-License-Identifier: GPL-3.0-or-later
// The control that picks POP3 or IMAP at each Connect: which one runs, that only it reports, and
// that Debug is asked at each line, as the check turns it on for the Connect call alone.
#include "controls/imap/ProtocolMail.h"
#include "controls/mail/FakeMailSocket.h"

#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::imap;
using pelnoria::test::FakeMailSocket;
using pelnoria::test::FakeSocketFactory;

class TestProtocolMail : public QObject {
    Q_OBJECT
private slots:
    void picksTheProtocolAtEachConnect();
    void debugIsAskedAtEachLine();
};

void TestProtocolMail::picksTheProtocolAtEachConnect() {
    ManualSteadyClock clock;
    FakeSocketFactory sockets;
    ProtocolMail mail(nullptr, QString(), sockets.factory(), &clock);
    QStringList events;
    connect(&mail, &MailControl::OnDone, this, [&] { events << "done"; });
    connect(&mail, &MailControl::OnAsyncError, this,
            [&](int code, const QString &) { events << QString::number(code); });
    mail.Host = QStringLiteral("mail.example");
    mail.LogonName = QStringLiteral("user");
    mail.LogonPassword = QStringLiteral("pass");
    mail.Port = 0;  // the protocol's port

    mail.Protocol = MailProtocol::Imap;
    mail.Connect();
    QPointer<FakeMailSocket> imapSocket = sockets.socket;
    QVERIFY(imapSocket);
    QCOMPARE(imapSocket->port, quint16(993));
    imapSocket->accept();
    imapSocket->sends("* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN SASL-IR] hi\r\n");
    QVERIFY(imapSocket->written.contains(" AUTHENTICATE PLAIN "));

    // The next account speaks POP3: a new connection, and what the IMAP one still says is not heard.
    mail.Protocol = MailProtocol::Pop3;
    mail.Connect();
    QPointer<FakeMailSocket> pop3Socket = sockets.socket;
    QVERIFY(pop3Socket != imapSocket);
    QCOMPARE(pop3Socket->port, quint16(995));
    if (imapSocket) imapSocket->fails(MailSocket::Failure::Network);
    QCoreApplication::processEvents();
    QVERIFY2(events.isEmpty(), qPrintable(events.join(' ')));
    pop3Socket->accept();
    pop3Socket->sends("+OK hi\r\n");
    QVERIFY(pop3Socket->written.startsWith("CAPA\r\n"));
    pop3Socket->fails(MailSocket::Failure::Refused);
    QTRY_COMPARE(events, QStringList{QString::number(TmMail::kConnectionRefused)});
}

void TestProtocolMail::debugIsAskedAtEachLine() {
    FakeSocketFactory sockets;
    ProtocolMail mail(nullptr, QString(), sockets.factory());
    QStringList lines;
    connect(&mail, &MailControl::OnDebug, this, [&](const QString &line) { lines << line; });
    mail.Host = QStringLiteral("mail.example");
    mail.Debug = 1;
    mail.Connect();
    mail.Debug = 0;
    sockets.socket->accept();
    sockets.socket->sends("+OK hi\r\n");
    QVERIFY2(lines.isEmpty(), qPrintable(lines.join(' ')));
    mail.Debug = 1;
    sockets.socket->sends("+OK\r\nUIDL\r\n.\r\n");
    QVERIFY(!lines.isEmpty());
}

QTEST_GUILESS_MAIN(TestProtocolMail)
#include "tst_protocol_mail.moc"
