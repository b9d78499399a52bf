// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/import/KeyFile.h"

namespace pelnoria {

namespace {

int hexDigit(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
    return -1;
}

std::optional<QString> unescape(QStringView raw, KeyFile::Dialect dialect) {
    if (dialect == KeyFile::Dialect::Plain) return raw.toString();
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++i >= raw.size()) return std::nullopt;  // a lone backslash at the end
        switch (raw[i].unicode()) {
            case 's':
                out += QLatin1Char(' ');
                break;
            case 'n':
                out += QLatin1Char('\n');
                break;
            case 't':
                out += QLatin1Char('\t');
                break;
            case 'r':
                out += QLatin1Char('\r');
                break;
            case '\\':
                out += QLatin1Char('\\');
                break;
            case 'x': {
                if (dialect != KeyFile::Dialect::KConfig || i + 2 >= raw.size()) return std::nullopt;
                const int hi = hexDigit(raw[i + 1]), lo = hexDigit(raw[i + 2]);
                if (hi < 0 || lo < 0) return std::nullopt;
                out += QChar(char16_t(hi * 16 + lo));
                i += 2;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

}  // namespace

qsizetype KeyFile::group(const QString &name) {
    if (const auto it = m_indexOf.constFind(name); it != m_indexOf.constEnd()) return *it;
    m_indexOf.insert(name, m_groups.size());
    m_groups.append(name);
    return m_groups.size() - 1;
}

std::optional<KeyFile> KeyFile::parse(QStringView text, Dialect dialect) {
    KeyFile file;
    const bool strict = dialect == Dialect::GLib;
    qsizetype current = -1;
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QStringView t = dialect == Dialect::Plain ? line : line.trimmed();
        if (t.isEmpty()) continue;
        if (dialect != Dialect::Plain && t.startsWith(QLatin1Char('#'))) continue;
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            current = file.group(t.mid(1, t.size() - 2).toString());
            continue;
        }
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        if (eq <= 0 || current < 0) {
            if (strict) return std::nullopt;
            continue;
        }
        QStringView key = t.left(eq);
        QStringView raw = t.mid(eq + 1);
        if (dialect != Dialect::Plain) {
            key = key.trimmed();
            raw = raw.trimmed();
            if (dialect == Dialect::KConfig && key.endsWith(QLatin1Char(']'))) {
                // Options such as "[$e]" or "[$i]" follow the key; a locale such as "[de]" makes
                // it another key.
                const qsizetype open = key.lastIndexOf(QLatin1String("[$"));
                if (open > 0) key = key.left(open);
            }
            if (key.contains(QLatin1Char('['))) continue;  // a localised key
        }
        if (key.isEmpty()) {
            if (strict) return std::nullopt;
            continue;
        }
        file.m_values.insert({current, key.toString()}, unescape(raw, dialect));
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
