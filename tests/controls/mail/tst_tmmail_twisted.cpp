// SPDX-License-Identifier: GPL-3.0-or-later
// TmMail against a second real POP3 server, Twisted's, in each of its offers: everything, or
// without UIDL, TOP, CAPA or STLS. The listing, the decoded headers and the refusals a user meets.
#include "controls/mail/TmMail.h"
#include "platform/EventWait.h"
#include "support/TwistedPop3Server.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pelnoria;
using pelnoria::test::TwistedPop3Server;

// Each test runs a whole mail session between TmMail and a Twisted server started for that row.
// The data tables pair a set of server offers with a security mode; a test builds a Client on the
// running server and takes the session one asynchronous step at a time, from connecting through
// reading headers to quitting. The control's signals fill the Client's counter and lists, and the
// waits between steps look only at those. The metatype declaration lets a set of offers be a
// column of a data table.
Q_DECLARE_METATYPE(TwistedPop3Server::Offers)

namespace {

// The directory is declared before the control, so it is destroyed after it and the certificate
// path stays valid for the control's whole life. The signal handlers capture this, so a Client
// must stay where it was built.
struct Client {
    QTemporaryDir profile;
    std::unique_ptr<TmMail> mail;
    int done = 0;
    QList<int> errors;
    QStringList errorTexts, debugTexts;

    Client(const TwistedPop3Server &server, MailSecurity security) {
        const QString pem = profile.filePath(QStringLiteral("trusted-certificates.pem"));
        // The copy is made before the control is built with that path. When the server has no
        // certificate file, the path names a file that does not exist.
        if (!server.certificateFile().isEmpty()) QFile::copy(server.certificateFile(), pem);
        mail = std::make_unique<TmMail>(nullptr, pem);
        mail->Host = server.host();
        mail->Security = security;
        // Only Tls has a port of its own. StartTls begins on the plain port, like None, and
        // changes to encryption during the session.
        mail->Port = security == MailSecurity::Tls ? server.pop3sPort() : server.pop3Port();
        mail->LogonName = server.user();
        mail->LogonPassword = server.password();
        QObject::connect(mail.get(), &MailControl::OnDone, [this] { ++done; });
        // Nothing clears the errors, so after the first one each later next() returns false.
        QObject::connect(mail.get(), &MailControl::OnAsyncError, [this](int code, const QString &text) {
            errors.append(code);
            errorTexts.append(text);
        });
        QObject::connect(mail.get(), &MailControl::OnDebug,
                         [this](const QString &t) { debugTexts.append(t); });
    }
    // Waits for the next completion, handling events without a pause between them; false on an
    // error or after 20 s.
    bool next() {
        // The count is taken on entry: with done at 1, only a 2 ends the wait well. A completion
        // that came before this call is not seen, so next() must follow directly on the step it
        // waits for.
        const int before = done;
        return waitUntil([&] { return done > before || !errors.isEmpty(); }, 20000) && errors.isEmpty();
    }
    bool nextError() {
        // A completion ends the wait too, so an unexpected success fails at once and not after 20
        // s. It counts from the Client's construction, which makes this fit only for the first
        // step of a session.
        return waitUntil([&] { return !errors.isEmpty() || done > 0; }, 20000) && !errors.isEmpty();
    }
};

// A macro because QVERIFY2 returns from the function it stands in, which has to be the test
// itself. After a timeout the text is empty, since no error was recorded.
#define NEXT(c) QVERIFY2((c).next(), qPrintable((c).errorTexts.join(QLatin1Char('|'))))

QByteArray message(const QByteArray &subject, const QByteArray &body = "Hello.\r\n") {
    // The lines end in CRLF as on the wire, so the size of this array can be compared with the
    // size the server lists. The sender's =C3=B6 is the UTF-8 form of ö.
    return "From: =?UTF-8?Q?J=C3=B6rg?= <joerg@example.test>\r\nTo: you@example.test\r\nSubject: " + subject +
           "\r\nDate: Mon, 21 Dec 2026 10:00:00 +0000\r\nMessage-ID: <" + QByteArray::number(qHash(subject)) +
           "@example.test>\r\n\r\n" + body;
}

// The server's variants, each with the security an account would use with it.
void addVariants() {
    QTest::addColumn<TwistedPop3Server::Offers>("offers");
    QTest::addColumn<int>("security");
    // The security travels as an int and is cast back by the tests; only the offers are declared
    // as a metatype here.
    const int none = int(MailSecurity::None);
    // The arguments stand for UIDL, TOP, CAPA and STLS, in that order.
    QTest::newRow("everything") << TwistedPop3Server::offering(true, true, true, true) << none;
    QTest::newRow("everything, tls") << TwistedPop3Server::offering(true, true, true, true)
                                     << int(MailSecurity::Tls);
    QTest::newRow("everything, starttls")
        << TwistedPop3Server::offering(true, true, true, true) << int(MailSecurity::StartTls);
    QTest::newRow("no uidl") << TwistedPop3Server::offering(false, true, true, true) << none;
    QTest::newRow("no top") << TwistedPop3Server::offering(true, false, true, true) << none;
    QTest::newRow("no top, tls") << TwistedPop3Server::offering(true, false, true, true)
                                 << int(MailSecurity::Tls);
    QTest::newRow("no capa") << TwistedPop3Server::offering(true, true, false, true) << none;
    QTest::newRow("no stls") << TwistedPop3Server::offering(true, true, true, false) << none;
}

}  // namespace

class TestTmMailTwisted : public QObject {
    Q_OBJECT

private slots:
    void listsAndReadsHeaders_data() { addVariants(); }
    void listsAndReadsHeaders() {
        QFETCH(TwistedPop3Server::Offers, offers);
        QFETCH(int, security);
        // The last body holds lines that start with a dot and is long enough that a header read
        // by RETR must throw most of it away.
        const QList<QByteArray> messages = {
            message("=?ISO-8859-1?Q?Gr=FC=DFe?="), message("=?UTF-8?B?0J/RgNC40LLQtdGC?= und mehr"),
            message("plain",
                    QByteArray(".x\r\n..y\r\n") + QByteArray("line of a long body\r\n").repeated(5000))};
        QString error;
        // The long body is 5000 lines of 21 bytes, 105000 bytes after the two dotted lines.
        const auto server = TwistedPop3Server::start(messages, offers, &error);
        QVERIFY2(server, qPrintable(error));
        // The file names are kept to work out the expected unique IDs and to compare the mailbox
        // again after the session.
        const QStringList files = server->messageFiles();

        Client c(*server, MailSecurity(security));
        c.mail->Debug = 1;
        c.mail->Connect();
        NEXT(c);
        QCOMPARE(c.mail->PopMessageCount(), 3);
        QCOMPARE(c.mail->HasUniqueIDs(), offers.uidl);
        for (int i = 0; i < 3; ++i) {
            // The listing counts messages from 0, while Retrieve below counts from 1. The size is
            // that of the message itself, without the extra dots POP3 adds to lines that start
            // with one.
            QCOMPARE(c.mail->MessageSize(i), messages.at(i).size());
            QCOMPARE(c.mail->UniqueID(i),
                     offers.uidl ? TwistedPop3Server::uniqueIdOf(files.at(i)) : QString());
        }
        for (const QString &t : c.debugTexts) QVERIFY2(!t.contains(server->password()), qPrintable(t));

        c.mail->Debug = 0;
        const QStringList subjects = {QStringLiteral("Grüße"), QStringLiteral("Привет und mehr"),
                                      QStringLiteral("plain")};
        for (int n = 1; n <= 3; ++n) {
            c.mail->Retrieve(MailControl::kFlagsHeader, n);
            NEXT(c);
            QCOMPARE(c.mail->header().Subject, subjects.at(n - 1));
            QCOMPARE(c.mail->header().From, QStringLiteral("Jörg <joerg@example.test>"));
            // HeaderText keeps the encoded form, while From and Subject are decoded.
            QVERIFY(c.mail->header().HeaderText.startsWith(QStringLiteral("From: =?UTF-8?Q?J=C3=B6rg?=")));
        }
        c.mail->setAction(MailControl::kActionQuit);
        NEXT(c);
        // POP3 carries out deletions at QUIT, so only a comparison after it shows that reading
        // headers removed nothing.
        QCOMPARE(server->messageFiles(), files);
    }

    // Headers asked for ahead of the caller wait in the server's queue of blocked commands and
    // come back in order, to the last one; without TOP each is the start of a RETR.
    void manyHeaders_data() { addVariants(); }
    void manyHeaders() {
        QFETCH(TwistedPop3Server::Offers, offers);
        QFETCH(int, security);
        QList<QByteArray> messages;
        for (int i = 1; i <= 150; ++i) messages.append(message("number " + QByteArray::number(i)));
        QString error;
        const auto server = TwistedPop3Server::start(messages, offers, &error);
        QVERIFY2(server, qPrintable(error));
        Client c(*server, MailSecurity(security));
        c.mail->Connect();
        NEXT(c);
        QCOMPARE(c.mail->PopMessageCount(), 150);
        for (int n = 1; n <= 150; ++n) {
            c.mail->Retrieve(MailControl::kFlagsHeader, n);
            NEXT(c);
            // The subject carries the message's number, so a reply out of step by one shows at
            // once: request 7 must bring "number 7".
            QCOMPARE(c.mail->header().Subject, QStringLiteral("number %1").arg(n));
        }
        c.mail->setAction(MailControl::kActionQuit);
        NEXT(c);
    }

    // A "starttls" account never logs on in the clear, whether the server lacks STLS or CAPA.
    void starttlsNeedsTheServersStls_data() {
        QTest::addColumn<TwistedPop3Server::Offers>("offers");
        QTest::newRow("no stls") << TwistedPop3Server::offering(true, true, true, false);
        QTest::newRow("no capa") << TwistedPop3Server::offering(true, true, false, true);
    }
    void starttlsNeedsTheServersStls() {
        QFETCH(TwistedPop3Server::Offers, offers);
        QString error;
        const auto server = TwistedPop3Server::start({message("x")}, offers, &error);
        QVERIFY2(server, qPrintable(error));
        Client c(*server, MailSecurity::StartTls);
        // Debug is on before Connect so that the commands are recorded; with an empty trace the
        // loop at the end would prove nothing.
        c.mail->Debug = 1;
        c.mail->Connect();
        QVERIFY(c.nextError());
        QCOMPARE(c.errors, QList<int>{TmMail::kStlsUnavailable});
        QVERIFY(c.errorTexts.first().contains(server->host()));
        for (const QString &t : c.debugTexts)
            QVERIFY2(!t.startsWith(QStringLiteral("USER ")) && !t.startsWith(QStringLiteral("PASS ")),
                     qPrintable(t));
    }

    void wrongPassword() {
        QString error;
        const auto server = TwistedPop3Server::start({message("x")}, {}, &error);
        QVERIFY2(server, qPrintable(error));
        Client c(*server, MailSecurity::None);
        // This replaces the right password that the Client's constructor set, and must come before
        // Connect.
        c.mail->LogonPassword = server->password() + QStringLiteral("-wrong");
        c.mail->Connect();
        QVERIFY(c.nextError());
        QCOMPARE(c.errors, QList<int>{TmMail::kLogonFailed});
        QVERIFY(c.errorTexts.first().contains(server->host()));
    }
};

QTEST_GUILESS_MAIN(TestTmMailTwisted)
#include "tst_tmmail_twisted.moc"
