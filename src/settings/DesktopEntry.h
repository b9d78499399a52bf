// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Desktop entry files (the freedesktop.org Desktop Entry format, as autostart entries and
// applications use it, and the key files of GLib and KDE that share its lines): the one reader of
// their lines and the escapes of string values, the quoting of the Exec key, and the key-value
// lines of the "[Desktop Entry]" group.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>

namespace pelnoria::desktopentry {

// A string value as written after "=": backslash, line breaks and tabs as escapes, and a blank
// at the start as "\s" (a reader drops blanks after the "=").
QString escapeValue(const QString &text);
// How unescapeValue() takes an escape. Strict: one the format does not know (or a backslash at
// the end) makes the value unreadable, since the writer's intent is then unknown. KeepUnknown:
// such an escape stays as written, for a launcher that applies the Exec quoting next (which has
// escapes of its own). WithHex: as Strict, and "\xHH" is one character (KDE's files).
enum class Escapes { Strict, KeepUnknown, WithHex };
// The value as it was meant; nullopt when escapes refuses it.
std::optional<QString> unescapeValue(QStringView value, Escapes escapes = Escapes::Strict);

// One argument of an Exec value, before escapeValue(): put in double quotes (with the quote,
// backtick, dollar and backslash escaped by a backslash) when it holds a character the format reserves or is
// empty, and every
// "%" doubled, since a single one starts a field code.
QString quoteArgument(const QString &argument);
// The unescaped Exec value for a program and its arguments.
QString execLine(const QStringList &argv);
// The argument vector an unescaped Exec value names, by the format's rules: blanks separate,
// double quotes group (inside them a backslash escapes those four), "%%" is one "%", and the
// field codes (%f, %u, ...) are dropped, since a start from the session passes no files.
// nullopt for an unclosed quote or a "%" at the end.
std::optional<QStringList> parseExec(const QString &exec);

// The argument vector an Exec line should hold to start program with arguments. Sessions built
// on GLib look the program up under its Exec text before "%%" becomes "%", so a program whose
// path holds a "%" is never found there: such a program is started by /bin/sh with a fixed
// script that runs its first argument (the path is passed as data, never as script text).
QStringList startVector(const QString &program, const QStringList &arguments);
// The program and its arguments of such a vector (the vector itself when it is no such wrapper).
QStringList programVector(const QStringList &argv);

// One line of the text, as every reader of these files sees it (a CR before the line break
// belongs to the break). A group line is "[" name "]"; an entry has a "=" after its first
// character (its key may still be blanks); anything else (a "[" line without its "]", a line
// without "=") is Other.
struct Line {
    enum class Kind { Blank, Comment, Group, Entry, Other };
    Kind kind = Kind::Other;
    QStringView name;   // Group: between the brackets; Entry: the key, without blanks around it
    QStringView value;  // Entry: after the "=", without the blanks that follow it; still escaped
};
Line readLine(QStringView line);

// The key-value lines of one group, in file order. Comments and blank lines are not kept.
struct Group {
    QList<std::pair<QString, QString>> entries;  // key, raw value (still escaped)

    // The raw value of the first line with this exact key (keys are case-sensitive).
    std::optional<QString> value(const QString &key) const;
    void set(const QString &key, const QString &rawValue);
};

inline constexpr const char *kMainGroup = "Desktop Entry";

// The "[Desktop Entry]" group of a file's text; nullopt when the text is no desktop entry (no
// such group before any other, or a line that is neither a group, a key, a comment nor blank).
// For the files the program writes itself, which it must read back whole.
std::optional<Group> parseMainGroup(const QString &text);
// The "[Desktop Entry]" group of another program's file, read for a few keys: other groups may
// come first or between, the group may be given twice, and lines that are none of the format's
// are skipped. The first of a repeated key counts. Empty when there is no such group.
Group readMainGroupLeniently(QStringView text);
// The file's text: the group header and one "key=value" line per entry.
QString fileText(const Group &group);

}  // namespace pelnoria::desktopentry
