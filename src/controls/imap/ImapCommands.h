// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace pelnoria::imap {

// A string argument as a quoted string; false when it holds a byte a quoted string cannot
// carry (NUL, CR, LF, 8-bit): such a value is never sent raw.
bool quoteString(const QByteArray &value, QByteArray *quoted);
// A folder name as the server spells it: modified UTF-7 (RFC 3501 5.1.3), then quoted.
QByteArray quotedFolder(const QString &name);
// Sorted, de-duplicated UIDs as a sequence set: "3:5,9".
QByteArray uidSet(QList<quint32> uids);

}  // namespace pelnoria::imap
