// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"
#include "inbox/rules/MailRule.h"

#include <QList>

#include <functional>

namespace pelnoria {

// True when every condition of rule holds for row (a rule without conditions matches nothing, nor
// does one with an expression RE2 refuses). Compiles the rule's expressions on each call: for a
// single test; a dry run compiles them once.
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
        // Why the rule took no part, when one of its expressions cannot be compiled; a record
        // that bypassed checkRulePattern is reported this way, never run as "no match".
        QString refused;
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

// The same over rowCount rows that rowAt hands out one at a time (a row it returns is needed only
// until the next call), so that a large list is never held unpacked at once. Every rule's
// expressions are compiled once, and each row is decided on its own, safe on any thread.
// keepGoing, when given, is asked after every so many rows with the number done so far; false
// stops the run and an empty result is returned.
using RuleRowSource = std::function<InboxRow(qsizetype)>;
using RuleProgress = std::function<bool(qsizetype done)>;
RuleDryRun dryRunRules(const QList<MailRule> &rules, qsizetype rowCount, const RuleRowSource &rowAt,
                       bool onlyAutomatic = false, const RuleProgress &keepGoing = {});

// The addresses in a From or To text: what stands in angle brackets, else every word with an "@".
QStringList addressesIn(const QString &text);

}  // namespace pelnoria
