// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DisplayText.h"

namespace pelnoria {

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kEllipsis = 0x2026;

enum class Lines { One, Several };

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

QString clean(QStringView text, qsizetype limit, Lines lines) {
    limit = qMax<qsizetype>(0, limit);
    QString out;
    out.reserve(qMin(text.size(), limit) + 1);
    // Dropped characters cost no room in the result but time to read: a text made of nothing
    // else is read no further than a few times the limit.
    const qsizetype n = text.size();
    const qsizetype readLimit = limit * 4 + 16;
    for (qsizetype i = 0; i < n; ++i) {
        if (i >= readLimit) {
            out += kEllipsis;
            return out;
        }
        char32_t c = text[i].unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            c = QChar::surrogateToUcs4(char16_t(c), text[i + 1].unicode());
            units = 2;
        }
        const bool lineBreak = c == u'\n' || c == u'\r';
        if (lines == Lines::Several && lineBreak) {
            // CR LF is one break; a lone CR or LF is one as well.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            if (out.size() + 1 > limit) {
                out += kEllipsis;
                return out;
            }
            out += u'\n';
            continue;
        }
        if (out.size() + units > limit) {
            out += kEllipsis;
            return out;
        }
        if (c == u'\t') {
            out += lines == Lines::Several ? u'\t' : u' ';
        } else if (isControl(c) || c == 0x2028 || c == 0x2029 || QChar::isSurrogate(c) ||
                   QChar::isNonCharacter(c)) {
            out += kReplacement;
        } else if (QChar::category(c) == QChar::Other_Format) {
            // dropped: see the header
        } else if (units == 2) {
            out += text[i];
            out += text[i + 1];
        } else {
            out += QChar(char16_t(c));
        }
        i += units - 1;
    }
    return out;
}

}  // namespace

QString displayText(QStringView text, qsizetype limit) { return clean(text, limit, Lines::One); }

QString displayTextBlock(QStringView text, qsizetype limit) { return clean(text, limit, Lines::Several); }

QString documentText(QStringView text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            const char32_t c = QChar::surrogateToUcs4(u, text[i + 1].unicode());
            if (QChar::isNonCharacter(c)) {
                out += kReplacement;
            } else {
                out += text[i];
                out += text[i + 1];
            }
            ++i;
        } else if (QChar::isSurrogate(u) || QChar::isNonCharacter(u)) {
            out += kReplacement;
        } else {
            out += text[i];
        }
    }
    return out;
}

QString displayToolTip(QStringView text, qsizetype limit) {
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + displayText(text, limit).toHtmlEscaped() +
           QStringLiteral("</p>");
}

QString oneDisplayLine(const QString &text, int maxChars) {
    QString flat = text;
    for (QChar &c : flat)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return displayText(flat, maxChars);
}

}  // namespace pelnoria
