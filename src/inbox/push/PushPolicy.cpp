// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/push/PushPolicy.h"

#include <algorithm>

namespace pelnoria {

struct PushPolicy::Watch {
    PushAccount account;
    PushWatcher *watcher = nullptr;  // the connection of this attempt; none while waiting
    State state = State::Paused;
    int failures = 0;  // drops since the last good session
    qint64 watchingSince = 0;
    // What the last connection saw; none: compare with the list instead (after a change, or
    // before the first connection since the check that listed the account).
    std::optional<FolderSnapshot> snapshot;
    QString reason;  // why the last connection ended
    QString shown;   // the state shown for the account; empty: none
    std::unique_ptr<DeadlineTimer> retry;
};

namespace {

// The reason as a sentence, so that another can follow it.
QString sentence(const QString &text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return t;
    const QChar last = t.back();
    return last == QLatin1Char('.') || last == QLatin1Char('!') || last == QLatin1Char('?')
               ? t
               : t + QLatin1Char('.');
}

}  // namespace

PushPolicy::PushPolicy(PushHost &host, SteadyClock &clock, QObject *parent)
    : QObject(parent), m_host(host), m_clock(clock), m_burst(clock), m_checkRetry(clock), m_tick(clock) {
    connect(&m_burst, &DeadlineTimer::timeout, this, [this] { tryCheck(); });
    connect(&m_checkRetry, &DeadlineTimer::timeout, this, [this] { tryCheck(); });
    m_tick.setRepeating(true);
    connect(&m_tick, &DeadlineTimer::timeout, this, [this] { updateWaitingTexts(); });
}

PushPolicy::~PushPolicy() {
    for (auto &w : m_watches)
        if (w->watcher) disconnect(w->watcher, nullptr, this, nullptr);
}

PushPolicy::Watch *PushPolicy::find(const QString &accountKey) const {
    for (const auto &w : m_watches)
        if (w->account.key == accountKey) return w.get();
    return nullptr;
}

void PushPolicy::accountListed(const PushAccount &account) {
    Watch *w = find(account.key);
    if (w && !w->account.sameConnection(account)) {
        remove(*w);
        w = nullptr;
    }
    if (!w) {
        auto made = std::make_unique<Watch>();
        made->account = account;
        made->retry = std::make_unique<DeadlineTimer>(m_clock);
        w = made.get();
        connect(w->retry.get(), &DeadlineTimer::timeout, this, [this, w] { open(*w); });
        m_watches.push_back(std::move(made));
        open(*w);
        return;
    }
    w->account.description = account.description;
    w->account.secret = account.secret;
    // The check just reached the server: a connection that waits for its next try need not.
    if (w->state == State::Waiting || w->state == State::Refused) open(*w);
}

void PushPolicy::accountsChanged(const QList<PushAccount> &accounts) {
    for (std::size_t i = 0; i < m_watches.size();) {
        Watch &w = *m_watches[i];
        const auto now = std::find_if(accounts.begin(), accounts.end(),
                                      [&](const PushAccount &a) { return a.key == w.account.key; });
        if (now == accounts.end() || !now->sameConnection(w.account)) {
            remove(w);
            continue;
        }
        w.account.description = now->description;
        if (!now->secretFromCommand) w.account.secret = now->secret;
        ++i;
    }
}

void PushPolicy::checkEnded() {
    // Started from a timer of its own, never from inside the end of the check before it.
    if (m_checkWanted && !m_burst.isActive()) m_burst.start(0);
}

void PushPolicy::sleep() {
    m_asleep = true;
    for (auto &w : m_watches) pause(*w, w->shown);
}

void PushPolicy::wake() {
    if (!m_asleep) return;
    m_asleep = false;
    reconnectAll();
}

void PushPolicy::setOnline(bool online) {
    if (online == m_online) return;
    m_online = online;
    if (online) {
        reconnectAll();
        return;
    }
    for (auto &w : m_watches)
        if (w->state != State::Refused) pause(*w, tr("Waiting for the network."));
}

void PushPolicy::networkChanged() {
    if (connectionsAllowed()) reconnectAll();
}

void PushPolicy::end() {
    m_ended = true;
    m_burst.stop();
    m_checkRetry.stop();
    m_tick.stop();
    m_checkWanted = false;
    for (auto &w : m_watches) {
        discardWatcher(*w, Farewell::Logout);
        w->retry->stop();
        w->state = State::Paused;
    }
}

QStringList PushPolicy::watchedAccounts() const {
    QStringList keys;
    for (const auto &w : m_watches) keys << w->account.key;
    return keys;
}

std::optional<PushPolicy::State> PushPolicy::stateOf(const QString &accountKey) const {
    if (const Watch *w = find(accountKey)) return w->state;
    return std::nullopt;
}

QString PushPolicy::statusOf(const QString &accountKey) const {
    const Watch *w = find(accountKey);
    return w ? w->shown : QString();
}

qint64 PushPolicy::nextAttemptInMs(const QString &accountKey) const {
    const Watch *w = find(accountKey);
    return w ? w->retry->remainingMs() : -1;
}

QString PushPolicy::reconnectText(qint64 remainingMs) {
    // Whole units, rounded up: "in 0 s" would be wrong until the very end.
    if (remainingMs <= 90'000)
        return tr("Reconnecting in %1 s").arg(std::max<qint64>(1, (remainingMs + 999) / 1000));
    return tr("Reconnecting in %1 min").arg((remainingMs + 59'999) / 60'000);
}

qint64 PushPolicy::delayAfter(int failures) {
    qint64 delay = kFirstDelayMs;
    for (int i = 1; i < failures && delay < kLongestDelayMs; ++i) delay *= 2;
    return std::min(delay, kLongestDelayMs);
}

void PushPolicy::open(Watch &w) {
    w.retry->stop();
    if (!connectionsAllowed()) {
        pause(w, m_online || m_ended ? w.shown : tr("Waiting for the network."));
        return;
    }
    discardWatcher(w, Farewell::Drop);
    std::unique_ptr<PushWatcher> made = m_host.makeWatcher();
    if (!made) {  // nothing to watch with: as good as paused
        w.state = State::Paused;
        return;
    }
    // Its child: one that still logs out when the policy goes goes with it.
    PushWatcher *watcher = made.release();
    watcher->setParent(this);
    w.watcher = watcher;
    w.state = State::Connecting;
    Watch *wp = &w;
    connect(watcher, &PushWatcher::watching, this, [this, wp, watcher](const FolderSnapshot &s) {
        if (wp->watcher == watcher) onWatching(*wp, s);
    });
    connect(watcher, &PushWatcher::changed, this, [this, wp, watcher] {
        if (wp->watcher != watcher) return;
        wp->snapshot.reset();  // the list catches up with the check; compare with it next time
        requestCheck();
    });
    connect(watcher, &PushWatcher::lost, this,
            [this, wp, watcher](PushWatcher::Loss loss, const QString &why) {
                if (wp->watcher == watcher) onLost(*wp, loss, why);
            });
    watcher->connectTo(w.account);
}

void PushPolicy::pause(Watch &w, const QString &text) {
    discardWatcher(w, Farewell::Drop);
    w.retry->stop();
    if (w.state != State::Refused) w.state = State::Paused;
    show(w, text);
}

void PushPolicy::remove(Watch &w) {
    discardWatcher(w, Farewell::Logout);
    show(w, QString());
    const auto it =
        std::find_if(m_watches.begin(), m_watches.end(), [&](const auto &p) { return p.get() == &w; });
    m_watches.erase(it);
}

void PushPolicy::discardWatcher(Watch &w, Farewell farewell) {
    PushWatcher *watcher = std::exchange(w.watcher, nullptr);
    if (!watcher) return;
    disconnect(watcher, nullptr, this, nullptr);
    if (farewell == Farewell::Logout) {
        ++m_loggingOut;
        connect(
            watcher, &PushWatcher::ended, this, [this] { --m_loggingOut; }, Qt::SingleShotConnection);
        watcher->logout();  // it goes once the server has answered
        return;
    }
    if (farewell == Farewell::Drop) watcher->drop();
    // It may be the sender of the signal being handled.
    watcher->deleteLater();
}

void PushPolicy::onWatching(Watch &w, const FolderSnapshot &snapshot) {
    w.state = State::Watching;
    w.watchingSince = m_clock.nowMs();
    show(w, QString());
    // Mail that came or went while no connection watched is not announced by the server: the
    // folder is compared with what the last connection saw, or the list shows.
    const bool missed =
        w.snapshot ? *w.snapshot != snapshot : m_host.listedMessages(w.account.key) != snapshot.messages;
    w.snapshot = snapshot;
    if (missed) requestCheck();
}

void PushPolicy::onLost(Watch &w, PushWatcher::Loss loss, const QString &why) {
    const bool wasGood = w.state == State::Watching && m_clock.nowMs() - w.watchingSince >= kGoodSessionMs;
    discardWatcher(w, Farewell::None);  // its connection is gone already
    w.reason = sentence(why);
    if (loss == PushWatcher::Loss::Refused) {
        w.state = State::Refused;
        show(w, tr("%1 New mail is not watched for until the next check.").arg(w.reason).trimmed());
        return;
    }
    if (wasGood) w.failures = 0;
    ++w.failures;
    w.state = State::Waiting;
    w.retry->start(delayAfter(w.failures));
    updateWaitingTexts();
}

void PushPolicy::show(Watch &w, const QString &text) {
    if (text == w.shown) return;
    const QString before = std::exchange(w.shown, text);
    if (text.isEmpty())
        m_host.clearProblem(w.account.key, before);
    else
        m_host.showProblem(w.account.key, w.account.description, text);
}

void PushPolicy::updateWaitingTexts() {
    bool waiting = false;
    for (auto &w : m_watches) {
        if (w->state != State::Waiting) continue;
        waiting = true;
        show(*w, (w->reason + QLatin1Char(' ') + reconnectText(w->retry->remainingMs())).trimmed());
    }
    if (!waiting)
        m_tick.stop();
    else if (!m_tick.isActive())
        m_tick.start(1000);
}

void PushPolicy::reconnectAll() {
    for (auto &w : m_watches) {
        if (w->state == State::Refused) continue;
        w->failures = 0;
        open(*w);
    }
}

void PushPolicy::requestCheck() {
    if (m_ended) return;
    m_checkWanted = true;
    if (!m_burst.isActive() && !m_checkRetry.isActive()) m_burst.start(kBurstMs);
}

void PushPolicy::tryCheck() {
    if (!m_checkWanted || m_ended) return;
    if (!m_host.checkPossible()) {
        m_checkRetry.start(kCheckRetryMs);
        return;
    }
    m_checkWanted = false;
    m_checkRetry.stop();
    m_host.startCheck();
}

}  // namespace pelnoria
