// SPDX-License-Identifier: GPL-3.0-or-later
// GLib's headers use "signals" as a name, which Qt defines as a keyword: GMime comes first.
// clang-format off
#include <gmime/gmime.h>

#include "controls/mail/MailHeaderParser.h"
// clang-format on

#include "controls/mail/EncodedWords.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringList>
#include <QVarLengthArray>

#include <optional>
#include <utility>

namespace pelnoria {
namespace {

struct GObjectUnref {
    void operator()(gpointer p) const {
        if (p) g_object_unref(p);
    }
};
template <typename T>
using GPtr = std::unique_ptr<T, GObjectUnref>;

struct GFreeString {
    void operator()(char *p) const { g_free(p); }
};

QString fromGString(const char *text) { return text ? QString::fromUtf8(text) : QString(); }

QString takeGString(char *text) {
    std::unique_ptr<char, GFreeString> owner(text);
    return fromGString(text);
}

GMimeParserOptions *parserOptions() {
    static GMimeParserOptions *options = [] {
        GMimeParserOptions *o = g_mime_parser_options_new();
        static const char *charsets[] = {"UTF-8", "windows-1252", nullptr};
        g_mime_parser_options_set_fallback_charsets(o, charsets);
        g_mime_parser_options_set_rfc2047_compliance_mode(o, GMIME_RFC_COMPLIANCE_LOOSE);
        g_mime_parser_options_set_parameter_compliance_mode(o, GMIME_RFC_COMPLIANCE_LOOSE);
        return o;
    }();
    return options;
}

QString rawText(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(bytes);
}

// The fields of a header, split as RFC 5322 lays them out and as GMime's message parser splits
// them: a line "name: value" and the lines after it that start with a blank. A name is the
// text before the colon, without blanks or control characters; blanks may stand between it and
// the colon. A line that is no field is left out with its continuation lines, except before the
// first field: there mbox "From " lines (or ">From ") are left out, and any other line that is
// no field means the text is no header. An empty line ends the header. A value keeps its line
// breaks and ends at a NUL byte. Only the fields the parser reads are kept, as views into the
// header text.
//
// GMime's own message parser would do the same, but it also builds an object for every field and
// decodes every address field, which cost more than everything else here together. Every decoded
// field is read from the raw value as sent: GMime joins adjacent encoded words before decoding
// them, which cuts a subject after a padded base64 word.
enum class Field {
    Other,
    Subject,
    From,
    To,
    Date,
    MessageId,
    MessageClass,
    XMessageClass,
    XMsMessageClass,
    ContentClass,
    Lines,
    ContentType,
    ContentDisposition,
    ContentDescription,
    ContentId,
    Count
};

Field fieldNamed(QByteArrayView name) {
    static constexpr struct {
        QByteArrayView name;
        Field field;
    } kNames[] = {{"Subject", Field::Subject},
                  {"From", Field::From},
                  {"To", Field::To},
                  {"Date", Field::Date},
                  {"Message-ID", Field::MessageId},
                  {"Message-Class", Field::MessageClass},
                  {"X-Message-Class", Field::XMessageClass},
                  {"X-MS-Message-Class", Field::XMsMessageClass},
                  {"Content-Class", Field::ContentClass},
                  {"Lines", Field::Lines},
                  {"Content-Type", Field::ContentType},
                  {"Content-Disposition", Field::ContentDisposition},
                  {"Content-Description", Field::ContentDescription},
                  {"Content-ID", Field::ContentId}};
    for (const auto &known : kNames)
        if (name.size() == known.name.size() &&
            qstrnicmp(name.data(), name.size(), known.name.data(), known.name.size()) == 0)
            return known.field;
    return Field::Other;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Where the name of the field that starts the line ends (its colon), or -1 when the line starts
// no field. Blanks may stand before the colon, but nothing after a blank; a control character
// stands in no name.
qsizetype colonOf(QByteArrayView line) {
    bool blank = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ':') return i;
        if (isBlank(c))
            blank = true;
        else if (blank || uchar(c) < ' ' || c == 0x7f)
            return -1;
    }
    return -1;
}

class HeaderFields {
public:
    // False when the header does not start with a field.
    bool read(QByteArrayView header);
    QByteArrayView first(Field field) const { return m_first[int(field)]; }

    QByteArrayView subject;  // the last one
    QByteArrayView lastContentType, lastDisposition;
    QVarLengthArray<QByteArrayView, 2> from, to;

private:
    void add(Field field, QByteArrayView value);
    QByteArrayView m_first[int(Field::Count)];
};

bool HeaderFields::read(QByteArrayView header) {
    const qsizetype n = header.size();
    auto lineEnd = [&](qsizetype from) {  // index of the LF that ends the line, or n
        const qsizetype lf = header.indexOf('\n', from);
        return lf < 0 ? n : lf;
    };
    bool anyField = false;
    qsizetype at = 0;
    while (at < n) {
        const qsizetype end = lineEnd(at);
        const QByteArrayView line = header.sliced(at, end - at);
        if (line.isEmpty() || (line == "\r" && end < n)) break;
        qsizetype colon = colonOf(line);
        if (!anyField) {
            // Before the first field a line that starts with its colon is none either.
            if (colon == 0) colon = -1;
            if (colon < 0) {
                if (!line.startsWith("From ") && !line.startsWith(">From ")) return false;
                at = qMin(n, end + 1);
                continue;
            }
        }
        // The field goes on over the lines that start with a blank.
        qsizetype next = qMin(n, end + 1);
        while (next < n && isBlank(header[next])) next = qMin(n, lineEnd(next) + 1);
        if (colon >= 0) {
            anyField = true;
            const Field field = fieldNamed(line.first(colon).trimmed());
            if (field != Field::Other) {
                QByteArrayView value = header.sliced(at + colon + 1, next - (at + colon + 1));
                if (const qsizetype nul = value.indexOf('\0'); nul >= 0) value = value.first(nul);
                add(field, value);
            }
        }
        at = next;
    }
    return true;
}

void HeaderFields::add(Field field, QByteArrayView value) {
    if (m_first[int(field)].isNull()) m_first[int(field)] = value;
    switch (field) {
        case Field::Subject:
            subject = value;
            break;
        case Field::From:
            from.append(value);
            break;
        case Field::To:
            to.append(value);
            break;
        case Field::ContentType:
            lastContentType = value;
            break;
        case Field::ContentDisposition:
            lastDisposition = value;
            break;
        default:
            break;
    }
}

// The value as GMime reads a Content-Type or Content-Disposition field of a part: unfolded, with
// its encoded words and 8-bit text decoded.
QByteArray partFieldValue(QByteArrayView raw) {
    std::unique_ptr<char, GFreeString> unfolded(g_mime_utils_header_unfold(raw.toByteArray().constData()));
    std::unique_ptr<char, GFreeString> decoded(
        g_mime_utils_header_decode_text(parserOptions(), unfolded.get()));
    return QByteArray(decoded ? decoded.get() : "");
}

// A date, an id, a number: encoded words have no place there, so the text stays as sent.
QString headerValue(QByteArrayView raw) { return decodeRawHeaderText(raw).trimmed(); }

// Display names in an address field. Each run of encoded words that stands where a name may
// stand (a phrase, or a quoted string that holds encoded words) is replaced by a quoted marker
// "\x01<n>\x01" before GMime parses the addresses; the names GMime finds then get the decoded
// texts in place of the markers. GMime never sees the decoded text, so a comma or an angle
// bracket inside a name cannot make another address, and nothing is decoded twice.
constexpr char kMark = '\x01';

// Index past the quoted string, comment or angle address that starts at from (its closing
// character, or the end of the text).
qsizetype skipDelimited(QByteArrayView text, qsizetype from) {
    const char open = text[from];
    const char close = open == '"' ? '"' : open == '(' ? ')' : open == '<' ? '>' : ']';
    int depth = 1;  // comments nest
    for (qsizetype i = from + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && open != '<') {
            ++i;
        } else if (open == '<' && c == '"') {
            i = skipDelimited(text, i) - 1;
        } else if (open == '(' && c == '(') {
            ++depth;
        } else if (c == close && (open != '(' || --depth == 0)) {
            return i + 1;
        }
    }
    return text.size();
}

QByteArray unquote(QByteArrayView quoted) {
    QByteArray out;
    qsizetype end = quoted.size();
    if (end >= 2 && quoted[end - 1] == '"') --end;
    for (qsizetype i = 1; i < end; ++i) {
        if (quoted[i] == '\\' && i + 1 < end) ++i;
        out.append(quoted[i]);
    }
    return out;
}

// Whether a local part or a domain follows or precedes: the run is part of an address.
bool touchesAddress(QByteArrayView text, qsizetype end, const QByteArray &out) {
    qsizetype after = end;
    while (after < text.size() && isBlank(text[after])) ++after;
    if (after < text.size() && (text[after] == '@' || text[after] == '.')) return true;
    qsizetype before = out.size();
    while (before > 0 && isBlank(out[before - 1])) --before;
    return before > 0 && (out[before - 1] == '@' || out[before - 1] == '.');
}

// The end of the run of adjacent encoded words (blanks between them) whose first ends at
// firstEnd: the whole run is one name part.
qsizetype endOfEncodedRun(QByteArrayView text, qsizetype to, qsizetype firstEnd) {
    qsizetype end = firstEnd;
    EncodedWord word;
    for (qsizetype next = end;;) {
        while (next < to && isBlank(text[next])) ++next;
        if (!parseEncodedWord(text.first(to), next, &word)) return end;
        end = next = word.end;
    }
}

// The end of a word that starts like an encoded word but is none.
qsizetype endOfBrokenWord(QByteArrayView text, qsizetype from, qsizetype to) {
    qsizetype end = from;
    while (end < to && !isBlank(text[end]) && !QByteArrayView("<>,;\"()\\").contains(text[end])) ++end;
    return end;
}

// Copies text[from, to) to out with its encoded words marked. In a comment, which GMime takes
// for the name when no phrase is there, the markers stand bare.
void markRange(QByteArrayView text, qsizetype from, qsizetype to, bool inComment, QByteArray &out,
               QStringList *names) {
    auto mark = [&](const QString &name) {
        const QByteArray marker = kMark + QByteArray::number(names->size()) + kMark;
        out += inComment ? marker : '"' + marker + '"';
        names->append(name);
    };
    qsizetype i = from;
    while (i < to) {
        const char c = text[i];
        if (inComment && c == '\\') {
            out += text.sliced(i, qMin<qsizetype>(2, to - i));
            i += 2;
            continue;
        }
        if (!inComment && c == '"') {
            const qsizetype end = skipDelimited(text, i);
            const QByteArrayView quoted = text.sliced(i, end - i);
            if (quoted.contains("=?") && !touchesAddress(text, end, out))
                mark(decodeEncodedWords(unquote(quoted)));
            else
                out += quoted;
            i = end;
            continue;
        }
        if (!inComment && c == '(') {
            const qsizetype end = skipDelimited(text, i);
            const bool closed = text[end - 1] == ')' && end - 1 > i;
            out += '(';
            markRange(text, i + 1, closed ? end - 1 : end, true, out, names);
            if (closed) out += ')';
            i = end;
            continue;
        }
        if (!inComment && (c == '<' || c == '[')) {
            const qsizetype end = skipDelimited(text, i);
            out += text.sliced(i, end - i);
            i = end;
            continue;
        }
        EncodedWord word;
        if (c == '=' && parseEncodedWord(text.first(to), i, &word)) {
            const qsizetype end = endOfEncodedRun(text, to, word.end);
            const QByteArrayView run = text.sliced(i, end - i);
            if (!inComment && touchesAddress(text, end, out))
                out += run;
            else
                mark(decodeEncodedWords(run));
            i = end;
            continue;
        }
        if (c == '=' && i + 1 < to && text[i + 1] == '?') {
            // A broken encoded word is text as it was sent; GMime would try its own reading.
            const qsizetype end = endOfBrokenWord(text, i, to);
            const QByteArrayView broken = text.sliced(i, end - i);
            if (!inComment && touchesAddress(text, end, out))
                out += broken;
            else
                mark(decodeRawHeaderText(broken));
            i = end;
            continue;
        }
        out.append(c);
        ++i;
    }
}

QByteArray markEncodedNames(QByteArrayView raw, QStringList *names) {
    QByteArray text;
    for (const char c : raw) {
        if (c == kMark)
            text.append("\xEF\xBF\xBD");  // a control character the sender put there; no marker
        else if (c != '\r' && c != '\n')
            text.append(c);
    }
    QByteArray out;
    markRange(text, 0, text.size(), false, out, names);
    return out;
}

QString unmark(const QString &name, const QStringList &names) {
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == QLatin1Char(kMark)) {
            const qsizetype close = name.indexOf(QLatin1Char(kMark), i + 1);
            bool ok = false;
            const int n = close > i ? QStringView(name).sliced(i + 1, close - i - 1).toInt(&ok) : -1;
            if (ok && n >= 0 && n < names.size()) {
                out += names[n];
                i = close;
                continue;
            }
        }
        out += name[i];
    }
    return out;
}

void unmarkNames(InternetAddressList *list, const QStringList &names) {
    const int n = list ? internet_address_list_length(list) : 0;
    for (int i = 0; i < n; ++i) {
        InternetAddress *address = internet_address_list_get_address(list, i);
        const QString name = fromGString(internet_address_get_name(address));
        if (name.contains(QLatin1Char(kMark)))
            internet_address_set_name(address, unmark(name, names).toUtf8().constData());
        // A name with no address after it is taken for the address itself.
        if (INTERNET_ADDRESS_IS_MAILBOX(address)) {
            InternetAddressMailbox *mailbox = INTERNET_ADDRESS_MAILBOX(address);
            const QString addr = fromGString(internet_address_mailbox_get_addr(mailbox));
            if (addr.contains(QLatin1Char(kMark)))
                internet_address_mailbox_set_addr(mailbox, unmark(addr, names).toUtf8().constData());
        }
        if (INTERNET_ADDRESS_IS_GROUP(address))
            unmarkNames(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)), names);
    }
}

// Every field of that name, as GMime joins repeated address fields.
template <typename Views>
QString parseAddresses(const Views &raws) {
    if (raws.isEmpty()) return {};
    GPtr<InternetAddressList> all(internet_address_list_new());
    for (const QByteArrayView raw : raws) {
        QStringList names;
        const QByteArray marked = markEncodedNames(raw, &names);
        GPtr<InternetAddressList> list(internet_address_list_parse(parserOptions(), marked.constData()));
        if (!list) continue;
        unmarkNames(list.get(), names);
        internet_address_list_append(all.get(), list.get());
    }
    if (internet_address_list_length(all.get()) == 0) return {};
    return takeGString(internet_address_list_to_string(all.get(), nullptr, FALSE));
}

// The address fields of a mailbox repeat: To holds the reader's own address in nearly every
// message, and most mail comes from a few senders. Parsing them costs more than the rest of the
// header, so the texts of recent fields are kept: two generations of at most kGeneration fields
// each, the older one dropped when the newer one is full, which keeps the fields still in use.
class AddressMemo {
public:
    template <typename Views>
    QString addresses(const Views &raws) {
        QByteArray key;
        for (const QByteArrayView raw : raws) {
            if (key.size() + raw.size() > kLongestKey) return parseAddresses(raws);
            key.append(QByteArray::number(raw.size())).append(':').append(raw);
        }
        if (const auto it = m_newer.constFind(key); it != m_newer.constEnd()) return *it;
        QString text;
        if (const auto it = m_older.constFind(key); it != m_older.constEnd())
            text = *it;
        else
            text = parseAddresses(raws);
        if (m_newer.size() >= kGeneration) m_older = std::exchange(m_newer, {});
        m_newer.insert(key, text);
        return text;
    }

private:
    static constexpr qsizetype kGeneration = 1024;
    static constexpr qsizetype kLongestKey = 512;  // longer fields are rare, and parsed each time
    QHash<QByteArray, QString> m_newer;
    QHash<QByteArray, QString> m_older;
};

template <typename Views>
QString addresses(const Views &raws) {
    if (raws.isEmpty()) return {};
    thread_local AddressMemo memo;
    return memo.addresses(raws);
}

// The value of the named parameter ("name=...", not the RFC 2231 "name*=...") as sent, unquoted.
std::optional<QByteArray> rawParameter(QByteArrayView field, const QByteArray &name) {
    QByteArray text;
    for (const char c : field)
        if (c != '\r' && c != '\n') text.append(c);
    const QByteArrayView view(text);
    qsizetype i = 0;
    auto skipTo = [&](char stop) {
        while (i < view.size() && view[i] != stop) {
            if (view[i] == '"' || view[i] == '(')
                i = skipDelimited(view, i);
            else
                ++i;
        }
    };
    skipTo(';');
    while (i < view.size()) {
        ++i;  // the ';'
        const qsizetype nameStart = i;
        while (i < view.size() && view[i] != '=' && view[i] != ';') ++i;
        if (i >= view.size() || view[i] == ';') continue;
        const QByteArray found = view.sliced(nameStart, i - nameStart).trimmed().toByteArray();
        ++i;  // the '='
        while (i < view.size() && isBlank(view[i])) ++i;
        const qsizetype valueStart = i;
        QByteArray value;
        if (i < view.size() && view[i] == '"') {
            i = skipDelimited(view, i);
            value = unquote(view.sliced(valueStart, i - valueStart));
        } else {
            while (i < view.size() && view[i] != ';') ++i;
            value = view.sliced(valueStart, i - valueStart).trimmed().toByteArray();
        }
        if (found.compare(name, Qt::CaseInsensitive) == 0) return value;
        skipTo(';');
    }
    return std::nullopt;
}

bool isAscii(QByteArrayView bytes) {
    for (const char c : bytes)
        if (uchar(c) >= 0x80) return false;
    return true;
}

QString parameters(GMimeParamList *list, QByteArrayView rawField) {
    QStringList out;
    const int n = list ? g_mime_param_list_length(list) : 0;
    for (int i = 0; i < n; ++i) {
        GMimeParam *p = g_mime_param_list_get_parameter_at(list, i);
        const char *name = g_mime_param_get_name(p);
        QString value = fromGString(g_mime_param_get_value(p));
        // Mailers put encoded words and raw 8-bit text into plain parameter values too; GMime
        // decodes those as it decodes a subject, so they are read here from the value as sent.
        const std::optional<QByteArray> raw = rawParameter(rawField, QByteArray(name ? name : ""));
        if (raw && (raw->contains("=?") || !isAscii(*raw))) value = decodeEncodedWords(*raw);
        out.append(fromGString(name) + QLatin1Char('=') + value);
    }
    return out.join(QStringLiteral("; "));
}

}  // namespace

MailHeaderFields parseMailHeader(const QByteArray &header) {
    initialiseGMime();
    MailHeaderFields f;
    f.HeaderText = rawText(header);
    HeaderFields fields;
    if (!fields.read(header)) return f;

    // Of several Subject fields the last counts.
    if (!fields.subject.isNull()) f.Subject = decodeEncodedWords(fields.subject).trimmed();
    f.From = addresses(fields.from);
    f.To = addresses(fields.to);
    f.Date = headerValue(fields.first(Field::Date));
    f.MessageID = headerValue(fields.first(Field::MessageId));
    for (Field name :
         {Field::MessageClass, Field::XMessageClass, Field::XMsMessageClass, Field::ContentClass}) {
        f.MessageClass = headerValue(fields.first(name));
        if (!f.MessageClass.isEmpty()) break;
    }
    bool ok = false;
    const int lines = headerValue(fields.first(Field::Lines)).toInt(&ok);
    f.Lines = ok && lines > 0 ? lines : 0;

    // Of several Content-Type and Content-Disposition fields the last is the part's own; the
    // parameters as sent are read from the first.
    if (!fields.lastContentType.isNull()) {
        GPtr<GMimeContentType> type(
            g_mime_content_type_parse(parserOptions(), partFieldValue(fields.lastContentType).constData()));
        if (type) {
            f.ContentType = fromGString(g_mime_content_type_get_media_type(type.get()));
            f.ContentSubtype = fromGString(g_mime_content_type_get_media_subtype(type.get()));
            f.ContentSubtypeParameters =
                parameters(g_mime_content_type_get_parameters(type.get()), fields.first(Field::ContentType));
            f.MultipartBoundary = fromGString(g_mime_content_type_get_parameter(type.get(), "boundary"));
        }
    }
    if (!fields.lastDisposition.isNull()) {
        GPtr<GMimeContentDisposition> disposition(g_mime_content_disposition_parse(
            parserOptions(), partFieldValue(fields.lastDisposition).constData()));
        if (disposition)
            f.ContentDisposition = fromGString(g_mime_content_disposition_get_disposition(disposition.get()));
    }
    f.ContentDescription = decodeEncodedWords(fields.first(Field::ContentDescription)).trimmed();
    f.ContentID = headerValue(fields.first(Field::ContentId));
    return f;
}

}  // namespace pelnoria
