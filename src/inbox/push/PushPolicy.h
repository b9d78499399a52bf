// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/push/PushAccount.h"
#include "inbox/push/PushWatcher.h"
#include "platform/DeadlineTimer.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace pelnoria {

// What the push policy needs of the program around it.
class PushHost {
public:
    virtual ~PushHost() = default;

    virtual std::unique_ptr<PushWatcher> makeWatcher() = 0;
    // No check runs and nothing holds one back: a check may start now.
    virtual bool checkPossible() const = 0;
    // Starts a check that alerts on new mail, as the auto-check timer's does.
    virtual void startCheck() = 0;
    // How many of the account's messages the list shows.
    virtual int listedMessages(const QString &accountKey) const = 0;
    // The account's state where the window shows a failed account; clearProblem() takes back
    // what showProblem() showed, and leaves anything shown there since.
    virtual void showProblem(const QString &accountKey, const QString &description, const QString &text) = 0;
    virtual void clearProblem(const QString &accountKey, const QString &text) = 0;
};

// When the IMAP accounts are watched for new mail, without any I/O of its own. An account a
// check listed keeps one connection watching its folder; what the connection reports of new or
// vanished mail asks for one check (a burst of mail makes one check, and none starts while
// another runs: it follows). A dropped connection is tried again after a wait that doubles from
// kFirstDelayMs up to kLongestDelayMs, and starts again from the first once a connection has
// watched for kGoodSessionMs; the account's state says how long the wait still is. Sleep and
// the loss of the network drop the connections; waking and the network's return connect them
// at once. Every wait runs on the clock it was given.
class PushPolicy : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kFirstDelayMs = 2000;
    static constexpr qint64 kLongestDelayMs = 5 * 60'000;
    static constexpr qint64 kGoodSessionMs = 60'000;
    // Mail seldom comes alone (a list's message to several addresses, a thread's replies): the
    // check waits this long for the rest of a burst.
    static constexpr qint64 kBurstMs = 20;
    // A check that cannot start (a preview is under way) is tried again this often.
    static constexpr qint64 kCheckRetryMs = 1000;

    enum class State {
        Connecting,
        Watching,
        Waiting,  // for the next attempt after a drop
        Refused,  // until a check lists the account again
        Paused,   // asleep, offline, or the program ends
    };
    Q_ENUM(State)

    PushPolicy(PushHost &host, SteadyClock &clock, QObject *parent = nullptr);
    ~PushPolicy() override;

    // A check listed the account to the end: it is watched from now on, and a connection that
    // waits to be tried again is tried at once.
    void accountListed(const PushAccount &account);
    // The active IMAP accounts as they are now: the watch of an account that went, was made
    // inactive or changed ends (logged out).
    void accountsChanged(const QList<PushAccount> &accounts);
    // A check ended: one asked for meanwhile starts next.
    void checkEnded();

    void sleep();
    void wake();
    void setOnline(bool online);
    // The network under the connections changed (another route, another address): they may be
    // dead without knowing it, and connect anew at once.
    void networkChanged();
    // The program ends: every connection logs out, none opens again.
    void end();

    QStringList watchedAccounts() const;  // their keys, in the order first listed
    std::optional<State> stateOf(const QString &accountKey) const;
    QString statusOf(const QString &accountKey) const;        // what is shown for it; empty: nothing
    qint64 nextAttemptInMs(const QString &accountKey) const;  // -1 when no attempt waits
    bool checkWanted() const { return m_checkWanted; }
    int loggingOut() const { return m_loggingOut; }  // connections whose log-out is not over yet

    // "Reconnecting in 8 s", "Reconnecting in 3 min".
    static QString reconnectText(qint64 remainingMs);
    static qint64 delayAfter(int failures);  // the wait after so many drops in a row (from 1)

private:
    struct Watch;
    enum class Farewell { None, Drop, Logout };

    Watch *find(const QString &accountKey) const;
    void open(Watch &w);
    void pause(Watch &w, const QString &text);
    void remove(Watch &w);
    void discardWatcher(Watch &w, Farewell farewell);
    void onWatching(Watch &w, const FolderSnapshot &snapshot);
    void onLost(Watch &w, PushWatcher::Loss loss, const QString &why);
    void show(Watch &w, const QString &text);
    void updateWaitingTexts();
    void reconnectAll();
    void requestCheck();
    void tryCheck();
    bool connectionsAllowed() const { return !m_ended && !m_asleep && m_online; }

    PushHost &m_host;
    SteadyClock &m_clock;
    std::vector<std::unique_ptr<Watch>> m_watches;
    DeadlineTimer m_burst;
    DeadlineTimer m_checkRetry;
    DeadlineTimer m_tick;  // the waits' texts count down
    bool m_checkWanted = false;
    bool m_asleep = false;
    bool m_online = true;
    bool m_ended = false;
    int m_loggingOut = 0;
};

}  // namespace pelnoria
