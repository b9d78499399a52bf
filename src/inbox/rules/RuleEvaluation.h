// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"
#include "inbox/rules/MailRule.h"

#include <QList>

namespace pelnoria {

// True when every condition of rule holds for row (a rule without conditions matches nothing).
bool ruleMatches(const MailRule &rule, const InboxRow &row);

// What the enabled rules would do with the rows of a check. A row one keep rule matches is kept,
// whatever any other rule says; else the first mark or delete rule that matches it, in rule
// order, decides. Rows are given by their place in the list handed in.
struct RuleDryRun {
    struct PerRule {
        int rule = 0;          // its place in the rule list
        QList<int> rows;       // rows this rule decides (for a keep rule: every row it keeps)
        QList<int> savedRows;  // a keep rule: rows a mark or delete rule would have taken
        qint64 bytes = 0;      // total size of rows
    };
    QList<PerRule> perRule;  // one per enabled rule, in rule order
    QList<int> toDelete;     // in list order
    QList<int> toMark;
    QList<int> kept;  // rows a keep rule saved from a mark or delete rule
    qint64 deleteBytes = 0;

    const PerRule *ofRule(int rule) const;
};

// onlyAutomatic: the run after an automatic check, where a delete rule counts only when its
// "apply after automatic checks" switch is on (mark rules always count; keep rules always win).
RuleDryRun dryRunRules(const QList<MailRule> &rules, const QList<InboxRow> &rows, bool onlyAutomatic = false);

// The addresses in a From or To text: what stands in angle brackets, else every word with an "@".
QStringList addressesIn(const QString &text);

}  // namespace pelnoria
