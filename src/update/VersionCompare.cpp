// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/VersionCompare.h"

#include <QStringList>

namespace pelnoria {

namespace {

// A part's value as its digits without leading zeros: numbers of any length compare exactly.
QString numberOf(const QString &part) {
    const QString digits = part.trimmed();
    if (digits.isEmpty()) return {};
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
    qsizetype first = 0;
    while (first < digits.size() && digits.at(first) == QLatin1Char('0')) ++first;
    return digits.mid(first);  // empty: 0
}

int compareNumbers(const QString &a, const QString &b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

}  // namespace

bool isNewerVersion(const QString &offered, const QString &current, TWfiVersionFormat format) {
    if (format == TWfiVersionFormat::wfivSimpleString) return offered.compare(current) > 0;
    const QStringList a = offered.split(QLatin1Char('.'));
    const QStringList b = current.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const int order = compareNumbers(numberOf(a.value(i)), numberOf(b.value(i)));
        if (order != 0) return order > 0;
    }
    return false;
}

}  // namespace pelnoria
