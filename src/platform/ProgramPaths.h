// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pelnoria {

// Where the program finds its own files and where it writes the user's.
class ProgramPaths {
public:
    // configHome: the user's configuration folder, where the desktop looks for autostart
    // entries; runtimeBase: the folder for what lasts only while the program runs (the lock, the
    // preview's files). Tests name folders of their own.
    ProgramPaths(QString programDir, QString profileDir, QString configHome = defaultConfigHome(),
                 QString runtimeBase = defaultRuntimeBase());

    // Profile from --profile, else PELNORIA_PROFILE, else $XDG_CONFIG_HOME/Quorvane/Pelnoria.
    static QString defaultProfileDir();
    // The folder of the program's shipped files (skins, sounds, description.rtf): PELNORIA_PROGRAM_DIR
    // when set (tests run from their own folder), else findProgramDir() from the executable's folder.
    static QString defaultProgramDir();
    // The executable's folder when the shipped files lie beside it (the build folder), else the
    // installed folder executableDir/fromExecutable when they lie there; else the executable's
    // folder all the same (the program then runs without them, as without a skin).
    static QString findProgramDir(const QString &executableDir, const QString &fromExecutable);
    // Whether dir holds the shipped files (a skins folder).
    static bool holdsShippedFiles(const QString &dir);
    // $XDG_CONFIG_HOME when it names an absolute path, else ~/.config.
    static QString defaultConfigHome();
    // $XDG_RUNTIME_DIR when it names an existing absolute folder, else the user's cache folder
    // ($XDG_CACHE_HOME, usually ~/.cache): never the profile, which may be backed up or shared.
    static QString defaultRuntimeBase();

    const QString &programDir() const { return m_programDir; }
    const QString &profileDir() const { return m_profileDir; }
    const QString &configHome() const { return m_configHome; }
    // Whether the profile is the one the program uses when none is named: configHome's
    // Quorvane/Pelnoria.
    bool usesStandardProfile() const;
    // The running program's executable, what a shortcut starts.
    static QString programFile();
    QString registryFile() const;  // <profile>/user.reg
    QString ownIniFile() const;    // <profile>/own.ini
    QString trustedCertificatesFile() const;
    // <runtime base>/pelnoria: the program's folder for the lock and temporary files.
    QString runtimeDir() const;
    // Both are named after a hash of the profile's path, so that each profile has its own lock
    // and one copy's end does not delete the files of another copy's preview.
    QString lockFile() const;     // <runtime>/<hash>.lock
    QString messagesDir() const;  // <runtime>/<hash>.messages, the preview's files

    // Creates the profile folder, the runtime folder and the messages folder, each private to the
    // user (0700). Returns false when it cannot.
    bool ensureFolders() const;

private:
    QString m_programDir;
    QString m_profileDir;
    QString m_configHome;
    QString m_runtimeBase;

    QString profileKey() const;
};

}  // namespace pelnoria
