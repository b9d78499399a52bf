// SPDX-License-Identifier: GPL-3.0-or-later
// Listing ahead: accounts after the current one listed on controls of their own, and shown when
// the check reaches them.
#include "dialup/ConnectionStep.h"
#include "inbox/cycle/AccountListing.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/cycle/MailboxKey.h"
#include "platform/EventWait.h"
#include "platform/ProgramFlags.h"
#include "settings/AccountTable.h"

#include <algorithm>

namespace pelnoria {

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
                m_progress.messagesFound(record.count);
                break;
            case AccountListing::Record::Row:
                m_host.addRow(record.row);
                m_progress.messageListed();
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

}  // namespace pelnoria
