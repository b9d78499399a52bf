// SPDX-License-Identifier: GPL-3.0-or-later
// The parsers of the mail control without a socket: encoded words, header fields, and the POP3
// lines a server may send.
#include "controls/mail/EncodedWords.h"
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

    void encodedWords_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("decoded");
        // Mailers split a long subject into several words, each padded on its own.
        QTest::newRow("padded B words")
            << "=?ISO-8859-1?B?Y2Fm6Q==?= =?ISO-8859-1?B?IGF1?="_qba << QString::fromUtf16(u"café au");
        QTest::newRow("short padded B words") << "=?UTF-8?B?dzA=?= =?UTF-8?B?dzE=?="_qba
                                              << "w0w1";
        QTest::newRow("unpadded B words") << "=?UTF-8?B?dzA?= =?UTF-8?B?dzE?="_qba
                                          << "w0w1";
        QTest::newRow("folded") << "=?UTF-8?B?0J/RgNC4?=\r\n =?UTF-8?B?0LLQtdGC?="_qba
                                << QString::fromUtf16(u"Привет");
        QTest::newRow("UTF-8 split across B words")
            << "=?UTF-8?B?Y2Fmww==?= =?UTF-8?B?qQ==?="_qba << QString::fromUtf16(u"café");
        QTest::newRow("UTF-8 split across Q words")
            << "=?UTF-8?Q?caf=C3?= =?UTF-8?Q?=A9?="_qba << QString::fromUtf16(u"café");
        QTest::newRow("four bytes over three words")
            << "=?UTF-8?Q?=F0?=\r\n =?UTF-8?Q?=9F=98?=\r\n\t=?UTF-8?Q?=80!?="_qba
            << QString::fromUtf16(u"😀!");
        QTest::newRow("split across B and Q, charset in any case")
            << "=?UTF-8?B?Y2Fmww==?= =?utf-8?q?=A9?="_qba << QString::fromUtf16(u"café");
        QTest::newRow("stateful charset split")
            << "=?ISO-2022-JP?Q?=1B$BF|?= =?ISO-2022-JP?Q?K=5C=1B(B?="_qba << QString::fromUtf16(u"日本");
        QTest::newRow("two charsets side by side")
            << "=?ISO-8859-1?Q?caf=E9?= =?KOI8-R?B?8NLJ18XU?="_qba << QString::fromUtf16(u"caféПривет");
        QTest::newRow("Q underscore, lower-case hex")
            << "=?utf-8?q?a_=c3=a9_b?="_qba << QString::fromUtf16(u"a é b");
        QTest::newRow("between plain text")
            << "Re: =?UTF-8?Q?caf=C3=A9?= au lait"_qba << QString::fromUtf16(u"Re: café au lait");
        QTest::newRow("white space kept only beside plain text")
            << "x  =?UTF-8?Q?a?=  \t =?UTF-8?Q?b?=\t y"_qba
            << "x  ab\t y";
        QTest::newRow("glued to plain text")
            << "[list]=?UTF-8?Q?caf=C3=A9?=!"_qba << QString::fromUtf16(u"[list]café!");
        QTest::newRow("language suffix")
            << "=?UTF-8*en?Q?Hello_w=C3=B6rld?="_qba << QString::fromUtf16(u"Hello wörld");
        QTest::newRow("language suffix, split character")
            << "=?UTF-8*en?Q?caf=C3?= =?utf-8*fr?Q?=A9?="_qba << QString::fromUtf16(u"café");
        QTest::newRow("decoded text is not decoded again") << "=?UTF-8?Q?=3D=3FUTF-8=3FQ=3Fx=3F=3D?="_qba
                                                           << "=?UTF-8?Q?x?=";
        QTest::newRow("empty word") << "a =?UTF-8?Q?"
                                       "?= b"_qba
                                    << "a  b";
        // Windows-1252 under the names its mailers give it; a charset nobody knows reads as
        // UTF-8 when it is valid, else as Windows-1252.
        QTest::newRow("ISO-8859-1 euro") << "=?ISO-8859-1?Q?5_=80?="_qba << QString::fromUtf16(u"5 €");
        QTest::newRow("unknown charset, UTF-8 bytes")
            << "=?X-NONSENSE?Q?caf=C3=A9?="_qba << QString::fromUtf16(u"café");
        QTest::newRow("unknown charset, 8-bit bytes")
            << "=?X-NONSENSE?Q?caf=E9?="_qba << QString::fromUtf16(u"café");
        QTest::newRow("invalid UTF-8") << "=?UTF-8?Q?a=FFb?="_qba << QString::fromUtf16(u"a\uFFFDb");
        QTest::newRow("invalid EUC-KR") << "=?EUC-KR?Q?a=FFb?="_qba << QString::fromUtf16(u"a\uFFFDb");
        QTest::newRow("Shift_JIS cut short") << "=?Shift_JIS?Q?a=93?="_qba << QString::fromUtf16(u"a\uFFFD");
        // Broken words stay as they were sent, and plain text keeps its spaces.
        QTest::newRow("bad base64 character") << "=?UTF-8?B?dz!A?= rest"_qba
                                              << "=?UTF-8?B?dz!A?= rest";
        QTest::newRow("base64 of 4n+1 characters") << "=?UTF-8?B?dzAxd?="_qba
                                                   << "=?UTF-8?B?dzAxd?=";
        QTest::newRow("bad Q escape") << "=?UTF-8?Q?a=ZZ?= =?UTF-8?Q?a=?="_qba
                                      << "=?UTF-8?Q?a=ZZ?= =?UTF-8?Q?a=?=";
        QTest::newRow("broken word between good ones") << "=?UTF-8?Q?a?= =?UTF-8?B?!?= =?UTF-8?Q?b?="_qba
                                                       << "a =?UTF-8?B?!?= b";
        QTest::newRow("unknown encoding") << "=?UTF-8?X?abc?="_qba
                                          << "=?UTF-8?X?abc?=";
        QTest::newRow("no charset") << "=??Q?abc?="_qba
                                    << "=??Q?abc?=";
        QTest::newRow("blank inside") << "=?UTF-8?Q?a b?="_qba
                                      << "=?UTF-8?Q?a b?=";
        QTest::newRow("never closed") << "=?UTF-8?Q?abc"_qba
                                      << "=?UTF-8?Q?abc";
        QTest::newRow("raw UTF-8") << "caf\xc3\xa9"_qba << QString::fromUtf16(u"café");
        QTest::newRow("raw Windows-1252") << "caf\xe9 \x80 \x81"_qba << QString::fromUtf16(u"café € \u0081");
    }
    void encodedWords() {
        QFETCH(QByteArray, text);
        QFETCH(QString, decoded);
        QCOMPARE(decodeEncodedWords(text), decoded);
    }

    void splitWordsInEveryField() {
        const QByteArray header =
            "Subject: =?UTF-8?B?dzA=?= =?UTF-8?B?dzE=?=\r\n"
            "From: \"=?ISO-8859-1?B?Y2Fm6Q==?= =?ISO-8859-1?B?IGF1?=\" <c@d.test>\r\n"
            "To: =?UTF-8?Q?Doe=2C_Jane?= <jane@x.test>, =?UTF-8?B?dzA=?=\r\n =?UTF-8?B?dzE=?= <w@x.test>,\r\n"
            " Friends: =?UTF-8?Q?Ann=C3?= =?UTF-8?Q?=A9?= <ann@x.test>;\r\n"
            "Content-Type: application/pdf; name=\"=?UTF-8?B?dzA=?= =?UTF-8?B?dzE=?=.pdf\"\r\n"
            "Content-Description: =?UTF-8?B?dzA=?= =?UTF-8?B?dzE=?=\r\n";
        const MailHeaderFields f = parseMailHeader(header);
        QCOMPARE(f.Subject, QStringLiteral("w0w1"));
        QCOMPARE(f.From, QString::fromUtf16(u"café au <c@d.test>"));
        // A comma that an encoded word carries is part of the name, not a second address.
        QCOMPARE(f.To, QString::fromUtf16(
                           u"\"Doe, Jane\" <jane@x.test>, w0w1 <w@x.test>, Friends: Anné <ann@x.test>;"));
        QVERIFY2(f.ContentSubtypeParameters.contains(QStringLiteral("name=w0w1.pdf")),
                 qPrintable(f.ContentSubtypeParameters));
        QCOMPARE(f.ContentDescription, QStringLiteral("w0w1"));
    }

    void addressNames_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QString>("shown");
        QTest::newRow("split name in a comment") << "a@b.test (=?UTF-8?B?dzA=?= =?UTF-8?B?dzE=?=)"_qba
                                                 << "w0w1 <a@b.test>";
        QTest::newRow("split name glued to the address") << "=?UTF-8?B?dzA=?= =?UTF-8?B?dzE=?=<a@b.test>"_qba
                                                         << "w0w1 <a@b.test>";
        // What a name decodes to never makes addresses of its own.
        QTest::newRow("decoded quotes and brackets") << "=?UTF-8?Q?=22Evil=22_=3Cx=40y=3E?= <b@c.test>"_qba
                                                     << "\"\\\"Evil\\\" <x@y>\" <b@c.test>";
        QTest::newRow("broken word stays") << "=?UTF-8?B?dz!A?= <a@b.test>"_qba
                                           << "=?UTF-8?B?dz!A?= <a@b.test>";
        QTest::newRow("name without an address") << "=?UTF-8?Q?a?= =?UTF-8?Q?b?="_qba
                                                 << "\"ab\"";
        QTest::newRow("raw Windows-1252 name")
            << "caf\xe9 <c@d.test>"_qba << QString::fromUtf16(u"café <c@d.test>");
        // Control characters of the sender's own are no stand-ins for decoded names.
        QTest::newRow("sender's control characters") << "\"\x01"
                                                        "0\x01\" =?UTF-8?Q?x?= <b@c.test>"_qba
                                                     << QString::fromUtf16(u"\uFFFD0\uFFFD x <b@c.test>");
    }
    void addressNames() {
        QFETCH(QByteArray, from);
        QFETCH(QString, shown);
        QCOMPARE(parseMailHeader("From: " + from + "\r\n").From, shown);
    }

    // Address fields seen before read as they did the first time, also after thousands of
    // others, and the fields of one header are never taken for those of another.
    void addressFieldsReadAlikeEveryTime() {
        auto header = [](int n) {
            return "From: =?UTF-8?Q?Sender_" + QByteArray::number(n) + "?= <s" + QByteArray::number(n) +
                   "@x.test>\r\nTo: me@y.test\r\n";
        };
        auto shown = [](int n) { return QStringLiteral("Sender %1 <s%1@x.test>").arg(n); };
        for (int round = 0; round < 2; ++round) {
            for (int n = 0; n < 3000; n += 1 + round) {
                const MailHeaderFields f = parseMailHeader(header(n));
                QCOMPARE(f.From, shown(n));
                QCOMPARE(f.To, QStringLiteral("me@y.test"));
            }
        }
        // One field of two addresses, and the same addresses in two fields.
        QCOMPARE(parseMailHeader("From: a@b.test, c@d.test\r\n"_qba).From,
                 QStringLiteral("a@b.test, c@d.test"));
        QCOMPARE(parseMailHeader("From: a@b.test,\r\nFrom: c@d.test\r\n"_qba).From,
                 QStringLiteral("a@b.test, c@d.test"));
        QCOMPARE(parseMailHeader("From: a@b.test\r\n"_qba).From, QStringLiteral("a@b.test"));
    }

    void identifiersAreNotDecoded() {
        // Encoded words have no place in an address or a message id: they stay as sent.
        const MailHeaderFields f = parseMailHeader(
            "From: =?UTF-8?Q?x?=@y.test\r\nMessage-ID: <=?UTF-8?Q?a?=@x.test>\r\n"
            "Content-ID: <=?UTF-8?Q?c?=@x.test>\r\n"_qba);
        QCOMPARE(f.From, QStringLiteral("=?UTF-8?Q?x?=@y.test"));
        QCOMPARE(f.MessageID, QStringLiteral("<=?UTF-8?Q?a?=@x.test>"));
        QCOMPARE(f.ContentID, QStringLiteral("<=?UTF-8?Q?c?=@x.test>"));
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

    // How a header splits into fields: RFC 5322 lines and continuation lines, with the leniency
    // of mail readers towards what senders and servers really send.
    void fieldSplitting_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("disposition");
        QTest::newRow("folded") << "Subject: a\r\n b\r\nFrom: a@b.test\r\n"_qba
                                << "a b"
                                << "a@b.test"
                                << ""
                                << "";
        QTest::newRow("names in any case, blanks before the colon")
            << "SUBJECT \t: s\r\nfrom: a@b.test\r\ncontent-type: Text/HTML; a=1\r\n"_qba
            << "s"
            << "a@b.test"
            << "Text/HTML"
            << "";
        QTest::newRow("bare LF") << "Subject: s\nFrom: a@b.test\n"_qba
                                 << "s"
                                 << "a@b.test"
                                 << ""
                                 << "";
        QTest::newRow("no field: left out with its continuation")
            << "Subject: s\r\nno field here\r\n From: x@y.test\r\nBad Name: v\r\nX\x01Y: v\r\n"
               "From: a@b.test\r\n"_qba
            << "s"
            << "a@b.test"
            << ""
            << "";
        QTest::newRow("colon first, after a field") << "Subject: s\r\n: x\r\nFrom: a@b.test\r\n"_qba
                                                    << "s"
                                                    << "a@b.test"
                                                    << ""
                                                    << "";
        QTest::newRow("first line no field: no header") << "Bad Name: x\r\nSubject: s\r\n"_qba
                                                        << ""
                                                        << ""
                                                        << ""
                                                        << "";
        QTest::newRow("first line starts with its colon") << ": x\r\nSubject: s\r\n"_qba
                                                          << ""
                                                          << ""
                                                          << ""
                                                          << "";
        QTest::newRow("first line folded") << " Subject: s\r\nFrom: a@b.test\r\n"_qba
                                           << ""
                                           << ""
                                           << ""
                                           << "";
        QTest::newRow("mbox From lines first")
            << "From a@b.test Mon Jan  1 00:00:00 2024\r\n>From x\r\nSubject: s\r\n"_qba
            << "s"
            << ""
            << ""
            << "";
        QTest::newRow("From with a colon is a field") << "From : a@b.test\r\nSubject: s\r\n"_qba
                                                      << "s"
                                                      << "a@b.test"
                                                      << ""
                                                      << "";
        QTest::newRow("empty line ends the header") << "Subject: s\r\n\r\nFrom: a@b.test\r\n"_qba
                                                    << "s"
                                                    << ""
                                                    << ""
                                                    << "";
        QTest::newRow("NUL ends a value") << QByteArray("Subject: ab\0cd\r\nFrom: a@b.test\r\n", 32) << "ab"
                                          << "a@b.test"
                                          << ""
                                          << "";
        QTest::newRow("last subject, last type and disposition")
            << "Subject: one\r\nSubject: two\r\nContent-Type: text/html\r\nContent-Type: multipart/mixed; "
               "boundary=x\r\nContent-Disposition: inline\r\nContent-Disposition: attachment;\r\n filename=a\r\n"_qba
            << "two"
            << ""
            << "multipart/mixed"
            << "attachment";
        QTest::newRow("type and disposition read decoded")
            << "Content-Type: =?UTF-8?Q?text?=/plain\r\nContent-Disposition: caf\xe9\r\n"_qba
            << ""
            << ""
            << "text/plain"
            << "café";
        QTest::newRow("type that is none") << "Content-Type: garbage\r\n"_qba
                                           << ""
                                           << ""
                                           << "application/octet-stream"
                                           << "";
    }
    void fieldSplitting() {
        QFETCH(QByteArray, header);
        QFETCH(QString, subject);
        QFETCH(QString, from);
        QFETCH(QString, type);
        QFETCH(QString, disposition);
        const MailHeaderFields f = parseMailHeader(header);
        QCOMPARE(f.Subject, subject);
        QCOMPARE(f.From, from);
        QCOMPARE(f.ContentType.isEmpty() ? QString() : f.ContentType + QLatin1Char('/') + f.ContentSubtype,
                 type);
        QCOMPARE(f.ContentDisposition, disposition);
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
                 QStringLiteral("\uFFFD1m evil"));  // the override is dropped
        QCOMPARE(pop3::printable(QByteArray(300, 'a'), 10), QString(10, QLatin1Char('a')) + QChar(0x2026));
    }
};

QTEST_GUILESS_MAIN(TestMailParsing)
#include "tst_mail_parsing.moc"
