#pragma once

#include "platform/SteadyClock.h"

#include <QString>

namespace pelnoria {

// Where account passwords are kept when the user chose the desktop keyring instead of the
// record. Every call waits for its answer (handling events) within a bound, so a keyring that
// is locked and prompts where nobody sees it, or one that hangs, costs one answer, not the run.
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

    virtual ~PasswordKeyring() = default;
    virtual Answer read(const QString &key) = 0;
    virtual Answer write(const QString &key, const QString &secret) = 0;
    virtual Answer remove(const QString &key) = 0;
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

    static QString serviceName();

private:
    SteadyClock &m_clock;
    qint64 m_timeoutMs;
};

}  // namespace pelnoria
