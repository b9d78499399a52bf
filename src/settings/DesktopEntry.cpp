// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/DesktopEntry.h"

namespace pelnoria::desktopentry {

namespace {

// Characters that an argument may hold only inside double quotes.
bool isReserved(QChar c) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
}

// Escaped by a backslash inside double quotes.
bool isQuotedEscape(QChar c) { return c == u'"' || c == u'`' || c == u'$' || c == u'\\'; }

int hexDigit(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - '0';
    if (c >= u'a' && c <= u'f') return c.unicode() - 'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - 'A' + 10;
    return -1;
}

}  // namespace

QString escapeValue(const QString &text) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u' ' && i == 0)
            out += QStringLiteral("\\s");
        else
            out += c;
    }
    return out;
}

std::optional<QString> unescapeValue(QStringView value, Escapes escapes) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++i == value.size()) {
            if (escapes != Escapes::KeepUnknown) return std::nullopt;
            out += u'\\';
            break;
        }
        switch (value.at(i).unicode()) {
            case u's':
                out += u' ';
                break;
            case u'n':
                out += u'\n';
                break;
            case u't':
                out += u'\t';
                break;
            case u'r':
                out += u'\r';
                break;
            case u'\\':
                out += u'\\';
                break;
            case u'x':
                if (escapes == Escapes::WithHex) {
                    if (i + 2 >= value.size()) return std::nullopt;
                    const int hi = hexDigit(value.at(i + 1)), lo = hexDigit(value.at(i + 2));
                    if (hi < 0 || lo < 0) return std::nullopt;
                    out += QChar(char16_t(hi * 16 + lo));
                    i += 2;
                    break;
                }
                [[fallthrough]];
            default:
                if (escapes != Escapes::KeepUnknown) return std::nullopt;
                out += u'\\';
                out += value.at(i);
        }
    }
    return out;
}

QString quoteArgument(const QString &argument) {
    bool quote = argument.isEmpty();
    for (QChar c : argument) quote = quote || isReserved(c);
    QString out;
    out.reserve(argument.size() + 4);
    if (quote) out += u'"';
    for (QChar c : argument) {
        if (c == u'%')
            out += QStringLiteral("%%");
        else if (quote && isQuotedEscape(c))
            out += u'\\', out += c;
        else
            out += c;
    }
    if (quote) out += u'"';
    return out;
}

QString execLine(const QStringList &argv) {
    QStringList parts;
    for (const QString &a : argv) parts << quoteArgument(a);
    return parts.join(u' ');
}

std::optional<QStringList> parseExec(const QString &exec) {
    QStringList argv;
    QString current;
    bool inWord = false, inQuotes = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (inQuotes) {
            if (c == u'"') {
                inQuotes = false;
            } else if (c == u'\\' && i + 1 < exec.size() && isQuotedEscape(exec.at(i + 1))) {
                current += exec.at(++i);
            } else if (c == u'%') {
                if (++i == exec.size()) return std::nullopt;
                if (exec.at(i) == u'%') current += u'%';
            } else {
                current += c;
            }
            continue;
        }
        if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inWord) argv << std::exchange(current, QString());
            inWord = false;
            continue;
        }
        if (c == u'"') {
            inQuotes = inWord = true;
        } else if (c == u'%') {
            if (++i == exec.size()) return std::nullopt;
            // A field code standing alone is no argument at all; one inside a word drops out.
            if (exec.at(i) == u'%') current += u'%', inWord = true;
        } else if (c == u'\\' && i + 1 < exec.size()) {
            // Unquoted, the shell-like readers of this format take the next character as it is.
            current += exec.at(++i);
            inWord = true;
        } else {
            current += c;
            inWord = true;
        }
    }
    if (inQuotes) return std::nullopt;
    if (inWord) argv << current;
    return argv;
}

namespace {
const QString kShell = QStringLiteral("/bin/sh");
const QString kShellScript = QStringLiteral("exec \"$0\" \"$@\"");
}  // namespace

QStringList startVector(const QString &program, const QStringList &arguments) {
    if (!program.contains(u'%')) return QStringList{program} + arguments;
    return QStringList{kShell, QStringLiteral("-c"), kShellScript, program} + arguments;
}

QStringList programVector(const QStringList &argv) {
    if (argv.size() >= 4 && argv.at(0) == kShell && argv.at(1) == QLatin1String("-c") &&
        argv.at(2) == kShellScript)
        return argv.mid(3);
    return argv;
}

std::optional<QString> Group::value(const QString &key) const {
    for (const auto &[k, v] : entries)
        if (k == key) return v;
    return std::nullopt;
}

void Group::set(const QString &key, const QString &rawValue) {
    for (auto &[k, v] : entries)
        if (k == key) {
            v = rawValue;
            return;
        }
    entries.append({key, rawValue});
}

Line readLine(QStringView line) {
    if (line.endsWith(u'\r')) line.chop(1);
    const QStringView trimmed = line.trimmed();
    Line out;
    if (trimmed.isEmpty()) {
        out.kind = Line::Kind::Blank;
    } else if (trimmed.startsWith(u'#')) {
        out.kind = Line::Kind::Comment;
    } else if (trimmed.startsWith(u'[')) {
        if (trimmed.endsWith(u']')) {
            out.kind = Line::Kind::Group;
            out.name = trimmed.mid(1, trimmed.size() - 2);
        }
    } else if (const qsizetype eq = line.indexOf(u'='); eq > 0) {
        out.kind = Line::Kind::Entry;
        out.name = line.left(eq).trimmed();
        out.value = line.mid(eq + 1);
        while (out.value.startsWith(u' ') || out.value.startsWith(u'\t')) out.value = out.value.mid(1);
    }
    return out;
}

std::optional<Group> parseMainGroup(const QString &text) {
    Group group;
    bool inMain = false, seenGroup = false;
    for (QStringView textLine : QStringView(text).split(u'\n')) {
        const Line line = readLine(textLine);
        switch (line.kind) {
            case Line::Kind::Blank:
            case Line::Kind::Comment:
                continue;
            case Line::Kind::Group:
                if (!seenGroup && line.name != QLatin1String(kMainGroup)) return std::nullopt;
                inMain = !seenGroup;
                seenGroup = true;
                continue;
            case Line::Kind::Other:
                return std::nullopt;
            case Line::Kind::Entry:
                break;
        }
        if (!seenGroup) return std::nullopt;
        if (!inMain) continue;
        if (line.name.isEmpty()) return std::nullopt;
        const QString key = line.name.toString();
        if (!group.value(key)) group.entries.append({key, line.value.toString()});
    }
    if (!seenGroup) return std::nullopt;
    return group;
}

Group readMainGroupLeniently(QStringView text) {
    Group group;
    bool inMain = false;
    for (QStringView textLine : text.split(u'\n')) {
        const Line line = readLine(textLine);
        if (line.kind == Line::Kind::Group) {
            inMain = line.name == QLatin1String(kMainGroup);
        } else if (line.kind == Line::Kind::Other && textLine.trimmed().startsWith(u'[')) {
            inMain = false;  // a group line without its "]" still ends the group before it
        } else if (line.kind == Line::Kind::Entry && inMain && !line.name.isEmpty()) {
            const QString key = line.name.toString();
            if (!group.value(key)) group.entries.append({key, line.value.toString()});
        }
    }
    return group;
}

QString fileText(const Group &group) {
    QString out = QLatin1Char('[') + QLatin1String(kMainGroup) + QStringLiteral("]\n");
    for (const auto &[k, v] : group.entries) out += k + u'=' + v + u'\n';
    return out;
}

}  // namespace pelnoria::desktopentry
