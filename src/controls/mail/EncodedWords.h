// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace pelnoria {

// Header text as mailers send it: RFC 2047 encoded words ("=?charset?B?...?=" and
// "=?charset?Q?...?=") among plain text that may hold raw 8-bit bytes.
//
// Each encoded word is decoded on its own. Adjacent encoded words (only white space between
// them) are joined without that white space, and the bytes of adjacent words in the same charset
// are converted together, so a character split across two words comes out whole. White space
// between an encoded word and plain text stays. A charset may carry an RFC 2231 language
// ("UTF-8*en"). An unknown charset reads as UTF-8 when the bytes are valid UTF-8, else as
// Windows-1252; ISO-8859-1 and US-ASCII read as Windows-1252, as their mailers mean it. A word
// whose base64 or Q text is broken is no encoded word and stays as it was sent. Plain bytes read
// as UTF-8 when they are valid UTF-8, else as Windows-1252. Folded lines are unfolded first.
QString decodeEncodedWords(QByteArrayView text);

// Plain header text without encoded words (a date, a message id): unfolded, raw bytes as UTF-8
// when they are valid UTF-8, else as Windows-1252.
QString decodeRawHeaderText(QByteArrayView text);

// bytes in the named charset (a MIME name such as "KOI8-R" or "Shift_JIS"); bytes the charset
// cannot hold become U+FFFD, and an unknown charset reads as decodeRawHeaderText does.
QString decodeCharset(QByteArrayView bytes, QByteArrayView charset);

// One encoded word found in header text.
struct EncodedWord {
    QByteArray charset;  // without an RFC 2231 language
    QByteArray bytes;    // the decoded bytes, still in that charset
    qsizetype end = 0;   // index just past the closing "?="
};

// Whether a decodable encoded word starts at index at of text; fills *word when it does.
bool parseEncodedWord(QByteArrayView text, qsizetype at, EncodedWord *word);

// Starts the MIME library once for the whole process; every entry into it calls this first.
void initialiseGMime();

}  // namespace pelnoria
