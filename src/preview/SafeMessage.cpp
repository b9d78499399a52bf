// SPDX-License-Identifier: GPL-3.0-or-later
// GLib's headers use "signals" as a name, which Qt defines as a keyword: GMime comes first.
// clang-format off
#include <gmime/gmime.h>

#include "preview/SafeMessage.h"
// clang-format on

#include "controls/mail/EncodedWords.h"
#include "platform/DisplayText.h"

#include <QRegularExpression>
#include <QSet>

#include <memory>

namespace pelnoria {

namespace {

struct GObjectUnref {
    void operator()(gpointer p) const {
        if (p) g_object_unref(p);
    }
};
template <typename T>
using GRef = std::unique_ptr<T, GObjectUnref>;

QString headerValue(GMimeObject *object, const char *name) {
    GMimeHeaderList *list = g_mime_object_get_header_list(object);
    GMimeHeader *header = list ? g_mime_header_list_get_header(list, name) : nullptr;
    const char *raw = header ? g_mime_header_get_raw_value(header) : nullptr;
    return raw ? decodeEncodedWords(QByteArrayView(raw)).trimmed() : QString();
}

QString contentTypeText(GMimeObject *object) {
    GMimeContentType *type = g_mime_object_get_content_type(object);
    if (!type) return QStringLiteral("text/plain");
    return (QString::fromUtf8(g_mime_content_type_get_media_type(type)) + u'/' +
            QString::fromUtf8(g_mime_content_type_get_media_subtype(type)))
        .toLower();
}

QByteArray typeParameter(GMimeObject *object, const char *name) {
    GMimeContentType *type = g_mime_object_get_content_type(object);
    const char *value = type ? g_mime_content_type_get_parameter(type, name) : nullptr;
    return value ? QByteArray(value) : QByteArray();
}

// The part's content with its transfer encoding undone, at most limit bytes kept; the whole
// decoded length in *total.
QByteArray decodedContent(GMimePart *part, qsizetype limit, qint64 *total) {
    GMimeDataWrapper *content = g_mime_part_get_content(part);
    *total = 0;
    if (!content) return QByteArray();
    GRef<GMimeStream> memory(g_mime_stream_mem_new());
    GRef<GMimeStream> counter(g_mime_stream_null_new());
    // Counting first costs one more decoding but bounds what is kept in memory.
    g_mime_data_wrapper_write_to_stream(content, counter.get());
    *total = qint64(GMIME_STREAM_NULL(counter.get())->written);
    if (limit <= 0) return QByteArray();
    g_mime_data_wrapper_write_to_stream(content, memory.get());
    GByteArray *bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory.get()));
    return QByteArray(reinterpret_cast<const char *>(bytes->data),
                      qsizetype(qMin<guint>(bytes->len, guint(limit))));
}

QString partName(GMimeObject *object) {
    const char *name = GMIME_IS_PART(object) ? g_mime_part_get_filename(GMIME_PART(object)) : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

bool isAttachment(GMimeObject *object) {
    GMimeContentDisposition *d = g_mime_object_get_content_disposition(object);
    return d && g_mime_content_disposition_is_attachment(d);
}

struct Walker {
    SafeMessage &out;
    int parts = 0;
    qsizetype totalChars = 0;
    bool tooMany = false, tooDeep = false, textCut = false;

    void addText(GMimePart *part, bool html) {
        qint64 total = 0;
        const qsizetype room = qMax<qsizetype>(0, SafeMessage::kMaxTotalChars - totalChars);
        const qsizetype limit = qMin(room, SafeMessage::kMaxTextChars) * 4;  // up to 4 bytes a character
        const QByteArray bytes = decodedContent(part, limit, &total);
        QByteArray charset = typeParameter(GMIME_OBJECT(part), "charset");
        if (charset.isEmpty()) charset = "us-ascii";
        QString text = decodeCharset(bytes, charset);
        if (!html && typeParameter(GMIME_OBJECT(part), "format").compare("flowed", Qt::CaseInsensitive) == 0)
            text = unflowText(
                text, typeParameter(GMIME_OBJECT(part), "delsp").compare("yes", Qt::CaseInsensitive) == 0);
        const qsizetype keep = qMin(room, SafeMessage::kMaxTextChars);
        if (text.size() > keep || qint64(bytes.size()) < total) {
            text.truncate(keep);
            textCut = true;
        }
        if (text.isEmpty()) return;
        totalChars += text.size();
        out.texts.append({html ? cleanHtml(text) : text, html});
    }

    void visit(GMimeObject *object, int depth) {
        if (!object) return;
        if (++parts > SafeMessage::kMaxParts) {
            tooMany = true;
            return;
        }
        if (GMIME_IS_MESSAGE_PART(object)) {
            GMimeMessage *inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
            if (depth >= SafeMessage::kMaxDepth) {
                tooDeep = true;
                return;
            }
            if (inner) visit(g_mime_message_get_mime_part(inner), depth + 1);
            return;
        }
        if (GMIME_IS_MULTIPART(object)) {
            if (depth >= SafeMessage::kMaxDepth) {
                tooDeep = true;
                return;
            }
            GMimeMultipart *multi = GMIME_MULTIPART(object);
            const int count = g_mime_multipart_get_count(multi);
            for (int i = 0; i < count && !tooMany; ++i) visit(g_mime_multipart_get_part(multi, i), depth + 1);
            return;
        }
        if (!GMIME_IS_PART(object)) return;
        const QString type = contentTypeText(object);
        const bool text = type == QLatin1String("text/plain") || type == QLatin1String("text/html");
        if (text && !isAttachment(object)) {
            addText(GMIME_PART(object), type == QLatin1String("text/html"));
            return;
        }
        qint64 total = 0;
        decodedContent(GMIME_PART(object), 0, &total);
        out.attachments.append({partName(object), type, total});
    }
};

}  // namespace

SafeMessage readSafeMessage(const QByteArray &raw, bool partial) {
    initialiseGMime();
    SafeMessage out;
    out.partial = partial;
    GRef<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(raw.constData(), size_t(raw.size())));
    GRef<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
    GRef<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
    if (partial)
        out.notes << QStringLiteral(
                         "The message is cut: only its first %1 KB arrived, so what follows "
                         "may be incomplete.")
                         .arg((raw.size() + 1023) / 1024);
    if (!message) {
        out.notes << QStringLiteral("The message could not be read.");
        return out;
    }
    GMimeObject *top = GMIME_OBJECT(message.get());
    out.from = headerValue(top, "From");
    out.to = headerValue(top, "To");
    out.subject = headerValue(top, "Subject");
    out.date = headerValue(top, "Date");

    Walker walker{out};
    walker.visit(g_mime_message_get_mime_part(message.get()), 0);
    if (walker.tooMany)
        out.notes << QStringLiteral("The message has more than %1 parts; the rest are not shown.")
                         .arg(SafeMessage::kMaxParts);
    if (walker.tooDeep)
        out.notes << QStringLiteral("Parts nested more than %1 levels deep are not shown.")
                         .arg(SafeMessage::kMaxDepth);
    if (walker.textCut) out.notes << QStringLiteral("The text is longer than the view shows; it is cut.");
    return out;
}

QString unflowText(const QString &text, bool delSp) {
    QString out;
    QString paragraph;
    int paragraphDepth = -1;
    auto flush = [&] {
        if (paragraphDepth < 0) return;
        out += QString(paragraphDepth, u'>') + (paragraphDepth > 0 ? QStringLiteral(" ") : QString()) +
               paragraph + u'\n';
        paragraph.clear();
        paragraphDepth = -1;
    };
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString line : std::as_const(lines)) {
        if (line.endsWith(u'\r')) line.chop(1);
        int depth = 0;
        while (depth < line.size() && line[depth] == u'>') ++depth;
        line = line.mid(depth);
        if (line.startsWith(u' ')) line.remove(0, 1);  // space stuffing, or the blank after the quote marks
        if (paragraphDepth >= 0 && depth != paragraphDepth) flush();
        const bool signature = line == QLatin1String("-- ");
        const bool soft = !signature && line.endsWith(u' ');
        if (soft && delSp) line.chop(1);
        paragraph += line;
        paragraphDepth = depth;
        if (!soft) flush();
    }
    flush();
    return out;
}

namespace {

// A numeric character reference at html[at] ("&#233;", "&#xE9;"): the text a document may be
// given in its place, and its length in *length. A reference to a character no document may hold
// (a noncharacter, such as U+FDD0 which a document takes for its own frame mark, a surrogate,
// NUL, or past U+10FFFF) becomes U+FFFD; a "&#" that is no complete reference becomes text.
QString characterReference(const QString &html, qsizetype at, qsizetype *length) {
    qsizetype i = at + 2;  // past "&#"
    const bool hex = i < html.size() && (html[i] == u'x' || html[i] == u'X');
    if (hex) ++i;
    const qsizetype digitsStart = i;
    char32_t code = 0;
    bool tooLarge = false;
    for (; i < html.size(); ++i) {
        const char16_t c = html[i].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0) break;
        if (code > 0x10FFFF)
            tooLarge = true;
        else
            code = code * (hex ? 16 : 10) + char32_t(digit);
    }
    if (i == digitsStart || i >= html.size() || html[i] != u';') {
        *length = 1;
        return QStringLiteral("&amp;");
    }
    *length = i + 1 - at;
    if (tooLarge || code == 0 || code > 0x10FFFF || QChar::isSurrogate(code) || QChar::isNonCharacter(code))
        return QString(QChar::ReplacementCharacter);
    return QStringLiteral("&#%1;").arg(uint(code));
}

// The elements a preview keeps as tags.
const QSet<QString> &keptElements() {
    static const QSet<QString> kept{
        QStringLiteral("p"),      QStringLiteral("br"),         QStringLiteral("b"),
        QStringLiteral("i"),      QStringLiteral("u"),          QStringLiteral("em"),
        QStringLiteral("strong"), QStringLiteral("div"),        QStringLiteral("span"),
        QStringLiteral("table"),  QStringLiteral("tr"),         QStringLiteral("td"),
        QStringLiteral("th"),     QStringLiteral("thead"),      QStringLiteral("tbody"),
        QStringLiteral("ul"),     QStringLiteral("ol"),         QStringLiteral("li"),
        QStringLiteral("h1"),     QStringLiteral("h2"),         QStringLiteral("h3"),
        QStringLiteral("h4"),     QStringLiteral("h5"),         QStringLiteral("h6"),
        QStringLiteral("pre"),    QStringLiteral("blockquote"), QStringLiteral("hr"),
        QStringLiteral("code"),   QStringLiteral("sub"),        QStringLiteral("sup"),
        QStringLiteral("small"),  QStringLiteral("a"),          QStringLiteral("dl"),
        QStringLiteral("dt"),     QStringLiteral("dd"),         QStringLiteral("s"),
    };
    return kept;
}

// The elements that go with their content: code, styles, metadata and embedded documents.
const QSet<QString> &elementsDroppedWithContent() {
    static const QSet<QString> droppedWithContent{
        QStringLiteral("script"),   QStringLiteral("style"),    QStringLiteral("head"),
        QStringLiteral("title"),    QStringLiteral("object"),   QStringLiteral("iframe"),
        QStringLiteral("svg"),      QStringLiteral("math"),     QStringLiteral("template"),
        QStringLiteral("noscript"), QStringLiteral("textarea"), QStringLiteral("select"),
        QStringLiteral("applet"),   QStringLiteral("frameset"), QStringLiteral("noembed"),
        QStringLiteral("xml"),
    };
    return droppedWithContent;
}

// A tag read from its "<": its name, then everything up to the closing ">" outside quotes.
struct HtmlTag {
    bool isTag = true;  // false for a "<" that starts no tag, as in "a < b"
    bool closing = false;
    QString name;        // lower case; empty for "<!DOCTYPE", "<?xml"
    qsizetype end = -1;  // the closing ">", or -1 for a tag that never closes
};

HtmlTag readTag(const QString &html, qsizetype at) {
    const qsizetype n = html.size();
    HtmlTag tag;
    qsizetype j = at + 1;
    tag.closing = j < n && html[j] == u'/';
    if (tag.closing) ++j;
    const qsizetype nameStart = j;
    while (j < n && (html[j].isLetterOrNumber() || html[j] == u'-' || html[j] == u':')) ++j;
    tag.name = html.mid(nameStart, j - nameStart).toLower();
    if (tag.name.isEmpty() && !(nameStart < n && (html[nameStart] == u'!' || html[nameStart] == u'?'))) {
        tag.isTag = false;
        return tag;
    }
    QChar quote;
    while (j < n && (html[j] != u'>' || !quote.isNull())) {
        if (quote.isNull() && (html[j] == u'"' || html[j] == u'\''))
            quote = html[j];
        else if (html[j] == quote)
            quote = QChar();
        ++j;
    }
    if (j < n) tag.end = j;
    return tag;
}

// What a tag leaves in the cleaned text; skipUntil names the element whose content is being dropped.
void writeTag(const HtmlTag &tag, QString &out, QString &skipUntil) {
    if (tag.name.isEmpty()) return;  // "<!DOCTYPE", "<?xml"
    if (!skipUntil.isEmpty()) {
        if (tag.closing && tag.name == skipUntil) skipUntil.clear();
        return;
    }
    if (elementsDroppedWithContent().contains(tag.name)) {
        if (!tag.closing) skipUntil = tag.name;
        return;
    }
    if (tag.name == QLatin1String("img") && !tag.closing) {
        out += QStringLiteral("[image]");
        return;
    }
    if (keptElements().contains(tag.name))
        out += tag.closing ? QStringLiteral("</%1>").arg(tag.name) : QStringLiteral("<%1>").arg(tag.name);
    // Every other tag (form, input, link, meta, base, embed, body, html, font…) goes, its
    // content staying as text.
}

}  // namespace

QString cleanHtml(const QString &html) {
    QString out;
    out.reserve(html.size());
    const qsizetype n = html.size();
    qsizetype i = 0;
    QString skipUntil;  // the element whose content is being dropped
    while (i < n) {
        const QChar c = html[i];
        if (c == u'&' && i + 1 < n && html[i + 1] == u'#') {
            qsizetype length = 1;
            const QString reference = characterReference(html, i, &length);
            if (skipUntil.isEmpty()) out += reference;
            i += length;
            continue;
        }
        if (c != u'<') {
            if (skipUntil.isEmpty()) {
                // A lone ">" or "&" is text; a named entity stays, the document knows none that
                // stands for a character it could not hold.
                out += c == u'>' ? QStringLiteral("&gt;") : QString(c);
            }
            ++i;
            continue;
        }
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            i = end < 0 ? n : end + 3;
            continue;
        }
        const HtmlTag tag = readTag(html, i);
        if (!tag.isTag) {
            // "a < b": a "<" that starts no tag is text.
            if (skipUntil.isEmpty()) out += QStringLiteral("&lt;");
            ++i;
            continue;
        }
        if (tag.end < 0) break;  // a tag that never closes: nothing after its "<" is text
        i = tag.end + 1;
        writeTag(tag, out, skipUntil);
    }
    return documentText(out);
}

}  // namespace pelnoria
