// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/PlainFileName.h"

#include <QList>

namespace pelnoria {

namespace {

bool unsafeCharacter(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    if (c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
        (c >= 0x2066 && c <= 0x2069))
        return true;
    return c == '/' || c == '\\';
}

}  // namespace

QString plainFileNameFromUrl(const QString &url) {
    QString name = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1).left(1000);
    name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) return {};
    for (const char32_t c : name.toUcs4())
        if (unsafeCharacter(c)) return {};
    return name;
}

}  // namespace pelnoria
