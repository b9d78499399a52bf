// SPDX-License-Identifier: GPL-3.0-or-later
// The inbox list from one check to the next: the rows of the same message keep the user's
// selection and current row, the rows that went drop out, the order is the kept sort's or the
// servers'.
#include "inbox/list/InboxListModel.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace pelnoria;

namespace {

constexpr int kServerOrder = 99;  // no sort

// A listing as a check delivers it, one message a word: "uid:subject:kilobytes", the uid empty
// for a server without unique ids, "B/" before it for the second account. Messages are numbered
// per account in listing order, as a server numbers them.
QList<InboxRow> listing(const QString &words) {
    QList<InboxRow> rows;
    QHash<QString, int> numbers;
    for (const QString &word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString message = word;
        QString account = QStringLiteral("pop.a.example\nann");
        if (message.startsWith(QLatin1String("B/"))) {
            account = QStringLiteral("pop.b.example\nbob");
            message = message.mid(2);
        }
        const QStringList parts = message.split(QLatin1Char(':'));
        InboxRow r;
        r.caption = parts.value(1);
        r.values = QStringList(InboxRow::kValueCount, QString());
        r.values[InboxRow::Size] = parts.value(2) + QStringLiteral("kb");
        r.values[InboxRow::MessageNumber] = QString::number(++numbers[account]);
        r.values[InboxRow::HeaderText] = QStringLiteral("Subject: ") + r.caption + QStringLiteral("\r\n");
        r.sizeBytes = parts.value(2).toLongLong() * 1024;
        r.uniqueId = parts.value(0);
        r.accountKey = account;
        rows << r;
    }
    return rows;
}

QStringList captions(const InboxListModel &model) {
    QStringList shown;
    for (int r = 0; r < model.rowCount(); ++r) shown << model.rowAt(r)->caption;
    return shown;
}

int rowOf(const InboxListModel &model, const QString &caption) { return captions(model).indexOf(caption); }

QStringList selectedCaptions(const QItemSelectionModel &selection, const InboxListModel &model) {
    QStringList selected;
    for (int r = 0; r < model.rowCount(); ++r)
        if (selection.isRowSelected(r, {})) selected << model.rowAt(r)->caption;
    return selected;
}

}  // namespace

class TestInboxRefill : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void twoChecks_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("sortKey");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QStringList>("stillSelected");
        const auto list = [](const char *words) { return QString::fromLatin1(words).split(' '); };

        QTest::newRow("server order, nothing changed")
            << "1:a:1 2:b:1 3:c:1" << kServerOrder << 1 << list("b") << "b"
            << "1:a:1 2:b:1 3:c:1" << list("a b c") << list("b");
        QTest::newRow("server order, one went, one came")
            << "1:a:1 2:b:1 3:c:1" << kServerOrder << 1 << list("a c") << "c"
            << "1:a:1 3:c:1 4:d:1" << list("a c d") << list("a c");
        QTest::newRow("a selected message went")
            << "1:a:1 2:b:1 3:c:1" << kServerOrder << 1 << list("b c") << "c"
            << "1:a:1 3:c:1" << list("a c") << list("c");
        QTest::newRow("the server lists in another order")
            << "1:a:1 2:b:1 3:c:1" << kServerOrder << 1 << list("a") << "a"
            << "3:c:1 1:a:1 2:b:1" << list("c a b") << list("a");
        QTest::newRow("sorted by subject, a new one goes in its place")
            << "1:b:1 2:d:1 3:a:1" << -1 << 1 << list("b") << "b"
            << "1:b:1 2:d:1 3:a:1 4:c:1" << list("d c b a") << list("b");
        QTest::newRow("sorted by size, the numbers move up")
            << "1:a:900 2:b:1000 3:c:5" << int(InboxRow::Size) << 1 << list("a c") << "a"
            << "1:a:900 3:c:5 5:e:950" << list("e a c") << list("a c");
        QTest::newRow("sorted ascending, all new") << "1:b:1 2:a:1" << -1 << -1 << list("a") << ""
                                                   << "3:d:1 4:c:1" << list("c d") << QStringList();
        // Without unique ids a message is known by its number, size and subject: one that moved
        // up a number is a new row.
        QTest::newRow("no unique ids") << ":a:1 :b:2 :c:3" << kServerOrder << 1 << list("b c") << "b"
                                       << ":a:1 :b:2 :x:3 :c:3" << list("a b x c") << list("b");
        QTest::newRow("the same unique id on two accounts")
            << "1:a:1 B/1:b:1" << kServerOrder << 1 << list("b") << "b"
            << "1:a:1 B/1:b:1" << list("a b") << list("b");
        QTest::newRow("an account no longer listed")
            << "1:a:1 B/1:b:1 B/2:c:1" << kServerOrder << 1 << list("a c") << "a"
            << "1:a:1" << list("a") << list("a");
        QTest::newRow("nothing found") << "1:a:1 2:b:1" << kServerOrder << 1 << list("a") << ""
                                       << "" << QStringList() << QStringList();
    }

    void twoChecks() {
        QFETCH(QString, first);
        QFETCH(int, sortKey);
        QFETCH(int, direction);
        QFETCH(QStringList, selected);
        QFETCH(QString, current);
        QFETCH(QString, second);
        QFETCH(QStringList, order);
        QFETCH(QStringList, stillSelected);

        InboxListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QItemSelectionModel selection(&model);
        model.beginRefill();
        model.addRows(listing(first));
        model.endRefill();
        if (sortKey != kServerOrder) model.sortRows(sortKey, direction);
        for (const QString &caption : selected)
            selection.select(model.index(rowOf(model, caption), 0),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (!current.isEmpty())
            selection.setCurrentIndex(model.index(rowOf(model, current), 0), QItemSelectionModel::NoUpdate);

        // The second check's rows arrive in a few batches, as the window hands them on.
        model.beginRefill();
        const QList<InboxRow> rows = listing(second);
        for (qsizetype at = 0; at < rows.size(); at += 2) model.addRows(rows.mid(at, 2));
        QCOMPARE(model.refilledRowCount(), rows.size());
        model.endRefill();

        QCOMPARE(captions(model), order);
        QCOMPARE(selectedCaptions(selection, model), stillSelected);
        if (order.contains(current)) QCOMPARE(selection.currentIndex().row(), rowOf(model, current));
        // The rows are the second check's, with its numbers.
        for (int r = 0; r < model.rowCount(); ++r) {
            const auto listed = std::find_if(rows.begin(), rows.end(), [&](const InboxRow &row) {
                return row.caption == model.rowAt(r)->caption;
            });
            QCOMPARE(model.rowAt(r)->messageNumber(), listed->messageNumber());
        }
    }

    // Until the check ends the rows it has not listed again stay; a row of a message listed
    // before takes its place there, a new one goes to the end. A sort in between still finds
    // the rows waiting to be listed again.
    void rowsKeepTheirPlacesWhileTheCheckRuns() {
        InboxListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addRows(listing("1:a:1 2:b:1 3:c:1 4:d:1"));
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        model.beginRefill();
        QList<InboxRow> changed = listing("3:c:1 9:z:1");
        changed[0].values[InboxRow::MessageNumber] = QStringLiteral("2");
        model.addRows(changed);
        QCOMPARE(captions(model), QString("a b c d z").split(' '));
        QCOMPARE(model.rowAt(2)->messageNumber(), 2);
        QCOMPARE(inserted.size(), 1);

        model.sortRows(-1, -1);  // a b c d z
        model.sortRows(-1, 1);   // z d c b a
        model.addRows(listing("1:a:1"));
        QCOMPARE(captions(model), QString("z d c b a").split(' '));
        QCOMPARE(removed.size(), 0);

        model.endRefill();
        QCOMPARE(captions(model), QString("z c a").split(' '));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(reset.size(), 0);
        QVERIFY(!model.refilling());
    }

    // The list's thread may be compressing rows that a check replaces meanwhile: its results
    // must not bring the replaced rows back. The budget counts the rows the list holds.
    void compressedRowsDoNotOverwriteNewOnes() {
        const QString filler = QStringLiteral("X-Filler: the same words in every message\r\n").repeated(60);
        auto rowsOf = [&](const QString &prefix, int count) {
            QList<InboxRow> rows;
            for (int i = 0; i < count; ++i) {
                const QString n = QString::number(i);
                InboxRow r = listing(n + QLatin1Char(':') + prefix + n + QStringLiteral(":1")).first();
                r.values[InboxRow::HeaderText] += filler;
                rows << r;
            }
            return rows;
        };
        InboxListModel model;
        const QList<InboxRow> before = rowsOf(QStringLiteral("old"), 10);
        model.addRows(before);
        const qint64 rowBytes = model.budget().usedBytes() / model.rowCount();
        const int count = int(2 * InboxRowBudget::kPlainListBytes / rowBytes);
        model.addRows(rowsOf(QStringLiteral("old"), count).mid(10));
        QVERIFY(model.compressingRows());  // a batch is out now

        model.beginRefill();
        model.addRows(rowsOf(QStringLiteral("new"), count));
        model.endRefill();
        QTRY_VERIFY_WITH_TIMEOUT(!model.compressingRows(), 120000);
        qint64 kept = 0;
        for (int r = 0; r < model.rowCount(); ++r) {
            QCOMPARE(model.rowAt(r)->caption, QStringLiteral("new%1").arg(r));
            QVERIFY(model.packedRowAt(r)->settled());
            kept += InboxRowBudget::costOf(*model.packedRowAt(r));
        }
        QCOMPARE(model.rowCount(), count);
        QCOMPARE(model.budget().usedBytes(), kept);
    }
};

QTEST_MAIN(TestInboxRefill)
#include "tst_inboxrefill.moc"
