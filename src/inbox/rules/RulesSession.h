// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/CheckCycleHost.h"
#include "inbox/InboxRow.h"
#include "inbox/list/PackedInboxRow.h"
#include "inbox/rules/MailRule.h"
#include "inbox/rules/RuleEvaluation.h"

#include <QHash>
#include <QList>

namespace pelnoria {

class ListedMessages;

// A dry run and what may follow it: the rows the dry run was made over are kept as they were,
// so that Apply deletes exactly the messages it showed, whatever the list holds by then. The
// deletion goes through the check cycle, which confirms each message by its unique id; one that
// changed or went away since is skipped there.
class RulesSession {
public:
    void dryRun(const QList<MailRule> &rules, const QList<InboxRow> &rows, bool onlyAutomatic = false);
    // The same over the rows as the list keeps them: each is unpacked in turn and only the rows a
    // rule decides are kept, so that a large list is never held unpacked. Safe on a worker thread.
    // keepGoing as for dryRunRules; when it stops the run, false is returned and the session
    // holds no dry run.
    bool dryRun(const QList<MailRule> &rules, const QList<PackedInboxRow> &rows, bool onlyAutomatic,
                const RuleProgress &keepGoing = {});
    bool hasDryRun() const { return m_hasDryRun; }
    void clear();

    const RuleDryRun &result() const { return m_result; }
    const QList<MailRule> &rules() const { return m_rules; }
    // A row that the result names (any index in result()), as it was at the dry run; an empty
    // row for any other index.
    const InboxRow &row(int index) const;
    qsizetype rowCount() const { return m_rowCount; }  // rows the dry run went over
    QList<InboxRow> rowsToDelete() const;

    // Starts the deletion of the dry run's delete rows and forgets the dry run. Nothing happens,
    // and false is returned, without a dry run, with nothing to delete, or while a check runs.
    bool apply(ListedMessages &listed, CheckStarter starter = CheckStarter::ToolButton);

private:
    void keepDecidedRows(const RuleRowSource &rowAt);

    bool m_hasDryRun = false;
    QList<MailRule> m_rules;
    qsizetype m_rowCount = 0;
    QHash<int, InboxRow> m_decided;
    RuleDryRun m_result;
};

}  // namespace pelnoria
