#include "inbox/cycle/AccountFailures.h"

namespace pelnoria {

namespace {

bool isDirectionControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

QString oneDisplayLine(const QString &text, int maxChars) {
    // Walks whole characters (a surrogate pair is one), so a cut never splits one.
    const QLatin1String ellipsis("...");
    const int keep = maxChars > int(ellipsis.size()) ? maxChars - int(ellipsis.size()) : maxChars;
    QString out;
    qsizetype keptSize = 0;  // out.size() after the first `keep` characters
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (count == maxChars) {
            out.truncate(keptSize);
            return out + ellipsis;
        }
        char32_t c = text.at(i).unicode();
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pair) c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
        if (c == '\r' || c == '\n' || c == '\t' || c == 0x2028 || c == 0x2029)
            out += QLatin1Char(' ');
        else if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || isDirectionControl(c) ||
                 (!pair && QChar::isSurrogate(c)))
            out += QChar(0xFFFD);
        else if (pair)
            out += text.mid(i, 2);
        else
            out += text.at(i);
        if (pair) ++i;
        if (++count == keep) keptSize = out.size();
    }
    return out;
}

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
            out << (more == 1 ? QStringLiteral("and 1 more account")
                              : QStringLiteral("and %1 more accounts").arg(more));
            break;
        }
        out << oneDisplayLine(f.description, kMaxDescription) + QStringLiteral(": ") +
                   oneDisplayLine(f.error, kMaxError);
    }
    return out;
}

}  // namespace pelnoria
