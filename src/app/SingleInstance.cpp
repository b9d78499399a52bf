// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace pelnoria {

TXJustOne::TXJustOne(const QString &lockFilePath) : m_lock(std::make_unique<QLockFile>(lockFilePath)) {
    // The program runs for days: a lock is stale only when its process is gone, never by age.
    m_lock->setStaleLockTime(0);
}

TXJustOne::~TXJustOne() {
    if (m_owns) m_lock->unlock();
}

qint64 TXJustOne::holderPid() const {
    qint64 pid = 0;
    QString host, application;
    return m_lock->getLockInfo(&pid, &host, &application) ? pid : 0;
}

TXJustOne::Result TXJustOne::acquire() {
    if (m_lock->tryLock(0)) {
        m_owns = true;
        return Result::Acquired;
    }
    if (m_lock->error() == QLockFile::LockFailedError) {
        m_error = QCoreApplication::translate("TXJustOne", "Pelnoria is already running for this profile.");
        if (AlreadyExist) AlreadyExist();
        return Result::AlreadyRunning;
    }
    // Not another copy: the folder refuses the file. Running on without the lock could let two
    // copies write the same settings, so the caller reports this and ends.
    const QFileInfo folder(QFileInfo(m_lock->fileName()).absolutePath());
    const QString why =
        !folder.isDir()        ? QCoreApplication::translate("TXJustOne", "its folder does not exist")
        : !folder.isWritable() ? QCoreApplication::translate("TXJustOne", "its folder is not writable")
                               : QCoreApplication::translate("TXJustOne", "the system refused it");
    m_error = QCoreApplication::translate("TXJustOne", "The lock file \"%1\" cannot be created: %2.")
                  .arg(QDir::toNativeSeparators(m_lock->fileName()), why);
    return Result::CannotLock;
}

}  // namespace pelnoria
