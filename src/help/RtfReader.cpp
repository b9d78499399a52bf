// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/RtfReader.h"

#include "platform/CodePage1252.h"
#include "platform/DisplayText.h"
#include "platform/RegularFile.h"

#include <QSet>
#include <QStringDecoder>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cctype>
#include <utility>

namespace pelnoria {

QString RtfParagraph::text() const {
    QString all;
    for (const RtfRun &run : runs) all += run.text;
    return all;
}

QString RtfDocument::plainText() const {
    QStringList lines;
    for (const RtfParagraph &p : paragraphs) lines << p.text();
    return lines.join(QLatin1Char('\n'));
}

namespace {

constexpr int kMaxControlWordLength = 32;
constexpr int kMaxParameterDigits = 10;
constexpr int kMaxFallbackSkip = 16;

// Characters that would steer the display instead of being shown: C0 and C1 controls (the tab
// stays) and the bidirectional marks, embeddings, overrides and isolates.
bool isShown(char32_t c) {
    if (c == U'\t' || c == QChar::LineSeparator) return true;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
    if (c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))
        return false;
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return std::tolower(uchar(c)) - 'a' + 10;
}

bool isIgnoredDestination(QByteArrayView word) {
    static const QSet<QByteArray> destinations = {"fonttbl",      "colortbl",
                                                  "stylesheet",   "info",
                                                  "pict",         "object",
                                                  "header",       "headerl",
                                                  "headerr",      "headerf",
                                                  "footer",       "footerl",
                                                  "footerr",      "footerf",
                                                  "footnote",     "fldinst",
                                                  "themedata",    "datastore",
                                                  "latentstyles", "xmlnstbl",
                                                  "listtable",    "listoverridetable",
                                                  "rsidtbl",      "generator",
                                                  "filetbl",      "revtbl",
                                                  "userprops",    "colorschememapping",
                                                  "annotation",   "atnid",
                                                  "atnauthor",    "bkmkstart",
                                                  "bkmkend",      "pn",
                                                  "listtext",     "nonshppict",
                                                  "shp",          "shpinst",
                                                  "mmathPr",      "wgrffmtfilter",
                                                  "pgdsctbl"};
    return destinations.contains(QByteArray::fromRawData(word.data(), word.size()));
}

struct GroupState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int fallbackLength = 1;  // \ucN: characters that follow a \uN as its fallback
    bool ignored = false;    // a destination whose text is not shown
};

class Reader {
public:
    explicit Reader(QByteArrayView data) : m_data(data) {}

    RtfDocument readRtf() {
        while (m_pos < m_data.size()) {
            const char c = m_data[m_pos++];
            if (c == '{') {
                openGroup();
            } else if (c == '}') {
                if (!closeGroup()) break;  // the document's own group is closed: the rest is not part of it
            } else if (c == '\\') {
                controlSequence();
            } else if (c == '\r' || c == '\n') {
                // Line ends in RTF source only wrap it.
            } else {
                sourceByte(uchar(c));
            }
        }
        return finish();
    }

    // Text that is no RTF: UTF-8 when it is valid UTF-8, the code page otherwise.
    RtfDocument readPlain() {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(m_data);
        if (utf8.hasError()) text = fromCodePage1252(m_data);
        text.remove(QLatin1Char('\r'));
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            for (char32_t c : lines[i].toUcs4()) character(c);
            if (i + 1 < lines.size()) endParagraph();
        }
        return finish();
    }

private:
    bool hidden() const { return m_overflow > 0 || m_state.ignored; }

    void openGroup() {
        m_skip = 0;  // a fallback never reaches past a group's edge
        if (m_stack.size() >= kRtfMaxDepth) {
            ++m_overflow;  // counted only, so that braces still pair up
            return;
        }
        m_stack.push_back(m_state);
    }

    bool closeGroup() {
        m_skip = 0;
        if (m_overflow > 0) {
            --m_overflow;
            return true;
        }
        if (m_stack.isEmpty()) return false;
        m_state = m_stack.takeLast();
        return !m_stack.isEmpty();
    }

    void controlSequence() {
        if (m_pos >= m_data.size()) return;
        const char first = m_data[m_pos];
        if (!std::isalpha(uchar(first))) {
            ++m_pos;
            controlSymbol(first);
            return;
        }
        const qsizetype wordStart = m_pos;
        while (m_pos < m_data.size() && std::isalpha(uchar(m_data[m_pos]))) ++m_pos;
        // The word as it stands in the data: no copy for every control word of a document.
        const QByteArrayView word = m_data.sliced(wordStart, m_pos - wordStart);
        bool hasParameter = false;
        qint64 parameter = 0;
        bool negative = false;
        if (m_pos + 1 < m_data.size() && m_data[m_pos] == '-' && std::isdigit(uchar(m_data[m_pos + 1]))) {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < m_data.size() && std::isdigit(uchar(m_data[m_pos]))) {
            if (digits < kMaxParameterDigits) parameter = parameter * 10 + (m_data[m_pos] - '0');
            ++digits;
            ++m_pos;
            hasParameter = true;
        }
        if (negative) parameter = -parameter;
        if (m_pos < m_data.size() && m_data[m_pos] == ' ') ++m_pos;  // the delimiter belongs to the word
        if (word.size() > kMaxControlWordLength) return;             // no such word
        controlWord(word, hasParameter, parameter);
    }

    void controlWord(QByteArrayView word, bool hasParameter, qint64 parameter) {
        if (word == "bin") {
            // Binary data follows; it is never text, also not as a fallback.
            m_pos += qBound<qint64>(0, parameter, m_data.size() - m_pos);
            return;
        }
        if (m_skip > 0) {
            --m_skip;  // a control word counts as one character of a fallback
            return;
        }
        const bool on = !hasParameter || parameter != 0;
        if (word == "par" || word == "sect" || word == "page") {
            endParagraph();
        } else if (word == "line") {
            character(QChar::LineSeparator);
        } else if (word == "tab") {
            character(U'\t');
        } else if (word == "b") {
            m_state.bold = on;
        } else if (word == "i") {
            m_state.italic = on;
        } else if (word == "ulnone") {
            m_state.underline = false;
        } else if (word.startsWith("ul") && word != "ulc") {
            m_state.underline = on;  // \ul and its dotted, double, wavy ... kinds
        } else if (word == "plain") {
            m_state.bold = m_state.italic = m_state.underline = false;
        } else if (word == "uc") {
            m_state.fallbackLength = int(qBound<qint64>(0, parameter, qint64(kMaxFallbackSkip)));
        } else if (word == "u") {
            // A signed 16-bit number: negative values stand for the upper half.
            qint64 code = parameter;
            if (code < 0) code += 65536;
            unicode(code >= 0 && code <= 0xFFFF ? char32_t(code) : char32_t(QChar::ReplacementCharacter));
            m_skip = m_state.fallbackLength;
        } else if (word == "emdash") {
            character(0x2014);
        } else if (word == "endash") {
            character(0x2013);
        } else if (word == "lquote") {
            character(0x2018);
        } else if (word == "rquote") {
            character(0x2019);
        } else if (word == "ldblquote") {
            character(0x201C);
        } else if (word == "rdblquote") {
            character(0x201D);
        } else if (word == "bullet") {
            character(0x2022);
        } else if (word == "emspace" || word == "enspace" || word == "qmspace") {
            character(U' ');
        } else if (isIgnoredDestination(word)) {
            m_state.ignored = true;
        }
        // Every other word sets something this reader does not show (fonts, sizes, colours,
        // spacing, the header's \rtf1, \ansi and \deff) and is passed over.
    }

    void controlSymbol(char symbol) {
        char32_t c = 0;
        if (symbol == '\'') {
            int value = 0, digits = 0;
            while (digits < 2 && m_pos < m_data.size() && std::isxdigit(uchar(m_data[m_pos]))) {
                value = value * 16 + hexValue(m_data[m_pos]);
                ++m_pos;
                ++digits;
            }
            if (digits < 2) return;  // a broken escape stands for nothing
            c = codePage1252Char(uchar(value));
        }
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        switch (symbol) {
            case '\'':
                character(c);
                break;
            case '\\':
            case '{':
            case '}':
                character(char32_t(uchar(symbol)));
                break;
            case '~':
                character(0x00A0);
                break;
            case '_':
                character(0x2011);
                break;
            case '*':
                // An optional destination: one this reader does not know, so its text is not shown.
                m_state.ignored = true;
                break;
            case '\r':
            case '\n':
                endParagraph();  // a backslash before a line end is a paragraph mark
                break;
            default:
                break;  // \- (optional hyphen), \: and the rest show nothing
        }
    }

    void sourceByte(uchar byte) {
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        character(codePage1252Char(byte));
    }

    // A \uN character: halves of a surrogate pair come as two escapes.
    void unicode(char32_t unit) {
        if (hidden()) return;
        if (QChar::isHighSurrogate(unit)) {
            flushSurrogate();
            m_highSurrogate = char16_t(unit);
            return;
        }
        if (QChar::isLowSurrogate(unit)) {
            if (m_highSurrogate) {
                const char32_t pair = QChar::surrogateToUcs4(m_highSurrogate, char16_t(unit));
                m_highSurrogate = 0;
                append(pair);
            } else {
                append(QChar::ReplacementCharacter);
            }
            return;
        }
        character(unit);
    }

    void flushSurrogate() {
        if (!m_highSurrogate) return;
        m_highSurrogate = 0;
        append(QChar::ReplacementCharacter);
    }

    void character(char32_t c) {
        if (hidden()) return;
        flushSurrogate();
        append(c);
    }

    void append(char32_t c) {
        if (!isShown(c)) return;
        // A text document keeps its own marks in noncharacters (U+FDD0 begins a frame, U+FDD1
        // ends one) and takes them as such when they come as text: the document would show other
        // paragraphs than were read. Odd text shows as odd instead.
        if (QChar::isNonCharacter(c) || QChar::isSurrogate(c)) c = QChar::ReplacementCharacter;
        RtfRun format;
        format.bold = m_state.bold;
        format.italic = m_state.italic;
        format.underline = m_state.underline;
        if (m_paragraph.runs.isEmpty() || !m_paragraph.runs.last().sameFormat(format))
            m_paragraph.runs.append(format);
        QString &text = m_paragraph.runs.last().text;
        if (QChar::requiresSurrogates(c))
            text.append(QChar(QChar::highSurrogate(c))).append(QChar(QChar::lowSurrogate(c)));
        else
            text.append(QChar(char16_t(c)));
    }

    void endParagraph() {
        if (hidden()) return;
        flushSurrogate();
        m_document.paragraphs.append(std::exchange(m_paragraph, RtfParagraph()));
    }

    RtfDocument finish() {
        m_overflow = 0;
        m_state.ignored = false;
        flushSurrogate();
        // Text after the last paragraph mark is a paragraph of its own; an empty one is not.
        if (!m_paragraph.runs.isEmpty()) m_document.paragraphs.append(m_paragraph);
        return std::move(m_document);
    }

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    QList<GroupState> m_stack;
    GroupState m_state;
    int m_overflow = 0;  // groups opened beyond kRtfMaxDepth and not yet closed
    int m_skip = 0;      // fallback characters of the last \uN still to pass over
    char16_t m_highSurrogate = 0;
    RtfParagraph m_paragraph;
    RtfDocument m_document;
};

}  // namespace

RtfDocument readRtf(QByteArrayView data) {
    Reader reader(data);
    if (data.startsWith("{\\rtf")) return reader.readRtf();
    return reader.readPlain();
}

std::optional<RtfDocument> readRtfFile(const QString &path) {
    const RegularFile::Contents file = RegularFile::read(path, kRtfMaxFileBytes);
    if (!file.ok()) return std::nullopt;
    return readRtf(file.bytes);
}

void fillTextDocument(const RtfDocument &rtf, QTextDocument &document) {
    document.clear();
    QTextCursor cursor(&document);
    // One edit for the whole text: outside an edit, the cursor lays out each new paragraph to
    // know where it stands.
    cursor.beginEditBlock();
    for (qsizetype i = 0; i < rtf.paragraphs.size(); ++i) {
        if (i > 0) cursor.insertBlock();
        for (const RtfRun &run : rtf.paragraphs[i].runs) {
            QTextCharFormat format;
            format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run.italic);
            format.setFontUnderline(run.underline);
            cursor.insertText(documentText(run.text), format);
        }
    }
    cursor.endEditBlock();
}

}  // namespace pelnoria
