// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/OptionalDigitFormat.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace pelnoria {

namespace {

int decimalsOf(const QString &picture) {
    const int point = picture.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(picture.size() - point - 1);
}

}  // namespace

QString formatOptionalDigits(const QString &picture, double value) {
    if (!std::isfinite(value) || value == 0.0) return QString();
    const int decimals = decimalsOf(picture);
    const bool negative = value < 0;

    // Round on the 15 significant decimal digits a double holds, not on its binary value, so that
    // 1.005 rounds to 1.01 as a reader expects.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits;
    const char *p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    const int exponent = std::atoi(p + 1);  // value = 0.d1d2... * 10^(exponent + 1)

    // Digits before the point, then the kept decimals.
    int intDigits = exponent + 1;
    const int kept = intDigits + decimals;
    if (kept < 0) return QString();
    if (kept < int(digits.size())) {
        const bool roundUp = digits[kept] >= '5';
        digits.resize(kept);
        if (roundUp) {
            int i = kept - 1;
            for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits.insert(digits.begin(), '1');
                ++intDigits;
            }
        }
    } else {
        digits.append(kept - digits.size(), '0');
    }
    if (intDigits < 0) {  // pure fraction with leading zeros after the point
        digits.insert(0, -intDigits, '0');
        intDigits = 0;
    }

    std::string whole = digits.substr(0, intDigits);
    std::string fraction = digits.substr(intDigits);
    whole.erase(
        0, whole.find_first_not_of('0') == std::string::npos ? whole.size() : whole.find_first_not_of('0'));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();

    QString text = QString::fromStdString(whole);
    if (!fraction.empty()) text += QLatin1Char('.') + QString::fromStdString(fraction);
    if (negative && !text.isEmpty()) text.prepend(QLatin1Char('-'));
    return text;
}

}  // namespace pelnoria
