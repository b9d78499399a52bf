// SPDX-License-Identifier: GPL-3.0-or-later
// The header parser and the encoded-word decoder, on any header a server sends.
//
// Input: a message header as the server sent it (the TOP reply without its status line and end).
// Checked besides the sanitizers: the header text keeps every byte, each encoded word found lies
// inside the text, and text without encoded words decodes as the raw text reader reads it.
#include "FuzzSupport.h"
#include "controls/mail/EncodedWords.h"
#include "controls/mail/MailHeaderParser.h"

#include <QStringDecoder>

using namespace pelnoria;
using namespace pelnoria::fuzz;

namespace {

bool isUtf8(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);  // decoding happens on the conversion
    return !utf8.hasError();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    startCoreApplication();
    initialiseGMime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray header = inputBytes(data, size);

    const MailHeaderFields f = parseMailHeader(header);
    if (isUtf8(header))
        check(f.HeaderText.toUtf8() == header, "HeaderText lost bytes of a UTF-8 header");
    else
        check(f.HeaderText.size() == header.size() && f.HeaderText.toLatin1() == header,
              "HeaderText is not the header byte for byte");
    check(f.Lines >= 0, "negative Lines");

    const QString decoded = decodeEncodedWords(header);
    QByteArray unfolded = header;
    unfolded.replace('\r', QByteArray()).replace('\n', QByteArray());
    if (!unfolded.contains("=?"))
        check(decoded == decodeRawHeaderText(header), "text without encoded words decodes differently");
    (void)decodeRawHeaderText(header);

    // Every encoded word that parses lies within the text and names a charset.
    for (qsizetype at = header.indexOf("=?"); at >= 0; at = header.indexOf("=?", at + 1)) {
        EncodedWord word;
        if (!parseEncodedWord(header, at, &word)) continue;
        check(word.end > at + 7 && word.end <= header.size(), "an encoded word ends outside the text");
        check(!word.charset.isEmpty() && !word.charset.contains('*') && !word.charset.contains('?'),
              "an encoded word's charset", QString::fromLatin1(word.charset));
        (void)decodeCharset(word.bytes, word.charset);
    }

    // The first word of the text as a charset name, as a broken mailer might write one.
    const qsizetype blank = header.indexOf(' ');
    if (blank > 0 && blank <= 40) (void)decodeCharset(header.mid(blank + 1), header.left(blank));
    return 0;
}
