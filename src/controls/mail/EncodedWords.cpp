// SPDX-License-Identifier: GPL-3.0-or-later
// GLib's headers use "signals" as a name, which Qt defines as a keyword: GMime comes first.
// clang-format off
#include <gmime/gmime.h>

#include "controls/mail/EncodedWords.h"
// clang-format on

#include "platform/CodePage1252.h"

#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>
#include <mutex>

namespace pelnoria {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray unfold(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != '\r' && c != '\n') out.append(c);
    return out;
}

QString utf8OrCodePage(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    return fromCodePage1252(bytes);
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Base64 with or without its "=" padding; anything else in the text makes it unreadable.
bool decodeBase64(QByteArrayView text, QByteArray *out) {
    qsizetype length = text.size();
    int padding = 0;
    while (length > 0 && text[length - 1] == '=' && padding < 2) {
        --length;
        ++padding;
    }
    if (length % 4 == 1) return false;
    quint32 bits = 0;
    int count = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const int v = base64Value(text[i]);
        if (v < 0) return false;
        bits = (bits << 6) | quint32(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out->append(char((bits >> count) & 0xff));
        }
    }
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The Q encoding: "_" is a space, "=XX" a byte, any other character itself.
bool decodeQ(QByteArrayView text, QByteArray *out) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_') {
            out->append(' ');
        } else if (c == '=') {
            if (i + 2 >= text.size()) return false;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return false;
            out->append(char(high * 16 + low));
            i += 2;
        } else {
            out->append(c);
        }
    }
    return true;
}

bool isPrintableAscii(char c) { return c > ' ' && c < 0x7f; }

// The names under which mailers send Windows-1252 text: HTML and mail readers alike read
// ISO-8859-1 and US-ASCII as that code page.
bool isCodePage1252Name(const QByteArray &lower) {
    static const char *const names[] = {"windows-1252", "cp1252",     "x-cp1252",   "iso-8859-1",
                                        "iso8859-1",    "iso_8859-1", "latin1",     "l1",
                                        "us-ascii",     "ascii",      "iso-ir-100", "csisolatin1"};
    for (const char *name : names)
        if (lower == name) return true;
    return false;
}

// Converts with iconv; a byte the charset cannot read becomes U+FFFD and the conversion goes on.
QString convertWith(iconv_t cd, QByteArrayView bytes) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a handle from the cache may hold a shift state
    QByteArray out;
    char buffer[1024];
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    const QByteArray replacement("\xEF\xBF\xBD");
    bool flushing = false;
    for (;;) {
        char *outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t done = flushing ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft)
                                     : iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        const int error = done == size_t(-1) ? errno : 0;
        out.append(buffer, outPtr - buffer);
        if (error == E2BIG) continue;
        if (error == EILSEQ && inLeft > 0) {
            out.append(replacement);
            ++in;
            --inLeft;
            continue;
        }
        if (error == EINVAL) {  // a sequence cut off at the end
            out.append(replacement);
            inLeft = 0;
        }
        if (flushing || error != 0) break;
        flushing = true;
    }
    return QString::fromUtf8(out);
}

bool sameCharset(const QByteArray &a, const QByteArray &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

void initialiseGMime() {
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

QString decodeRawHeaderText(QByteArrayView text) { return utf8OrCodePage(unfold(text)); }

QString decodeCharset(QByteArrayView bytes, QByteArrayView charset) {
    const QByteArray lower = charset.toByteArray().toLower();
    if (lower == "utf-8" || lower == "utf8") return QString::fromUtf8(bytes);
    if (isCodePage1252Name(lower)) return fromCodePage1252(bytes);
    initialiseGMime();
    const QByteArray name = charset.toByteArray();  // with its terminating zero
    iconv_t cd = g_mime_iconv_open("UTF-8", name.constData());
    if (cd == iconv_t(-1)) return utf8OrCodePage(bytes);
    const QString text = convertWith(cd, bytes);
    g_mime_iconv_close(cd);
    return text;
}

bool parseEncodedWord(QByteArrayView text, qsizetype at, EncodedWord *word) {
    const qsizetype n = text.size();
    if (at + 1 >= n || text[at] != '=' || text[at + 1] != '?') return false;
    const qsizetype charsetStart = at + 2;
    qsizetype q = charsetStart;
    while (q < n && text[q] != '?') {
        if (!isPrintableAscii(text[q])) return false;
        ++q;
    }
    if (q + 2 >= n || text[q + 2] != '?') return false;  // "=?charset?X?"
    const char encoding = text[q + 1];
    QByteArrayView charset = text.sliced(charsetStart, q - charsetStart);
    const qsizetype star = charset.indexOf('*');  // an RFC 2231 language follows
    if (star >= 0) charset = charset.first(star);
    if (charset.isEmpty()) return false;

    const qsizetype textStart = q + 3;
    qsizetype end = textStart;
    while (end < n && text[end] != '?') {
        if (!isPrintableAscii(text[end])) return false;
        ++end;
    }
    if (end + 1 >= n || text[end + 1] != '=') return false;
    const QByteArrayView encoded = text.sliced(textStart, end - textStart);
    QByteArray bytes;
    if (encoding == 'B' || encoding == 'b') {
        if (!decodeBase64(encoded, &bytes)) return false;
    } else if (encoding == 'Q' || encoding == 'q') {
        if (!decodeQ(encoded, &bytes)) return false;
    } else {
        return false;
    }
    word->charset = charset.toByteArray();
    word->bytes = bytes;
    word->end = end + 2;
    return true;
}

QString decodeEncodedWords(QByteArrayView raw) {
    const QByteArray text = unfold(raw);
    QString out;
    QByteArray plain;   // plain bytes not yet converted
    QByteArray blanks;  // white space whose fate the next byte decides
    QByteArray wordCharset, wordBytes;
    bool afterWord = false;
    auto flushPlain = [&] {
        out += utf8OrCodePage(plain);
        plain.clear();
    };
    auto flushWords = [&] {
        if (!wordCharset.isEmpty()) out += decodeCharset(wordBytes, wordCharset);
        wordCharset.clear();
        wordBytes.clear();
    };

    qsizetype i = 0;
    while (i < text.size()) {
        const char c = text[i];
        EncodedWord word;
        if (c == '=' && parseEncodedWord(text, i, &word)) {
            if (!afterWord) {
                plain += blanks;
                flushPlain();
            }
            blanks.clear();  // between two encoded words white space is no text
            if (!wordCharset.isEmpty() && !sameCharset(wordCharset, word.charset)) flushWords();
            wordCharset = word.charset;
            wordBytes += word.bytes;
            afterWord = true;
            i = word.end;
            continue;
        }
        if (isBlank(c)) {
            blanks.append(c);
        } else {
            flushWords();
            plain += blanks;
            blanks.clear();
            plain.append(c);
            afterWord = false;
        }
        ++i;
    }
    flushWords();
    plain += blanks;
    flushPlain();
    return out;
}

}  // namespace pelnoria
