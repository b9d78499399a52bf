// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/rules/RulesSession.h"

#include "inbox/ListedMessages.h"

namespace pelnoria {

void RulesSession::dryRun(const QList<MailRule> &rules, const QList<InboxRow> &rows, bool onlyAutomatic) {
    clear();
    m_rules = rules;
    m_rowCount = rows.size();
    const RuleRowSource rowAt = [&rows](qsizetype i) { return rows[i]; };
    m_result = dryRunRules(rules, rows.size(), rowAt, onlyAutomatic);
    keepDecidedRows(rowAt);
    m_hasDryRun = true;
}

bool RulesSession::dryRun(const QList<MailRule> &rules, const QList<PackedInboxRow> &rows, bool onlyAutomatic,
                          const RuleProgress &keepGoing) {
    clear();
    bool stopped = false;
    const RuleProgress progress = [&](qsizetype done) {
        stopped = keepGoing && !keepGoing(done);
        return !stopped;
    };
    // A decided row is unpacked a second time to be kept: cheaper than keeping every row.
    const RuleRowSource rowAt = [&rows](qsizetype i) { return rows[i].unpack(); };
    RuleDryRun result = dryRunRules(rules, rows.size(), rowAt, onlyAutomatic, progress);
    if (stopped) return false;
    m_rules = rules;
    m_rowCount = rows.size();
    m_result = std::move(result);
    keepDecidedRows(rowAt);
    m_hasDryRun = true;
    return true;
}

void RulesSession::keepDecidedRows(const RuleRowSource &rowAt) {
    for (const RuleDryRun::PerRule &per : std::as_const(m_result.perRule))
        for (int i : per.rows) m_decided.insert(i, rowAt(i));
}

const InboxRow &RulesSession::row(int index) const {
    static const InboxRow none;
    const auto it = m_decided.constFind(index);
    return it == m_decided.constEnd() ? none : *it;
}

void RulesSession::clear() {
    m_hasDryRun = false;
    m_rules.clear();
    m_rowCount = 0;
    m_decided.clear();
    m_result = RuleDryRun();
}

QList<InboxRow> RulesSession::rowsToDelete() const {
    QList<InboxRow> out;
    for (int i : m_result.toDelete) out << row(i);
    return out;
}

bool RulesSession::apply(ListedMessages &listed, CheckStarter starter) {
    if (!m_hasDryRun || m_result.toDelete.isEmpty()) return false;
    if (!listed.deleteMessages(rowsToDelete(), starter)) return false;
    clear();
    return true;
}

}  // namespace pelnoria
