#include "inbox/details/TMsgDetailFrm.h"
#include "settings/ProgramSettings.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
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
        auto *list = form.findChild<QListWidget *>("DetailsList");
        QVERIFY(list);
        QStringList lines;
        for (int i = 0; i < list->count(); ++i) lines.append(list->item(i)->text());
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
        auto *header = form.findChild<QLabel *>("HeaderLbl");
        QCOMPARE(header->text(), sampleRow("A").values[InboxRow::HeaderText]);
        QCOMPARE(header->textFormat(), Qt::PlainText);
        QVERIFY(header->wordWrap());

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
