// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

class QTextDocument;

namespace pelnoria {

// A stretch of text with one character format.
struct RtfRun {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool sameFormat(const RtfRun &other) const {
        return bold == other.bold && italic == other.italic && underline == other.underline;
    }
    bool operator==(const RtfRun &) const = default;
};

struct RtfParagraph {
    QList<RtfRun> runs;
    QString text() const;
    bool operator==(const RtfParagraph &) const = default;
};

struct RtfDocument {
    QList<RtfParagraph> paragraphs;
    // The paragraphs' texts joined with line feeds.
    QString plainText() const;
};

// Reads the part of RTF that a hand-written description uses: paragraphs and line breaks, bold,
// italic and underline, groups that keep their own format, the \'hh (code page 1252) and \uN
// escapes with their \ucN fallbacks, and a few typographic symbols. Tables of fonts, colours and
// styles, pictures, document information and every \* destination are skipped. Any input gives a
// result: groups nested deeper than kMaxDepth lose their text, control characters are dropped,
// and the result is never longer than the input. Data that does not begin with "{\rtf" is read
// as plain text in the same code page, one paragraph per line.
RtfDocument readRtf(QByteArrayView data);
inline constexpr int kRtfMaxDepth = 64;

// Reads an RTF file; nothing when it cannot be opened or read, is no regular file (a named pipe
// would keep the reader waiting) or is larger than any description could be (kRtfMaxFileBytes).
std::optional<RtfDocument> readRtfFile(const QString &path);
inline constexpr qint64 kRtfMaxFileBytes = 4 * 1024 * 1024;

// Fills document with the paragraphs as plain text with their character formats; no text is ever
// read as markup.
void fillTextDocument(const RtfDocument &rtf, QTextDocument &document);

}  // namespace pelnoria
