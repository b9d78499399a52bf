// SPDX-License-Identifier: GPL-3.0-or-later
// TmMail against a real Dovecot (the CTest fixture "dovecot"): TLS modes, the mailbox listing,
// decoded headers, deletion, abort and the failures a user meets.
#include "controls/mail/TmMail.h"
#include "support/DovecotServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pelnoria;
using pelnoria::test::DovecotServer;

namespace {

struct Client {
    QTemporaryDir profile;
    std::unique_ptr<TmMail> mail;
    int done = 0;
    QList<int> errors;
    QStringList errorTexts, debugTexts;

    // trusted: whether the profile's trusted-certificates.pem holds the fixture's certificate
    Client(const DovecotServer &server, MailSecurity security, bool trusted = true) {
        const QString pem = profile.filePath(QStringLiteral("trusted-certificates.pem"));
        if (trusted) QFile::copy(server.certificateFile(), pem);
        mail = std::make_unique<TmMail>(nullptr, pem);
        mail->Host = server.host();
        mail->Security = security;
        mail->Port = security == MailSecurity::Tls ? server.pop3sPort() : server.pop3Port();
        QObject::connect(mail.get(), &MailControl::OnDone, [this] { ++done; });
        QObject::connect(mail.get(), &MailControl::OnAsyncError, [this](int code, const QString &text) {
            errors.append(code);
            errorTexts.append(text);
        });
        QObject::connect(mail.get(), &MailControl::OnDebug,
                         [this](const QString &t) { debugTexts.append(t); });
    }
    // Waits for the next completion; false on an error or after 20 s.
    bool next() {
        const int before = done;
        return QTest::qWaitFor([&] { return done > before || !errors.isEmpty(); }, 20000) && errors.isEmpty();
    }
    bool nextError() {
        return QTest::qWaitFor([&] { return !errors.isEmpty() || done > 0; }, 20000) && !errors.isEmpty();
    }
};

QByteArray message(const QByteArray &subject, const QByteArray &body = "Hello.\r\n") {
    return "From: =?UTF-8?Q?J=C3=B6rg?= <joerg@example.test>\r\nTo: you@example.test\r\nSubject: " + subject +
           "\r\nDate: Mon, 21 Dec 2026 10:00:00 +0000\r\nMessage-ID: <" + QByteArray::number(qHash(subject)) +
           "@example.test>\r\n\r\n" + body;
}

#define NEXT(c) QVERIFY2((c).next(), qPrintable((c).errorTexts.join(QLatin1Char('|'))))

QStringList keys(const QStringList &files) {
    QStringList out;
    for (const QString &f : files) out.append(DovecotServer::messageKey(f));
    out.sort();
    return out;
}

}  // namespace

class TestTmMailDovecot : public QObject {
    Q_OBJECT
    const DovecotServer *server = nullptr;

private slots:
    void initTestCase() {
        server = DovecotServer::instance();
        if (!server) QSKIP("started without the dovecot fixture");
    }

    void listsAndReadsHeaders_data() {
        QTest::addColumn<int>("security");
        QTest::newRow("tls") << int(MailSecurity::Tls);
        QTest::newRow("starttls") << int(MailSecurity::StartTls);
        QTest::newRow("none") << int(MailSecurity::None);
    }
    void listsAndReadsHeaders() {
        QFETCH(int, security);
        const QList<QByteArray> messages = {message("=?ISO-8859-1?Q?Gr=FC=DFe?="),
                                            message("=?UTF-8?B?0J/RgNC40LLQtdGC?= und mehr"),
                                            message("plain", QByteArray("x\r\n").repeated(500))};
        QStringList files;
        const QString user = server->createMailbox(QStringLiteral("pw"), messages, &files);
        Client c(*server, MailSecurity(security));
        c.mail->LogonName = user;
        c.mail->LogonPassword = QStringLiteral("pw");
        c.mail->Debug = 1;
        c.mail->Connect();
        QVERIFY2(c.next(), qPrintable(c.errorTexts.join(QLatin1Char('|'))));
        QCOMPARE(c.mail->PopMessageCount(), 3);
        QVERIFY(c.mail->HasUniqueIDs());
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(c.mail->MessageSize(i), messages.at(i).size());
            QVERIFY(!c.mail->UniqueID(i).isEmpty());
        }
        QVERIFY(c.mail->UniqueID(0) != c.mail->UniqueID(1));
        for (const QString &t : c.debugTexts)
            QVERIFY2(!t.contains(QStringLiteral("pw")) || t.contains(user), qPrintable(t));

        c.mail->Debug = 0;
        const QStringList subjects = {QStringLiteral("Grüße"), QStringLiteral("Привет und mehr"),
                                      QStringLiteral("plain")};
        for (int n = 1; n <= 3; ++n) {
            c.mail->Retrieve(MailControl::kFlagsHeader, n);
            NEXT(c);
            QCOMPARE(c.mail->header().Subject, subjects.at(n - 1));
            QCOMPARE(c.mail->header().From, QStringLiteral("Jörg <joerg@example.test>"));
            QVERIFY(c.mail->header().HeaderText.startsWith(QStringLiteral("From: =?UTF-8?Q?J=C3=B6rg?=")));
        }
        c.mail->setAction(MailControl::kActionQuit);
        NEXT(c);
        QCOMPARE(server->mailboxFiles(user).size(), 3);
    }

    // Headers asked for ahead of the caller come back in order, to the last one.
    void manyHeaders_data() {
        QTest::addColumn<bool>("pipelining");
        QTest::newRow("pipelined") << true;
        QTest::newRow("one at a time") << false;
    }
    void manyHeaders() {
        QFETCH(bool, pipelining);
        QList<QByteArray> messages;
        for (int i = 1; i <= 260; ++i) messages.append(message("number " + QByteArray::number(i)));
        const QString user = server->createMailbox(QStringLiteral("pw"), messages);
        Client c(*server, MailSecurity::Tls);
        c.mail->LogonName = user;
        c.mail->LogonPassword = QStringLiteral("pw");
        c.mail->UsePipelining = pipelining;
        c.mail->Connect();
        NEXT(c);
        QCOMPARE(c.mail->PopMessageCount(), 260);
        for (int n = 1; n <= 260; ++n) {
            c.mail->Retrieve(MailControl::kFlagsHeader, n);
            NEXT(c);
            QCOMPARE(c.mail->header().Subject, QStringLiteral("number %1").arg(n));
        }
        c.mail->setAction(MailControl::kActionQuit);
        NEXT(c);
    }

    void deleteAndQuitRemoveExactlyTheMarkedMessages() {
        QList<QByteArray> messages;
        for (int i = 1; i <= 5; ++i) messages.append(message("message " + QByteArray::number(i)));
        QStringList files;
        const QString user = server->createMailbox(QStringLiteral("pw"), messages, &files);
        Client c(*server, MailSecurity::Tls);
        c.mail->LogonName = user;
        c.mail->LogonPassword = QStringLiteral("pw");
        c.mail->Connect();
        NEXT(c);
        for (const char *id : {"2", "5"}) {
            c.mail->MessageID = QString::fromLatin1(id);
            c.mail->setAction(MailControl::kActionDelete);
            NEXT(c);
        }
        QCOMPARE(server->mailboxFiles(user).size(), 5);  // nothing goes before QUIT
        c.mail->setAction(MailControl::kActionQuit);
        NEXT(c);
        QCOMPARE(keys(server->mailboxFiles(user)), keys({files.at(0), files.at(2), files.at(3)}));
    }

    void abortKeepsTheMailbox() {
        QList<QByteArray> messages;
        for (int i = 1; i <= 30; ++i) messages.append(message("m" + QByteArray::number(i)));
        const QString user = server->createMailbox(QStringLiteral("pw"), messages);
        Client c(*server, MailSecurity::Tls);
        c.mail->LogonName = user;
        c.mail->LogonPassword = QStringLiteral("pw");
        c.mail->Connect();
        NEXT(c);
        c.mail->Retrieve(MailControl::kFlagsHeader, 1);  // and 29 more sent ahead
        NEXT(c);
        c.mail->MessageID = QStringLiteral("1");
        c.mail->setAction(MailControl::kActionDelete);  // answered after the headers in flight
        NEXT(c);
        c.mail->setAction(MailControl::kActionAbort);
        NEXT(c);
        c.mail->setAction(MailControl::kActionQuit);
        NEXT(c);
        QCOMPARE(server->mailboxFiles(user).size(), 29);  // the marked one went with the QUIT
    }

    void wholeMessageAsTheServerHoldsIt() {
        const QByteArray original =
            message("whole", "line one\r\n.starts with a dot\r\n\r\n..two dots\r\nend\r\n");
        const QString user = server->createMailbox(QStringLiteral("pw"), {original});
        Client c(*server, MailSecurity::Tls);
        c.mail->LogonName = user;
        c.mail->LogonPassword = QStringLiteral("pw");
        c.mail->Connect();
        NEXT(c);
        c.mail->Flags = MailControl::kFlagsMessage;
        c.mail->Debug = 1;
        c.debugTexts.clear();
        c.mail->Retrieve(MailControl::kFlagsHeader, 1);
        NEXT(c);
        QByteArray text;
        for (const QString &piece : c.debugTexts) {
            QByteArray b = piece.toLatin1();
            if (b.startsWith("RETR")) continue;
            if (b.startsWith("+OK")) b.remove(0, b.indexOf("\r\n") + 2);
            text += b;
        }
        text.chop(6);
        QCOMPARE(text + "\r\n", original);
    }

    void wrongPassword() {
        const QString user = server->createMailbox(QStringLiteral("right"), {message("x")});
        Client c(*server, MailSecurity::Tls);
        c.mail->LogonName = user;
        c.mail->LogonPassword = QStringLiteral("wrong");
        c.mail->Connect();
        QVERIFY(c.nextError());
        QCOMPARE(c.errors, QList<int>{TmMail::kLogonFailed});
        QVERIFY(c.errorTexts.first().contains(server->host()));
    }

    void untrustedCertificate_data() {
        QTest::addColumn<int>("security");
        QTest::newRow("tls") << int(MailSecurity::Tls);
        QTest::newRow("starttls") << int(MailSecurity::StartTls);
    }
    void untrustedCertificate() {
        QFETCH(int, security);
        const QString user = server->createMailbox(QStringLiteral("pw"), {message("x")});
        Client c(*server, MailSecurity(security), false);
        c.mail->LogonName = user;
        c.mail->LogonPassword = QStringLiteral("pw");
        c.mail->Connect();
        QVERIFY(c.nextError());
        QCOMPARE(c.errors, QList<int>{TmMail::kTlsFailed});
        QVERIFY(c.errorTexts.first().contains(server->host()));
    }

    // The profile's trusted certificates are read again once the file changed: a certificate
    // added after a failed check makes the next check of the same control work.
    void certificateTrustedLaterTakesEffect() {
        const QString user = server->createMailbox(QStringLiteral("pw"), {message("x")});
        Client c(*server, MailSecurity::Tls, false);
        c.mail->LogonName = user;
        c.mail->LogonPassword = QStringLiteral("pw");
        c.mail->Connect();
        QVERIFY(c.nextError());
        QCOMPARE(c.errors, QList<int>{TmMail::kTlsFailed});
        c.errors.clear();
        QVERIFY(QFile::copy(server->certificateFile(),
                            c.profile.filePath(QStringLiteral("trusted-certificates.pem"))));
        c.mail->Connect();
        NEXT(c);
        QCOMPARE(c.mail->PopMessageCount(), 1);
        c.mail->setAction(MailControl::kActionQuit);
        NEXT(c);
    }
};

QTEST_GUILESS_MAIN(TestTmMailDovecot)
#include "tst_tmmail_dovecot.moc"
