#include "app/SingleInstance.h"

namespace pelnoria {

TXJustOne::TXJustOne(const QString &lockFilePath) : m_lock(std::make_unique<QLockFile>(lockFilePath)) {
    // The program runs for days: a lock is stale only when its process is gone, never by age.
    m_lock->setStaleLockTime(0);
}

TXJustOne::~TXJustOne() {
    if (m_owns) m_lock->unlock();
}

bool TXJustOne::acquire() {
    if (m_lock->tryLock(0)) {
        m_owns = true;
        return true;
    }
    if (m_lock->error() == QLockFile::LockFailedError) {
        m_error = QStringLiteral("Pelnoria is already running for this profile.");
    } else {
        m_error = QStringLiteral("The lock file %1 cannot be created.").arg(m_lock->fileName());
    }
    if (AlreadyExist) AlreadyExist();
    return false;
}

}  // namespace pelnoria
