// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF reader of the program description, on any bytes a damaged or hostile file may hold.
//
// Checked: the text is never longer than the input; no control or direction character but tabs
// and line separators survives, nor a noncharacter or a lone surrogate; the document filled from it holds the
// same text, as text and never as markup.
#include "FuzzSupport.h"
#include "help/RtfReader.h"

#include <QTextDocument>

using namespace pelnoria;
using namespace pelnoria::fuzz;

namespace {

// One document for the whole run: filling it clears it first, and building a fresh one (its
// layout, its format collection, its root frame) for every input cost more than the reader.
QTextDocument *g_document = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    startGuiApplication();
    g_document = new QTextDocument();
    g_document->setUndoRedoEnabled(false);  // the steps of every input would pile up
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray input = inputBytes(data, size);
    const RtfDocument rtf = readRtf(input);
    const QString plain = rtf.plainText();
    check(plain.size() <= input.size(), "the text is longer than the input", plain);
    for (const RtfParagraph &paragraph : rtf.paragraphs) {
        for (const RtfRun &run : paragraph.runs) {
            const QString &text = run.text;
            for (qsizetype i = 0; i < text.size(); ++i) {
                // A code point at a time, a pair of surrogates as one; a lone one stays itself, so
                // that it is seen (a conversion to UCS-4 would have shown it as U+FFFD).
                char32_t c = text[i].unicode();
                if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                    c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                    ++i;
                }
                const bool control = (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F);
                const bool direction = c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
                                       (c >= 0x2066 && c <= 0x2069);
                check(!control && !direction, "a control or direction character in a run", run.text);
                // A document would take U+FDD0 and U+FDD1 for its own frame marks.
                check(!QChar::isNonCharacter(c) && !QChar::isSurrogate(c), "a noncharacter in a run",
                      run.text);
            }
        }
    }
    QTextDocument &document = *g_document;
    fillTextDocument(rtf, document);
    // A document's plain text turns line and paragraph separators into line feeds and no-break
    // spaces into spaces; nothing else may differ.
    QString expected = plain;
    expected.replace(QChar::LineSeparator, QLatin1Char('\n'))
        .replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::Nbsp, QLatin1Char(' '));
    const QString shown = document.toPlainText();
    check(shown == expected, "the document shows another text than the reader read", shown);
    // Emptied again, so that an input ends holding nothing it allocated: libFuzzer runs an input
    // that ends with more allocations than it freed a second time, looking for a leak.
    document.clear();
    return 0;
}
