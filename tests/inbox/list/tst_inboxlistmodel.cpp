// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/list/InboxListModel.h"
#include "platform/DisplayText.h"

#include <QAbstractItemModelTester>
#include <QHash>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

using namespace pelnoria;

namespace {

InboxRow row(const QString &subject, const QString &header = QStringLiteral("Subject: x\r\n")) {
    InboxRow r;
    r.caption = subject;
    r.values = QStringList(InboxRow::kValueCount, QString());
    r.values[InboxRow::From] = QStringLiteral("anna@example.org");
    r.values[InboxRow::HeaderText] = header;
    r.values[InboxRow::MessageID] = QStringLiteral("<1@example.org>");
    return r;
}

// Letters and digits in no order, so that packing keeps most of their size.
QString randomText(int length) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    quint32 state = 20261222;  // a fixed xorshift sequence
    QString text(length, Qt::Uninitialized);
    for (QChar &c : text) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = QLatin1Char(kLetters[state % (sizeof kLetters - 1)]);
    }
    return text;
}

QString shown(const InboxListModel &model, int row, int column, int role = Qt::DisplayRole) {
    return model.data(model.index(row, column), role).toString();
}

}  // namespace

class TestInboxListModel : public QObject {
    Q_OBJECT
private slots:
    // The cells show what the text holds in its stored order, never what control and direction
    // characters would make of it; the row keeps the text as it arrived.
    void cellsShowNeutralisedText_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("value");
        QTest::newRow("subject") << int(InboxListModel::SubjectColumn) << InboxRow::kCaption;
        QTest::newRow("sender") << int(InboxListModel::FromColumn) << int(InboxRow::From);
        QTest::newRow("recipient") << int(InboxListModel::ToColumn) << int(InboxRow::To);
        QTest::newRow("date") << int(InboxListModel::DateColumn) << int(InboxRow::Date);
    }
    void cellsShowNeutralisedText() {
        QFETCH(int, column);
        QFETCH(int, value);
        const QString hostile = QString::fromUtf8("Invoice \u202efdp.exe\x1b[2J\x07 \u2066x\u2069\u200b");
        InboxRow r = row(QStringLiteral("plain"));
        (value == InboxRow::kCaption ? r.caption : r.values[value]) = hostile;
        InboxListModel model;
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addRow(r);
        const QString cell = shown(model, 0, column);
        QCOMPARE(cell, QString::fromUtf8("Invoice fdp.exe\uFFFD[2J\uFFFD x"));
        const std::optional<InboxRow> kept = model.rowAt(0);
        QCOMPARE(value == InboxRow::kCaption ? kept->caption : kept->values.at(value), hostile);
    }

    // A huge subject costs a cell no more than its shown part.
    void cellsAreBounded() {
        InboxListModel model;
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addRow(row(QString(1024 * 1024, QLatin1Char('s'))));
        const QString cell = shown(model, 0, InboxListModel::SubjectColumn);
        QCOMPARE(cell.size(), kDisplayTextChars + 1);
        QVERIFY(cell.endsWith(QChar(0x2026)));
        QVERIFY(shown(model, 0, InboxListModel::SubjectColumn, Qt::ToolTipRole).size() <
                2 * kDisplayTextChars);
    }

    // Qt would read a subject that looks like HTML as HTML in the tool tip: an image of
    // /dev/zero reads until memory runs out, a font tag shows big red text.
    void toolTipIsEscaped_data() {
        QTest::addColumn<QString>("subject");
        QTest::newRow("image") << "<img src=\"/dev/zero\">Invoice";
        QTest::newRow("font") << "<font size=7 color=red>Urgent</font>";
        QTest::newRow("table") << "<table><tr><td>a</td></tr></table>";
    }
    void toolTipIsEscaped() {
        QFETCH(QString, subject);
        InboxListModel model;
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addRow(row(subject));
        const QString tip = shown(model, 0, InboxListModel::SubjectColumn, Qt::ToolTipRole);
        QVERIFY2(!tip.contains(QLatin1String("<img")) && !tip.contains(QLatin1String("<font")) &&
                     !tip.contains(QLatin1String("<table")),
                 qPrintable(tip));
        QVERIFY(Qt::mightBeRichText(tip));  // so that Qt does not guess
        QTextDocument document;
        document.setHtml(tip);
        QCOMPARE(document.toPlainText(), subject);
    }

    void rowsOfOneCallEnterTogether() {
        InboxListModel model;
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.addRows({row("a"), row("b"), row("c")});
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 0);
        QCOMPARE(inserted.at(0).at(2).toInt(), 2);
    }

    // What the list keeps of a row: a bounded header, bounded fields, and less for every row
    // once the list holds its budget. Memory stays bounded however much the server sends. The
    // texts are random letters, which packing cannot make much smaller.
    void budget_data() {
        QTest::addColumn<qint64>("listBytes");
        QTest::addColumn<int>("headerChars");
        QTest::addColumn<int>("subjectChars");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("someLean");  // whether the budget runs out before the last row
        const int mib = 1024 * 1024;
        QTest::newRow("1 MiB headers, room for all") << qint64(64) * mib << mib << 10 << 20 << false;
        QTest::newRow("1 MiB headers, room for some") << qint64(mib) << mib << 10 << 40 << true;
        QTest::newRow("huge subjects") << qint64(mib) / 4 << 100 << mib << 80 << true;
        QTest::newRow("small rows stay whole") << qint64(64) * mib << 2000 << 200 << 2000 << false;
    }
    void budget() {
        QFETCH(qint64, listBytes);
        QFETCH(int, headerChars);
        QFETCH(int, subjectChars);
        QFETCH(int, rows);
        QFETCH(bool, someLean);
        InboxListModel model;
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setBudgetBytes(listBytes);
        const QString header = QStringLiteral("Subject: x\r\n") + randomText(headerChars);
        const QString subject = randomText(subjectChars);
        for (int i = 0; i < rows; ++i) model.addRow(row(subject, header));
        const QByteArray digest = headerTextDigest(header);

        qint64 kept = 0, keptByFullRows = 0;
        int fullRows = 0;
        for (int i = 0; i < rows; ++i) {
            const InboxRow r = *model.rowAt(i);
            const qint64 cost = InboxRowBudget::costOf(*model.packedRowAt(i));
            kept += cost;
            // The rows that keep the larger share come first; once lean, every later row is.
            const bool full =
                r.caption.size() == qMin<qsizetype>(subject.size(), InboxRowBudget::kFieldChars) &&
                r.values.at(InboxRow::HeaderText).size() ==
                    qMin<qsizetype>(header.size(), InboxRowBudget::kHeaderChars);
            if (full) QVERIFY2(fullRows == i, qPrintable(QString::number(i)));
            if (full) {
                ++fullRows;
                keptByFullRows += cost;
            }
            const qsizetype headerLimit =
                full ? InboxRowBudget::kHeaderChars : InboxRowBudget::kLeanHeaderChars;
            const qsizetype fieldLimit = full ? InboxRowBudget::kFieldChars : InboxRowBudget::kLeanFieldChars;
            QCOMPARE(r.values.at(InboxRow::HeaderText).size(), qMin(header.size(), headerLimit));
            QCOMPARE(r.caption.size(), qMin(subject.size(), fieldLimit));
            QCOMPARE(r.values.at(InboxRow::HeaderText), header.left(headerLimit));
            QCOMPARE(r.caption, subject.left(fieldLimit));
            QCOMPARE(r.values.at(InboxRow::MessageID), QStringLiteral("<1@example.org>"));
            // What was cut is noted; an uncut row notes nothing and keeps no digest.
            const bool headerCut = header.size() > headerLimit;
            const bool subjectCut = subject.size() > fieldLimit;
            QCOMPARE(r.shortened.size(), int(headerCut) + int(subjectCut));
            for (const InboxRow::Shortened &cut : r.shortened) {
                QVERIFY(cut.value == InboxRow::HeaderText || cut.value == InboxRow::kCaption);
                QCOMPARE(cut.received, cut.value == InboxRow::HeaderText ? header.size() : subject.size());
                QCOMPARE(cut.kept, cut.value == InboxRow::HeaderText ? headerLimit : fieldLimit);
            }
            QCOMPARE(r.headerDigest, headerCut ? digest : QByteArray());
        }
        QCOMPARE(model.budget().usedBytes(), kept);
        QVERIFY(keptByFullRows <= listBytes);
        QCOMPARE(fullRows < rows, someLean);
        if (someLean) QVERIFY(fullRows > 0);
    }

    // A small list keeps its rows plain; once the list holds kPlainListBytes, its rows are
    // compressed, those kept before too, also when a sort moved them, and each row still unpacks to
    // what it was. The budget counts what the rows keep now.
    void rowsAreCompressedOnceTheListIsLarge() {
        InboxListModel model;
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QHash<QString, InboxRow> originals;
        auto makeRow = [](int n) {
            InboxRow r =
                row(QStringLiteral("message %1").arg(n),
                    QStringLiteral("Received: from mail%1.example.org by mx.example.net; Mon, 3 Mar 2025\r\n"
                                   "Subject: message %1\r\nX-Id: %2\r\n")
                            .arg(n)
                            .arg(randomText(40).repeated(1 + n % 3)) +
                        QStringLiteral("X-Filler: the same words in every message\r\n").repeated(30));
            r.uniqueId = QString::number(n);
            return r;
        };
        int n = 0;
        for (; n < 100; ++n) originals.insert(QString::number(n), makeRow(n));
        model.addRows(originals.values());
        for (int i = 0; i < model.rowCount(); ++i) QVERIFY(!model.packedRowAt(i)->settled());

        const qint64 plainRowBytes = model.budget().usedBytes() / model.rowCount();
        const int rows = int(3 * InboxRowBudget::kPlainListBytes / plainRowBytes);
        while (n < rows) {
            QList<InboxRow> batch;
            for (int b = 0; b < 200 && n < rows; ++b, ++n) {
                batch << makeRow(n);
                originals.insert(QString::number(n), batch.last());
            }
            model.addRows(batch);
            if (n == rows / 2) model.sortRows(-1, 1);  // the plain rows are spread over the list
        }
        // The list's own thread compresses them, a batch at a time, while events are processed.
        QVERIFY(model.compressingRows());
        QTRY_VERIFY_WITH_TIMEOUT(!model.compressingRows(), 120000);
        qint64 kept = 0;
        for (int i = 0; i < model.rowCount(); ++i) {
            const PackedInboxRow &packed = *model.packedRowAt(i);
            QVERIFY2(packed.settled(), qPrintable(QString::number(i)));
            kept += InboxRowBudget::costOf(packed);
            const InboxRow r = packed.unpack();
            const InboxRow &original = originals.value(r.uniqueId);
            QCOMPARE(r.caption, original.caption);
            QCOMPARE(r.values, original.values);
        }
        QCOMPARE(model.budget().usedBytes(), kept);
        QVERIFY2(kept < qint64(rows) * plainRowBytes / 2, qPrintable(QString::number(kept)));
    }

    // A batch that was out while the list was cleared comes back to a list of other rows: it
    // is dropped, and the new rows stay as they were added.
    void aBatchOfAClearedListIsDropped() {
        InboxListModel model;
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QString header = QStringLiteral("X-Filler: the same words in every message\r\n").repeated(200);
        QList<InboxRow> large;
        const int rows = int(2 * InboxRowBudget::kPlainListBytes / (2 * header.size()));
        for (int i = 0; i < rows; ++i) large << row(QStringLiteral("old %1").arg(i), header);
        model.addRows(large);
        QVERIFY(model.compressingRows());
        model.clear();
        QList<InboxRow> fresh;
        for (int i = 0; i < 50; ++i)
            fresh << row(QStringLiteral("new %1").arg(i), QStringLiteral("Subject: new\r\n"));
        model.addRows(fresh);
        QTRY_VERIFY_WITH_TIMEOUT(!model.compressingRows(), 120000);
        QCOMPARE(model.rowCount(), 50);
        for (int i = 0; i < 50; ++i) QCOMPARE(model.rowAt(i)->caption, QStringLiteral("new %1").arg(i));
    }

    void clearingFreesTheBudget() {
        InboxListModel model;
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setBudgetBytes(1024 * 1024);
        const QString header = randomText(1024 * 1024);
        for (int i = 0; i < 40; ++i) model.addRow(row("a", header));
        QVERIFY(model.rowAt(39)->values.at(InboxRow::HeaderText).size() == InboxRowBudget::kLeanHeaderChars);
        model.clear();
        QCOMPARE(model.budget().usedBytes(), 0);
        model.addRow(row("a", header));
        QCOMPARE(model.rowAt(0)->values.at(InboxRow::HeaderText).size(), InboxRowBudget::kHeaderChars);
    }

    // A cut never leaves half a surrogate pair behind.
    void cutKeepsWholeCharacters() {
        InboxListModel model;
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QString subject(InboxRowBudget::kFieldChars - 1, QLatin1Char('s'));
        subject += QString::fromUtf8("\U0001F600\U0001F600");
        model.addRow(row(subject));
        const QString kept = model.rowAt(0)->caption;
        QCOMPARE(kept.size(), InboxRowBudget::kFieldChars - 1);
        QVERIFY(!kept.back().isHighSurrogate());
    }
};

QTEST_MAIN(TestInboxListModel)
#include "tst_inboxlistmodel.moc"
