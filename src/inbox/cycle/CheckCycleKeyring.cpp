// SPDX-License-Identifier: GPL-3.0-or-later
// The accounts whose passwords come from the desktop keyring: waiting for them within a check, and
// what the user is told when one cannot come.
#include "inbox/cycle/AccountListing.h"
#include "inbox/cycle/CheckCycle.h"
#include "platform/EventWait.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFlags.h"
#include "settings/AccountStore.h"
#include "settings/AccountTable.h"
#include "settings/KeyringSecrets.h"
#include "settings/StorePaths.h"

namespace pelnoria {

namespace {
constexpr QChar kCR = QLatin1Char('\r');
}  // namespace

void CheckCycle::setKeyringSecrets(KeyringSecrets *secrets, SteadyClock &clock, qint64 timeoutMs) {
    if (m_secrets) disconnect(m_secrets, nullptr, this, nullptr);
    m_secrets = secrets;
    m_keyringWait.setClock(clock);
    m_keyringWaitMs = timeoutMs;
    if (m_secrets) connect(m_secrets, &KeyringSecrets::answered, this, [this] { runKeyringAccountsSoon(); });
}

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
        m_progress.accountStarted();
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
    const QString why = stillComing
                            ? tr("it did not answer within %1 seconds (it may be waiting to be unlocked).")
                                  .arg(qMax<qint64>(1, m_keyringWaitMs / 1000))
                            : m_secrets->errorOf(key);
    const QString failure = QStringLiteral("No password from the desktop keyring: ") + why;
    status(failure);
    accountFailed(failure);
    if (m_keyringProblemTold) return;
    m_keyringProblemTold = true;

    const QString text =
        QLatin1String(kApplicationTitle) + tr(" keeps the password of ") + QLatin1Char('"') +
        account.Description + QLatin1Char('"') + tr(" in the desktop keyring and cannot get it:") + kCR +
        why + kCR + kCR + tr("Yes: ask the keyring again (unlock it first if it is locked).") + kCR +
        tr("No: type the password now and keep it in ") + QLatin1String(kApplicationTitle) +
        tr("'s own settings file instead.") + kCR + tr("Cancel: leave the account out for now.");
    const MessageBoxes::Answer answer = m_boxes.show(MessageBoxes::Icon::Warning, tr("Desktop Keyring:"),
                                                     text, MessageBoxes::Buttons::YesNoCancel);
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

}  // namespace pelnoria
