// SPDX-License-Identifier: GPL-3.0-or-later
// The Mailbox size window over the Inbox Preview window's rows: the tables, the status bar and
// the commands that select rows in the inbox list.
#include "dialup/ConnectionStep.h"
#include "inbox/PreviewSession.h"
#include "inbox/cycle/FakeMailControl.h"
#include "inbox/sizes/TMailboxSizeForm.h"
#include "inbox/window/InboxListView.h"
#include "inbox/window/TInboxPreview.h"
#include "platform/ProgramFlags.h"
#include "platform/ProgramPaths.h"
#include "settings/AccountTable.h"
#include "settings/ProgramSettings.h"
#include "support/TestServices.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

using namespace pelnoria;

namespace {

class NoConnection final : public ConnectionStep {
public:
    bool connect() override { return true; }
    void hangUp() override {}
};

InboxRow row(const QString &subject, qint64 bytes, const QString &from) {
    InboxRow r;
    r.caption = subject;
    r.sizeBytes = bytes;
    r.uniqueId = subject;
    r.values = QStringList(InboxRow::kValueCount, QString());
    r.values[InboxRow::From] = from;
    r.values[InboxRow::Account] = QStringLiteral("Work");
    r.values[InboxRow::AccountIndex] = QStringLiteral("0");
    r.values[InboxRow::MessageNumber] = QStringLiteral("1");
    return r;
}

}  // namespace

class TestMailboxSizeForm : public QObject {
    Q_OBJECT
private slots:
    void showsTotalsAndSelectsRows();
};

void TestMailboxSizeForm::showsTotalsAndSelectsRows() {
    test::TestEnvironment env;
    ProgramPaths paths(env.profileDir(), env.profileDir());
    AccountTable accounts;
    ProgramFlags flags;
    ProgramSettings settings;
    NoConnection connection;
    PreviewSession session(
        [] { return std::unique_ptr<MailControl>(std::make_unique<test::FakeMailControl>()); }, accounts,
        flags, settings, connection, env.services.messageBoxes);
    TInboxPreview window(env.services, paths, accounts, flags, connection, session, QStringList());
    TMailboxSizeForm form(session, window.actions().mailboxSizeItem);
    session.addRow(row("a", 100 * 1024, "news@lists.example"));
    session.addRow(row("b", 6 * 1024 * 1024, "big@files.example"));
    session.addRow(row("c", 300 * 1024, "news@lists.example"));
    session.addRow(row("d\u202Eexe", 1024, "\u202Eevil@x.example"));
    QTRY_COMPARE(window.inboxList().model().rowCount(), 4);

    QAction *item = window.findChild<QAction *>(QStringLiteral("MailboxSize1"));
    QVERIFY(item);
    item->trigger();
    QVERIFY(form.isVisible());
    auto *senders = form.findChild<QTreeWidget *>(QStringLiteral("SenderSizes"));
    QCOMPARE(senders->topLevelItemCount(), 3);
    QCOMPARE(senders->topLevelItem(0)->text(0), QStringLiteral("big@files.example"));
    QCOMPARE(senders->topLevelItem(1)->text(0), QStringLiteral("news@lists.example"));
    QCOMPARE(senders->topLevelItem(1)->text(1), QStringLiteral("2"));
    QCOMPARE(senders->topLevelItem(1)->text(2), QStringLiteral("400.0 KB"));
    QCOMPARE(senders->topLevelItem(2)->text(0), QStringLiteral("evil@x.example"));  // no direction override
    auto *accountsTree = form.findChild<QTreeWidget *>(QStringLiteral("AccountSizes"));
    QCOMPARE(accountsTree->topLevelItemCount(), 1);
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("SizeSummary"))->text(),
             QStringLiteral("4 messages, 6.4 MB waiting; 1 over 5 MB"));

    senders->setCurrentItem(senders->topLevelItem(1));
    form.findChild<QPushButton *>(QStringLiteral("SelectFromSender"))->click();
    QCOMPARE(window.inboxList().selectedRowNumbers(), (QList<int>{0, 2}));

    form.findChild<QSpinBox *>(QStringLiteral("OverKb"))->setValue(250);
    auto *over = form.findChild<QPushButton *>(QStringLiteral("SelectOver"));
    QCOMPARE(over->text(), QStringLiteral("Select all &over 250 KB"));
    over->click();
    QCOMPARE(window.inboxList().selectedRowNumbers(), (QList<int>{1, 2}));

    // After the list changed, a stale place selects nothing rather than another message.
    session.clearRows();
    session.addRow(row("x", 900 * 1024, "other@example.org"));
    window.setBusy(false);  // the check's end
    QCOMPARE(window.inboxList().model().rowCount(), 1);
    over->click();
    QVERIFY(window.inboxList().selectedRowNumbers().isEmpty());
}

QTEST_MAIN(TestMailboxSizeForm)
#include "tst_mailbox_size_form.moc"
