// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/details/ReplyAddress.h"
#include "support/TestServices.h"

#include <QTest>
#include <QUrlQuery>

using namespace pelnoria;

namespace {

InboxRow rowFrom(const QString &sender, const QString &subject) {
    InboxRow row;
    row.caption = subject;
    row.values = QStringList(InboxRow::kValueCount, QString());
    row.values[InboxRow::From] = sender;
    return row;
}

}  // namespace

class TestReplyAddress : public QObject {
    Q_OBJECT
private slots:
    void fieldsArriveWhole_data() {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("subject");
        QTest::newRow("plain") << "anna@example.org"
                               << "Lunch";
        QTest::newRow("delimiters in subject") << "anna@example.org"
                                               << "Q&A? #3 at 100% = done, ok";
        QTest::newRow("non-ASCII") << "anna@example.org" << QString::fromUtf8("Grüße – Ünïcødé 日本");
        QTest::newRow("display name") << QString::fromUtf8("\"Jöns, Anna\" <anna@example.org>") << "Hi";
        QTest::newRow("escapes that look encoded") << "a%41b@example.org"
                                                   << "%20 and %2B";
        QTest::newRow("empty subject") << "anna@example.org"
                                       << "";
    }
    void fieldsArriveWhole() {
        QFETCH(QString, sender);
        QFETCH(QString, subject);
        const QUrl url = buildReplyUrl(rowFrom(sender, subject));
        QVERIFY(url.isValid());
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(QUrl::FullyDecoded), sender);
        const QUrlQuery query(url);
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 1);
        QCOMPARE(query.queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded),
                 QStringLiteral(" Re:") + subject);
        // What goes to the desktop: plain ASCII, no stray delimiters.
        const QByteArray sent = url.toEncoded();
        QVERIFY(sent.startsWith("mailto:"));
        QCOMPARE(sent.count('?'), 1);
        QVERIFY(!sent.contains('#'));
        QVERIFY(!sent.contains('&'));
        QVERIFY(!sent.contains(' '));
    }

    void fixedTextsAsTheyStand() {
        QCOMPARE(buildReplyUrl(rowFrom("a@b.example", "x")).toEncoded(),
                 QByteArray("mailto:a@b.example?Subject=%20Re:x"));
    }

    void replyCommand() {
        test::TestEnvironment env;
        const QList<InboxRow> rows{rowFrom("a@example.org", "one"), rowFrom("b@example.org", "two")};
        runReplyCommand(5, rows, env.urlOpener, env.messageBoxes);
        QCOMPARE(env.urlOpener.opened, buildReplyUrls(rows));
        QCOMPARE(env.urlOpener.opened.size(), 2);
        QCOMPARE(env.urlOpener.opened.at(1).path(), QStringLiteral("b@example.org"));
        QVERIFY(env.messageBoxes.shown.isEmpty());
    }

    void replyWithoutSelection() {
        test::TestEnvironment env;
        env.messageBoxes.answerNext(MessageBoxes::Answer::Ok);
        runReplyCommand(3, {}, env.urlOpener, env.messageBoxes);
        QCOMPARE(env.messageBoxes.shown.size(), 1);
        QCOMPARE(env.messageBoxes.shown[0].caption, QStringLiteral("Nothing selected"));
        QCOMPARE(env.messageBoxes.shown[0].text, QStringLiteral("Please select a mail from the list"));
        QCOMPARE(env.messageBoxes.shown[0].icon, MessageBoxes::Icon::Warning);

        runReplyCommand(0, {}, env.urlOpener, env.messageBoxes);  // empty list: nothing at all
        QCOMPARE(env.messageBoxes.shown.size(), 1);
        QVERIFY(env.urlOpener.opened.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestReplyAddress)
#include "tst_reply_address.moc"
