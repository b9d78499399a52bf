// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/list/InboxListModel.h"
#include "inbox/list/InboxSelection.h"
#include "inbox/list/InboxSort.h"

#include <QAbstractItemModelTester>
#include <QHash>
#include <QItemSelectionModel>
#include <QSet>
#include <QTest>

using namespace pelnoria;

namespace {

InboxRow row(const QString &subject, const QString &from, const QString &size) {
    InboxRow r;
    r.caption = subject;
    r.values = QStringList(InboxRow::kValueCount, QString());
    r.values[InboxRow::From] = from;
    r.values[InboxRow::Size] = size;
    return r;
}

QStringList captions(const InboxListModel &model) {
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r) out << model.rowAt(r)->caption;
    return out;
}

QList<int> selectedRows(const QItemSelectionModel &selection) {
    QList<int> rows;
    for (const QModelIndex &i : selection.selectedRows()) rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace

class TestInboxSort : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void sizeTextNumber_data();
    void sizeTextNumber();
    void clicks_data();
    void clicks();
    void modelSortAgreesWithComparison();
    void sortMovesWholePackedRows();
    void textOrder_data();
    void textOrder();
    void selectionFollowsSortedRows();
    void selectionCommands_data();
    void selectionCommands();
    void selectionCommandOnEmptyList();
};

void TestInboxSort::sizeTextNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("number");
    QTest::newRow("plain") << "1000kb" << qint64(1000);
    QTest::newRow("no digits") << "kb" << qint64(0);
    QTest::newRow("not a number") << "12xkb" << qint64(0);
    QTest::newRow("shorter than the unit") << "k" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
}

void TestInboxSort::sizeTextNumber() {
    QFETCH(QString, text);
    QFETCH(qint64, number);
    QCOMPARE(pelnoria::sizeTextNumber(text), number);
}

// Each row: the columns clicked one after the other and the captions after the last click.
void TestInboxSort::clicks_data() {
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first click on Subject sorts descending") << QList<int>{0} << QStringList{"c", "b", "a"};
    QTest::newRow("first click on From sorts ascending") << QList<int>{1} << QStringList{"b", "c", "a"};
    QTest::newRow("same column twice reverses") << QList<int>{0, 0} << QStringList{"a", "b", "c"};
    QTest::newRow("a third column keeps the direction") << QList<int>{0, 0, 1} << QStringList{"b", "c", "a"};
    QTest::newRow("size is numeric, 900 kb after 1000 kb descending")
        << QList<int>{4} << QStringList{"b", "a", "c"};
    QTest::newRow("size ascending after a second click") << QList<int>{4, 4} << QStringList{"c", "a", "b"};
}

void TestInboxSort::clicks() {
    QFETCH(QList<int>, columns);
    QFETCH(QStringList, expected);
    InboxListModel model;
    const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.addRows({row("a", "Zed", "900kb"), row("b", "Anna", "1000kb"), row("c", "Bert", "kb")});
    InboxSortState state;
    for (int column : columns) {
        state.columnClicked(column);
        model.sortRows(state.key, state.direction);
    }
    QCOMPARE(captions(model), expected);
}

// The model sorts with cached collation keys; its order must be the comparison's order.
void TestInboxSort::modelSortAgreesWithComparison() {
    const QStringList texts{"apple", "Apple", "banana", "Banana", "äpple", "zebra",
                            "Zebra", "10",    "9",      "",       " x"};
    QList<InboxRow> rows;
    for (int i = 0; i < texts.size(); ++i)
        rows << row(texts.at(i), texts.at(texts.size() - 1 - i), QString::number(i % 4) + "kb");
    const QCollator collator = inboxCollator();
    for (int key : {-1, 0, int(InboxRow::Size)}) {
        for (int direction : {1, -1}) {
            InboxListModel model;
            const QAbstractItemModelTester tester(&model,
                                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
            model.addRows(rows);
            model.sortRows(key, direction);
            const InboxRowComparison compare(key, direction, collator);
            for (int i = 1; i < model.rowCount(); ++i)
                QVERIFY2(compare(*model.rowAt(i - 1), *model.rowAt(i)) <= 0,
                         qPrintable(QString("key %1 direction %2 at row %3").arg(key).arg(direction).arg(i)));
        }
    }
}

// The list keeps its rows packed, their long texts compressed: a sort by any column moves each row
// whole, its header and every other text with it, into the comparison's order.
void TestInboxSort::sortMovesWholePackedRows() {
    const QStringList names{"Zoe", "anna", "Änne", "bert", "", "Bert", "10", "9"};
    QHash<QString, InboxRow> byCaption;
    QList<InboxRow> rows;
    for (int i = 0; i < 40; ++i) {
        InboxRow r = row(QStringLiteral("subject %1 %2").arg(names.at(i % names.size())).arg(i),
                         names.at((i * 3) % names.size()), QString::number((i * 7) % 13) + "kb");
        for (int v = InboxRow::Priority; v <= InboxRow::Account; ++v)
            if (v != InboxRow::Size) r.values[v] = names.at((i + v) % names.size()) + QString::number(i % 3);
        r.values[InboxRow::HeaderText] =
            QStringLiteral("Received: from host%1.example.org by mx.example.net; Mon, 3 Mar 2025\r\n")
                .arg(i)
                .repeated(5) +
            QStringLiteral("Subject: %1\r\n").arg(r.caption);
        r.uniqueId = QStringLiteral("uid-%1").arg(i);
        r.sizeBytes = i * 1000;
        rows << r;
        byCaption.insert(r.caption, r);
    }
    const QCollator collator = inboxCollator();
    for (int key = -1; key <= int(InboxRow::Account); ++key) {
        for (int direction : {1, -1}) {
            const QString where = QStringLiteral("key %1 direction %2").arg(key).arg(direction);
            InboxListModel model;
            const QAbstractItemModelTester tester(&model,
                                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
            model.addRows(rows);
            model.sortRows(key, direction);
            QCOMPARE(model.rowCount(), rows.size());
            const InboxRowComparison compare(key, direction, collator);
            QSet<QString> seen;
            for (int i = 0; i < model.rowCount(); ++i) {
                const InboxRow r = *model.rowAt(i);
                QVERIFY2(byCaption.contains(r.caption) && !seen.contains(r.caption), qPrintable(where));
                seen.insert(r.caption);
                const InboxRow &original = byCaption.value(r.caption);
                QVERIFY2(r.values == original.values && r.uniqueId == original.uniqueId &&
                             r.sizeBytes == original.sizeBytes,
                         qPrintable(where + QStringLiteral(" row %1").arg(i)));
                if (i > 0)
                    QVERIFY2(compare(*model.rowAt(i - 1), r) <= 0,
                             qPrintable(where + QStringLiteral(" row %1").arg(i)));
            }
        }
    }
}

// The locale comparison is case-sensitive but linguistic: case decides only between texts that
// are otherwise equal. Also without any locale set.
void TestInboxSort::textOrder_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("ascending");
    const QStringList order{"apple", "Apple", "banana", "Banana", "cherry"};
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << order;
    QTest::newRow("no locale") << QLocale::c() << order;
}

void TestInboxSort::textOrder() {
    QFETCH(QLocale, locale);
    QFETCH(QStringList, ascending);
    QLocale::setDefault(locale);
    InboxListModel model;
    const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const char *text : {"Banana", "cherry", "apple", "Apple", "banana"}) model.addRow(row(text, "", ""));
    model.sortRows(-1, -1);
    QCOMPARE(captions(model), ascending);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestInboxSort::selectionFollowsSortedRows() {
    InboxListModel model;
    const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.addRows({row("a", "", "1kb"), row("b", "", "2kb"), row("c", "", "3kb")});
    QItemSelectionModel selection(&model);
    selection.select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    model.sortRows(-1, 1);  // c, b, a
    QCOMPARE(selectedRows(selection), QList<int>{2});
    QCOMPARE(model.rowAt(2)->caption, QString("a"));
}

void TestInboxSort::selectionCommands_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("after");
    const int all = int(SelectionCommand::All), nothing = int(SelectionCommand::Nothing),
              inverse = int(SelectionCommand::Inverse);
    QTest::newRow("all, none selected") << all << QList<int>{} << QList<int>{0, 1, 2, 3};
    QTest::newRow("all, one selected") << all << QList<int>{2} << QList<int>{0, 1, 2, 3};
    QTest::newRow("nothing, none selected") << nothing << QList<int>{} << QList<int>{};
    QTest::newRow("nothing, two selected") << nothing << QList<int>{1, 3} << QList<int>{};
    QTest::newRow("inverse, none selected leaves all but the first")
        << inverse << QList<int>{} << QList<int>{1, 2, 3};
    QTest::newRow("inverse, two selected") << inverse << QList<int>{0, 2} << QList<int>{1, 3};
}

void TestInboxSort::selectionCommands() {
    QFETCH(int, command);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    InboxListModel model;
    const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.addRows({row("a", "", ""), row("b", "", ""), row("c", "", ""), row("d", "", "")});
    QItemSelectionModel selection(&model);
    for (int r : before)
        selection.select(model.index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    applySelectionCommand(selection, SelectionCommand(command));
    QCOMPARE(selectedRows(selection), after);
}

void TestInboxSort::selectionCommandOnEmptyList() {
    InboxListModel model;
    const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QItemSelectionModel selection(&model);
    for (auto command : {SelectionCommand::All, SelectionCommand::Nothing, SelectionCommand::Inverse}) {
        applySelectionCommand(selection, command);
        QVERIFY(!selection.hasSelection());
    }
}

QTEST_GUILESS_MAIN(TestInboxSort)
#include "tst_inboxsort.moc"
