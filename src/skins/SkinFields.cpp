// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/SkinFields.h"

#include <limits>

namespace pelnoria {

namespace {

bool isSkipped(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }

}  // namespace

QStringList SplitFields(const QString &text, QChar sep) {
    QStringList fields;
    // Code 0 ends the text, as it would in a C string.
    const qsizetype end = text.contains(QChar(0)) ? text.indexOf(QChar(0)) : text.size();
    const QChar quote = QLatin1Char('"');
    qsizetype i = 0;
    auto skip = [&] {
        while (i < end && isSkipped(text.at(i))) ++i;
    };
    skip();
    while (i < end) {
        QString field;
        if (text.at(i) == quote) {
            ++i;
            while (i < end) {
                if (text.at(i) == quote) {
                    if (i + 1 < end && text.at(i + 1) == quote) {
                        field += quote;
                        i += 2;
                        continue;
                    }
                    ++i;  // the closing mark
                    break;
                }
                field += text.at(i++);
            }
        } else {
            const qsizetype start = i;
            while (i < end && text.at(i) != sep && text.at(i).unicode() >= 32) ++i;
            field = text.mid(start, i - start);
        }
        fields.append(field);
        skip();
        if (i < end && text.at(i) == sep) {
            ++i;
            skip();
        }
    }
    return fields;
}

std::optional<qint32> parseFieldInteger(const QString &text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    const bool hex = i < text.size() && text.at(i) == QLatin1Char('$');
    if (hex) ++i;
    if (i >= text.size()) return std::nullopt;
    const quint64 limit =
        hex ? 0xffffffffULL : quint64(std::numeric_limits<qint32>::max()) + (negative ? 1 : 0);
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        value = value * (hex ? 16 : 10) + quint64(digit);
        if (value > limit) return std::nullopt;
    }
    if (hex) {
        const qint32 bits = qint32(quint32(value));
        // Negating the lowest value would overflow; -$80000000 is that value itself.
        if (negative) return bits == std::numeric_limits<qint32>::min() ? bits : -bits;
        return bits;
    }
    return negative ? qint32(-qint64(value)) : qint32(value);
}

}  // namespace pelnoria
