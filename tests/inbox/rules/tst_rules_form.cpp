// SPDX-License-Identifier: GPL-3.0-or-later
// The Rules window over the Inbox Preview window's rows: editing stores the rules and names the
// line it refuses, the dry run runs on a worker and shows per rule what it would do, changing
// nothing, Apply marks rows in the list.
#include "dialup/ConnectionStep.h"
#include "inbox/PreviewSession.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/cycle/FakeMailControl.h"
#include "inbox/rules/RuleStore.h"
#include "inbox/rules/TRulesForm.h"
#include "inbox/window/InboxListView.h"
#include "inbox/window/TInboxPreview.h"
#include "platform/ProgramFlags.h"
#include "platform/ProgramPaths.h"
#include "platform/Registry.h"
#include "settings/AccountTable.h"
#include "settings/ProgramSettings.h"
#include "support/TestServices.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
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
    r.uniqueId = QStringLiteral("uid-") + subject;
    r.values = QStringList(InboxRow::kValueCount, QString());
    r.values[InboxRow::From] = from;
    r.values[InboxRow::Account] = QStringLiteral("Work");
    r.values[InboxRow::AccountIndex] = QStringLiteral("0");
    r.values[InboxRow::MessageNumber] = QStringLiteral("1");
    return r;
}

struct Rig {
    Rig() : paths(env.profileDir(), env.profileDir()) {
        session = std::make_unique<PreviewSession>(
            [] { return std::unique_ptr<MailControl>(std::make_unique<test::FakeMailControl>()); }, accounts,
            flags, settings, connection, env.services.messageBoxes);
        window = std::make_unique<TInboxPreview>(env.services, paths, accounts, flags, connection, *session,
                                                 QStringList());
        rules = std::make_unique<TRulesForm>(env.hive, *session, window->actions().rulesItem);
    }
    template <typename T = QWidget>
    T *find(const char *name) const {
        T *w = rules->findChild<T *>(QString::fromLatin1(name));
        if (!w) qFatal("no control named %s", name);
        return w;
    }
    void writeRule(const QString &name, int action, const QString &conditions) {
        find<QPushButton>("NewRule")->click();
        find<QLineEdit>("RuleName")->setText(name);
        find<QComboBox>("RuleAction")->setCurrentIndex(action);
        find<QPlainTextEdit>("RuleConditions")->setPlainText(conditions);
        find<QPushButton>("SaveRule")->click();
    }
    // Clicks "Dry run" and waits until the worker's result is shown.
    bool dryRun() {
        QSignalSpy shown(rules.get(), &TRulesForm::dryRunShown);
        find<QPushButton>("DryRun")->click();
        return shown.wait(30000);
    }

    test::TestEnvironment env;
    ProgramPaths paths;
    AccountTable accounts;
    ProgramFlags flags;
    ProgramSettings settings;
    NoConnection connection;
    std::unique_ptr<PreviewSession> session;
    std::unique_ptr<TInboxPreview> window;
    std::unique_ptr<TRulesForm> rules;
};

}  // namespace

class TestRulesForm : public QObject {
    Q_OBJECT
private slots:
    void theMenuItemOpensTheWindow();
    void editingStoresTheRulesInOrder();
    void aWrongConditionIsNotSaved();
    void dryRunShowsEachRulesRowsAndDeletesNothing();
    void aRuleChangedDuringTheDryRunDropsItsResult();
    void applyMarksTheRowsOfAMarkRule();
    void aDamagedStoredRuleIsShownAndLeftOut();
};

void TestRulesForm::theMenuItemOpensTheWindow() {
    Rig rig;
    QAction *item = rig.window->findChild<QAction *>(QStringLiteral("Rules1"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("R&ules..."));
    item->trigger();
    QVERIFY(rig.rules->isVisible());
    QCOMPARE(rig.rules->windowTitle(), QStringLiteral("Rules"));
}

void TestRulesForm::editingStoresTheRulesInOrder() {
    Rig rig;
    rig.find<QPushButton>("NewRule")->click();
    rig.find<QLineEdit>("RuleName")->setText("Big");
    rig.find<QComboBox>("RuleAction")->setCurrentIndex(2);
    rig.find<QCheckBox>("AfterAutomaticChecks")->setChecked(true);
    rig.find<QPlainTextEdit>("RuleConditions")->setPlainText("size-above 200");
    rig.find<QPushButton>("SaveRule")->click();
    rig.writeRule("Boss", 0, "sender boss@work.example\n\nsubject report");
    QVERIFY(!rig.find<QCheckBox>("AfterAutomaticChecks")->isChecked());  // a new rule starts without it
    QCOMPARE(rig.find<QListWidget>("RuleList")->count(), 2);
    QCOMPARE(rig.find<QListWidget>("RuleList")->item(1)->text(), QStringLiteral("Boss (keep)"));

    // Move "Boss" up and switch "Big" off: the store follows every change.
    rig.find<QListWidget>("RuleList")->setCurrentRow(1);
    rig.find<QPushButton>("MoveRuleUp")->click();
    rig.find<QListWidget>("RuleList")->item(1)->setCheckState(Qt::Unchecked);
    const QList<MailRule> stored = RuleStore(rig.env.hive).load().rules;
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored[0].name, QStringLiteral("Boss"));
    QCOMPARE(stored[0].conditions.size(), 2);
    QCOMPARE(stored[1].name, QStringLiteral("Big"));
    QVERIFY(!stored[1].enabled);
    QCOMPARE(stored[1].action, RuleAction::Delete);
    QVERIFY(stored[1].applyAfterAutomaticChecks);
    QVERIFY(!stored[0].applyAfterAutomaticChecks);

    rig.find<QListWidget>("RuleList")->setCurrentRow(0);
    QCOMPARE(rig.find<QLineEdit>("RuleName")->text(), QStringLiteral("Boss"));
    rig.find<QPushButton>("RemoveRule")->click();
    QCOMPARE(RuleStore(rig.env.hive).load().rules.size(), 1);
}

void TestRulesForm::aWrongConditionIsNotSaved() {
    Rig rig;
    // The blank line counts: the refusal names the line as the editor shows it, and the cursor
    // stands on it.
    rig.writeRule("Evil", 2, "size-above 10\n\nsubject-regex (a)\\1b");
    QCOMPARE(rig.find<QListWidget>("RuleList")->count(), 0);
    const QString problem = rig.find<QLabel>("RuleProblem")->text();
    QVERIFY2(
        problem.startsWith("Line 3: ") && problem.contains("back reference (\\1), which is not supported"),
        qPrintable(problem));
    const QTextCursor at = rig.find<QPlainTextEdit>("RuleConditions")->textCursor();
    QCOMPARE(at.blockNumber(), 2);
    QCOMPARE(at.selectedText(), QStringLiteral("subject-regex (a)\\1b"));
    // An expression a backtracking engine could not finish is fine on this one.
    rig.writeRule("Nested", 2, "subject-regex ^(a+)+$");
    QCOMPARE(rig.find<QListWidget>("RuleList")->count(), 1);
    rig.find<QPushButton>("RemoveRule")->click();
    rig.writeRule("Empty", 2, "\n\n");
    QCOMPARE(rig.find<QListWidget>("RuleList")->count(), 0);
    QVERIFY(RuleStore(rig.env.hive).load().rules.isEmpty());
}

void TestRulesForm::dryRunShowsEachRulesRowsAndDeletesNothing() {
    Rig rig;
    rig.session->addRow(row("small", 10 * 1024, "a@example.org"));
    rig.session->addRow(row("large one", 300 * 1024, "b@example.org"));
    rig.session->addRow(row("boss's large one", 900 * 1024, "boss@work.example"));
    rig.session->addRow(row("large two\u202Egpj.exe", 250 * 1024, "c@example.org"));
    rig.writeRule("Big", 2, "size-above 200");
    rig.writeRule("Boss", 0, "sender boss@work.example");

    QVERIFY(!rig.find<QPushButton>("Apply")->isEnabled());
    QSignalSpy shown(rig.rules.get(), &TRulesForm::dryRunShown);
    rig.find<QPushButton>("DryRun")->click();
    // The click returns to the event loop at once: the worker's result comes later, and until
    // then the window shows that it is busy.
    auto *tree = rig.find<QTreeWidget>("DryRunResult");
    QCOMPARE(tree->topLevelItemCount(), 0);
    QVERIFY(rig.rules->dryRunning());
    QVERIFY(!rig.find<QPushButton>("DryRun")->isEnabled());
    QVERIFY(!rig.find<QPushButton>("Apply")->isEnabled());
    QVERIFY(!rig.find<QProgressBar>("DryRunProgress")->isHidden());
    QCOMPARE(rig.find<QLabel>("DryRunSummary")->text(),
             QStringLiteral("Running the rules over 4 messages..."));
    QVERIFY(shown.wait(30000));
    QVERIFY(rig.find<QProgressBar>("DryRunProgress")->isHidden());
    QVERIFY(rig.find<QPushButton>("DryRun")->isEnabled());
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Big: delete 2 messages, 550.0 KB"));
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(1), QStringLiteral("large one"));
    // A direction override from the message is not shown.
    QCOMPARE(tree->topLevelItem(0)->child(1)->text(1), QStringLiteral("large twogpj.exe"));
    QCOMPARE(tree->topLevelItem(1)->text(0),
             QStringLiteral("Boss: keep 1 message (1 saved from deletion or marking)"));
    QCOMPARE(rig.find<QLabel>("DryRunSummary")->text(),
             QStringLiteral("Would delete 2 messages (550.0 KB), mark 0, keep 1 from other rules"));
    QVERIFY(rig.find<QPushButton>("Apply")->isEnabled());
    QCOMPARE(rig.rules->session().rowsToDelete().size(), 2);
    QCOMPARE(rig.window->rowCount(), 4);
    QVERIFY(rig.session->cycle().isIdle());

    // Changing a rule throws the dry run away: Apply never acts on rules the user did not see.
    rig.writeRule("Other", 1, "subject small");
    QVERIFY(!rig.find<QPushButton>("Apply")->isEnabled());
    QVERIFY(!rig.rules->session().hasDryRun());
}

void TestRulesForm::aRuleChangedDuringTheDryRunDropsItsResult() {
    Rig rig;
    for (int i = 0; i < 300; ++i) rig.session->addRow(row(QString(40, u'S'), 10, "a@example.org"));
    const QString killer = u'^' + QString(QStringLiteral("S?")).repeated(40) + QString(40, u'S') + u'$';
    rig.writeRule("Killer", 2, "subject-regex " + killer);
    QSignalSpy shown(rig.rules.get(), &TRulesForm::dryRunShown);
    rig.find<QPushButton>("DryRun")->click();
    rig.writeRule("Other", 1, "subject small");  // before the worker's result can arrive
    QVERIFY(!rig.rules->dryRunning());
    QCOMPARE(rig.find<QLabel>("DryRunSummary")->text(),
             QStringLiteral("The rules changed during the dry run; make a new one."));
    QVERIFY(rig.find<QPushButton>("DryRun")->isEnabled());

    // The dry run made again shows every one of the 300 subjects matched.
    QVERIFY(rig.dryRun());
    QCOMPARE(shown.size(), 1);  // the dropped run never showed
    auto *tree = rig.find<QTreeWidget>("DryRunResult");
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Killer: delete 300 messages, 2.9 KB"));
    QCOMPARE(rig.rules->session().rowsToDelete().size(), 300);
}

void TestRulesForm::applyMarksTheRowsOfAMarkRule() {
    Rig rig;
    rig.session->addRow(row("news 1", 10, "news@lists.example"));
    rig.session->addRow(row("private", 10, "friend@home.example"));
    rig.session->addRow(row("news 2", 10, "news@lists.example"));
    QTRY_COMPARE(rig.window->inboxList().model().rowCount(), 3);
    rig.writeRule("News", 1, "sender *@lists.example");
    QVERIFY(rig.dryRun());
    rig.find<QPushButton>("Apply")->click();
    QCOMPARE(rig.window->inboxList().selectedRowNumbers(), (QList<int>{0, 2}));
    QCOMPARE(rig.find<QLabel>("DryRunSummary")->text(), QStringLiteral("Applied."));
    QVERIFY(!rig.find<QPushButton>("Apply")->isEnabled());
}

void TestRulesForm::aDamagedStoredRuleIsShownAndLeftOut() {
    Rig rig;
    {
        TRegistry reg(rig.env.hive);
        reg.OpenKey(RuleStore::keyPath() + "\\0", true);
        reg.WriteString("Name", "Broken");
        reg.WriteString("Action", "explode");
        reg.WriteString("Condition0", "size-above 1");
    }
    rig.rules->showWindow();
    QCOMPARE(rig.find<QListWidget>("RuleList")->count(), 0);
    QVERIFY(rig.find<QLabel>("RuleProblem")->text().contains("rule 0 (\"Broken\"): the action \"explode\""));
}

QTEST_MAIN(TestRulesForm)
#include "tst_rules_form.moc"
