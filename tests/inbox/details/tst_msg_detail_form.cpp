// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/details/TMsgDetailFrm.h"
#include "inbox/list/InboxListModel.h"
#include "settings/ProgramSettings.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

using namespace pelnoria;

namespace {

InboxRow sampleRow(const QString &tag) {
    InboxRow row;
    row.caption = tag + " subject & more";
    for (int i = 0; i < InboxRow::kValueCount; ++i) row.values.append(tag + "v" + QString::number(i));
    row.values[InboxRow::Priority] = " ";
    row.values[InboxRow::HeaderText] = "From: R&D <rd@example.org>\r\nSubject: " + tag + "\r\n";
    return row;
}

QStringList listLines(const TMsgDetailFrm &form) {
    QStringList lines;
    auto *list = form.findChild<QListWidget *>("DetailsList");
    for (int i = 0; i < list->count(); ++i) lines.append(list->item(i)->text());
    return lines;
}

}  // namespace

class TestMsgDetailForm : public QObject {
    Q_OBJECT
private slots:
    void showsFirstSelectedRow() {
        test::TestEnvironment env;
        ProgramSettings settings;
        QList<bool> timer;
        TMsgDetailFrm form(env.messageBoxes, settings, [&](bool on) { timer.append(on); });
        form.runDetailsCommand(3, {sampleRow("A"), sampleRow("B")});

        QVERIFY(form.isVisible());
        QVERIFY(form.isModal());
        QCOMPARE(form.windowTitle(), QStringLiteral("Message Details"));
        const QStringList lines = listLines(form);
        const QStringList expected{"Subject: A subject & more",
                                   "From: Av0",
                                   "Priority:  ",
                                   "Attachement: Av2",
                                   "Size: Av3",
                                   "Date: Av4",
                                   "To: Av5",
                                   "Account: Av6",
                                   "Account Index: Av7",
                                   "Message Index: Av8",
                                   "ContentDescription: Av9",
                                   "ContentDisposition: Av10",
                                   "ContentID: Av11",
                                   "ContentType: Av12",
                                   "ContentSubtype: Av13",
                                   "ContentSubtypeParameters: Av14",
                                   "Lines: Av16",
                                   "MessageClass: Av17",
                                   "MessageID: Av18",
                                   "MultipartBoundary: Av19",
                                   "Parts: Av20"};
        QCOMPARE(lines, expected);
        auto *header = form.findChild<QPlainTextEdit *>("HeaderLbl");
        QVERIFY(header);
        QCOMPARE(header->toPlainText(), QString("From: R&D <rd@example.org>\nSubject: A\n"));
        QVERIFY(header->isReadOnly());
        QCOMPARE(header->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(form.findChild<QLabel *>("HeaderNoteLbl")->isHidden());

        // The auto-check timer rests while the window is open and resumes with AutoCheck on.
        QCOMPARE(timer, QList<bool>{false});
        form.close();
        QCOMPARE(timer, (QList<bool>{false, true}));
    }

    void timerStaysOffWithoutAutoCheck() {
        test::TestEnvironment env;
        ProgramSettings settings;
        settings.AutoCheck = false;
        QList<bool> timer;
        TMsgDetailFrm form(env.messageBoxes, settings, [&](bool on) { timer.append(on); });
        form.showDetails(sampleRow("A"));
        form.close();
        QCOMPARE(timer, QList<bool>{false});
    }

    // The window shows the real values, whole, but with controls and direction characters
    // neutralised: a bidi override must not turn the sender round here either.
    void valuesShowNeutralised() {
        test::TestEnvironment env;
        ProgramSettings settings;
        TMsgDetailFrm form(env.messageBoxes, settings, {});
        InboxRow row = sampleRow("A");
        const QString longSubject = QString(3000, QLatin1Char('s'));
        row.caption = QString::fromUtf8("<b>Invoice</b> \u202efdp.exe") + longSubject;
        row.values[InboxRow::From] = QString::fromUtf8("\u2067evil\u2069 <a@b.example>\x1b[0m");
        row.values[InboxRow::HeaderText] = QString::fromUtf8("Subject: \u202efdp.exe\x07\r\n\tfolded\r\n");
        form.showDetails(row);
        const QStringList lines = listLines(form);
        QCOMPARE(lines.at(0), QString::fromUtf8("Subject: <b>Invoice</b> fdp.exe") + longSubject);
        QCOMPARE(lines.at(1), QString::fromUtf8("From: evil <a@b.example>\uFFFD[0m"));
        QCOMPARE(form.findChild<QPlainTextEdit *>("HeaderLbl")->toPlainText(),
                 QString::fromUtf8("Subject: fdp.exe\uFFFD\n\tfolded\n"));
    }

    // A header of megabytes opens at once; the list kept its first part, and the window says so.
    void shortenedHeaderIsNamed() {
        test::TestEnvironment env;
        ProgramSettings settings;
        TMsgDetailFrm form(env.messageBoxes, settings, {});
        InboxRow row = sampleRow("A");
        row.caption = QString(20000, QLatin1Char('s'));
        row.values[InboxRow::HeaderText] = QString(4 * 1024 * 1024, QLatin1Char('h'));
        InboxListModel list;
        list.addRow(row);
        form.showDetails(*list.rowAt(0));

        auto *note = form.findChild<QLabel *>("HeaderNoteLbl");
        QVERIFY(!note->isHidden());
        QCOMPARE(note->textFormat(), Qt::PlainText);
        QCOMPARE(note->text(),
                 QString("(header shortened: 4,194,304 characters received, the first 65,536 shown)"));
        // One line of 65,536 characters is shown in pieces of a message line's greatest length.
        const QStringList shownLines =
            form.findChild<QPlainTextEdit *>("HeaderLbl")->toPlainText().split('\n');
        QCOMPARE(shownLines.join(QString()), QString(65536, QLatin1Char('h')));
        QCOMPARE(shownLines.size(), 65536 / 998 + 1);
        for (const QString &line : shownLines.mid(0, shownLines.size() - 1)) QCOMPARE(line.size(), 998);
        const QStringList lines = listLines(form);
        QCOMPARE(lines.last(),
                 QString("(Subject shortened: 20,000 characters received, the first 8,192 shown)"));
        QCOMPARE(lines.at(0).size(), 9 + 8192);

        // The next message without a cut hides the note again.
        form.showDetails(sampleRow("B"));
        QVERIFY(note->isHidden());
        QCOMPARE(listLines(form).size(), 21);
    }

    void emptyListAndNoSelection() {
        test::TestEnvironment env;
        ProgramSettings settings;
        TMsgDetailFrm form(env.messageBoxes, settings, {});
        form.runDetailsCommand(0, {});
        QVERIFY(env.messageBoxes.shown.isEmpty());
        env.messageBoxes.answerNext(MessageBoxes::Answer::Ok);
        form.runDetailsCommand(2, {});
        QCOMPARE(env.messageBoxes.shown.size(), 1);
        QCOMPARE(env.messageBoxes.shown[0].caption, QStringLiteral("Nothing selected"));
        QVERIFY(!form.isVisible());
    }
};

QTEST_MAIN(TestMsgDetailForm)
#include "tst_msg_detail_form.moc"
