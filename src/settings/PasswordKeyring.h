// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SteadyClock.h"

#include <QObject>
#include <QString>

#include <functional>

namespace pelnoria {

// Where account passwords are kept when the user chose the desktop keyring instead of the
// record. read(), write() and remove() wait for their answer (handling events) within a bound,
// so a keyring that is locked and prompts where nobody sees it, or one that hangs, costs one
// answer, not the run; the running program uses the start…() calls, which never wait.
class PasswordKeyring {
public:
    enum class Status {
        Ok,
        NotFound,     // the keyring answered: it holds no such entry
        Unavailable,  // no keyring, a locked one, a refusal or no answer in time
    };
    struct Answer {
        Status status = Status::Unavailable;
        QString secret;  // with Ok from read()
        QString error;   // in the user's words, otherwise
    };

    using Reply = std::function<void(const Answer &)>;

    virtual ~PasswordKeyring() = default;
    virtual Answer read(const QString &key) = 0;
    virtual Answer write(const QString &key, const QString &secret) = 0;
    virtual Answer remove(const QString &key) = 0;

    // The same requests without waiting: each returns at once, and reply runs once on a later
    // turn of the event loop (never inside the call), unless context is gone by then. There is
    // no time-out: whoever waits for the answer bounds the wait. These defaults answer from the
    // waiting calls, for keyrings that answer at once.
    virtual void startRead(const QString &key, QObject *context, Reply reply);
    virtual void startWrite(const QString &key, const QString &secret, QObject *context, Reply reply);
    virtual void startRemove(const QString &key, QObject *context, Reply reply);
};

// The Secret Service keyring of the desktop session (GNOME Keyring, KWallet, KeePassXC) through
// QtKeychain, without its clear-text fallback. Entries belong to the service "Pelnoria".
class SecretServiceKeyring final : public PasswordKeyring {
public:
    // Long enough for the unlock prompt of a desktop keyring to be answered.
    static constexpr qint64 kDefaultTimeoutMs = 30000;

    explicit SecretServiceKeyring(SteadyClock &clock = SteadyClock::system(),
                                  qint64 timeoutMs = kDefaultTimeoutMs);

    Answer read(const QString &key) override;
    Answer write(const QString &key, const QString &secret) override;
    Answer remove(const QString &key) override;
    void startRead(const QString &key, QObject *context, Reply reply) override;
    void startWrite(const QString &key, const QString &secret, QObject *context, Reply reply) override;
    void startRemove(const QString &key, QObject *context, Reply reply) override;

    static QString serviceName();

private:
    SteadyClock &m_clock;
    qint64 m_timeoutMs;
};

}  // namespace pelnoria
