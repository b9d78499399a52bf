// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/push/PushPolicy.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>

#include <functional>
#include <memory>

namespace pelnoria {

class AccountTable;
class PowerAndNetwork;
class PreviewSession;

// New mail pushed into the Inbox Preview's list: the push policy fed with what the preview
// session's checks find, its checks run on the session, its accounts' states shown beside the
// check's failures. The program's frame makes it beside the session.
class PushService : public QObject, private PushHost {
    Q_OBJECT
public:
    using WatcherFactory = std::function<std::unique_ptr<PushWatcher>()>;

    PushService(PreviewSession &session, AccountTable &accounts, SteadyClock &clock, WatcherFactory factory,
                QObject *parent = nullptr);
    ~PushService() override;

    // What else must allow a check (the Inbox Preview's Check button is enabled); unset: the
    // session's check is idle.
    void setCheckGate(std::function<bool()> gate) { m_gate = std::move(gate); }
    // Follows sleep and the network on this bus (the program: the system bus).
    void followSystem(const QDBusConnection &bus);
    // The program ends: the connections log out, and the events are handled until the servers
    // have answered, for at most kEndWaitMs (on the service's clock), so that the log-outs go out
    // before the program does.
    static constexpr qint64 kEndWaitMs = 1000;
    void end();

    PushPolicy &policy() { return m_policy; }
    const PushPolicy &policy() const { return m_policy; }

private:
    std::unique_ptr<PushWatcher> makeWatcher() override;
    bool checkPossible() const override;
    void startCheck() override;
    int listedMessages(const QString &accountKey) const override;
    void showProblem(const QString &accountKey, const QString &description, const QString &text) override;
    void clearProblem(const QString &accountKey, const QString &text) override;

    void accountListed(const QString &accountKey);
    void checkFinished();

    PreviewSession &m_session;
    AccountTable &m_accounts;
    SteadyClock &m_clock;
    WatcherFactory m_factory;
    std::function<bool()> m_gate;
    PushPolicy m_policy;
    // The latest answers of the accounts' password commands: a reconnection logs on with the
    // answer the check got rather than running the command again.
    QHash<QString, QString> m_commandAnswers;
    std::unique_ptr<PowerAndNetwork> m_system;
};

}  // namespace pelnoria
