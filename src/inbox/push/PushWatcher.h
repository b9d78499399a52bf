// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/push/PushAccount.h"

#include <QObject>
#include <QString>

namespace pelnoria {

// What one watching connection saw of its folder when it began to watch: a later connection that
// sees the same has missed nothing while none was open.
struct FolderSnapshot {
    quint32 uidValidity = 0;
    quint32 highestUid = 0;
    int messages = 0;
    bool operator==(const FolderSnapshot &) const = default;
};

// One connection that keeps an account's folder watched for new mail: it logs on, lists the
// folder, then waits for the server to tell of changes (IDLE, or NOOP at intervals). The policy
// that decides when to connect owns it; tests put a scripted one in its place.
class PushWatcher : public QObject {
    Q_OBJECT
public:
    enum class Loss {
        Dropped,  // the connection failed or ended: worth trying again later
        Refused,  // the server turned the account down (log-on, folder, security): not before a check
    };
    Q_ENUM(Loss)

    using QObject::QObject;
    ~PushWatcher() override = default;

    // Opens a connection for the account; then watching(), or lost().
    virtual void connectTo(const PushAccount &account) = 0;
    // Ends the connection at once, without a word to the server; nothing more is reported.
    virtual void drop() = 0;
    // Logs out and closes; nothing more is reported but ended(). The watcher then deletes itself
    // (once the server answered, or it gave up waiting).
    virtual void logout() = 0;

signals:
    void watching(const pelnoria::FolderSnapshot &snapshot);
    // New mail arrived, or mail went: the list is out of date.
    void changed();
    void lost(pelnoria::PushWatcher::Loss loss, const QString &why);
    // The log-out is over (answered, failed or given up).
    void ended();
};

}  // namespace pelnoria
