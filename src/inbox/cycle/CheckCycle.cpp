// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/cycle/CheckCycle.h"

#include "app/ProgramFlags.h"
#include "controls/mail/MailControl.h"
#include "dialup/ConnectionStep.h"
#include "inbox/cycle/AccountListing.h"
#include "platform/EventWait.h"
#include "platform/MessageBoxes.h"
#include "settings/AccountStore.h"
#include "settings/AccountTable.h"
#include "settings/KeyringSecrets.h"
#include "settings/ProgramSettings.h"
#include "settings/StorePaths.h"

#include <algorithm>
#include <exception>

namespace pelnoria {

namespace {
constexpr QChar kCR = QLatin1Char('\r');

QString mailboxKey(const Account &account) {
    return account.Server.toLower() + QLatin1Char('\n') + account.Login;
}
}  // namespace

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

void CheckCycle::setKeyringSecrets(KeyringSecrets *secrets, SteadyClock &clock, qint64 timeoutMs) {
    if (m_secrets) disconnect(m_secrets, nullptr, this, nullptr);
    m_secrets = secrets;
    m_keyringWait.setClock(clock);
    m_keyringWaitMs = timeoutMs;
    if (m_secrets) connect(m_secrets, &KeyringSecrets::answered, this, [this] { runKeyringAccountsSoon(); });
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
    setState(Idle);
}

void CheckCycle::accountFailed(const QString &error) {
    if (m_failures.fail(m_currentAccountKey, m_currentAccountDescription, error)) emit failuresChanged();
}

void CheckCycle::accountListedToTheEnd() {
    if (m_failures.succeed(m_currentAccountKey)) emit failuresChanged();
}

// ---------------------------------------------------------------------------------------------
// Commands

void CheckCycle::checkCommand(CheckStarter starter) {
    // A check or deletion is already visiting accounts; the controls that start another are
    // disabled then, and a second loop over the same mail control would interleave two checks.
    if (m_commandRunning || ending()) return;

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

    if (m_accounts.isEmpty()) {
        m_boxes.show(
            MessageBoxes::Icon::Error, QStringLiteral("Missing Settings:"),
            QStringLiteral("No email account settings found. Please set up a new account or import one."));
        m_flags.AccountsChanged = true;
        m_host.runAccountCommand(starter);
        return;
    }

    m_lastAccountStarted = false;
    m_checkFinishDue = false;
    int lastActive = -1;
    for (int j = 0; j < m_accounts.count(); ++j)
        if (m_accounts.isActive(j)) lastActive = j;
    if (lastActive < 0) {
        m_boxes.show(MessageBoxes::Icon::Error, QStringLiteral("No Active Email Account:"),
                     QStringLiteral("No active email accounts found. Please set up and/or activate one."));
        m_host.runAccountCommand(starter);
        return;
    }

    m_newMail.beginCheck();
    m_commandRunning = true;
    m_ahead.clear();  // what an aborted check left
    m_aheadNext = 0;
    m_aheadLast = lastActive;
    // Once this loop is left, no further account is listed ahead (an abort, the end, or the last
    // account reached; those deferred to the keyring go on the one control).
    struct AheadClosed {
        int &last;
        ~AheadClosed() { last = -1; }
    } aheadClosed{m_aheadLast};
    m_keyringDeferred.clear();
    m_keyringWait.stop();
    m_keyringTimedOut = false;
    // Passwords typed or changed since go to the keyring now, without waiting for it.
    if (m_secrets) m_secrets->storeChanges();
    for (int j = 0; j <= lastActive && j < m_accounts.count(); ++j) {
        if (!m_accounts.isActive(j)) continue;
        // Its password is on its way: the others go first, and it follows when it comes.
        if (waitsForKeyring(j)) {
            deferToKeyring(j);
            continue;
        }
        m_aheadNext = qMax(m_aheadNext, j + 1);
        listAhead();
        waitUntil([this] { return isIdle() || m_commandAborted || m_flags.ProgramEnding; });
        if (ending()) {
            m_commandRunning = false;
            return;
        }
        if (m_commandAborted) {
            // With no connection running there is none left for the request to end with.
            if (isIdle()) m_abortRequested = false;
            m_commandRunning = false;
            // No connection may be left to bring the timer back (an abort during a dial wait).
            if (isIdle()) restoreAutoCheck();
            return;
        }
        m_currentAccountIndex = j;
        if (j == lastActive && m_keyringDeferred.isEmpty()) {
            m_lastAccountStarted = true;
            m_checkFinishDue = true;
        }
        if (listingOf(j))
            takeOverListing(j);
        else
            connectStep(j);
    }
    if (!m_keyringDeferred.isEmpty()) {
        // Not waited for here: the check may run inside start-up, which must go on. The command
        // stays running until the waiting accounts have had their turn.
        status(QStringLiteral("Waiting for the desktop keyring to give the password of ") +
               m_accounts.row(m_keyringDeferred.first()).Description +
               QStringLiteral(" (it may ask to be unlocked) ..."));
        return;
    }
    m_commandRunning = false;
    // The last account was skipped (missing settings, no connection): the check is over now.
    finishCheckIfDue();
}

Account CheckCycle::prepareConnection(int accountRow) {
    const Account account = m_accounts.row(accountRow);
    m_currentAccountIndex = accountRow;
    m_currentAccountDescription = account.Description;
    m_currentAccountKey = mailboxKey(account);
    fillControl(m_mail, accountRow);
    return account;
}

void CheckCycle::fillControl(MailControl &mail, int accountRow) const {
    const Account account = m_accounts.row(accountRow);
    mail.Host = account.Server;
    mail.LogonName = account.Login;
    mail.LogonPassword = account.Password;
    mail.Security = m_accounts.securityOf(accountRow);
    mail.Port = m_accounts.portOf(accountRow);
    mail.Auth = m_accounts.authOf(accountRow);
    mail.ConnectType = 1;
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
               QStringLiteral(": the desktop keyring holds no password for this account."));
    if (editMissingSettings(accountRow)) return;

    const Account account = prepareConnection(accountRow);

    m_inConnectionStep = true;
    const bool online = m_connection.connect();
    m_inConnectionStep = false;
    if (ending()) return;  // ended during the dial
    if (!online) {
        const QString why = QStringLiteral("No internet connection could be established");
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
        status(QStringLiteral("Aborted"));
        return;
    }
    // After the dial: a command that fetches a token may need the network itself.
    if (m_accounts.usesPasswordCommand(accountRow) && !fetchPassword(account)) return;

    m_deletingSession = false;
    m_connectionListed = false;
    m_newMail.beginAccount(m_currentAccountKey);
    status(QStringLiteral("Connecting to ") + account.Server + QStringLiteral(" ..."));
    notifier(account.Server + QStringLiteral("..."));
    issueConnect();
}

bool CheckCycle::fetchPassword(const Account &account, bool listing) {
    status(QStringLiteral("Running the password command of ") + account.Description + QStringLiteral(" ..."));
    m_inConnectionStep = true;
    // The end command does not wait for a command's time-out.
    const PasswordCommand::Result result =
        m_passwordCommand.run(account.PasswordCommand, [this] { return m_stopped || m_flags.ProgramEnding; });
    m_inConnectionStep = false;
    if (ending()) return false;
    if (m_abortRequested) {
        // The abort was meant for this account's connection, which never starts.
        m_abortRequested = false;
        status(QStringLiteral("Aborted"));
        return false;
    }
    if (!result.ok) {
        status(result.error);  // the account is named by the status line before it
        if (listing) accountFailed(result.error);
        return false;
    }
    m_mail.LogonPassword = result.secret;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Passwords from the desktop keyring

bool CheckCycle::keyringPasswordMissing(int accountRow) const {
    if (!m_secrets || !m_accounts.usesKeyring(accountRow) || m_accounts.usesPasswordCommand(accountRow))
        return false;
    const Account account = m_accounts.row(accountRow);
    if (!account.Password.isEmpty()) return false;
    const auto state = m_secrets->stateOf(AccountStore::keyringKey(account, m_accounts.portOf(accountRow)));
    // An entry the keyring does not hold is a missing password like any other: the edit dialog.
    return state == KeyringSecrets::State::Pending || state == KeyringSecrets::State::Unavailable;
}

// The keyring answered, and holds nothing for the account: the password is asked for like any
// missing one, and the status says where it was looked for.
bool CheckCycle::keyringHoldsNoPassword(int accountRow) const {
    if (!m_secrets || !m_accounts.usesKeyring(accountRow) || m_accounts.usesPasswordCommand(accountRow))
        return false;
    const Account account = m_accounts.row(accountRow);
    return account.Password.isEmpty() &&
           m_secrets->stateOf(AccountStore::keyringKey(account, m_accounts.portOf(accountRow))) ==
               KeyringSecrets::State::NotFound;
}

bool CheckCycle::waitsForKeyring(int accountRow) const {
    if (m_keyringTimedOut || !keyringPasswordMissing(accountRow)) return false;
    const Account account = m_accounts.row(accountRow);
    return m_secrets->stateOf(AccountStore::keyringKey(account, m_accounts.portOf(accountRow))) ==
           KeyringSecrets::State::Pending;
}

void CheckCycle::deferToKeyring(int accountRow) {
    if (!m_keyringDeferred.contains(accountRow)) m_keyringDeferred.append(accountRow);
    if (!m_keyringWait.isActive()) m_keyringWait.start(m_keyringWaitMs);
}

// Not from inside the keyring's answer or the timer: a connection step may wait and show boxes.
void CheckCycle::runKeyringAccountsSoon() {
    if (!m_keyringDeferred.isEmpty()) QTimer::singleShot(0, this, [this] { runKeyringAccounts(); });
}

void CheckCycle::runKeyringAccounts() {
    if (m_inKeyringAccounts || m_keyringDeferred.isEmpty() || m_stopped) return;
    m_inKeyringAccounts = true;
    while (!m_keyringDeferred.isEmpty()) {
        if (ending()) break;
        if (m_commandAborted) {
            m_keyringDeferred.clear();
            break;
        }
        qsizetype pick = -1;
        for (qsizetype k = 0; k < m_keyringDeferred.size() && pick < 0; ++k)
            if (!waitsForKeyring(m_keyringDeferred[k])) pick = k;
        if (pick < 0) break;  // all still on their way: the next answer or the time-out comes back
        const int j = m_keyringDeferred.takeAt(pick);
        waitUntil([this] { return isIdle() || m_commandAborted || m_flags.ProgramEnding; });
        if (ending()) break;
        if (m_commandAborted) {
            m_keyringDeferred.clear();
            break;
        }
        if (j >= m_accounts.count() || !m_accounts.isActive(j)) continue;
        m_currentAccountIndex = j;
        if (m_keyringDeferred.isEmpty()) {
            m_lastAccountStarted = true;
            m_checkFinishDue = true;
        }
        connectStep(j);
    }
    m_inKeyringAccounts = false;
    if (m_stopped || !m_keyringDeferred.isEmpty()) return;
    m_keyringWait.stop();
    m_commandRunning = false;
    if (m_commandAborted && isIdle()) {
        m_abortRequested = false;
        restoreAutoCheck();
    }
    finishCheckIfDue();
}

void CheckCycle::keyringFailed(int accountRow) {
    const Account account = prepareConnection(accountRow);
    const QString key = AccountStore::keyringKey(account, m_accounts.portOf(accountRow));
    const bool stillComing = m_secrets->stateOf(key) == KeyringSecrets::State::Pending;
    const QString why =
        stillComing
            ? QStringLiteral("it did not answer within %1 seconds (it may be waiting to be unlocked).")
                  .arg(qMax<qint64>(1, m_keyringWaitMs / 1000))
            : m_secrets->errorOf(key);
    const QString failure = QStringLiteral("No password from the desktop keyring: ") + why;
    status(failure);
    accountFailed(failure);
    if (m_keyringProblemTold) return;
    m_keyringProblemTold = true;

    const QString text = QLatin1String(kApplicationTitle) + QStringLiteral(" keeps the password of ") +
                         QLatin1Char('"') + account.Description + QLatin1Char('"') +
                         QStringLiteral(" in the desktop keyring and cannot get it:") + kCR + why + kCR +
                         kCR +
                         QStringLiteral("Yes: ask the keyring again (unlock it first if it is locked).") +
                         kCR + QStringLiteral("No: type the password now and keep it in ") +
                         QLatin1String(kApplicationTitle) + QStringLiteral("'s own settings file instead.") +
                         kCR + QStringLiteral("Cancel: leave the account out for now.");
    const MessageBoxes::Answer answer =
        m_boxes.show(MessageBoxes::Icon::Warning, QStringLiteral("Desktop Keyring:"), text,
                     MessageBoxes::Buttons::YesNoCancel);
    if (answer == MessageBoxes::Answer::Yes) {
        m_keyringProblemTold = false;  // a retry that fails again is told again
        m_secrets->retry();
        if (m_commandRunning && !m_deletingSession) {
            m_keyringTimedOut = false;
            deferToKeyring(accountRow);
        }
        return;
    }
    if (answer != MessageBoxes::Answer::No) return;
    Account edited = account;
    edited.Keyring.clear();
    if (!m_host.editAccount(edited) || accountRow >= m_accounts.count()) return;
    Account changed = m_accounts.row(accountRow);
    changed.takeEditedFields(edited);
    m_accounts.replace(accountRow, changed);
    m_host.setBusy(false);
    // With the password typed the account is checked at once; without, it stays failed.
    if (!keyringPasswordMissing(accountRow) && !changed.Password.isEmpty()) connectStep(accountRow);
}

// Returns true when settings are missing: the user was told, the edit dialog shown, the account
// is skipped in this check.
bool CheckCycle::editMissingSettings(int accountRow) {
    Account account = m_accounts.row(accountRow);
    QString missing;
    if (account.Server.isEmpty()) missing += QStringLiteral("No POP server specified") + kCR;
    if (account.Login.isEmpty()) missing += QStringLiteral("No login name specified") + kCR;
    // A password command stands in for the stored password.
    if (account.Password.isEmpty() && !m_accounts.usesPasswordCommand(accountRow))
        missing += QStringLiteral("No password specified") + kCR;
    if (missing.isEmpty()) return false;

    const QString caption = QStringLiteral("Missing Settings in Account: ") + QLatin1Char('"') +
                            account.Description + QLatin1Char('"');
    const QString text = QLatin1String(kApplicationTitle) +
                         QStringLiteral(" cannot proceed without the following information:") + kCR + kCR +
                         missing + kCR +
                         QStringLiteral(" Please complete this in the following window and try again.");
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
        const QString why = QStringLiteral("Error while connecting to mail server");
        status(why);
        if (!m_deletingSession) accountFailed(why);
        endConnection();
        return;
    }
    m_mail.Debug = 0;
    m_mail.Flags = MailControl::kFlagsHeader;
}

void CheckCycle::abortCommand() {
    status(QStringLiteral("User abort request"));
    notifier(QStringLiteral("User abort"));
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
    status(QStringLiteral("Aborting..."));
    setState(Aborting);
    m_mail.setAction(MailControl::kActionAbort);
}

void CheckCycle::deleteCommand(const QList<InboxRow> &selectedRows, CheckStarter starter) {
    if (m_commandRunning || ending()) return;
    if (m_host.rowCount() == 0) return;
    if (selectedRows.isEmpty()) {
        m_boxes.show(MessageBoxes::Icon::Warning, QStringLiteral("Nothing selected"),
                     QStringLiteral("Please select a mail from the list"));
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

        // Each plan account starts at its own first entry, whatever became of the account before.
        m_plan.DeletePosition = m_plan.firstEntryOf(planAccounts[k]);
        const int accountRow = m_plan.messages[m_plan.DeletePosition].accountIndex;
        const QString checkedKey = m_plan.messages[m_plan.DeletePosition].accountKey;
        const bool accountGone = accountRow < 0 || accountRow >= m_accounts.count();
        // The rows name accounts by their place in the table; after an edit or a move without a
        // new check that place may hold another mailbox, which must not lose mail for it.
        if (accountGone || (!checkedKey.isEmpty() && mailboxKey(m_accounts.row(accountRow)) != checkedKey)) {
            for (PlannedDeletion &entry : m_plan.messages)
                if (entry.accountText == planAccounts[k]) entry.outcome = DeletionOutcome::NotDeleted;
            status(QStringLiteral("Account %1 has changed since the last check; nothing deleted there")
                       .arg(planAccounts[k]));
            continue;
        }
        const Account account = prepareConnection(accountRow);
        if (planAccounts.size() > 1)
            status(QStringLiteral("Deleting from account %1 of %2: %3")
                       .arg(k + 1)
                       .arg(planAccounts.size())
                       .arg(account.Description));

        m_inConnectionStep = true;
        online = m_connection.connect();
        m_inConnectionStep = false;
        if (ending()) break;  // ended during the dial
        if (!online) {
            status(QStringLiteral("No internet connection could be established"));
            break;
        }
        if (m_commandAborted) break;
        if (m_accounts.usesPasswordCommand(accountRow) && !fetchPassword(account, false)) {
            if (ending() || m_commandAborted) break;
            continue;  // its messages stay; the other accounts' deletions go on
        }

        status(QStringLiteral("Connecting to ") + account.Server + QStringLiteral(" ..."));
        notifier(account.Server + QStringLiteral(" ..."));
        m_deletingSession = true;
        issueConnect();
        waitUntil([this] { return isIdle() || m_commandAborted || m_flags.ProgramEnding; });
        if (ending() || m_commandAborted) break;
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

    status(QStringLiteral("Updating List..."));
    checkCommand(starter);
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
        case StepRetrieveHeader: {
            setState(RetrievingHeader);
            ++m_messageCounter;
            const QString counter = QString::number(m_messageCounter);
            m_mail.MessageID = counter;
            m_mail.Flags = MailControl::kFlagsHeader;
            status(QStringLiteral("Retrieving Message #") + counter + QLatin1Char('/') +
                   QString::number(m_mail.PopMessageCount()));
            notifier(QStringLiteral("Retrieving #") + counter);
            m_mail.Retrieve(MailControl::kFlagsHeader, m_messageCounter);
            break;
        }
        case StepMark: {
            setState(Marking);
            const PlannedDeletion &entry = m_plan.messages[m_plan.DeletePosition];
            const QString number = QString::number(entry.serverNumber);
            status(QStringLiteral("Marking message for deletion Message: ") + number +
                   QStringLiteral(" Account:") + entry.accountText);
            notifier(QStringLiteral("Marking ") + number);
            m_mail.MessageID = number;
            m_mail.setAction(MailControl::kActionDelete);
            break;
        }
        case StepConfirm: {
            setState(Confirming);
            const PlannedDeletion &entry = m_plan.messages[m_plan.DeletePosition];
            const QString number = QString::number(entry.serverNumber);
            status(QStringLiteral("Confirming message ") + number + QStringLiteral(" Account:") +
                   entry.accountText);
            m_mail.MessageID = number;
            m_mail.Flags = MailControl::kFlagsHeader;
            m_mail.Retrieve(MailControl::kFlagsHeader, entry.serverNumber);
            break;
        }
        case StepDisconnect:
            setState(Disconnecting);
            status(QStringLiteral("Disconnecting..."));
            m_mail.setAction(MailControl::kActionQuit);
            break;
        case StepAbort:
            status(QStringLiteral("Aborting..."));
            setState(Aborting);
            m_mail.setAction(MailControl::kActionAbort);
            break;
        default:
            if (m_mail.Blocking()) mailDone();
            m_stepBusy = false;
            break;
    }
}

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

void CheckCycle::doneConnecting() {
    m_headersAloneTold = false;
    status(QStringLiteral("Connected"));
    notifier(QStringLiteral("Connected"));
    const int count = m_mail.PopMessageCount();
    if (count > 0) {
        status(QString::number(count) + QStringLiteral(" mail found"));
        if (!m_deletingSession) m_host.expectRows(count);
        setState(RetrievingHeader);
        m_messageCounter = 0;
        if (m_abortRequested)
            m_nextStep = StepAbort;
        else if (m_deletingSession)
            m_nextStep = nextDeletionStep();
        else
            m_nextStep = StepRetrieveHeader;
    } else {
        status(QStringLiteral("No mail waiting"));
        setState(Disconnecting);
        if (m_deletingSession) {
            while (planHasEntryForCurrentAccount()) skipPlanEntry(DeletionOutcome::SkippedGone);
        } else {
            m_connectionListed = true;
        }
        m_nextStep = m_abortRequested ? StepAbort : StepDisconnect;
        status(QStringLiteral("Disconnecting"));
    }
    m_stepBusy = false;
    armStepTimer();
}

void CheckCycle::doneRetrievingHeader() {
    const int index = m_messageCounter - 1;  // the control counts its messages from 0
    InboxRow row = buildInboxRow(m_mail.header(), m_mail.MessageSize(index), m_mail.UniqueID(index),
                                 m_currentAccountDescription, m_currentAccountIndex, m_messageCounter);
    row.accountKey = m_currentAccountKey;
    m_host.addRow(row);
    if (!m_headersAloneTold && !m_mail.SendsHeadersAlone()) {
        // Known only once the first header came: a server without CAPA shows it by refusing TOP.
        m_headersAloneTold = true;
        status(m_currentAccountDescription +
               QStringLiteral(": the mail server cannot send headers alone; each message is read "
                              "up to its header, and a long one on a connection of its own."));
    }
    m_newMail.addMessage(m_currentAccountKey, row.uniqueId);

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

void CheckCycle::doneDisconnecting() {
    status(QStringLiteral("Disconnected"));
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
        notifier(QStringLiteral("No message found"));
        m_flags.NewMailAcknowledged = true;
    } else if (rows == 1) {
        notifier(QStringLiteral("1 message found"));
    } else {
        notifier(QString::number(rows) + QStringLiteral(" messages found"));
    }
    // Kept for what else reads it; whether mail is new is decided once the whole check has ended.
    if (rows != m_lastMessageCount && rows > 0) m_lastMessageCount = rows;
}

void CheckCycle::doneAborting() {
    setState(Disconnecting);
    m_nextStep = StepDisconnect;
    armStepTimer();
    status(QStringLiteral("Aborted"));
    if (m_errorAbort) {
        status(m_errorText + QStringLiteral(" Trying to disconnect.") + QString::number(m_errorCode));
        m_errorAbort = false;
    }
    m_abortRequested = false;
    m_stepBusy = false;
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
    status(errorMessage + QStringLiteral(" Trying to abort.") + QString::number(errorCode));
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

// ---------------------------------------------------------------------------------------------
// Listing ahead

void CheckCycle::setListingAhead(MailControlFactory factory, int parallel) {
    m_aheadFactory = std::move(factory);
    m_parallel = qBound(1, parallel, 8);
}

QList<int> CheckCycle::accountsListedAhead() const {
    QList<int> rows;
    for (const auto &listing : m_ahead)
        if (listing->ended()) rows << listing->accountRow();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// What connectStep would do without asking anything or dialling: the account is contacted with
// its stored settings as they are.
bool CheckCycle::canListAhead(int accountRow) const {
    if (!m_accounts.isActive(accountRow) || m_accounts.usesPasswordCommand(accountRow)) return false;
    const Account account = m_accounts.row(accountRow);
    return !account.Server.isEmpty() && !account.Login.isEmpty() && !account.Password.isEmpty() &&
           !keyringPasswordMissing(accountRow);
}

void CheckCycle::listAhead() {
    if (!m_aheadFactory || m_parallel < 2 || m_stopped || m_flags.ProgramEnding || !m_commandRunning ||
        m_commandAborted || m_deletingSession || m_connection.needsDial())
        return;
    int running = 0;
    for (const auto &listing : m_ahead)
        if (!listing->ended()) ++running;
    // Only connections count: listings that have ended wait for their turn without holding one,
    // so a silent server holds back only its own account.
    while (running < m_parallel - 1 && m_aheadNext <= m_aheadLast && m_aheadNext < m_accounts.count()) {
        const int j = m_aheadNext++;
        if (!canListAhead(j)) continue;  // the check contacts it itself when it gets there
        std::unique_ptr<MailControl> control = m_aheadFactory();
        if (!control) return;
        fillControl(*control, j);
        const Account account = m_accounts.row(j);
        auto listing =
            std::make_unique<AccountListing>(std::move(control), j, account.Description, mailboxKey(account));
        // Reported from inside the listing's control event; listAhead only arms new listings'
        // timers, and listings are taken apart on a later turn.
        connect(listing.get(), &AccountListing::finished, this, &CheckCycle::listingEnded);
        listing->start();
        m_ahead.push_back(std::move(listing));
        ++running;
    }
}

void CheckCycle::listingEnded() {
    listAhead();
    if (!m_commandRunning)
        QTimer::singleShot(0, this, [this] {
            if (!m_commandRunning) dropEndedListings();
        });
}

AccountListing *CheckCycle::listingOf(int accountRow) const {
    for (const auto &listing : m_ahead)
        if (listing->accountRow() == accountRow) return listing.get();
    return nullptr;
}

void CheckCycle::dropListing(int accountRow) {
    std::erase_if(m_ahead, [accountRow](const auto &listing) { return listing->accountRow() == accountRow; });
}

void CheckCycle::dropEndedListings() {
    std::erase_if(m_ahead, [](const auto &listing) { return listing->ended(); });
}

void CheckCycle::takeOverListing(int accountRow) {
    if (listingOf(accountRow)->accountKey() != mailboxKey(m_accounts.row(accountRow))) {
        // Edited since its listing started: that listing is of another mailbox.
        dropListing(accountRow);
        connectStep(accountRow);
        return;
    }
    // The window stays busy (and the abort command open) while the account's server is slow.
    if (!listingOf(accountRow)->ended()) m_host.setBusy(true);
    const auto over = [this, accountRow] {
        const AccountListing *listing = listingOf(accountRow);
        return !listing || listing->ended() || m_stopped || m_flags.ProgramEnding;
    };
    waitUntil([this, &over] { return over() || m_commandAborted; });
    // The abort has ended this listing too, at once; what it had listed is shown, as of an
    // account aborted on the cycle's own control.
    if (m_commandAborted) waitUntil(over);
    if (ending()) return;
    if (const AccountListing *listing = listingOf(accountRow)) showListing(*listing);
    dropListing(accountRow);
}

// Shows what the listing found in the order a connection of the cycle's own shows it, and counts
// the account as listed, or failed, as that connection's end would.
void CheckCycle::showListing(const AccountListing &listing) {
    const Account account = m_accounts.row(listing.accountRow());
    m_currentAccountIndex = listing.accountRow();
    m_currentAccountDescription = account.Description;
    m_currentAccountKey = listing.accountKey();
    m_deletingSession = false;
    m_connectionListed = listing.listedToTheEnd();
    m_newMail.beginAccount(m_currentAccountKey);
    m_host.setBusy(true);
    for (const AccountListing::Record &record : listing.records()) {
        switch (record.kind) {
            case AccountListing::Record::Status:
                status(record.text);
                break;
            case AccountListing::Record::Notifier:
                notifier(record.text);
                break;
            case AccountListing::Record::ExpectRows:
                m_host.expectRows(record.count);
                break;
            case AccountListing::Record::Row:
                m_host.addRow(record.row);
                m_newMail.addMessage(m_currentAccountKey, record.row.uniqueId);
                break;
        }
    }
    if (!listing.failure().isEmpty()) {
        accountFailed(listing.failure());
    } else if (listing.listedToTheEnd()) {
        // Only a list whose QUIT was answered takes part in the new-mail test.
        if (listing.disconnected()) m_newMail.accountListed(m_currentAccountKey);
        accountListedToTheEnd();
    }
    if (m_lastAccountStarted && m_host.isWindowHidden()) m_connection.hangUp();
    restoreAutoCheck();
    m_host.setBusy(false);
    if (listing.disconnected()) showFoundCount();
}

// ---------------------------------------------------------------------------------------------
// Deleting connections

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
    status(QStringLiteral("Skipped message ") + QString::number(entry.messageNumber) +
           QStringLiteral(" Account:") + entry.accountText +
           (outcome == DeletionOutcome::SkippedGone
                ? QStringLiteral(": no longer on the server")
                : QStringLiteral(": could not be confirmed on the server")));
    m_plan.DeletePosition += 1;
}

void CheckCycle::reportNewNumber(const PlannedDeletion &entry) {
    if (entry.serverNumber != entry.messageNumber)
        status(QStringLiteral("Message %1 Account:%2 is now message %3 on the server")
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
