// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/rules/BackgroundDryRun.h"
#include "inbox/rules/MailRule.h"
#include "inbox/rules/RuleStore.h"
#include "inbox/rules/RulesSession.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace pelnoria {

class RegistryHive;
class ListedMessages;

// The "Rules" window: the user's rules in their order, an editor for the chosen one, and the
// dry run over the rows of the last check with its Apply. Opened from the Inbox Preview window's
// Actions menu; every change of a rule is stored at once.
//
// After an automatic check the window's rules also run by themselves: mark rules select their
// rows, and a delete rule deletes only when its "apply after automatic checks" switch is on;
// each such deletion is written to the activity list.
//
// Both kinds of dry run are made on a worker thread (BackgroundDryRun): the window keeps
// answering while thousands of rules go over thousands of rows, and shows how far it got.
class TRulesForm : public QWidget {
    Q_OBJECT
public:
    // showItem (the Inbox Preview's menu item) shows the window.
    TRulesForm(RegistryHive &hive, ListedMessages &inbox, QAction *showItem, QWidget *parent = nullptr);
    ~TRulesForm() override;

    void showWindow();  // loads the stored rules again and shows the window
    const QList<MailRule> &rules() const { return m_rules; }
    const RulesSession &session() const { return m_session; }

    // The rows of the last check, in list order, as the list keeps them.
    QList<PackedInboxRow> lastCheckRows() const;
    // Starts the dry run; its result is shown when the worker is done (dryRunShown).
    void dryRun();
    bool dryRunning() const { return m_dryRun.isRunning(); }
    void apply();

signals:
    void dryRunShown();       // the result of a dry run is in the window
    void automaticRunDone();  // the rules' run after an automatic check has ended

private:
    void buildWindow();
    void buildRuleList(QHBoxLayout &upper);
    void buildRuleEditor(QHBoxLayout &upper);
    void buildRunButtons(QVBoxLayout &top);
    void buildDryRunResult(QVBoxLayout &top);
    void loadRules();
    bool storeRules();
    void fillRuleList();
    void showRule(int index);
    void saveRule();
    void newRule();
    void removeRule();
    void moveRule(int by);
    void ruleChecked(int index, bool enabled);
    void showDryRun();
    void showDryRunProgress(int done, int total);
    void selectMarkedRows(const RulesSession &session);
    void afterCheck();
    void afterCheckRunDone();
    void setProblem(const QString &text);

    RegistryHive &m_hive;
    ListedMessages &m_inbox;
    RuleStore m_store;
    QList<MailRule> m_rules;
    QStringList m_loadProblems;
    RulesSession m_session;
    BackgroundDryRun m_dryRun;
    BackgroundDryRun m_automaticRun;
    bool m_filling = false;
    bool m_problemsReported = false;

    QListWidget *m_list = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_action = nullptr;
    QCheckBox *m_afterAutomatic = nullptr;
    QPlainTextEdit *m_conditions = nullptr;
    QLabel *m_problem = nullptr;
    QPushButton *m_dryRunButton = nullptr;
    QPushButton *m_apply = nullptr;
    QProgressBar *m_progress = nullptr;
    QTreeWidget *m_result = nullptr;
    QLabel *m_summary = nullptr;
};

}  // namespace pelnoria
