// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/import/ImportEntry.h"

#include "controls/mail/MailSecurity.h"

namespace pelnoria {

namespace {

bool hasUnfitCharacters(const QString &text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0xfffd || u == 0x2028 || u == 0x2029) return true;
    }
    return false;
}

bool fitsAsServer(const QString &server) {
    if (server.isEmpty() || server.size() > importLimits::kMaxServerLength) return false;
    for (const QChar c : server)
        if (c.isSpace() || c == QLatin1Char('/')) return false;
    return !hasUnfitCharacters(server);
}

bool fitsAsText(const QString &text) {
    return text.size() <= importLimits::kMaxTextLength && !hasUnfitCharacters(text);
}

}  // namespace

QString ImportEntry::line() const { return name + QStringLiteral("\t\t(") + source() + QLatin1Char(')'); }

QString ImportEntry::source() const {
    return type == QLatin1String("imap") ? program + QStringLiteral(", IMAP") : program;
}

bool acceptableEntry(const ImportEntry &entry) {
    return fitsAsServer(entry.server) && fitsAsText(entry.name) && fitsAsText(entry.description) &&
           fitsAsText(entry.login) && fitsAsText(entry.program) && fitsAsText(entry.folder);
}

QString portText(qint64 port) {
    if (port < 1 || port > 65535) return QString();
    return QString::number(port);
}

QString usualPortText(const ImportEntry &entry) {
    return QString::number(
        defaultPortFor(mailSecurityFromText(entry.security), mailProtocolFromText(entry.type)));
}

}  // namespace pelnoria
