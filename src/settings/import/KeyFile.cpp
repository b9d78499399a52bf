// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/import/KeyFile.h"

#include "settings/DesktopEntry.h"

namespace pelnoria {

qsizetype KeyFile::group(const QString &name) {
    if (const auto it = m_indexOf.constFind(name); it != m_indexOf.constEnd()) return *it;
    m_indexOf.insert(name, m_groups.size());
    m_groups.append(name);
    return m_groups.size() - 1;
}

std::optional<KeyFile> KeyFile::parse(QStringView text, Dialect dialect) {
    if (dialect == Dialect::Plain) return parsePlain(text);
    namespace de = desktopentry;
    KeyFile file;
    const bool strict = dialect == Dialect::GLib;
    qsizetype current = -1;
    for (QStringView textLine : text.split(QLatin1Char('\n'))) {
        const de::Line line = de::readLine(textLine);
        switch (line.kind) {
            case de::Line::Kind::Blank:
            case de::Line::Kind::Comment:
                continue;
            case de::Line::Kind::Group:
                current = file.group(line.name.toString());
                continue;
            case de::Line::Kind::Other:
                if (strict) return std::nullopt;
                continue;
            case de::Line::Kind::Entry:
                break;
        }
        if (current < 0) {
            if (strict) return std::nullopt;
            continue;
        }
        QStringView key = line.name;
        if (dialect == Dialect::KConfig && key.endsWith(QLatin1Char(']'))) {
            // Options such as "[$e]" or "[$i]" follow the key; a locale such as "[de]" makes
            // it another key.
            const qsizetype open = key.lastIndexOf(QLatin1String("[$"));
            if (open > 0) key = key.left(open);
        }
        if (key.contains(QLatin1Char('['))) continue;  // a localised key
        if (key.isEmpty()) {
            if (strict) return std::nullopt;
            continue;
        }
        file.m_values.insert(
            {current, key.toString()},
            de::unescapeValue(line.value.trimmed(),
                              dialect == Dialect::KConfig ? de::Escapes::WithHex : de::Escapes::Strict));
    }
    return file;
}

KeyFile KeyFile::parsePlain(QStringView text) {
    KeyFile file;
    qsizetype current = -1;
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.isEmpty()) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = file.group(line.mid(1, line.size() - 2).toString());
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || current < 0) continue;
        file.m_values.insert({current, line.left(eq).toString()}, line.mid(eq + 1).toString());
    }
    return file;
}

QStringList KeyFile::groups() const { return m_groups; }

std::optional<QString> KeyFile::value(const QString &group, const QString &key) const {
    const auto g = m_indexOf.constFind(group);
    if (g == m_indexOf.constEnd()) return std::nullopt;
    return m_values.value({*g, key});
}

std::optional<bool> keyFileBool(const std::optional<QString> &value) {
    if (!value) return std::nullopt;
    const QString v = value->toLower();
    if (v == QLatin1String("true") || v == QLatin1String("on") || v == QLatin1String("yes") ||
        v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("false") || v == QLatin1String("off") || v == QLatin1String("no") ||
        v == QLatin1String("0"))
        return false;
    return std::nullopt;
}

std::optional<qint64> keyFileNumber(const std::optional<QString> &value) {
    if (!value) return std::nullopt;
    bool ok = false;
    const qint64 n = value->toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return n;
}

}  // namespace pelnoria
