// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/cycle/CheckCycle.h"

#include "controls/mail/MailControl.h"
#include "dialup/ConnectionStep.h"
#include "inbox/cycle/AccountListing.h"
#include "inbox/cycle/MailboxKey.h"
#include "platform/EventWait.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFlags.h"
#include "settings/AccountTable.h"
#include "settings/KeyringSecrets.h"
#include "settings/ProgramSettings.h"

#include <algorithm>
#include <exception>

namespace pelnoria {

CheckCycle::CheckCycle(MailControl &mail, AccountTable &accounts, ProgramFlags &flags,
                       const ProgramSettings &settings, CheckCycleHost &host, ConnectionStep &connection,
                       MessageBoxes &boxes, QObject *parent)
    : QObject(parent),
      m_mail(mail),
      m_accounts(accounts),
      m_flags(flags),
      m_settings(settings),
      m_host(host),
      m_connection(connection),
      m_boxes(boxes),
      m_stepTimer(this) {
    m_stepTimer.setObjectName(QStringLiteral("Timer1"));
    m_stepTimer.setSingleShot(true);
    m_stepTimer.setInterval(0);  // the next turn of the event loop, outside the control's event
    connect(&m_stepTimer, &QTimer::timeout, this, &CheckCycle::stepTimerTick);
    connect(&m_mail, &MailControl::OnDone, this, &CheckCycle::mailDone);
    connect(&m_mail, &MailControl::OnAsyncError, this, &CheckCycle::mailAsyncError);
    connect(&m_mail, &MailControl::OnDebug, this, &CheckCycle::mailDebug);
    m_keyringWait.setObjectName(QStringLiteral("KeyringWait"));
    connect(&m_keyringWait, &DeadlineTimer::timeout, this, [this] {
        m_keyringWait.stop();
        m_keyringTimedOut = true;
        runKeyringAccountsSoon();
    });
}

CheckCycle::~CheckCycle() = default;

// ---------------------------------------------------------------------------------------------
// Small helpers

void CheckCycle::setState(State state) {
    if (m_checkState == state) return;
    m_checkState = state;
    emit stateChanged(state);
}

void CheckCycle::setManualStepping(bool manual) {
    m_manualStepping = manual;
    m_stepTimer.stop();
    m_manualArmed = false;
}

bool CheckCycle::stepTimerArmed() const { return m_manualStepping ? m_manualArmed : m_stepTimer.isActive(); }

void CheckCycle::armStepTimer() {
    if (m_manualStepping)
        m_manualArmed = true;
    else
        m_stepTimer.start();
}

void CheckCycle::disarmStepTimer() {
    m_manualArmed = false;
    m_stepTimer.stop();
}

void CheckCycle::status(const QString &text) { m_host.setStatusText(text); }
void CheckCycle::notifier(const QString &text) { m_host.setNotifierText(text); }

void CheckCycle::restoreAutoCheck() {
    if (m_settings.AutoCheck) m_host.setAutoCheckTimerEnabled(true);
}

bool CheckCycle::ending() {
    if (!m_stopped && m_flags.ProgramEnding) stop();
    return m_stopped;
}

void CheckCycle::stop() {
    if (m_stopped) return;
    m_stopped = true;
    disarmStepTimer();
    // The listings ahead go with their controls and connections.
    m_aheadLast = -1;
    m_ahead.clear();
    m_keyringWait.stop();
    m_keyringDeferred.clear();
    // The windows and the plan that a late completion would act on are being taken apart.
    disconnect(&m_mail, nullptr, this, nullptr);
    m_commandAborted = true;
    m_checkFinishDue = false;
    ++m_checkGeneration;
    m_stepBusy = false;
    m_progress.end();
    setState(Idle);
}

void CheckCycle::accountFailed(const QString &error) {
    if (m_failures.fail(m_currentAccountKey, m_currentAccountDescription, error)) emit failuresChanged();
}

void CheckCycle::accountListedToTheEnd() {
    if (m_failures.succeed(m_currentAccountKey)) emit failuresChanged();
    emit accountListed(m_currentAccountKey);
}

void CheckCycle::showAccountProblem(const QString &accountKey, const QString &description,
                                    const QString &error) {
    if (m_failures.fail(accountKey, description, error)) emit failuresChanged();
}

void CheckCycle::clearAccountProblem(const QString &accountKey, const QString &error) {
    const QList<AccountFailures::Failure> &shown = m_failures.failures();
    const bool stillThat = std::any_of(shown.begin(), shown.end(), [&](const AccountFailures::Failure &f) {
        return f.accountKey == accountKey && f.error == error;
    });
    if (stillThat && m_failures.succeed(accountKey)) emit failuresChanged();
}

// ---------------------------------------------------------------------------------------------
// Commands

void CheckCycle::checkCommand(CheckStarter starter) {
    // A check or deletion is already visiting accounts; the controls that start another are
    // disabled then, and a second loop over the same mail control would interleave two checks.
    if (m_commandRunning || ending()) return;

    beginCheck(starter);
    if (m_accounts.isEmpty()) {
        m_boxes.show(MessageBoxes::Icon::Error, tr("Missing Settings:"),
                     tr("No email account settings found. Please set up a new account or import one."));
        m_flags.AccountsChanged = true;
        m_host.runAccountCommand(starter);
        return;
    }

    m_lastAccountStarted = false;
    m_checkFinishDue = false;
    const int lastActive = lastActiveAccount();
    if (lastActive < 0) {
        m_boxes.show(MessageBoxes::Icon::Error, tr("No Active Email Account:"),
                     tr("No active email accounts found. Please set up and/or activate one."));
        m_host.runAccountCommand(starter);
        return;
    }

    beginAccountLoop(lastActive);
    // Once this loop is left, no further account is listed ahead (an abort, the end, or the last
    // account reached; those deferred to the keyring go on the one control).
    struct AheadClosed {
        int &last;
        ~AheadClosed() { last = -1; }
    } aheadClosed{m_aheadLast};
    for (int j = 0; j <= lastActive && j < m_accounts.count(); ++j) {
        if (!m_accounts.isActive(j)) continue;
        if (!checkAccount(j, lastActive)) return;
    }
    if (!m_keyringDeferred.isEmpty()) {
        // Not waited for here: the check may run inside start-up, which must go on. The command
        // stays running until the waiting accounts have had their turn.
        status(tr("Waiting for the desktop keyring to give the password of ") +
               m_accounts.row(m_keyringDeferred.first()).Description +
               tr(" (it may ask to be unlocked) ..."));
        return;
    }
    m_commandRunning = false;
    // The last account was skipped (missing settings, no connection): the check is over now.
    finishCheckIfDue();
}

int CheckCycle::lastActiveAccount() const {
    int lastActive = -1;
    for (int j = 0; j < m_accounts.count(); ++j)
        if (m_accounts.isActive(j)) lastActive = j;
    return lastActive;
}

// The state a check's visit of the accounts up to lastActive starts from.
void CheckCycle::beginAccountLoop(int lastActive) {
    m_newMail.beginCheck();
    int activeAccounts = 0;
    for (int j = 0; j <= lastActive; ++j)
        if (m_accounts.isActive(j)) ++activeAccounts;
    m_progress.begin(activeAccounts);
    m_commandRunning = true;
    m_ahead.clear();  // what an aborted check left
    m_aheadNext = 0;
    m_aheadLast = lastActive;
    m_keyringDeferred.clear();
    m_keyringWait.stop();
    m_keyringTimedOut = false;
    // Passwords typed or changed since go to the keyring now, without waiting for it.
    if (m_secrets) m_secrets->storeChanges();
}

// What every check starts with, whether or not it finds an account to list.
void CheckCycle::beginCheck(CheckStarter starter) {
    ++m_checkGeneration;
    m_checkFinishDue = false;
    m_manualCheck = isManualStarter(starter);
    m_lastStarter = starter;
    m_flags.NewMailAcknowledged = true;
    m_host.setAutoCheckTimerEnabled(false);
    m_deletingSession = false;
    m_host.clearRows();
    m_commandAborted = false;
    if (isIdle()) m_abortRequested = false;  // a request left from no connection is stale

    // A failure is shown until the account is listed again; an account no longer checked is not.
    QSet<QString> checked;
    for (int j = 0; j < m_accounts.count(); ++j)
        if (m_accounts.isActive(j)) checked.insert(mailboxKey(m_accounts.row(j)));
    if (m_failures.retainOnly(checked)) emit failuresChanged();
}

// The check's turn of one active account: after the connection before it has ended, the account
// is listed (or its listing ahead taken over). False: the check ends here, for the program ends
// or the user aborted it.
bool CheckCycle::checkAccount(int accountRow, int lastActive) {
    // Its password is on its way: the others go first, and it follows when it comes.
    if (waitsForKeyring(accountRow)) {
        deferToKeyring(accountRow);
        return true;
    }
    m_aheadNext = qMax(m_aheadNext, accountRow + 1);
    listAhead();
    waitUntil([this] { return isIdle() || m_commandAborted || m_flags.ProgramEnding; });
    if (ending()) {
        m_commandRunning = false;
        return false;
    }
    if (m_commandAborted) {
        // With no connection running there is none left for the request to end with.
        if (isIdle()) m_abortRequested = false;
        m_commandRunning = false;
        m_progress.end();
        // No connection may be left to bring the timer back (an abort during a dial wait).
        if (isIdle()) restoreAutoCheck();
        return false;
    }
    m_currentAccountIndex = accountRow;
    m_progress.accountStarted();
    if (accountRow == lastActive && m_keyringDeferred.isEmpty()) {
        m_lastAccountStarted = true;
        m_checkFinishDue = true;
    }
    if (listingOf(accountRow))
        takeOverListing(accountRow);
    else
        connectStep(accountRow);
    return true;
}

void CheckCycle::abortCommand() {
    status(tr("User abort request"));
    notifier(tr("User abort"));
    m_connection.abortWait();  // a dial wait ends, also one of a preview
    m_passwordCommand.abort();
    // With nothing running there is nothing to abort, and a request kept for later would abort
    // an unrelated connection.
    if (isIdle() && !m_commandRunning && !m_inConnectionStep) return;
    m_abortRequested = true;
    m_commandAborted = true;
    for (const auto &listing : m_ahead) listing->abort();
    if (!m_keyringDeferred.isEmpty()) runKeyringAccountsSoon();  // they wait no longer
    abortRunningConnection();
}

// The connection is aborted now, not after the command it waits for: a server that never greets,
// a TLS handshake that hangs or a header that trickles would otherwise hold the abort until its
// time-out. The control drops the connection (it keeps one whose deletions a QUIT must still
// commit) and reports the abort's completion in place of the command's. A DELE on its way is let
// finish: cut off, the server might still have marked it, and the summary would call a deleted
// message kept.
void CheckCycle::abortRunningConnection() {
    switch (m_checkState) {
        case Connecting:
        case RetrievingHeader:
        case Confirming:
            break;
        default:
            return;  // idle, or already aborting or disconnecting
    }
    if (stepTimerArmed()) {
        // The next command is not issued yet; a decided disconnect still goes first.
        if (m_nextStep != StepDisconnect) m_nextStep = StepAbort;
        return;
    }
    status(tr("Aborting..."));
    setState(Aborting);
    m_mail.setAction(MailControl::kActionAbort);
}

// ---------------------------------------------------------------------------------------------
// The step timer

void CheckCycle::stepTimerTick() {
    disarmStepTimer();
    if (ending() || m_stepBusy) return;
    m_stepBusy = true;
    // A plan entry is only reached through its connection; should the plan be gone, the
    // connection ends instead of acting on nothing.
    if ((m_nextStep == StepMark || m_nextStep == StepConfirm) && !planPositionValid())
        m_nextStep = StepDisconnect;

    switch (m_nextStep) {
        case StepRetrieveHeader:
            setState(RetrievingHeader);
            retrieveHeaders();
            break;
        case StepMark: {
            setState(Marking);
            const PlannedDeletion &entry = m_plan.messages[m_plan.DeletePosition];
            const QString number = QString::number(entry.serverNumber);
            status(QStringLiteral("Marking message for deletion Message: ") + number + tr(" Account:") +
                   entry.accountText);
            notifier(tr("Marking ") + number);
            m_mail.MessageID = number;
            m_mail.setAction(MailControl::kActionDelete);
            break;
        }
        case StepConfirm: {
            setState(Confirming);
            const PlannedDeletion &entry = m_plan.messages[m_plan.DeletePosition];
            const QString number = QString::number(entry.serverNumber);
            status(tr("Confirming message ") + number + tr(" Account:") + entry.accountText);
            if (abortTookOver(Confirming)) break;
            m_mail.MessageID = number;
            m_mail.Flags = MailControl::kFlagsHeader;
            m_mail.Retrieve(MailControl::kFlagsHeader, entry.serverNumber);
            break;
        }
        case StepDisconnect:
            setState(Disconnecting);
            status(tr("Disconnecting..."));
            m_mail.setAction(MailControl::kActionQuit);
            break;
        case StepAbort:
            status(tr("Aborting..."));
            setState(Aborting);
            m_mail.setAction(MailControl::kActionAbort);
            break;
        default:
            if (m_mail.Blocking()) mailDone();
            m_stepBusy = false;
            break;
    }
}

// Whoever shows a status may let the user abort right then: the abort has then gone to the
// control, and a command issued after it would take its place and report instead.
bool CheckCycle::abortTookOver(State issuing) const { return m_checkState != issuing; }

// ---------------------------------------------------------------------------------------------
// Completion of the mail control's commands

void CheckCycle::mailDone() {
    if (ending()) return;
    switch (m_checkState) {
        case Connecting:
            doneConnecting();
            break;
        case RetrievingHeader:
            doneRetrievingHeader();
            break;
        case Confirming:
            doneConfirming();
            break;
        case Marking:
            doneMarking();
            break;
        case Disconnecting:
            doneDisconnecting();
            break;
        case Aborting:
            doneAborting();
            break;
        case Idle:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Errors

void CheckCycle::mailAsyncError(int errorCode, const QString &errorMessage) {
    if (ending()) return;
    status(errorMessage);
    if (isIdle()) return;  // nothing of ours was running

    const bool ending = m_checkState == Aborting || m_checkState == Disconnecting;
    const bool serious = m_checkState != Connecting && !ending && !MailControl::isConnectionGone(errorCode);
    if (!serious) {
        // Failed while connecting, the connection is gone, or it failed while ending: it is over.
        if (m_deletingSession) {
            for (PlannedDeletion &entry : m_plan.messages)
                if (entry.outcome == DeletionOutcome::Marked) entry.outcome = DeletionOutcome::NotDeleted;
        } else if (m_connectionListed) {
            accountListedToTheEnd();  // only the QUIT failed: the list is whole
        } else {
            accountFailed(errorMessage);
        }
        if (m_lastAccountStarted && m_host.isWindowHidden()) m_connection.hangUp();
        endConnection();
        return;
    }

    // The connection still stands: abort the command, then end the connection properly. Both go
    // through the step timer, one command at a time, never from inside the control's event.
    status(errorMessage + tr(" Trying to abort.") + QString::number(errorCode));
    if (!m_deletingSession) accountFailed(errorMessage);
    m_errorText = errorMessage;
    m_errorCode = errorCode;
    m_errorAbort = true;
    m_abortRequested = true;
    m_nextStep = StepAbort;
    m_stepBusy = false;
    armStepTimer();
}

void CheckCycle::mailDebug(const QString &message) { status(message); }

void CheckCycle::endConnection() {
    disarmStepTimer();
    setState(Idle);
    m_abortRequested = false;
    m_errorAbort = false;
    m_stepBusy = false;
    m_host.setBusy(false);
    restoreAutoCheck();
    finishCheckIfDue();
}

// ---------------------------------------------------------------------------------------------
// The end of a check: the new-mail test

void CheckCycle::finishCheckIfDue() {
    if (!m_checkFinishDue || !isIdle() || m_deletingSession || m_commandRunning) return;
    // Decided on a later turn of the event loop: the alert waits for the user, and that wait must
    // not run inside the mail control's own event.
    const int generation = m_checkGeneration;
    QTimer::singleShot(0, this, [this, generation] {
        if (!ending() && generation == m_checkGeneration && m_checkFinishDue && isIdle()) finishCheck();
    });
}

void CheckCycle::finishCheck() {
    m_checkFinishDue = false;
    m_progress.end();
    restoreAutoCheck();
    if (m_commandAborted) {
        emit checkFinished(false);
        return;
    }
    const bool newMail = m_newMail.finishCheck();
    if (newMail && !m_manualCheck) {
        m_flags.NewMailAcknowledged = false;
        m_host.newMailAlert();
    }
    emit checkFinished(newMail);
}

}  // namespace pelnoria
