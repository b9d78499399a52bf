// SPDX-License-Identifier: GPL-3.0-or-later
// What fills the mailboxes: totals per account and sender, largest first, and the summary line.
#include "inbox/sizes/MailboxSizes.h"

#include <QtTest>

using namespace pelnoria;

namespace {

InboxRow row(const QString &account, const QString &from, qint64 bytes) {
    InboxRow r;
    r.sizeBytes = bytes;
    r.values = QStringList(InboxRow::kValueCount, QString());
    r.values[InboxRow::Account] = account;
    r.values[InboxRow::From] = from;
    return r;
}

constexpr qint64 MB = 1024 * 1024;

}  // namespace

class TestMailboxSizes : public QObject {
    Q_OBJECT
private slots:
    void totalsPerAccountAndSenderLargestFirst();
    void summary_data();
    void summary();
};

void TestMailboxSizes::totalsPerAccountAndSenderLargestFirst() {
    const QList<InboxRow> rows{
        row("Home", "Ann <ann@example.org>", 100),      // 0
        row("Work", "news@lists.example", 3 * MB),      // 1
        row("Home", "\"ANN\" <Ann@Example.org>", 200),  // 2: the same sender, other spelling
        row("Work", "boss@work.example", 2 * MB),       // 3
        row("Home", "news@lists.example", 1 * MB),      // 4
        row("Home", "undisclosed", 50),                 // 5: no address
    };
    const MailboxSizes sizes = mailboxSizes(rows);
    QCOMPARE(sizes.messages, 6);
    QCOMPARE(sizes.bytes, 6 * MB + 350);
    QCOMPARE(sizes.accounts,
             (QList<SizeGroup>{{"Work", 2, 5 * MB, {1, 3}}, {"Home", 4, MB + 350, {0, 2, 4, 5}}}));
    QCOMPARE(sizes.senders, (QList<SizeGroup>{{"news@lists.example", 2, 4 * MB, {1, 4}},
                                              {"boss@work.example", 1, 2 * MB, {3}},
                                              {"ann@example.org", 2, 300, {0, 2}},
                                              {"undisclosed", 1, 50, {5}}}));
    QCOMPARE(rowsOver(rows, 1024), (QList<int>{1, 3}));  // exactly 1 MB is not over 1024 KB
    QCOMPARE(rowsOver(rows, 0), (QList<int>{0, 1, 2, 3, 4, 5}));
}

void TestMailboxSizes::summary_data() {
    QTest::addColumn<QList<qint64>>("sizes");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QList<qint64>{} << "0 messages, 0 bytes waiting";
    QTest::newRow("one small") << QList<qint64>{512} << "1 message, 512 bytes waiting";
    QTest::newRow("over 5 MB") << QList<qint64>{6 * MB, 5 * MB, qint64(50.2 * MB)}
                               << "3 messages, 61.2 MB waiting; 2 over 5 MB";
}

void TestMailboxSizes::summary() {
    QFETCH(QList<qint64>, sizes);
    QFETCH(QString, text);
    QList<InboxRow> rows;
    for (qint64 s : sizes) rows << row("A", "a@b", s);
    QCOMPARE(mailboxSizeSummary(rows), text);
}

QTEST_GUILESS_MAIN(TestMailboxSizes)
#include "tst_mailbox_sizes.moc"
