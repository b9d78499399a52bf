// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/push/PushService.h"

#include "inbox/PreviewSession.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/list/PackedInboxRow.h"
#include "inbox/push/PowerAndNetwork.h"
#include "platform/EventWait.h"
#include "settings/AccountTable.h"

namespace pelnoria {

// Joins the push policy to the preview session: signals of the check cycle come in here, and the
// policy calls back through PushHost for watchers, checks, row counts and problem texts. Answers
// of password commands are kept as they are reported, because accountListed() hands a command
// account on only with its answer. When a check finishes, the table is read anew, so that watches
// of edited or removed accounts end before a wanted check follows.
PushService::PushService(PreviewSession &session, AccountTable &accounts, SteadyClock &clock,
                         WatcherFactory factory, QObject *parent)
    : QObject(parent),
      m_session(session),
      m_accounts(accounts),
      m_clock(clock),
      m_factory(std::move(factory)),
      m_policy(*this, clock) {
    CheckCycle &cycle = m_session.cycle();
    connect(&cycle, &CheckCycle::accountListed, this, &PushService::accountListed);
    connect(&cycle, &CheckCycle::passwordCommandAnswered, this,
            [this](const QString &key, const QString &secret) { m_commandAnswers.insert(key, secret); });
    connect(&cycle, &CheckCycle::checkFinished, this, &PushService::checkFinished);
}

PushService::~PushService() = default;

void PushService::followSystem(const QDBusConnection &bus) {
    // A second call replaces the object, and the old one's connections go with it, so the policy
    // hears each event once.
    m_system = std::make_unique<PowerAndNetwork>(bus);
    connect(m_system.get(), &PowerAndNetwork::sleeping, &m_policy, &PushPolicy::sleep);
    connect(m_system.get(), &PowerAndNetwork::resumed, &m_policy, &PushPolicy::wake);
    connect(m_system.get(), &PowerAndNetwork::onlineChanged, &m_policy, &PushPolicy::setOnline);
    connect(m_system.get(), &PowerAndNetwork::networkChanged, &m_policy, &PushPolicy::networkChanged);
}

void PushService::end() {
    // Must come before the wait: it bars new connections and checks, which the events handled
    // meanwhile could otherwise start.
    m_policy.end();
    if (m_policy.loggingOut() == 0) return;
    DeadlineTimer deadline(m_clock);
    bool over = false;
    connect(&deadline, &DeadlineTimer::timeout, this, [&over] { over = true; });
    deadline.start(kEndWaitMs);
    // Each log-out that ends lowers the policy's count; the deadline covers a server that does not
    // answer.
    waitUntil([&] { return over || m_policy.loggingOut() == 0; });
}

void PushService::accountListed(const QString &accountKey) {
    for (PushAccount &a : pushAccountsOf(m_accounts)) {
        // Of several rows with the same key the first in table order counts, as it does in
        // PushPolicy::accountsChanged().
        if (a.key != accountKey) continue;
        if (a.secretFromCommand) {
            if (!m_commandAnswers.contains(accountKey)) return;  // not logged on with an answer of ours
            a.secret = m_commandAnswers.value(accountKey);
        }
        m_policy.accountListed(a);
        return;
    }
}

void PushService::checkFinished() {
    const QList<PushAccount> accounts = pushAccountsOf(m_accounts);
    QSet<QString> keys;
    for (const PushAccount &a : accounts) keys.insert(a.key);
    m_commandAnswers.removeIf([&](const auto &it) { return !keys.contains(it.key()); });
    m_policy.accountsChanged(accounts);
    m_policy.checkEnded();
}

std::unique_ptr<PushWatcher> PushService::makeWatcher() { return m_factory ? m_factory() : nullptr; }

// While this is false, the policy keeps the wanted check and asks again after kCheckRetryMs.
bool PushService::checkPossible() const {
    return m_session.checkIdle() && !m_session.cycle().checkFinishPending() && (!m_gate || m_gate());
}

void PushService::startCheck() { m_session.checkNow(CheckStarter::Push); }

// The policy compares this with the folder's count when it has no earlier snapshot: 12 rows here
// against 13 messages there ask for a check.
int PushService::listedMessages(const QString &accountKey) const {
    int count = 0;
    for (int i = 0, rows = m_session.rowCount(); i < rows; ++i)
        if (const PackedInboxRow *row = m_session.packedRowAt(i); row && row->accountKey() == accountKey)
            ++count;
    return count;
}

void PushService::showProblem(const QString &accountKey, const QString &description, const QString &text) {
    m_session.cycle().showAccountProblem(accountKey, description, text);
}

void PushService::clearProblem(const QString &accountKey, const QString &text) {
    m_session.cycle().clearAccountProblem(accountKey, text);
}

}  // namespace pelnoria
