// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/InboxRow.h"

#include <QCryptographicHash>
#include <QtMath>

namespace pelnoria {

namespace {

char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

// Where "priority:" first stands in the text, in any case, or -1. Lower-casing turns no other
// character into these letters (U+0130 becomes "i" and a combining dot), so this finds what a
// search of the lower-cased text finds, without lower-casing a header for it. Each place ends in a
// colon, so only the letters before each colon (found by a fast search) are compared.
qsizetype findPriorityTag(QStringView text) {
    static constexpr char kTag[] = "priority:";
    constexpr qsizetype kLetters = sizeof kTag - 2;  // before the colon
    for (qsizetype colon = text.indexOf(u':', kLetters); colon >= 0; colon = text.indexOf(u':', colon + 1)) {
        const qsizetype at = colon - kLetters;
        qsizetype i = 0;
        while (i < kLetters && asciiLower(text[at + i].unicode()) == char16_t(kTag[i])) ++i;
        if (i == kLetters) return at;
    }
    return -1;
}

// The priority digit stands after "priority:" and one blank; a digit written straight after
// the colon is not read, and the first "priority:" of the header decides (X-Priority as well
// as any other field ending in it). The places count in the lower-cased text, where the one
// character that lower-cases to two (U+0130, capital I with a dot) in the blank's place moves the
// digit one place on.
QString priorityText(QStringView headerText) {
    static constexpr qsizetype kTagLength = 9;
    const qsizetype at = findPriorityTag(headerText);
    if (at < 0) return QStringLiteral(" ");
    const qsizetype digitAt = at + kTagLength + 1;
    if (digitAt >= headerText.size() || headerText[at + kTagLength] == QChar(0x0130))
        return QStringLiteral(" ");
    const QChar digit = headerText[digitAt];
    if (digit == u'1') return QStringLiteral("High");
    if (digit == u'5') return QStringLiteral("Low");
    return QStringLiteral(" ");
}

QString attachmentText(const QString &contentType, const QString &contentSubtype) {
    if (contentType.toLower() != QLatin1String("multipart")) return QStringLiteral(" ");
    const QString subtype = contentSubtype.toLower();
    const bool marked = subtype == QLatin1String("mixed") || subtype == QLatin1String("report");
    return marked ? QStringLiteral("yes") : QStringLiteral(" ");
}

// Whole kilobytes, rounded; zero kilobytes shows no digit, so a small message reads "kb".
QString sizeText(qint64 sizeBytes) {
    const qint64 kilobytes = qRound64(double(sizeBytes) / 1024.0);
    return (kilobytes == 0 ? QString() : QString::number(kilobytes)) + QStringLiteral("kb");
}

}  // namespace

QByteArray headerTextDigest(const QString &headerText) {
    const QByteArrayView bytes(reinterpret_cast<const char *>(headerText.utf16()),
                               headerText.size() * qsizetype(sizeof(char16_t)));
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

InboxRow buildInboxRow(const MailHeaderFields &header, qint64 sizeBytes, const QString &uniqueId,
                       const QString &accountDescription, int accountIndex, int messageNumber) {
    InboxRow row;
    row.caption = header.Subject;
    row.uniqueId = uniqueId;
    row.sizeBytes = sizeBytes;
    row.values.reserve(InboxRow::kValueCount);
    row.values << header.From << priorityText(header.HeaderText)
               << attachmentText(header.ContentType, header.ContentSubtype) << sizeText(sizeBytes)
               << header.Date << header.To << accountDescription << QString::number(accountIndex)
               << QString::number(messageNumber) << header.ContentDescription << header.ContentDisposition
               << header.ContentID << header.ContentType << header.ContentSubtype
               << header.ContentSubtypeParameters << header.HeaderText << QString::number(header.Lines)
               << header.MessageClass << header.MessageID << header.MultipartBoundary
               << QString::number(header.Parts);
    return row;
}

}  // namespace pelnoria
