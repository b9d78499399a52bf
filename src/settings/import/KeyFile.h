// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>

namespace pelnoria {

// "[Group]" and "key=value" files, in the three dialects the importer meets:
//
// - GLib: the key files of GLib (Evolution's sources). Lines starting with "#" are comments;
//   blanks around "=" are dropped; values decode \s \n \t \r and \\, and a value with any other
//   escape is unreadable (reads as missing). A line that is none of these makes the whole file
//   unreadable, as GLib refuses it. Localised keys ("Name[de]") are left out.
// - KConfig: KDE's configuration files. As GLib, but a line it does not understand is skipped
//   and escapes also take \xHH; key options ("key[$e]") are removed from the key.
// - Plain: Claws Mail's rc files. "key=value" with the value taken as it stands, no comments,
//   no escapes; other lines are skipped.
//
// Keys match exactly (case matters); a key given twice in a group reads as its last value.
// Reading is linear in the file's size and a lookup takes constant time, however many groups
// and keys the file holds.
class KeyFile {
public:
    enum class Dialect { GLib, KConfig, Plain };

    // Nothing when the dialect refuses the file.
    static std::optional<KeyFile> parse(QStringView text, Dialect dialect);

    QStringList groups() const;  // in the order they first appear
    std::optional<QString> value(const QString &group, const QString &key) const;
    QString text(const QString &group, const QString &key) const {
        return value(group, key).value_or(QString());
    }

private:
    static KeyFile parsePlain(QStringView text);
    qsizetype group(const QString &name);  // its index; a new name is added

    QStringList m_groups;                 // in the order they first appear
    QHash<QString, qsizetype> m_indexOf;  // group name -> index into m_groups
    // (group index, key) -> value; nothing: an escape the dialect does not know. The last of a
    // repeated key stays.
    QHash<std::pair<qsizetype, QString>, std::optional<QString>> m_values;
};

// KConfig and GLib booleans: "true", "on", "yes" or "1" are true, "false", "off", "no" or "0"
// false (either case); anything else is not a boolean.
std::optional<bool> keyFileBool(const std::optional<QString> &value);
// A decimal whole number, or nothing.
std::optional<qint64> keyFileNumber(const std::optional<QString> &value);

}  // namespace pelnoria
