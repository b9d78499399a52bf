#pragma once

#include <QString>

namespace pelnoria {

// Where the program finds its own files and where it writes the user's.
class ProgramPaths {
public:
    // configHome: the user's configuration folder, where the desktop looks for autostart
    // entries; tests name a folder of their own.
    ProgramPaths(QString programDir, QString profileDir, QString configHome = defaultConfigHome());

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
    QString messagesDir() const;   // <profile>/messages, the preview's files
    QString trustedCertificatesFile() const;
    QString lockFile() const;

    // Creates the profile folder (0700) and the messages folder (0700). Returns false when it cannot.
    bool ensureFolders() const;

private:
    QString m_programDir;
    QString m_profileDir;
    QString m_configHome;
};

}  // namespace pelnoria
