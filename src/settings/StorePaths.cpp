// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/StorePaths.h"

namespace pelnoria {

QString storeKeyPath(const QString &subkey) {
    return QStringLiteral("\\Software\\Quorvane\\") + QString::fromLatin1(kApplicationTitle).trimmed() +
           QLatin1Char('\\') + subkey;
}

}  // namespace pelnoria
