// The parsers of the mail control without a socket: header fields through GMime, and the POP3
// lines a server may send.
#include "controls/mail/MailHeaderParser.h"
#include "controls/mail/Pop3Protocol.h"

#include <QTest>

using namespace pelnoria;

class TestMailParsing : public QObject {
    Q_OBJECT
private slots:
    void decodedFields_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("from");
        QTest::newRow("plain") << "Subject: Hello\r\nFrom: a@b.test\r\n"_qba
                               << "Hello"
                               << "a@b.test";
        QTest::newRow("Q, Latin-1") << "Subject: =?ISO-8859-1?Q?Gr=FC=DFe?=\r\n"_qba
                                    << "Grüße"
                                    << "";
        QTest::newRow("B, UTF-8, folded") << "Subject: =?UTF-8?B?0J/RgNC4?=\r\n =?UTF-8?B?0LLQtdGC?=\r\n"_qba
                                          << "Привет"
                                          << "";
        QTest::newRow("KOI8-R") << "Subject: =?KOI8-R?B?8NLJ18XU?=\r\n"_qba
                                << "Привет"
                                << "";
        QTest::newRow("Shift_JIS") << "Subject: =?Shift_JIS?B?k/qWe4zq?=\r\n"_qba
                                   << "日本語"
                                   << "";
        QTest::newRow("raw UTF-8") << "Subject: caf\xc3\xa9\r\n"_qba
                                   << "café"
                                   << "";
        QTest::newRow("raw Windows-1252") << "Subject: caf\xe9 \x80\r\n"_qba
                                          << "café €"
                                          << "";
        QTest::newRow("unknown charset stays valid")
            << "Subject: =?X-NONSENSE?Q?a=FFb?=\r\n"_qba << QString() << "";
        QTest::newRow("encoded name") << "From: =?UTF-8?Q?J=C3=B6rg_M=C3=BCller?= <j@m.test>\r\n"_qba
                                      << ""
                                      << "Jörg Müller <j@m.test>";
        QTest::newRow("no header at all") << ""_qba
                                          << ""
                                          << "";
    }
    void decodedFields() {
        QFETCH(QByteArray, header);
        QFETCH(QString, subject);
        QFETCH(QString, from);
        const MailHeaderFields f = parseMailHeader(header);
        if (!subject.isNull()) QCOMPARE(f.Subject, subject);
        QCOMPARE(f.From, from);
        // Whatever came in, what goes out is valid UTF-8 and HeaderText keeps the bytes.
        QVERIFY(QString::fromUtf8(f.Subject.toUtf8()) == f.Subject);
        QVERIFY(!f.Subject.contains(QChar(QChar::ReplacementCharacter)) || header.contains("NONSENSE"));
        QCOMPARE(f.HeaderText.toLatin1() == header || f.HeaderText.toUtf8() == header, true);
    }

    void contentFields() {
        const QByteArray header =
            "From: a@b.test\r\nTo: \"Doe, Jane\" <jane@x.test>, bob@y.test\r\nDate: Tue, 1 Dec 2026 10:00:00 "
            "+0100\r\n"
            "Message-ID: <m1@b.test>\r\nMIME-Version: 1.0\r\n"
            "Content-Type: multipart/mixed;\r\n boundary=\"==b1==\"; charset*=utf-8''%C3%A9t%C3%A9\r\n"
            "Content-Disposition: inline\r\nContent-Description: =?UTF-8?Q?R=C3=A9sum=C3=A9?=\r\n"
            "Content-ID: <c1@b.test>\r\nContent-Class: urn:content-classes:message\r\nLines: 42\r\n";
        const MailHeaderFields f = parseMailHeader(header);
        QCOMPARE(f.To, QStringLiteral("\"Doe, Jane\" <jane@x.test>, bob@y.test"));
        QCOMPARE(f.Date, QStringLiteral("Tue, 1 Dec 2026 10:00:00 +0100"));
        QCOMPARE(f.MessageID, QStringLiteral("<m1@b.test>"));
        QCOMPARE(f.ContentType, QStringLiteral("multipart"));
        QCOMPARE(f.ContentSubtype, QStringLiteral("mixed"));
        QCOMPARE(f.MultipartBoundary, QStringLiteral("==b1=="));
        QVERIFY2(f.ContentSubtypeParameters.contains(QStringLiteral("charset=été")),
                 qPrintable(f.ContentSubtypeParameters));
        QCOMPARE(f.ContentDisposition, QStringLiteral("inline"));
        QCOMPARE(f.ContentDescription, QStringLiteral("Résumé"));
        QCOMPARE(f.ContentID, QStringLiteral("<c1@b.test>"));
        QCOMPARE(f.MessageClass, QStringLiteral("urn:content-classes:message"));
        QCOMPARE(f.Lines, 42);
        QCOMPARE(f.Parts, 0);
    }

    void absentFieldsStayEmpty() {
        const MailHeaderFields f = parseMailHeader("Subject: s\r\n");
        QCOMPARE(f.ContentType, QString());
        QCOMPARE(f.ContentSubtype, QString());
        QCOMPARE(f.Lines, 0);
        QCOMPARE(f.To, QString());
    }

    void statusLines_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("+OK") << "+OK"_qba << int(pop3::Status::Ok) << ""_qba;
        QTest::newRow("+OK text") << "+OK 2 messages"_qba << int(pop3::Status::Ok) << "2 messages"_qba;
        QTest::newRow("-ERR text") << "-ERR [AUTH] no"_qba << int(pop3::Status::Err) << "[AUTH] no"_qba;
        QTest::newRow("continuation") << "+ "_qba << int(pop3::Status::Continue) << ""_qba;
        QTest::newRow("+OKAY") << "+OKAY"_qba << int(pop3::Status::Invalid) << ""_qba;
        QTest::newRow("lower case") << "+ok"_qba << int(pop3::Status::Invalid) << ""_qba;
        QTest::newRow("IMAP") << "* OK"_qba << int(pop3::Status::Invalid) << ""_qba;
    }
    void statusLines() {
        QFETCH(QByteArray, line);
        QFETCH(int, kind);
        QFETCH(QByteArray, text);
        const pop3::Status s = pop3::parseStatus(line);
        QCOMPARE(int(s.kind), kind);
        if (kind != pop3::Status::Invalid) QCOMPARE(s.text, text);
    }

    void listAndUidlEntries_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("listOk");
        QTest::addColumn<bool>("uidlOk");
        QTest::newRow("normal") << "3 1200"_qba << true << true;
        QTest::newRow("largest size") << "1 2147483648"_qba << true << true;
        QTest::newRow("size past 2^31") << "1 2147483649"_qba << false << true;
        QTest::newRow("negative") << "1 -1"_qba << false << true;  // "-1" is a fine unique id
        QTest::newRow("number 0") << "0 10"_qba << false << false;
        QTest::newRow("11 digits") << "1 12345678901"_qba << false << true;
        QTest::newRow("one field") << "1"_qba << false << false;
        QTest::newRow("id of 70") << "1 " + QByteArray(70, '~') << false << true;
        QTest::newRow("id of 71") << "1 " + QByteArray(71, '!') << false << false;
        QTest::newRow("id with DEL") << "1 ab\x7f"_qba << false << false;
    }
    void listAndUidlEntries() {
        QFETCH(QByteArray, line);
        QFETCH(bool, listOk);
        QFETCH(bool, uidlOk);
        qint64 number = 0, size = 0;
        QByteArray id;
        QCOMPARE(pop3::parseListEntry(line, &number, &size), listOk);
        QCOMPARE(pop3::parseUidlEntry(line, &number, &id), uidlOk);
    }

    void lineBufferBoundsUnfinishedLines() {
        pop3::LineBuffer b;
        QByteArray line;
        b.append("+OK a\r\n+OK b\n+OK");
        QCOMPARE(b.next(10, &line), pop3::LineBuffer::Result::Line);
        QCOMPARE(line, "+OK a"_qba);
        QCOMPARE(b.next(10, &line), pop3::LineBuffer::Result::Line);
        QCOMPARE(line, "+OK b"_qba);  // a bare LF ends a line too
        QCOMPARE(b.next(10, &line), pop3::LineBuffer::Result::NeedMore);
        b.append(QByteArray(20, 'x'));
        QCOMPARE(b.next(10, &line), pop3::LineBuffer::Result::TooLong);
    }

    void printableTexts() {
        QCOMPARE(pop3::printable("ok \x1b[31mred\x07\r\n"_qba),
                 QStringLiteral("ok \uFFFD[31mred\uFFFD\uFFFD\uFFFD"));
        QCOMPARE(pop3::printable("\xc2\x9b"
                                 "1m \xe2\x80\xae"
                                 "evil"_qba),
                 QStringLiteral("\uFFFD1m \uFFFDevil"));
        QCOMPARE(pop3::printable(QByteArray(300, 'a'), 10), QString(10, QLatin1Char('a')) + QChar(0x2026));
    }
};

QTEST_GUILESS_MAIN(TestMailParsing)
#include "tst_mail_parsing.moc"
