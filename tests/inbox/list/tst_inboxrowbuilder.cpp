// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/InboxRow.h"

#include <QTest>

using namespace pelnoria;

class TestInboxRowBuilder : public QObject {
    Q_OBJECT
private slots:
    void priority_data();
    void priority();
    void attachment_data();
    void attachment();
    void size_data();
    void size();
    void valuesInOrder();
};

void TestInboxRowBuilder::priority_data() {
    QTest::addColumn<QString>("headerText");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1 after a blank") << "From: a\r\nX-Priority: 1 (Highest)\r\n"
                                     << "High";
    QTest::newRow("5 after a blank") << "X-Priority: 5\r\nSubject: s\r\n"
                                     << "Low";
    QTest::newRow("3 is normal") << "X-Priority: 3\r\n"
                                 << " ";
    QTest::newRow("no blank after the colon") << "X-Priority:1\r\n"
                                              << " ";
    QTest::newRow("upper-case field name") << "X-PRIORITY: 1\r\n"
                                           << "High";
    QTest::newRow("no priority field") << "From: a\r\nSubject: s\r\n"
                                       << " ";
    QTest::newRow("field at the very end") << "X-Priority:"
                                           << " ";
    QTest::newRow("first occurrence decides") << "X-MSMail-Priority: Normal\r\nX-Priority: 1\r\n"
                                              << " ";
    // The places count as in the lower-cased header, where U+0130 becomes two characters.
    QTest::newRow("dotted capitals before the field")
        << QString::fromUtf16(u"Subject: \u0130\u0130\r\nX-Priority: 5\r\n") << "Low";
    QTest::newRow("dotted capital in the blank's place")
        << QString::fromUtf16(u"X-Priority:\u01301\r\n") << " ";
    QTest::newRow("dotted capital in the name") << QString::fromUtf16(u"X-PR\u0130ORITY: 1\r\n") << " ";
    QTest::newRow("Kelvin sign in the name")
        << QString::fromUtf16(u"X-Priorit\u212a: 1\r\nX-Priority: 1\r\n") << "High";
}

void TestInboxRowBuilder::priority() {
    QFETCH(QString, headerText);
    QFETCH(QString, expected);
    MailHeaderFields h;
    h.HeaderText = headerText;
    QCOMPARE(buildInboxRow(h, 0, {}, {}, 0, 1).values.at(InboxRow::Priority), expected);
}

void TestInboxRowBuilder::attachment_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("subtype");
    QTest::addColumn<QString>("expected");
    QTest::newRow("multipart/mixed") << "multipart"
                                     << "mixed"
                                     << "yes";
    QTest::newRow("multipart/report") << "multipart"
                                      << "report"
                                      << "yes";
    QTest::newRow("upper case") << "MULTIPART"
                                << "Mixed"
                                << "yes";
    QTest::newRow("multipart/alternative") << "multipart"
                                           << "alternative"
                                           << " ";
    QTest::newRow("text/plain") << "text"
                                << "plain"
                                << " ";
    QTest::newRow("nothing known") << ""
                                   << ""
                                   << " ";
}

void TestInboxRowBuilder::attachment() {
    QFETCH(QString, type);
    QFETCH(QString, subtype);
    QFETCH(QString, expected);
    MailHeaderFields h;
    h.ContentType = type;
    h.ContentSubtype = subtype;
    QCOMPARE(buildInboxRow(h, 0, {}, {}, 0, 1).values.at(InboxRow::Attachment), expected);
}

void TestInboxRowBuilder::size_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("300 bytes shows no digit") << qint64(300) << "kb";
    QTest::newRow("0 bytes") << qint64(0) << "kb";
    QTest::newRow("1536 bytes rounds up") << qint64(1536) << "2kb";
    QTest::newRow("1535 bytes rounds down") << qint64(1535) << "1kb";
    QTest::newRow("one megabyte") << qint64(1024 * 1024) << "1024kb";
    QTest::newRow("beyond 2 GiB") << qint64(3) * 1024 * 1024 * 1024 << "3145728kb";
}

void TestInboxRowBuilder::size() {
    QFETCH(qint64, bytes);
    QFETCH(QString, expected);
    const InboxRow row = buildInboxRow({}, bytes, {}, {}, 0, 1);
    QCOMPARE(row.values.at(InboxRow::Size), expected);
    QCOMPARE(row.sizeBytes, bytes);
}

void TestInboxRowBuilder::valuesInOrder() {
    MailHeaderFields h;
    h.Subject = "Hello";
    h.From = "\"Ann\" <ann@example.org>";
    h.To = "bob@example.org";
    h.Date = "Mon, 21 Dec 2026 10:00:00 +0000";
    h.HeaderText = "Subject: Hello\r\n";
    h.ContentType = "text";
    h.ContentSubtype = "plain";
    h.ContentSubtypeParameters = "charset=utf-8";
    h.ContentDescription = "desc";
    h.ContentDisposition = "inline";
    h.ContentID = "<cid>";
    h.MessageClass = "IPM.Note";
    h.MessageID = "<m@x>";
    h.MultipartBoundary = "b";
    h.Lines = 12;
    h.Parts = 1;
    const InboxRow row = buildInboxRow(h, 2048, "uid-7", "Home", 3, 9);
    QCOMPARE(row.caption, QString("Hello"));
    QCOMPARE(row.values.size(), InboxRow::kValueCount);
    const QStringList expected{
        h.From, " ",        " ",      "2kb",   h.Date, h.To,    "Home",          "3",
        "9",    "desc",     "inline", "<cid>", "text", "plain", "charset=utf-8", h.HeaderText,
        "12",   "IPM.Note", "<m@x>",  "b",     "1"};
    QCOMPARE(row.values, expected);
    QCOMPARE(row.accountIndex(), 3);
    QCOMPARE(row.messageNumber(), 9);
    QCOMPARE(row.uniqueId, QString("uid-7"));
}

QTEST_GUILESS_MAIN(TestInboxRowBuilder)
#include "tst_inboxrowbuilder.moc"
