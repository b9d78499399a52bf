// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/rules/TRulesForm.h"

#include "inbox/ListedMessages.h"
#include "inbox/list/PackedInboxRow.h"
#include "inbox/rules/RuleReport.h"
#include "platform/DisplayText.h"
#include "platform/EscapeCloses.h"
#include "platform/Registry.h"
#include "platform/WrappedLabels.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelnoria {

namespace {

constexpr int kMaxRuleNameChars = 200;
constexpr int kMaxConditionLines = 64;

QPushButton *button(QWidget *parent, QLayout *layout, const char *name, const QString &caption) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    layout->addWidget(b);
    return b;
}

QLabel *plainLabel(QWidget *parent, const char *name) {
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

QString ruleListText(const MailRule &rule) {
    return oneDisplayLine(rule.name.isEmpty() ? TRulesForm::tr("(no name)") : rule.name, 80) +
           QStringLiteral(" (") + actionText(rule.action) + u')';
}

}  // namespace

TRulesForm::TRulesForm(RegistryHive &hive, ListedMessages &inbox, QAction *showItem, QWidget *parent)
    : QWidget(parent, Qt::Window), m_hive(hive), m_inbox(inbox), m_store(hive) {
    setObjectName(QStringLiteral("TRulesForm"));
    setWindowTitle(tr("Rules"));
    buildWindow();
    loadRules();
    if (showItem) connect(showItem, &QAction::triggered, this, &TRulesForm::showWindow);
    connect(&inbox, &ListedMessages::checkFinished, this, [this] { afterCheck(); });
    connect(&m_dryRun, &BackgroundDryRun::progress, this, &TRulesForm::showDryRunProgress);
    connect(&m_dryRun, &BackgroundDryRun::finished, this, [this] {
        m_session = m_dryRun.takeResult();
        showDryRun();
    });
    connect(&m_automaticRun, &BackgroundDryRun::finished, this, &TRulesForm::afterCheckRunDone);
}

TRulesForm::~TRulesForm() = default;

void TRulesForm::buildWindow() {
    auto *top = new QVBoxLayout(this);
    auto *upper = new QHBoxLayout;
    top->addLayout(upper, 1);
    buildRuleList(*upper);
    buildRuleEditor(*upper);
    m_problem = plainLabel(this, "RuleProblem");
    top->addWidget(m_problem);
    buildRunButtons(*top);
    buildDryRunResult(*top);
    // The least the layout needs, not its wish: the wrapped help text would ask for a window
    // wider and higher than a small screen at a large font.
    keepWrappedLabelsWhole(*this);
    resize(QSize(760, 560).expandedTo(minimumSizeHint()));
}

// The stored rules, each with a box that turns it on or off, and the buttons that order them.
void TRulesForm::buildRuleList(QHBoxLayout &upper) {
    auto *listSide = new QVBoxLayout;
    upper.addLayout(listSide, 1);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("RuleList"));
    m_list->setAccessibleName(tr("Rules"));
    listSide->addWidget(m_list);
    auto *listButtons = new QHBoxLayout;
    listSide->addLayout(listButtons);
    connect(button(this, listButtons, "NewRule", tr("&New")), &QPushButton::clicked, this,
            &TRulesForm::newRule);
    connect(button(this, listButtons, "RemoveRule", tr("&Remove")), &QPushButton::clicked, this,
            &TRulesForm::removeRule);
    connect(button(this, listButtons, "MoveRuleUp", tr("M&ove up")), &QPushButton::clicked, this,
            [this] { moveRule(-1); });
    connect(button(this, listButtons, "MoveRuleDown", tr("Move do&wn")), &QPushButton::clicked, this,
            [this] { moveRule(1); });
    connect(m_list, &QListWidget::currentRowChanged, this, &TRulesForm::showRule);
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!m_filling) ruleChecked(m_list->row(item), item->checkState() == Qt::Checked);
    });
}

// The chosen rule's name, action and conditions, and the button that stores them.
void TRulesForm::buildRuleEditor(QHBoxLayout &upper) {
    auto *editor = new QFormLayout;
    upper.addLayout(editor, 1);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("RuleName"));
    m_name->setMaxLength(kMaxRuleNameChars);
    editor->addRow(tr("Na&me:"), m_name);
    m_action = new QComboBox(this);
    m_action->setObjectName(QStringLiteral("RuleAction"));
    m_action->addItem(tr("Keep (wins over every delete rule)"), int(RuleAction::Keep));
    m_action->addItem(tr("Mark (select in the list)"), int(RuleAction::Mark));
    m_action->addItem(tr("Delete on the server"), int(RuleAction::Delete));
    editor->addRow(tr("&Action:"), m_action);
    m_afterAutomatic = new QCheckBox(tr("Apply after automatic checks"), this);
    m_afterAutomatic->setObjectName(QStringLiteral("AfterAutomaticChecks"));
    editor->addRow(QString(), m_afterAutomatic);
    m_conditions = new QPlainTextEdit(this);
    m_conditions->setObjectName(QStringLiteral("RuleConditions"));
    m_conditions->setPlaceholderText(QStringLiteral("size-above 200"));
    editor->addRow(tr("&Conditions:"), m_conditions);
    QLabel *help = plainLabel(this, "ConditionHelp");
    help->setText(
        tr("One condition a line; all must hold. size-above KB, size-below KB, sender ADDRESS-OR-DOMAIN, "
           "recipient ADDRESS-OR-DOMAIN, subject TEXT, subject-regex EXPRESSION, header NAME: VALUE, "
           "attachment yes|no, account NAME. * stands for any text."));
    editor->addRow(QString(), help);
    auto *save = new QPushButton(tr("&Save rule"), this);
    save->setObjectName(QStringLiteral("SaveRule"));
    editor->addRow(QString(), save);
    connect(save, &QPushButton::clicked, this, &TRulesForm::saveRule);
}

void TRulesForm::buildRunButtons(QVBoxLayout &top) {
    auto *runButtons = new QHBoxLayout;
    top.addLayout(runButtons);
    m_dryRunButton = button(this, runButtons, "DryRun", tr("Dry r&un"));
    connect(m_dryRunButton, &QPushButton::clicked, this, &TRulesForm::dryRun);
    m_apply = button(this, runButtons, "Apply", tr("A&pply"));
    m_apply->setEnabled(false);
    connect(m_apply, &QPushButton::clicked, this, &TRulesForm::apply);
    runButtons->addStretch(1);
    closeOnEscape(*this);
    connect(button(this, runButtons, "CloseRules", tr("Close")), &QPushButton::clicked, this,
            &QWidget::close);
}

// What a dry run found, its progress while it runs and its summary when it is done.
void TRulesForm::buildDryRunResult(QVBoxLayout &top) {
    m_result = new QTreeWidget(this);
    m_result->setObjectName(QStringLiteral("DryRunResult"));
    m_result->setAccessibleName(tr("Dry run result"));
    m_result->setAccessibleDescription(tr("The listed messages each rule would act on"));
    m_result->setHeaderLabels({tr("Rule / From"), tr("Subject"), tr("Size"), tr("Account")});
    top.addWidget(m_result, 1);
    // Captions whole at any font, and room for a sender or a subject; Account takes the rest.
    const int chars = m_result->fontMetrics().averageCharWidth();
    const int widths[] = {24 * chars, 24 * chars, 8 * chars};
    for (int c = 0; c < int(std::size(widths)); ++c)
        m_result->header()->resizeSection(c, std::max(widths[c], m_result->header()->sectionSizeHint(c)));
    // Room for a few results at any font; the window grows to hold it.
    m_result->setMinimumHeight(m_result->header()->sizeHint().height() + 2 * m_result->frameWidth() +
                               5 * m_result->fontMetrics().lineSpacing());
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("DryRunProgress"));
    m_progress->hide();
    top.addWidget(m_progress);
    m_summary = plainLabel(this, "DryRunSummary");
    top.addWidget(m_summary);
}

void TRulesForm::showWindow() {
    loadRules();
    show();
    raise();
    activateWindow();
}

void TRulesForm::setProblem(const QString &text) { m_problem->setText(displayTextBlock(text, 4000)); }

void TRulesForm::loadRules() {
    const RuleStore::Loaded loaded = m_store.load();
    m_rules = loaded.rules;
    m_loadProblems = loaded.problems;
    setProblem(m_loadProblems.isEmpty() ? QString()
                                        : tr("Rules that cannot be read are left out and never applied:\n") +
                                              m_loadProblems.join(u'\n'));
    fillRuleList();
}

bool TRulesForm::storeRules() {
    try {
        m_store.save(m_rules);
    } catch (const ERegistryException &e) {
        setProblem(QStringLiteral("The rules could not be stored: ") + e.message());
        return false;
    }
    // A dry run of other rules must not be applied, nor one still running shown.
    m_session.clear();
    m_apply->setEnabled(false);
    if (m_dryRun.isRunning()) {
        m_dryRun.stop();
        m_progress->hide();
        m_dryRunButton->setEnabled(true);
        m_summary->setText(tr("The rules changed during the dry run; make a new one."));
    }
    return true;
}

void TRulesForm::fillRuleList() {
    const int current = m_list->currentRow();
    m_filling = true;
    m_list->clear();
    for (const MailRule &rule : std::as_const(m_rules)) {
        auto *item = new QListWidgetItem(ruleListText(rule), m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(rule.enabled ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
    m_list->setCurrentRow(qBound(-1, current, int(m_rules.size()) - 1));
    if (m_rules.isEmpty()) showRule(-1);
}

void TRulesForm::showRule(int index) {
    if (m_filling) return;
    const MailRule rule = index >= 0 && index < m_rules.size() ? m_rules[index] : MailRule();
    m_name->setText(rule.name);
    m_action->setCurrentIndex(m_action->findData(int(rule.action)));
    m_afterAutomatic->setChecked(rule.applyAfterAutomaticChecks);
    QStringList lines;
    for (const RuleCondition &c : rule.conditions) lines << conditionText(c);
    m_conditions->setPlainText(lines.join(u'\n'));
}

void TRulesForm::saveRule() {
    MailRule rule;
    const int index = m_list->currentRow();
    if (index >= 0 && index < m_rules.size()) rule.enabled = m_rules[index].enabled;
    rule.name = m_name->text().trimmed();
    rule.action = RuleAction(m_action->currentData().toInt());
    rule.applyAfterAutomaticChecks = m_afterAutomatic->isChecked();
    // Lines are counted as the editor shows them, blank ones too, so that a refusal names the
    // line the user sees, and the cursor is put there.
    const QStringList lines = m_conditions->toPlainText().split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        if (lines[n].trimmed().isEmpty()) continue;
        if (rule.conditions.size() == kMaxConditionLines) {
            setProblem(tr("A rule has at most %1 conditions.").arg(kMaxConditionLines));
            return;
        }
        RuleCondition c;
        QString why;
        if (!parseRuleCondition(lines[n].trimmed(), &c, &why)) {
            setProblem(tr("Line %1: %2. The rule was not saved.").arg(n + 1).arg(why));
            QTextCursor at(m_conditions->document()->findBlockByNumber(n));
            at.select(QTextCursor::LineUnderCursor);
            m_conditions->setTextCursor(at);
            m_conditions->setFocus();
            return;
        }
        rule.conditions << c;
    }
    if (rule.conditions.isEmpty()) {
        setProblem(tr("A rule needs at least one condition. The rule was not saved."));
        return;
    }
    if (rule.name.isEmpty()) rule.name = tr("Rule %1").arg(index >= 0 ? index + 1 : m_rules.size() + 1);
    if (index >= 0 && index < m_rules.size())
        m_rules[index] = rule;
    else
        m_rules << rule;
    if (!storeRules()) return;
    setProblem(QString());
    fillRuleList();
    m_list->setCurrentRow(index >= 0 && index < m_rules.size() ? index : int(m_rules.size()) - 1);
}

void TRulesForm::newRule() {
    m_list->setCurrentRow(-1);
    showRule(-1);
    m_name->setFocus();
}

void TRulesForm::removeRule() {
    const int index = m_list->currentRow();
    if (index < 0 || index >= m_rules.size()) return;
    m_rules.removeAt(index);
    storeRules();
    fillRuleList();
}

void TRulesForm::moveRule(int by) {
    const int index = m_list->currentRow();
    const int to = index + by;
    if (index < 0 || to < 0 || to >= m_rules.size()) return;
    m_rules.swapItemsAt(index, to);
    storeRules();
    fillRuleList();
    m_list->setCurrentRow(to);
}

void TRulesForm::ruleChecked(int index, bool enabled) {
    if (index < 0 || index >= m_rules.size() || m_rules[index].enabled == enabled) return;
    m_rules[index].enabled = enabled;
    storeRules();
}

QList<PackedInboxRow> TRulesForm::lastCheckRows() const {
    QList<PackedInboxRow> rows;
    rows.reserve(m_inbox.rowCount());
    for (int i = 0; i < m_inbox.rowCount(); ++i)
        if (const PackedInboxRow *row = m_inbox.packedRowAt(i)) rows << *row;
    return rows;
}

void TRulesForm::dryRun() {
    m_session.clear();
    m_apply->setEnabled(false);
    m_result->clear();
    const QList<PackedInboxRow> rows = lastCheckRows();
    m_dryRunButton->setEnabled(false);
    m_progress->setRange(0, qMax(1, int(rows.size())));
    m_progress->setValue(0);
    m_progress->show();
    m_summary->setText(tr("Running the rules over %1...").arg(messageCountText(rows.size())));
    m_dryRun.start(m_rules, rows);
}

void TRulesForm::showDryRunProgress(int done, int total) {
    m_progress->setRange(0, qMax(1, total));
    m_progress->setValue(done);
}

void TRulesForm::showDryRun() {
    m_progress->hide();
    m_dryRunButton->setEnabled(true);
    m_result->clear();
    const RuleDryRun &result = m_session.result();
    for (const RuleDryRun::PerRule &per : result.perRule) {
        const MailRule &rule = m_session.rules()[per.rule];
        auto *head = new QTreeWidgetItem(m_result, {displayText(dryRunRuleLine(rule, per))});
        head->setFirstColumnSpanned(true);
        // Under a keep rule the rows it saved from another rule: those are what the user checks.
        for (int i : rule.action == RuleAction::Keep ? per.savedRows : per.rows) {
            const InboxRow &row = m_session.row(i);
            auto *item = new QTreeWidgetItem(
                head, {displayText(row.values.value(InboxRow::From)), displayText(row.caption),
                       byteSizeText(row.sizeBytes), displayText(row.values.value(InboxRow::Account))});
            item->setToolTip(1, displayToolTip(row.caption));
        }
        head->setExpanded(true);
    }
    m_summary->setText(m_session.rowCount() == 0 ? tr("No messages from the last check.")
                                                 : dryRunSummaryText(result));
    m_apply->setEnabled(!result.toDelete.isEmpty() || !result.toMark.isEmpty());
    emit dryRunShown();
}

void TRulesForm::selectMarkedRows(const RulesSession &session) {
    // A row is selected only while the list still shows the same message at that place.
    for (int i : session.result().toMark) m_inbox.selectRowShowing(i, session.row(i));
}

void TRulesForm::apply() {
    if (!m_session.hasDryRun() || m_dryRun.isRunning()) return;
    if (!m_inbox.checkIdle()) {
        setProblem(tr("A check or deletion is running; apply the rules when it has ended."));
        return;
    }
    selectMarkedRows(m_session);
    if (m_session.result().toDelete.isEmpty()) {
        m_session.clear();
    } else if (!m_session.apply(m_inbox)) {
        setProblem(tr("The rules could not be applied now; make a new dry run."));
        return;
    }
    m_apply->setEnabled(false);
    m_result->clear();
    m_summary->setText(tr("Applied."));
    setProblem(QString());
}

void TRulesForm::afterCheck() {
    // Only a check of the auto-check timer or of new mail pushed; the check after the rules' own
    // deletion is started as Other, so a message the deletion had to skip is not tried again and again.
    if (!isAutomaticStarter(m_inbox.lastCheckStarter())) return;
    // Once a run, the activity list tells of stored rules that are left out.
    if (!m_loadProblems.isEmpty() && !m_problemsReported) {
        m_problemsReported = true;
        for (const QString &problem : std::as_const(m_loadProblems))
            m_inbox.setStatusText(QStringLiteral("A rule cannot be read and is never applied: ") + problem);
    }
    if (m_rules.isEmpty()) return;
    // A run still going over an earlier check's rows is of no use any more.
    m_automaticRun.start(m_rules, lastCheckRows(), true);
}

void TRulesForm::afterCheckRunDone() {
    const RulesSession automatic = m_automaticRun.takeResult();
    selectMarkedRows(automatic);
    if (automatic.result().toDelete.isEmpty()) {
        emit automaticRunDone();
        return;
    }
    for (const RuleDryRun::PerRule &per : automatic.result().perRule) {
        const MailRule &rule = automatic.rules()[per.rule];
        if (rule.action != RuleAction::Delete) continue;
        for (int i : per.rows) {
            const InboxRow &row = automatic.row(i);
            m_inbox.setStatusText(tr("Rule \"%1\" deletes message %2 %3: %4")
                                      .arg(rule.name, row.values.value(InboxRow::MessageNumber),
                                           row.values.value(InboxRow::Account), row.caption));
        }
    }
    // The worker's result arrives on a turn of the event loop of its own, outside the cycle's
    // signals; a check the user started meanwhile keeps the deletion from starting.
    RulesSession session = automatic;
    if (!session.apply(m_inbox, CheckStarter::Other))
        m_inbox.setStatusText(tr("The rules' deletion was not started: a check was running."));
    emit automaticRunDone();
}

}  // namespace pelnoria
