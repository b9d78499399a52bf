// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting on the server: the plan's accounts one connection each, and the steps that confirm and
// mark each planned message.
#include "controls/mail/MailControl.h"
#include "dialup/ConnectionStep.h"
#include "inbox/cycle/AccountListing.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/cycle/MailboxKey.h"
#include "platform/EventWait.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFlags.h"
#include "settings/AccountTable.h"

namespace pelnoria {

void CheckCycle::deleteCommand(const QList<InboxRow> &selectedRows, CheckStarter starter) {
    if (m_commandRunning || ending()) return;
    if (m_host.rowCount() == 0) return;
    if (selectedRows.isEmpty()) {
        m_boxes.show(MessageBoxes::Icon::Warning, tr("Nothing selected"),
                     tr("Please select a mail from the list"));
        return;
    }

    m_ahead.clear();  // what an aborted check left: a deletion has its connections one by one
    m_plan = buildDeletionPlan(selectedRows);
    m_commandAborted = false;
    if (isIdle()) m_abortRequested = false;
    m_commandRunning = true;
    status(m_plan.progressText());

    bool online = true;
    const QStringList planAccounts = m_plan.accounts;
    for (int k = 0; k < planAccounts.size(); ++k) {
        waitUntil([this] { return isIdle() || m_commandAborted || m_flags.ProgramEnding; });
        if (ending() || m_commandAborted) break;
        if (!deleteFromAccount(planAccounts, k, online)) break;
    }
    // An aborted connection still ends properly (abort, then QUIT); what it marked counts then.
    // An ending program does not wait for that: the control goes with the windows.
    waitUntil([this] { return isIdle() || m_flags.ProgramEnding; });
    ending();
    if (isIdle()) m_abortRequested = false;

    for (PlannedDeletion &entry : m_plan.messages)
        if (entry.outcome == DeletionOutcome::Pending || entry.outcome == DeletionOutcome::Marked)
            entry.outcome = DeletionOutcome::NotDeleted;
    m_lastDeletionSummary = m_plan.summaryText();
    status(m_lastDeletionSummary);
    emit deletionFinished(m_lastDeletionSummary);
    m_plan.clear();
    m_deletingSession = false;
    m_commandRunning = false;
    if (!online || ending()) return;  // the list stays as it was

    status(tr("Updating List..."));
    checkCommand(starter);
}

// The deleting connection of the plan's account k, run to its end. False: the deletion goes to no
// further account (the program ends, the user aborted, or there is no connection to the internet).
bool CheckCycle::deleteFromAccount(const QStringList &planAccounts, int k, bool &online) {
    // Each plan account starts at its own first entry, whatever became of the account before.
    m_plan.DeletePosition = m_plan.firstEntryOf(planAccounts[k]);
    const int accountRow = m_plan.messages[m_plan.DeletePosition].accountIndex;
    const QString checkedKey = m_plan.messages[m_plan.DeletePosition].accountKey;
    const bool accountGone = accountRow < 0 || accountRow >= m_accounts.count();
    // The rows name accounts by their place in the table; after an edit or a move without a new
    // check that place may hold another mailbox, which must not lose mail for it.
    if (accountGone || (!checkedKey.isEmpty() && mailboxKey(m_accounts.row(accountRow)) != checkedKey)) {
        for (PlannedDeletion &entry : m_plan.messages)
            if (entry.accountText == planAccounts[k]) entry.outcome = DeletionOutcome::NotDeleted;
        status(tr("Account %1 has changed since the last check; nothing deleted there").arg(planAccounts[k]));
        return true;
    }
    const Account account = prepareConnection(accountRow);
    if (planAccounts.size() > 1)
        status(tr("Deleting from account %1 of %2: %3")
                   .arg(k + 1)
                   .arg(planAccounts.size())
                   .arg(account.Description));

    m_inConnectionStep = true;
    online = m_connection.connect();
    m_inConnectionStep = false;
    if (ending()) return false;  // ended during the dial
    if (!online) {
        status(tr("No internet connection could be established"));
        return false;
    }
    if (m_commandAborted) return false;
    if (m_accounts.usesPasswordCommand(accountRow) && !fetchPassword(account, false))
        return !ending() && !m_commandAborted;  // its messages stay; the other accounts' go on

    status(tr("Connecting to ") + account.Server + QStringLiteral(" ..."));
    notifier(account.Server + QStringLiteral(" ..."));
    m_deletingSession = true;
    issueConnect();
    waitUntil([this] { return isIdle() || m_commandAborted || m_flags.ProgramEnding; });
    return !ending() && !m_commandAborted;
}

void CheckCycle::doneConfirming() {
    if (!planPositionValid()) {
        m_nextStep = m_abortRequested ? StepAbort : StepDisconnect;
    } else if (headerConfirms(m_plan.messages[m_plan.DeletePosition], m_mail.header())) {
        m_confirmCandidates.clear();
        reportNewNumber(m_plan.messages[m_plan.DeletePosition]);
        m_nextStep = m_abortRequested ? StepAbort : StepMark;
    } else if (!m_confirmCandidates.isEmpty()) {
        // Another message of the same size: the next one of that size may be it.
        m_plan.messages[m_plan.DeletePosition].serverNumber = m_confirmCandidates.takeFirst();
        m_nextStep = m_abortRequested ? StepAbort : StepConfirm;
    } else {
        skipPlanEntry(DeletionOutcome::SkippedUnconfirmed);
        m_nextStep = m_abortRequested ? StepAbort : nextDeletionStep();
    }
    m_stepBusy = false;
    armStepTimer();
}

void CheckCycle::doneMarking() {
    if (planPositionValid()) {
        m_plan.messages[m_plan.DeletePosition].outcome = DeletionOutcome::Marked;
        m_plan.DeletePosition += 1;
    }
    m_nextStep = m_abortRequested ? StepAbort : nextDeletionStep();
    m_stepBusy = false;
    armStepTimer();
}

bool CheckCycle::planPositionValid() const {
    return m_plan.DeletePosition >= 0 && m_plan.DeletePosition < m_plan.messages.size();
}

bool CheckCycle::planHasEntryForCurrentAccount() const {
    return m_plan.DeletePosition >= 0 && m_plan.DeletePosition < m_plan.messages.size() &&
           m_plan.messages[m_plan.DeletePosition].accountIndex == m_currentAccountIndex;
}

void CheckCycle::skipPlanEntry(DeletionOutcome outcome) {
    PlannedDeletion &entry = m_plan.messages[m_plan.DeletePosition];
    entry.outcome = outcome;
    status(tr("Skipped message ") + QString::number(entry.messageNumber) + tr(" Account:") +
           entry.accountText +
           (outcome == DeletionOutcome::SkippedGone ? tr(": no longer on the server")
                                                    : tr(": could not be confirmed on the server")));
    m_plan.DeletePosition += 1;
}

void CheckCycle::reportNewNumber(const PlannedDeletion &entry) {
    if (entry.serverNumber != entry.messageNumber)
        status(tr("Message %1 Account:%2 is now message %3 on the server")
                   .arg(entry.messageNumber)
                   .arg(entry.accountText)
                   .arg(entry.serverNumber));
}

int CheckCycle::nextDeletionStep() {
    while (planHasEntryForCurrentAccount()) {
        PlannedDeletion &entry = m_plan.messages[m_plan.DeletePosition];
        // Numbers this connection has marked already: two entries never claim one message.
        QSet<int> taken;
        for (const PlannedDeletion &other : std::as_const(m_plan.messages))
            if (other.outcome == DeletionOutcome::Marked && other.accountIndex == m_currentAccountIndex)
                taken.insert(other.serverNumber);
        DeletionMatch match = locatePlannedMessage(entry, m_mail, taken);
        switch (match.kind) {
            case DeletionMatch::DeleteAs:
                entry.serverNumber = match.number;
                reportNewNumber(entry);
                return StepMark;
            case DeletionMatch::ConfirmHeader:
                m_confirmCandidates = std::move(match.candidates);
                entry.serverNumber = m_confirmCandidates.takeFirst();
                return StepConfirm;
            case DeletionMatch::Gone:
                skipPlanEntry(DeletionOutcome::SkippedGone);
                break;
            case DeletionMatch::Unconfirmed:
                skipPlanEntry(DeletionOutcome::SkippedUnconfirmed);
                break;
        }
    }
    return StepDisconnect;
}

}  // namespace pelnoria
