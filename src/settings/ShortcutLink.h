// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <stdexcept>

namespace pelnoria {

// A failed read or write of a shortcut. message() is the short text the component is known
// for; detail() says which file and why, for the user who has to mend it.
class EShortcutError : public std::runtime_error {
public:
    EShortcutError(const QString &message, QString detail = {})
        : std::runtime_error(message.toStdString()), m_detail(std::move(detail)) {}
    QString message() const { return QString::fromStdString(what()); }
    const QString &detail() const { return m_detail; }

private:
    QString m_detail;
};

enum class TShowCmd { scShowMaximized, scShowMinimized, scShowNormal };

// A shortcut that starts a program when the user logs in: an XDG autostart entry, a desktop
// entry file in $XDG_CONFIG_HOME/autostart. Target and Arguments make its Exec line (Target its
// TryExec too), WorkingDir
// its Path, Description its Comment, IconLocation its Icon; the hot key and the window state it
// asks for, which the desktop has no keys for, are kept as X-Pelnoria-HotKey (the hot key word:
// the key code in the low byte, Ctrl and Alt in the high one) and X-Pelnoria-ShowCmd (1 normal,
// 2 minimised, 3 maximised), the icon index as X-Pelnoria-IconNumber.
class TShortcutLink {
public:
    static constexpr int SW_SHOWNORMAL = 1;
    static constexpr int SW_SHOWMINIMIZED = 2;
    static constexpr int SW_SHOWMAXIMIZED = 3;
    static constexpr quint16 kHotKeyCtrlAlt = 0x0600;
    static constexpr qint64 kMaxFileSize = 64 * 1024;  // larger files are no entry of ours

    // configHome: the user's configuration folder, in the program ProgramPaths::configHome().
    explicit TShortcutLink(QString configHome);
    const QString &configHome() const { return m_configHome; }

    QString ShortcutFile;
    QString Target;
    QString WorkingDir;
    QString Description;
    // Blank-separated; an argument holding blanks stands in double quotes.
    QString Arguments;
    QString IconLocation;  // empty: the target's own icon, the one installed under the program's id
    quint16 IconNumber = 0;

    // One character, the key that starts the link with Ctrl and Alt; a blank or empty text: none.
    QString HotKey() const;
    // Keeps the upper-case form of the first character as the key code; empty or blank: none.
    void setHotKey(const QString &key);
    quint16 hotKeyCode() const { return m_hotKey; }

    TShowCmd ShowCmd() const;
    void setShowCmd(TShowCmd cmd);
    int showCommand() const { return m_showCmd; }  // the show-window value as stored

    // False when the entry is there but the user turned it off on the desktop (Hidden=true or
    // X-GNOME-Autostart-enabled=false); true otherwise, and after a write.
    bool AutostartEnabled = true;
    // The entry read holds Hidden=true: the desktop's way of saying it is turned off (or gone).
    bool Hidden = false;

    // The autostart folder, created when missing. When it cannot be made, returns false and
    // leaves path as it was.
    bool GetStartupFolder(QString &path) const;

    // Fills the properties from ShortcutFile. An entry that names no program is read as empty,
    // without an error. Throws EShortcutError; the properties read before the error keep their
    // new values.
    void ReadLink();
    // Writes the properties into ShortcutFile, replacing an existing file. Throws EShortcutError.
    void WriteLink() const;

    // Splits and joins Arguments as a command line: blanks separate, double quotes group.
    static QStringList splitArguments(const QString &arguments);
    static QString joinArguments(const QStringList &arguments);

private:
    QString m_configHome;
    quint16 m_hotKey = 0;
    int m_showCmd = SW_SHOWNORMAL;
};

}  // namespace pelnoria
