// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ShortcutLink.h"

#include "BuildConfig.h"
#include "settings/DesktopEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace pelnoria {

namespace de = desktopentry;

namespace {

const QString kExec = QStringLiteral("Exec");
const QString kPath = QStringLiteral("Path");
const QString kComment = QStringLiteral("Comment");
const QString kIcon = QStringLiteral("Icon");
const QString kHotKey = QStringLiteral("X-Pelnoria-HotKey");
const QString kShowCmd = QStringLiteral("X-Pelnoria-ShowCmd");
const QString kIconNumber = QStringLiteral("X-Pelnoria-IconNumber");

// A string key's value; absent reads as empty. Throws with message when it cannot be read.
QString stringValue(const de::Group &group, const QString &key, const char *message) {
    const std::optional<QString> raw = group.value(key);
    if (!raw) return {};
    const std::optional<QString> text = de::unescapeValue(*raw);
    if (!text)
        throw EShortcutError(QString::fromLatin1(message),
                             QCoreApplication::translate(
                                 "ShortcutLink", "The value of %1 holds an escape that is not allowed.")
                                 .arg(key));
    return *text;
}

// A number key's value; absent reads as fallback.
quint16 numberValue(const de::Group &group, const QString &key, quint16 fallback, const char *message) {
    const std::optional<QString> raw = group.value(key);
    if (!raw) return fallback;
    bool ok = false;
    const uint n = raw->trimmed().toUInt(&ok);
    if (!ok || n > 0xFFFF)
        throw EShortcutError(
            QString::fromLatin1(message),
            QCoreApplication::translate("ShortcutLink", "The value of %1 is no number from 0 to 65535.")
                .arg(key));
    return quint16(n);
}

bool isTrue(const de::Group &group, const QString &key) {
    const std::optional<QString> raw = group.value(key);
    return raw && raw->trimmed() == QLatin1String("true");
}

}  // namespace

TShortcutLink::TShortcutLink(QString configHome) : m_configHome(std::move(configHome)) {}

QString TShortcutLink::HotKey() const {
    return m_hotKey == 0 ? QStringLiteral(" ") : QString(QChar(m_hotKey));
}

void TShortcutLink::setHotKey(const QString &key) {
    const QChar first = key.isEmpty() ? QChar() : key.at(0).toUpper();
    m_hotKey = first.isSpace() || first.isNull() ? 0 : first.unicode();
}

TShowCmd TShortcutLink::ShowCmd() const {
    switch (m_showCmd) {
        case SW_SHOWMAXIMIZED:
            return TShowCmd::scShowMaximized;
        case SW_SHOWMINIMIZED:
            return TShowCmd::scShowMinimized;
        default:
            return TShowCmd::scShowNormal;
    }
}

void TShortcutLink::setShowCmd(TShowCmd cmd) {
    switch (cmd) {
        case TShowCmd::scShowMaximized:
            m_showCmd = SW_SHOWMAXIMIZED;
            break;
        case TShowCmd::scShowMinimized:
            m_showCmd = SW_SHOWMINIMIZED;
            break;
        case TShowCmd::scShowNormal:
            m_showCmd = SW_SHOWNORMAL;
            break;
    }
}

bool TShortcutLink::GetStartupFolder(QString &path) const {
    if (m_configHome.isEmpty()) return false;
    const QString folder = m_configHome + QStringLiteral("/autostart");
    if (!QDir().mkpath(folder)) return false;
    path = folder;
    return true;
}

void TShortcutLink::ReadLink() {
    QFile file(ShortcutFile);
    // Only a regular file: a pipe or a device in its place would keep the start-up waiting.
    if (!QFileInfo(ShortcutFile).isFile())
        throw EShortcutError(
            QCoreApplication::translate("ShortcutLink", "Unable to open link file"),
            ShortcutFile + QCoreApplication::translate("ShortcutLink", ": there is no such file."));
    if (!file.open(QIODevice::ReadOnly))
        throw EShortcutError(QCoreApplication::translate("ShortcutLink", "Unable to open link file"),
                             ShortcutFile + QStringLiteral(": ") + file.errorString());
    if (file.size() > kMaxFileSize)
        throw EShortcutError(
            QCoreApplication::translate("ShortcutLink", "Unable to open link file"),
            ShortcutFile +
                QCoreApplication::translate("ShortcutLink", ": the file is too large for a desktop entry."));
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    const QString text = QString::fromUtf8(bytes);
    const std::optional<de::Group> group = de::parseMainGroup(text);
    if (!group || bytes.size() > kMaxFileSize || text.toUtf8() != bytes)
        throw EShortcutError(
            QCoreApplication::translate("ShortcutLink", "Unable to open link file"),
            ShortcutFile + QCoreApplication::translate("ShortcutLink", ": this is no desktop entry."));

    // Read first: the desktop may turn an entry off by writing one that holds nothing else.
    Hidden = isTrue(*group, QStringLiteral("Hidden"));
    AutostartEnabled =
        !Hidden && group->value(QStringLiteral("X-GNOME-Autostart-enabled")).value_or(QString()).trimmed() !=
                       QLatin1String("false");

    // An entry that starts nothing is as good as no link; the properties stay as they are.
    const std::optional<QString> execRaw = group->value(kExec);
    if (!execRaw || execRaw->trimmed().isEmpty()) return;

    WorkingDir = stringValue(*group, kPath, "Error in getting WorkingDir");
    const std::optional<QString> exec = de::unescapeValue(*execRaw);
    std::optional<QStringList> argv = exec ? de::parseExec(*exec) : std::nullopt;
    if (argv) argv = de::programVector(*argv);
    if (!argv || argv->isEmpty())
        throw EShortcutError(
            QCoreApplication::translate("ShortcutLink", "Error in getting Target"),
            ShortcutFile + QCoreApplication::translate("ShortcutLink", ": its Exec line cannot be read."));
    Target = argv->first();
    IconLocation = stringValue(*group, kIcon, "Error in getting icon data");
    IconNumber = numberValue(*group, kIconNumber, 0, "Error in getting icon data");
    Description = stringValue(*group, kComment, "Error in get Description");
    m_showCmd = numberValue(*group, kShowCmd, SW_SHOWNORMAL, "Error in getting ShowCmd");
    const quint16 hotKeyWord = numberValue(*group, kHotKey, 0, "Error in geting HotKey");
    setHotKey(QString(QChar(hotKeyWord & 0xFF)));
    Arguments = joinArguments(argv->mid(1));
}

void TShortcutLink::WriteLink() const {
    de::Group group;
    group.set(QStringLiteral("Type"), QStringLiteral("Application"));
    group.set(QStringLiteral("Name"), de::escapeValue(QFileInfo(ShortcutFile).completeBaseName()));
    group.set(kExec, de::escapeValue(de::execLine(de::startVector(Target, splitArguments(Arguments)))));
    if (!WorkingDir.isEmpty()) group.set(kPath, de::escapeValue(WorkingDir));
    if (!Description.isEmpty()) group.set(kComment, de::escapeValue(Description));
    // The session skips an entry whose program is gone (uninstalled, moved) instead of failing.
    group.set(QStringLiteral("TryExec"), de::escapeValue(Target));
    // The target's own icon is, on the desktop, the icon installed under the program's id.
    group.set(kIcon, de::escapeValue(IconLocation.isEmpty() ? QString::fromLatin1(build::kApplicationId)
                                                            : IconLocation));
    group.set(QStringLiteral("Terminal"), QStringLiteral("false"));
    group.set(kShowCmd, QString::number(m_showCmd));
    group.set(kHotKey, QString::number((m_hotKey & 0xFF) | kHotKeyCtrlAlt));
    group.set(kIconNumber, QString::number(IconNumber));

    QSaveFile file(ShortcutFile);
    const QByteArray bytes = de::fileText(group).toUtf8();
    if (ShortcutFile.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !file.commit())
        throw EShortcutError(QCoreApplication::translate("ShortcutLink", "Unable to create .lnk file"),
                             ShortcutFile + QStringLiteral(": ") + file.errorString());
}

QStringList TShortcutLink::splitArguments(const QString &arguments) {
    QStringList out;
    QString current;
    bool inWord = false, inQuotes = false;
    for (QChar c : arguments) {
        if (c == u'"') {
            inQuotes = !inQuotes;
            inWord = true;
        } else if (!inQuotes && (c == u' ' || c == u'\t')) {
            if (inWord) out << std::exchange(current, QString());
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    if (inWord) out << current;
    return out;
}

QString TShortcutLink::joinArguments(const QStringList &arguments) {
    QStringList parts;
    for (const QString &a : arguments)
        parts << (a.isEmpty() || a.contains(u' ') || a.contains(u'\t') ? u'"' + a + u'"' : a);
    return parts.join(u' ');
}

}  // namespace pelnoria
