// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProgramPaths.h"

#include "BuildConfig.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace pelnoria {

namespace {
bool makePrivateDir(const QString &path) {
    QDir dir;
    if (!dir.mkpath(path)) return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
}  // namespace

ProgramPaths::ProgramPaths(QString programDir, QString profileDir, QString configHome, QString runtimeBase)
    : m_programDir(std::move(programDir)),
      m_profileDir(std::move(profileDir)),
      m_configHome(std::move(configHome)),
      m_runtimeBase(std::move(runtimeBase)) {}

QString ProgramPaths::defaultConfigHome() {
    const QString fromEnv = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(fromEnv)) return QDir::cleanPath(fromEnv);
    return QDir::homePath() + QStringLiteral("/.config");
}

QString ProgramPaths::defaultRuntimeBase() {
    const QString fromEnv = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(fromEnv) && QFileInfo(fromEnv).isDir()) return QDir::cleanPath(fromEnv);
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
}

QString ProgramPaths::programFile() { return QCoreApplication::applicationFilePath(); }

QString ProgramPaths::defaultProfileDir() {
    const QString fromEnv = qEnvironmentVariable("PELNORIA_PROFILE");
    if (!fromEnv.isEmpty()) return QDir(fromEnv).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quorvane/Pelnoria");
}

QString ProgramPaths::defaultProgramDir() {
    const QString fromEnv = qEnvironmentVariable("PELNORIA_PROGRAM_DIR");
    if (!fromEnv.isEmpty()) return QDir(fromEnv).absolutePath();
    return findProgramDir(QCoreApplication::applicationDirPath(),
                          QString::fromUtf8(build::kProgramDirFromExecutable));
}

bool ProgramPaths::holdsShippedFiles(const QString &dir) {
    return QFileInfo(dir + QStringLiteral("/skins")).isDir();
}

QString ProgramPaths::findProgramDir(const QString &executableDir, const QString &fromExecutable) {
    if (holdsShippedFiles(executableDir) || fromExecutable.isEmpty()) return executableDir;
    const QString installed = QDir::cleanPath(executableDir + QLatin1Char('/') + fromExecutable);
    return holdsShippedFiles(installed) ? installed : executableDir;
}

bool ProgramPaths::usesStandardProfile() const {
    const QString standard =
        QDir::cleanPath(QDir(m_configHome).absoluteFilePath(QStringLiteral("Quorvane/Pelnoria")));
    return QDir::cleanPath(QDir(m_profileDir).absolutePath()) == standard;
}

QString ProgramPaths::registryFile() const { return m_profileDir + QStringLiteral("/user.reg"); }
QString ProgramPaths::ownIniFile() const { return m_profileDir + QStringLiteral("/own.ini"); }
QString ProgramPaths::trustedCertificatesFile() const {
    return m_profileDir + QStringLiteral("/trusted-certificates.pem");
}
QString ProgramPaths::runtimeDir() const { return m_runtimeBase + QStringLiteral("/pelnoria"); }

// One profile reached by two names (a symbolic link, "dir/../dir") is one profile: the key comes
// from its canonical path once it exists.
QString ProgramPaths::profileKey() const {
    const QFileInfo profile(m_profileDir);
    const QString canonical = profile.canonicalFilePath();
    const QString path = canonical.isEmpty() ? QDir::cleanPath(profile.absoluteFilePath()) : canonical;
    return QString::fromLatin1(
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

QString ProgramPaths::lockFile() const {
    return runtimeDir() + QLatin1Char('/') + profileKey() + QStringLiteral(".lock");
}

QString ProgramPaths::messagesDir() const {
    return runtimeDir() + QLatin1Char('/') + profileKey() + QStringLiteral(".messages");
}

bool ProgramPaths::ensureFolders() const {
    return makePrivateDir(m_profileDir) && makePrivateDir(runtimeDir()) && makePrivateDir(messagesDir());
}

}  // namespace pelnoria
