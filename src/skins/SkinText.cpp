// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/SkinText.h"

namespace pelnoria {

QString skinDisplayText(const QString &text, qsizetype limit) {
    QString out;
    out.reserve(qMin(text.size(), limit + 1));
    for (const QChar c : text) {
        if (out.size() >= limit) {
            if (!out.isEmpty() && out.back().isHighSurrogate()) out.chop(1);  // keep pairs whole
            out += QChar(0x2026);
            break;
        }
        const char16_t u = c.unicode();
        const bool unsafe = u < 0x20 || (u >= 0x7F && u < 0xA0) || c.category() == QChar::Other_Format ||
                            u == 0x2028 || u == 0x2029;
        out += unsafe ? QChar(0xFFFD) : c;
    }
    return out;
}

QString skinHintToolTip(const QString &hint) {
    constexpr qsizetype kMaxHint = 300, kOneLine = 60;
    const QString text = skinDisplayText(hint, kMaxHint);
    // Rich text makes the escaping hold; a short hint stays on one line, a long one wraps.
    const QLatin1String open(text.size() <= kOneLine ? "<p style=\"white-space:pre\">" : "<p>");
    return open + text.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace pelnoria
