// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/rules/RulesSession.h"

#include "inbox/cycle/CheckCycle.h"

namespace pelnoria {

void RulesSession::dryRun(const QList<MailRule> &rules, const QList<InboxRow> &rows, bool onlyAutomatic) {
    m_rules = rules;
    m_rows = rows;
    m_result = dryRunRules(rules, rows, onlyAutomatic);
    m_hasDryRun = true;
}

void RulesSession::clear() {
    m_hasDryRun = false;
    m_rules.clear();
    m_rows.clear();
    m_result = RuleDryRun();
}

QList<InboxRow> RulesSession::rowsToDelete() const {
    QList<InboxRow> out;
    for (int i : m_result.toDelete) out << m_rows.at(i);
    return out;
}

bool RulesSession::apply(CheckCycle &cycle, CheckStarter starter) {
    if (!m_hasDryRun || m_result.toDelete.isEmpty()) return false;
    if (!cycle.isIdle() || cycle.commandRunning() || cycle.checkFinishPending()) return false;
    const QList<InboxRow> rows = rowsToDelete();
    clear();
    cycle.deleteCommand(rows, starter);
    return true;
}

}  // namespace pelnoria
