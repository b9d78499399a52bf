// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace pelnoria {

class CommandOutput;
class MessageBoxes;
class ProcessRunner;

// How the browser's window should show. The desktop's window manager places a new window, so
// every value opens it the same way here; the property is kept for the callers that set it.
enum class TUrlShowCmd {
    ssHide,
    ssMaximize,
    ssMinimize,
    ssRestore,
    ssShow,
    ssShowDefault,
    ssShowMaximized,
    ssShowMinimized,
    ssShowMinNoActivate,
    ssShowNA,
    ssShowNoActivate,
    ssShowNormal
};

// What the launcher reads from an application's .desktop file.
struct DesktopEntry {
    QString path;              // the file itself (%k)
    QString exec;              // Exec, with the string escapes (\s, \\ ...) already resolved
    QString name;              // Name (%c)
    QString icon;              // Icon (%i)
    QString workingDirectory;  // Path
};

// Reads the [Desktop Entry] group of a .desktop file; nothing when it cannot be read, is larger
// than any real one, or has no Exec.
std::optional<DesktopEntry> readDesktopEntry(const QString &path);

// Splits an Exec value into its words by the Desktop Entry rules: blanks separate words, double
// quotes keep blanks in a word, and inside quotes a backslash takes the next ", `, $ or \ as it
// is. Nothing for an unclosed quote.
std::optional<QStringList> splitExecLine(const QString &exec);

// The argument vector (program first) that opens address with entry. The words are cut at the
// first field code for files or addresses (%u, %U, %f, %F), quoted or not: it and every word after
// it are dropped and the address goes in as one argument, joined to any text that stood before
// the code in its word ("--url=%u"). With no such code the address follows the whole command.
// Every double quote of the address becomes %22 and a leading "-" becomes %2D, so that an address
// from a skin file can neither end its argument nor pass for an option of the browser. The
// field codes before the cut are expanded (%% %c %k %i) or, being deprecated, removed. Nothing
// when the command has no program.
std::optional<QStringList> browserCommand(const DesktopEntry &entry, const QString &address);

// Opens an address in the desktop's default web browser. It asks the desktop which browser that
// is (`xdg-settings get default-web-browser`, then `xdg-mime query default
// x-scheme-handler/http`), reads that application's .desktop file from the applications folders
// of XDG_DATA_HOME and XDG_DATA_DIRS, and starts its command with the address as an argument
// vector, never through a shell.
class TpvlUrl {
public:
    TpvlUrl(CommandOutput &desktopHelpers, ProcessRunner &runner, MessageBoxes &messageBoxes);

    QString Url;  // the address to open
    TUrlShowCmd UrlShowCommand = TUrlShowCmd::ssShowDefault;

    enum class Result {
        Launched,
        NoBrowser,     // no address, or the desktop names no browser that can be found: nothing happens
        LaunchFailed,  // the browser's command is unusable or did not start: said in an error box
    };
    Result Open();

    // The default browser's entry, when the desktop names one and its file can be read.
    std::optional<DesktopEntry> defaultBrowser();
    // <data folder>/applications for XDG_DATA_HOME (or ~/.local/share), then for each folder of
    // XDG_DATA_DIRS (or /usr/local/share and /usr/share); the first holds the user's own entries.
    static QStringList applicationFolders();
    // The file of a desktop file ID in those folders ("vendor-app.desktop" may also be
    // vendor/app.desktop); empty when there is none.
    static QString findDesktopFile(const QString &desktopId);

private:
    CommandOutput &m_helpers;
    ProcessRunner &m_runner;
    MessageBoxes &m_messageBoxes;
};

}  // namespace pelnoria
