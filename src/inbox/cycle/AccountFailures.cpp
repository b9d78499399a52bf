// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/cycle/AccountFailures.h"

#include "platform/DisplayText.h"

#include <QCoreApplication>

namespace pelnoria {

bool AccountFailures::fail(const QString &accountKey, const QString &description, const QString &error) {
    for (Failure &f : m_failures) {
        if (f.accountKey != accountKey) continue;
        if (f.description == description && f.error == error) return false;
        f.description = description;
        f.error = error;
        return true;
    }
    m_failures.append({accountKey, description, error});
    return true;
}

bool AccountFailures::succeed(const QString &accountKey) {
    return m_failures.removeIf([&](const Failure &f) { return f.accountKey == accountKey; }) > 0;
}

bool AccountFailures::retainOnly(const QSet<QString> &accountKeys) {
    return m_failures.removeIf([&](const Failure &f) { return !accountKeys.contains(f.accountKey); }) > 0;
}

QStringList AccountFailures::lines() const {
    QStringList out;
    for (const Failure &f : m_failures) {
        if (out.size() == kMaxLines) {
            const qsizetype more = m_failures.size() - kMaxLines;
            out << (more == 1 ? QCoreApplication::translate("AccountFailures", "and 1 more account")
                              : QCoreApplication::translate("AccountFailures", "and %n more accounts",
                                                            nullptr, int(more)));
            break;
        }
        out << oneDisplayLine(f.description, kMaxDescription) + QStringLiteral(": ") +
                   oneDisplayLine(f.error, kMaxError);
    }
    return out;
}

}  // namespace pelnoria
