// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/CheckCycleHost.h"
#include "inbox/InboxRow.h"
#include "inbox/rules/MailRule.h"
#include "inbox/rules/RuleEvaluation.h"

#include <QList>

namespace pelnoria {

class CheckCycle;

// A dry run and what may follow it: the rows the dry run was made over are kept as they were,
// so that Apply deletes exactly the messages it showed, whatever the list holds by then. The
// deletion goes through the check cycle, which confirms each message by its unique id; one that
// changed or went away since is skipped there.
class RulesSession {
public:
    void dryRun(const QList<MailRule> &rules, const QList<InboxRow> &rows, bool onlyAutomatic = false);
    bool hasDryRun() const { return m_hasDryRun; }
    void clear();

    const RuleDryRun &result() const { return m_result; }
    const QList<MailRule> &rules() const { return m_rules; }
    const QList<InboxRow> &rows() const { return m_rows; }
    QList<InboxRow> rowsToDelete() const;

    // Starts the deletion of the dry run's delete rows and forgets the dry run. Nothing happens,
    // and false is returned, without a dry run, with nothing to delete, or while the cycle is busy.
    bool apply(CheckCycle &cycle, CheckStarter starter = CheckStarter::ToolButton);

private:
    bool m_hasDryRun = false;
    QList<MailRule> m_rules;
    QList<InboxRow> m_rows;
    RuleDryRun m_result;
};

}  // namespace pelnoria
