// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

namespace pelnoria {

// The preferences of a Mozilla program's prefs.js (or user.js): statements
//   user_pref("name", value);   (also pref(...) and sticky_pref(...))
// where the value is a string in double or single quotes (escapes \\ \" \' \n \r \xHH \uHHHH),
// a whole number or true/false. Comments are //, # and /* */. A statement that does not follow
// these rules (a string left open at the end of its line, garbage) is skipped together with the
// rest of its line; reading goes on with the next line. A later statement for a name wins.
class MozillaPrefs {
public:
    static MozillaPrefs parse(QStringView text);

    // QMetaType::QString, LongLong or Bool; invalid when the name is not set.
    QVariant value(const QString &name) const { return m_values.value(name); }
    std::optional<QString> string(const QString &name) const;
    std::optional<qint64> number(const QString &name) const;
    const QHash<QString, QVariant> &values() const { return m_values; }

private:
    QHash<QString, QVariant> m_values;
};

}  // namespace pelnoria
