// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/rules/MailRule.h"
#include "inbox/rules/RuleStore.h"
#include "inbox/rules/RulesSession.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace pelnoria {

class RegistryHive;
class TInboxPreview;

// The "Rules" window: the user's rules in their order, an editor for the chosen one, and the
// dry run over the rows of the last check with its Apply. Opened from the Inbox Preview window's
// Actions menu; every change of a rule is stored at once.
//
// After an automatic check the window's rules also run by themselves: mark rules select their
// rows, and a delete rule deletes only when its "apply after automatic checks" switch is on;
// each such deletion is written to the activity list.
class TRulesForm : public QWidget {
    Q_OBJECT
public:
    TRulesForm(RegistryHive &hive, TInboxPreview &inbox, QWidget *parent = nullptr);
    ~TRulesForm() override;

    void showWindow();  // loads the stored rules again and shows the window
    const QList<MailRule> &rules() const { return m_rules; }
    const RulesSession &session() const { return m_session; }

    // The rows of the last check, in list order.
    QList<InboxRow> lastCheckRows() const;
    void dryRun();
    void apply();

private:
    void buildWindow();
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
    void selectMarkedRows(const RuleDryRun &result, const QList<InboxRow> &rows);
    void afterCheck();
    void setProblem(const QString &text);

    RegistryHive &m_hive;
    TInboxPreview &m_inbox;
    RuleStore m_store;
    QList<MailRule> m_rules;
    QStringList m_loadProblems;
    RulesSession m_session;
    bool m_filling = false;
    bool m_problemsReported = false;

    QListWidget *m_list = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_action = nullptr;
    QCheckBox *m_afterAutomatic = nullptr;
    QPlainTextEdit *m_conditions = nullptr;
    QLabel *m_problem = nullptr;
    QPushButton *m_apply = nullptr;
    QTreeWidget *m_result = nullptr;
    QLabel *m_summary = nullptr;
};

}  // namespace pelnoria
