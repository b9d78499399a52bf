// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/PasswordKeyring.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace pelnoria {

class AccountTable;

// The passwords that accounts keep in the desktop keyring, while the program runs. Nothing here
// ever waits: requests go to the keyring one at a time, in the order asked, and their answers come
// back through events. One at a time, a locked keyring shows its unlock prompt once, for the first
// request, and the others follow its answer; once it could not answer, the requests queued behind
// it are not asked but answered with the same reason, so a keyring that is gone costs one request.
// A later request (a retry, a changed account) asks it anew.
//
// A password read goes into every row of the table that keeps its password under that entry and
// has none yet (the user may have typed one meanwhile). What the keyring is known to hold is kept,
// so that storeChanges() writes only what changed and the account store leaves the marker alone.
class KeyringSecrets : public QObject {
    Q_OBJECT
public:
    enum class State {
        Unknown,      // never asked for (the account's password did not come from the keyring)
        Pending,      // asked for, no answer yet
        Ok,           // the password is in the table
        NotFound,     // the keyring answered and holds no such entry
        Unavailable,  // no keyring, a refusal, or the request before it could not be answered
    };

    // The table must outlive this object.
    explicit KeyringSecrets(AccountTable &table, QObject *parent = nullptr);

    // The keyring (null: none, so every request is Unavailable); it must outlive this object.
    // Requests asked for before start() wait, Pending, and go out from start() on.
    void setKeyring(PasswordKeyring *keyring) { m_keyring = keyring; }
    void start();

    // Asks for the passwords of these entries (keys as AccountStore::keyringKey gives them).
    void read(const QStringList &keys);
    // Asks again for every entry the keyring could not give.
    void retry();
    // After the table changed: passwords that keyring rows hold and the keyring does not are
    // written, entries that no row uses any more are removed. A failed write is reported with
    // storeFailed(); the account store keeps that password in its own file meanwhile.
    void storeChanges();

    State stateOf(const QString &key) const { return m_states.value(key, State::Unknown); }
    QString errorOf(const QString &key) const { return m_errors.value(key); }
    bool idle() const { return m_queue.isEmpty() && !m_busy; }
    // The keyring holds this secret under key, as far as this run knows.
    bool holds(const QString &key, const QString &secret) const {
        return m_held.contains(key) && m_held.value(key) == secret;
    }

signals:
    // A read's answer came in (stateOf(key) is no longer Pending).
    void answered(const QString &key);
    // The keyring could not take the password of these accounts (their descriptions).
    void storeFailed(const QStringList &descriptions, const QString &error);

private:
    struct Request {
        enum Kind { Read, Write, Remove } kind = Read;
        QString key;
        QString secret;
        QString description;  // of the account a write is for
    };
    void enqueue(const Request &request);
    void next();
    void finished(const Request &request, const PasswordKeyring::Answer &answer);
    void failed(const Request &request, const QString &error);
    void answerRead(const QString &key, State state, const QString &error, const QString &secret = {});

    AccountTable &m_table;
    PasswordKeyring *m_keyring = nullptr;
    bool m_started = false;
    QList<Request> m_queue;
    bool m_busy = false;                // a request is out
    QHash<QString, State> m_states;     // of the entries read
    QHash<QString, QString> m_errors;   // in the user's words, for NotFound and Unavailable
    QHash<QString, QString> m_held;     // what the keyring holds, as far as this run knows
    QHash<QString, QString> m_writing;  // writes queued or out, so none is asked twice
    QStringList m_failedWrites;         // descriptions, told together once the queue is through
    QString m_failedWhy;
};

}  // namespace pelnoria
