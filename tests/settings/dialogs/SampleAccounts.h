// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/AccountTable.h"

namespace pelnoria::test {

// An account whose every value is derived from its name, so a test can tell rows apart.
inline Account sampleAccount(const QString &name, const QString &check = QStringLiteral("yes"),
                             const QString &type = QStringLiteral("pop3")) {
    return {name,
            name + QStringLiteral("-login"),
            name + QStringLiteral("-pwd"),
            QStringLiteral("pop.") + name.toLower() + QStringLiteral(".test"),
            check,
            type,
            QStringLiteral("tls"),
            QStringLiteral("995")};
}

}  // namespace pelnoria::test
