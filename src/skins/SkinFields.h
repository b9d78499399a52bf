// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Splitting a numbered entry of skin.ini ("BUTTON_CLOSE, 10, 20, 16, 16, Close") into its fields,
// and reading a numeric field.

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace pelnoria {

// Splits text at sep. Characters with codes 1 to 32 before a field are skipped; a field that starts
// with a double quotation mark is the quoted text (a doubled mark stands for one mark, a missing
// closing mark takes the rest); any other field runs up to the next separator or the next character
// below code 32, blanks inside and at its end included. A character of code 0 ends the text. After a
// field, characters 1 to 32 and one separator with the blanks after it are stepped over, so a
// trailing separator adds no empty field.
QStringList SplitFields(const QString &text, QChar sep = QLatin1Char(','));

// A numeric entry field: an optional sign, then decimal digits or "$" and hexadecimal digits,
// nothing else (no blanks). Decimal values must fit 32 signed bits; hexadecimal ones may use all
// 32 bits ($FFFFFFFF is -1). Anything else gives nothing.
std::optional<qint32> parseFieldInteger(const QString &text);

}  // namespace pelnoria
