// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/TpvlUrl.h"

#include "platform/CommandOutput.h"
#include "platform/Launchers.h"
#include "platform/MessageBoxes.h"
#include "settings/DesktopEntry.h"
#include "settings/StorePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pelnoria {

namespace {

constexpr qint64 kMaxDesktopFileBytes = 256 * 1024;

bool isDesktopId(const QString &id) {
    return id.endsWith(QLatin1String(".desktop")) && id.size() > 8 && id.size() <= 255 &&
           !id.contains(QLatin1Char('/')) && !id.startsWith(QLatin1Char('.'));
}

// The address as one argument that stays an address.
QString safeAddress(const QString &address) {
    QString safe = address;
    safe.replace(QLatin1Char('"'), QLatin1String("%22"));
    if (safe.startsWith(QLatin1Char('-'))) safe.replace(0, 1, QLatin1String("%2D"));
    return safe;
}

}  // namespace

std::optional<DesktopEntry> readDesktopEntry(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxDesktopFileBytes) return std::nullopt;
    const QString text = QString::fromUtf8(file.read(kMaxDesktopFileBytes));
    // Another program's file: read leniently, and an escape unknown to the string level is left
    // for the Exec rules.
    const desktopentry::Group group = desktopentry::readMainGroupLeniently(text);
    const auto value = [&group](const char *key) -> std::optional<QString> {
        const std::optional<QString> raw = group.value(QLatin1String(key));
        if (!raw) return std::nullopt;
        return desktopentry::unescapeValue(raw->trimmed(), desktopentry::Escapes::KeepUnknown);
    };
    const std::optional<QString> exec = value("Exec");
    if (!exec) return std::nullopt;
    DesktopEntry entry;
    entry.path = path;
    entry.exec = *exec;
    entry.name = value("Name").value_or(QString());
    entry.icon = value("Icon").value_or(QString());
    entry.workingDirectory = value("Path").value_or(QString());
    return entry;
}

std::optional<QStringList> splitExecLine(const QString &exec) {
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size() &&
                       QStringView(u"\"`$\\").contains(exec[i + 1])) {
                word += exec[++i];
            } else {
                word += c;
            }
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inWord) words << std::exchange(word, QString());
            inWord = false;
        } else if (c == QLatin1Char('"')) {
            quoted = inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) return std::nullopt;
    if (inWord) words << word;
    return words;
}

std::optional<QStringList> browserCommand(const DesktopEntry &entry, const QString &address) {
    const std::optional<QStringList> words = splitExecLine(entry.exec);
    if (!words) return std::nullopt;
    const QString url = safeAddress(address);
    QStringList command;
    bool placed = false;
    for (const QString &word : *words) {
        if (word == QLatin1String("%i")) {
            if (!entry.icon.isEmpty()) command << QStringLiteral("--icon") << entry.icon;
            continue;
        }
        QString built;
        bool hadCode = false;
        for (qsizetype i = 0; i < word.size() && !placed; ++i) {
            if (word[i] != QLatin1Char('%') || i + 1 == word.size()) {
                built += word[i];
                continue;
            }
            hadCode = true;
            switch (word[++i].unicode()) {
                case '%':
                    built += QLatin1Char('%');
                    break;
                case 'u':
                case 'U':
                case 'f':
                case 'F':
                    placed = true;
                    break;
                case 'c':
                    built += entry.name;
                    break;
                case 'k':
                    built += entry.path;
                    break;
                default:
                    break;  // deprecated (%d %D %n %N %v %m) or unknown: removed
            }
        }
        if (placed) {
            command << built + url;
            break;
        }
        if (!hadCode || !built.isEmpty()) command << built;
    }
    if (!placed) command << url;
    if (command.size() < 2 || command.first().isEmpty()) return std::nullopt;
    return command;
}

TpvlUrl::TpvlUrl(CommandOutput &desktopHelpers, ProcessRunner &runner, MessageBoxes &messageBoxes)
    : m_helpers(desktopHelpers), m_runner(runner), m_messageBoxes(messageBoxes) {}

QStringList TpvlUrl::applicationFolders() {
    QStringList data;
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    data << (QDir::isAbsolutePath(home) ? home : QDir::homePath() + QStringLiteral("/.local/share"));
    QStringList dirs;
    for (const QString &dir :
         qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(dir)) dirs << dir;
    if (dirs.isEmpty()) dirs << QStringLiteral("/usr/local/share") << QStringLiteral("/usr/share");
    data << dirs;
    QStringList folders;
    for (const QString &dir : data) folders << QDir(dir).filePath(QStringLiteral("applications"));
    return folders;
}

QString TpvlUrl::findDesktopFile(const QString &desktopId) {
    if (!isDesktopId(desktopId)) return {};
    // "a-b-c.desktop" is a-b-c.desktop, a/b-c.desktop or a/b/c.desktop in an applications folder.
    QStringList relative{desktopId};
    QString nested = desktopId;
    for (qsizetype dash = nested.indexOf(QLatin1Char('-')); dash > 0;
         dash = nested.indexOf(QLatin1Char('-'), dash + 1)) {
        nested[dash] = QLatin1Char('/');
        relative << nested;
    }
    for (const QString &folder : applicationFolders())
        for (const QString &name : relative) {
            const QString path = QDir(folder).filePath(name);
            if (QFileInfo(path).isFile()) return path;
        }
    return {};
}

std::optional<DesktopEntry> TpvlUrl::defaultBrowser() {
    const std::pair<const char *, QStringList> questions[] = {
        {"xdg-settings", {QStringLiteral("get"), QStringLiteral("default-web-browser")}},
        {"xdg-mime",
         {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/http")}},
    };
    for (const auto &[program, arguments] : questions) {
        const std::optional<QByteArray> answer = m_helpers.run(QLatin1String(program), arguments);
        if (!answer) continue;
        const QString id = QString::fromUtf8(*answer).section(QLatin1Char('\n'), 0, 0).trimmed();
        const QString path = findDesktopFile(id);
        if (path.isEmpty()) continue;
        if (std::optional<DesktopEntry> entry = readDesktopEntry(path)) return entry;
    }
    return std::nullopt;
}

TpvlUrl::Result TpvlUrl::Open() {
    if (Url.isEmpty()) return Result::NoBrowser;
    const std::optional<DesktopEntry> browser = defaultBrowser();
    // As with a desktop that names no browser for web pages: the link does nothing.
    if (!browser) return Result::NoBrowser;
    const std::optional<QStringList> command = browserCommand(*browser, Url);
    if (!command || !m_runner.startDetached(command->first(), command->mid(1), browser->workingDirectory)) {
        m_messageBoxes.show(MessageBoxes::Icon::Error, QString::fromLatin1(kApplicationTitle),
                            QCoreApplication::translate("TpvlUrl", "Couldn't launch default browser"));
        return Result::LaunchFailed;
    }
    return Result::Launched;
}

}  // namespace pelnoria
