// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>

namespace pelnoria {

// Keeps a second copy of the program from running for the same profile. The lock is a file
// named after the program in the profile folder; a lock left by a process that no longer runs
// does not count.
class TXJustOne {
public:
    explicit TXJustOne(const QString &lockFilePath);
    ~TXJustOne();  // releases the lock this instance holds

    bool Terminate = true;               // end the program when another copy runs
    std::function<void()> AlreadyExist;  // told when another copy runs

    enum class Result {
        Acquired,        // this copy runs
        AlreadyRunning,  // another copy holds the lock: AlreadyExist was told
        CannotLock,      // the lock file cannot be made (errorText says why): no copy can run safely
    };
    Result acquire();
    bool ownsLock() const { return m_owns; }
    // The process that holds the lock, as its lock file names it; 0 when it cannot be read.
    qint64 holderPid() const;
    QString errorText() const { return m_error; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_owns = false;
    QString m_error;
};

}  // namespace pelnoria
