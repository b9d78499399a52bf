// SPDX-License-Identifier: GPL-3.0-or-later
// One account's connection as the cycle runs it: what it needs before it opens (settings, dial,
// password), and each completion of the listing that follows.
#include "controls/mail/MailControl.h"
#include "dialup/ConnectionStep.h"
#include "inbox/cycle/AccountConnection.h"
#include "inbox/cycle/AccountListing.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/cycle/MailboxKey.h"
#include "platform/EventWait.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFlags.h"
#include "settings/AccountTable.h"
#include "settings/StorePaths.h"

#include <exception>

namespace pelnoria {

namespace {
constexpr QChar kCR = QLatin1Char('\r');
}  // namespace

Account CheckCycle::prepareConnection(int accountRow) {
    Account account = m_accounts.row(accountRow);
    m_currentAccountIndex = accountRow;
    m_currentAccountDescription = account.Description;
    m_currentAccountKey = mailboxKey(account);
    fillControl(m_mail, accountRow);
    return account;
}

void CheckCycle::fillControl(MailControl &mail, int accountRow) const {
    fillAccountConnection(mail, m_accounts, accountRow);
}

void CheckCycle::connectStep(int accountRow) {
    // One mail control, one connection at a time: the importer starts accounts back to back.
    if (!isIdle()) waitUntil([this] { return isIdle() || m_flags.ProgramEnding; });
    if (ending() || !isIdle() || accountRow < 0 || accountRow >= m_accounts.count()) return;

    if (keyringPasswordMissing(accountRow)) {
        keyringFailed(accountRow);
        return;
    }
    if (keyringHoldsNoPassword(accountRow))
        status(m_accounts.row(accountRow).Description +
               tr(": the desktop keyring holds no password for this account."));
    if (editMissingSettings(accountRow)) return;

    const Account account = prepareConnection(accountRow);

    m_inConnectionStep = true;
    const bool online = m_connection.connect();
    m_inConnectionStep = false;
    if (ending()) return;  // ended during the dial
    if (!online) {
        const QString why = tr("No internet connection could be established");
        status(why);
        if (m_abortRequested)
            m_abortRequested = false;  // the user stopped the dial: the request ends with it, no failure
        else
            accountFailed(why);
        return;
    }
    if (m_abortRequested) {
        // Aborted while dialling: the request was meant for this connection, which never starts.
        m_abortRequested = false;
        status(tr("Aborted"));
        return;
    }
    // After the dial: a command that fetches a token may need the network itself.
    if (m_accounts.usesPasswordCommand(accountRow) && !fetchPassword(account)) return;

    m_deletingSession = false;
    m_connectionListed = false;
    m_newMail.beginAccount(m_currentAccountKey);
    status(tr("Connecting to ") + account.Server + QStringLiteral(" ..."));
    notifier(account.Server + QStringLiteral("..."));
    issueConnect();
}

bool CheckCycle::fetchPassword(const Account &account, bool listing) {
    status(tr("Running the password command of ") + account.Description + QStringLiteral(" ..."));
    m_inConnectionStep = true;
    // The end command does not wait for a command's time-out.
    const PasswordCommand::Result result =
        m_passwordCommand.run(account.PasswordCommand, [this] { return m_stopped || m_flags.ProgramEnding; });
    m_inConnectionStep = false;
    if (ending()) return false;
    if (m_abortRequested) {
        // The abort was meant for this account's connection, which never starts.
        m_abortRequested = false;
        status(tr("Aborted"));
        return false;
    }
    if (!result.ok) {
        status(result.error);  // the account is named by the status line before it
        if (listing) accountFailed(result.error);
        return false;
    }
    m_mail.LogonPassword = result.secret;
    emit passwordCommandAnswered(m_currentAccountKey, result.secret);
    return true;
}

// Returns true when settings are missing: the user was told, the edit dialog shown, the account
// is skipped in this check.
bool CheckCycle::editMissingSettings(int accountRow) {
    Account account = m_accounts.row(accountRow);
    QString missing;
    if (account.Server.isEmpty()) missing += tr("No POP server specified") + kCR;
    if (account.Login.isEmpty()) missing += tr("No login name specified") + kCR;
    // A password command stands in for the stored password.
    if (account.Password.isEmpty() && !m_accounts.usesPasswordCommand(accountRow))
        missing += tr("No password specified") + kCR;
    if (missing.isEmpty()) return false;

    const QString caption = QStringLiteral("Missing Settings in Account: ") + QLatin1Char('"') +
                            account.Description + QLatin1Char('"');
    const QString text = QLatin1String(kApplicationTitle) +
                         tr(" cannot proceed without the following information:") + kCR + kCR + missing +
                         kCR + tr(" Please complete this in the following window and try again.");
    m_boxes.show(MessageBoxes::Icon::Error, caption, text);

    Account edited = account;
    if (m_host.editAccount(edited) && accountRow < m_accounts.count()) {
        account.takeEditedFields(edited);
        m_accounts.replace(accountRow, account);
    }
    m_host.setBusy(false);
    return true;
}

void CheckCycle::issueConnect() {
    m_host.setBusy(true);
    processPendingEvents();
    if (ending()) return;  // the end command ran among those events

    m_stepBusy = false;
    m_errorAbort = false;
    setState(Connecting);
    m_mail.Debug = 1;
    try {
        m_mail.Connect();
    } catch (const std::exception &) {
        // The control refused at once; the account is skipped and the cycle goes on.
        m_mail.Debug = 0;
        const QString why = tr("Error while connecting to mail server");
        status(why);
        if (!m_deletingSession) accountFailed(why);
        endConnection();
        return;
    }
    m_mail.Debug = 0;
    m_mail.Flags = MailControl::kFlagsHeader;
}

void CheckCycle::doneConnecting() {
    m_headersAloneTold = false;
    status(tr("Connected"));
    notifier(tr("Connected"));
    const int count = m_mail.PopMessageCount();
    if (count > 0) {
        status(tr("%n mail found", nullptr, count));
        if (!m_deletingSession) {
            m_host.expectRows(count);
            m_progress.messagesFound(count);
        }
        setState(RetrievingHeader);
        m_messageCounter = 0;
        if (m_abortRequested)
            m_nextStep = StepAbort;
        else if (m_deletingSession)
            m_nextStep = nextDeletionStep();
        else
            m_nextStep = StepRetrieveHeader;
    } else {
        status(tr("No mail waiting"));
        setState(Disconnecting);
        if (m_deletingSession) {
            while (planHasEntryForCurrentAccount()) skipPlanEntry(DeletionOutcome::SkippedGone);
        } else {
            m_connectionListed = true;
        }
        m_nextStep = m_abortRequested ? StepAbort : StepDisconnect;
        status(tr("Disconnecting"));
    }
    m_stepBusy = false;
    armStepTimer();
}

// The next header, and those after it that the control read ahead, in one turn: taken one turn
// each, a mailbox of tens of thousands of messages would spend more on the turns than on its
// rows. Each header still has its status line first, and a batch ends where an abort comes.
void CheckCycle::retrieveHeaders() {
    constexpr int kHeldHeadersPerTurn = 64;
    const QString retrieving = tr("Retrieving Message #");
    const QString retrievingShort = tr("Retrieving #");
    const QString ofCount = QLatin1Char('/') + QString::number(m_mail.PopMessageCount());
    for (int taken = 0;; ++taken) {
        ++m_messageCounter;
        const QString counter = QString::number(m_messageCounter);
        m_mail.MessageID = counter;
        m_mail.Flags = MailControl::kFlagsHeader;
        status(retrieving + counter + ofCount);
        notifier(retrievingShort + counter);
        if (abortTookOver(RetrievingHeader) || ending()) return;
        if (taken >= kHeldHeadersPerTurn || !m_mail.RetrieveHeld(m_messageCounter)) {
            m_mail.Retrieve(MailControl::kFlagsHeader, m_messageCounter);
            return;
        }
        listHeader();
        if (m_messageCounter >= m_mail.PopMessageCount() || m_abortRequested || ending()) {
            afterHeader();
            return;
        }
    }
}

void CheckCycle::doneRetrievingHeader() {
    listHeader();
    afterHeader();
}

void CheckCycle::listHeader() {
    const int index = m_messageCounter - 1;  // the control counts its messages from 0
    InboxRow row = buildInboxRow(m_mail.header(), m_mail.MessageSize(index), m_mail.UniqueID(index),
                                 m_currentAccountDescription, m_currentAccountIndex, m_messageCounter);
    row.accountKey = m_currentAccountKey;
    m_host.addRow(row);
    m_progress.messageListed();
    if (!m_headersAloneTold && !m_mail.SendsHeadersAlone()) {
        // Known only once the first header came: a server without CAPA shows it by refusing TOP.
        m_headersAloneTold = true;
        status(m_currentAccountDescription +
               tr(": the mail server cannot send headers alone; each message is read "
                  "up to its header, and a long one on a connection of its own."));
    }
    m_newMail.addMessage(m_currentAccountKey, row.uniqueId);
}

void CheckCycle::afterHeader() {
    if (m_messageCounter >= m_mail.PopMessageCount()) {
        // After the last header the connection ends, even when an abort was asked for meanwhile.
        m_nextStep = StepDisconnect;
        m_connectionListed = true;
    } else {
        m_nextStep = m_abortRequested ? StepAbort : StepRetrieveHeader;
    }
    m_stepBusy = false;
    armStepTimer();
}

void CheckCycle::doneDisconnecting() {
    status(tr("Disconnected"));
    if (m_deletingSession) {
        // QUIT was answered: the server has removed what this connection marked.
        for (PlannedDeletion &entry : m_plan.messages)
            if (entry.outcome == DeletionOutcome::Marked) entry.outcome = DeletionOutcome::Deleted;
    } else if (m_connectionListed) {
        m_newMail.accountListed(m_currentAccountKey);
        accountListedToTheEnd();
    }
    if (m_lastAccountStarted && m_host.isWindowHidden()) m_connection.hangUp();
    restoreAutoCheck();
    setState(Idle);
    m_abortRequested = false;
    m_host.setBusy(false);
    showFoundCount();
    m_stepBusy = false;
    finishCheckIfDue();
}

void CheckCycle::showFoundCount() {
    const int rows = m_host.rowCount();
    if (rows == 0) {
        notifier(tr("No message found"));
        m_flags.NewMailAcknowledged = true;
    } else if (rows == 1) {
        notifier(tr("1 message found"));
    } else {
        notifier(tr("%n messages found", nullptr, rows));
    }
    // Kept for what else reads it; whether mail is new is decided once the whole check has ended.
    if (rows != m_lastMessageCount && rows > 0) m_lastMessageCount = rows;
}

void CheckCycle::doneAborting() {
    setState(Disconnecting);
    m_nextStep = StepDisconnect;
    armStepTimer();
    status(tr("Aborted"));
    if (m_errorAbort) {
        status(m_errorText + tr(" Trying to disconnect.") + QString::number(m_errorCode));
        m_errorAbort = false;
    }
    m_abortRequested = false;
    m_stepBusy = false;
}

}  // namespace pelnoria
