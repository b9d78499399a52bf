// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/ReadMeText.h"

#include "platform/DisplayText.h"
#include "update/UpdatePage.h"

namespace pelnoria {

namespace {

bool isDirectionControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

QString readMeDisplayText(const QByteArray &received) {
    QString text = decodeUpdatePage(received);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        const bool control = (c < 0x20 && c != '\n' && c != '\t') || (c >= 0x7F && c <= 0x9F);
        // Noncharacters and lone surrogates, too: the read-me window's document would take
        // U+FDD0 and U+FDD1 for its own frame marks.
        const bool unshowable = QChar::isNonCharacter(c) || QChar::isSurrogate(c);
        if (control || unshowable || isDirectionControl(c))
            out += QChar(0xFFFD);
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

QString boxText(const QString &text, int maxChars) { return oneDisplayLine(text, maxChars); }

}  // namespace pelnoria
