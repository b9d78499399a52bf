// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/imap/ImapParser.h"

#include <algorithm>

namespace pelnoria::imap {
namespace {

// Turns the bytes a server sends into Response values, in two stages. Parser::append() gathers
// input in whatever pieces it comes; next() has frame() find where one response ends, counting
// over literals without looking inside them, then copies that response out for parseResponse().
// There a Reader moves forward through the copy while the grammar functions fill the Response, and
// failures are reported through the Reader's single error text. Framing keeps its place between
// calls, so next() can return NeedMore and go on once more bytes were appended; after an error the
// parser gives nothing more until clear().
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// ATOM-CHAR of RFC 3501: any CHAR but the atom specials and CTLs. An ASTRING-CHAR may also be ']'.
bool isAtomChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x7f up are refused with the controls, so an atom is printable ASCII; a mailbox
    // name with 8-bit bytes can only come as a quoted string or a literal.
    if (u <= 0x1f || u >= 0x7f) return false;
    switch (c) {
        case '(':
        case ')':
        case '{':
        case ' ':
        case '%':
        case '*':
        case '"':
        case '\\':
        case ']':
            return false;
        default:
            return true;
    }
}

// Status words that begin a line with no literal in it: resp-text is plain text to the line end,
// so "{5}" at the end of a greeting is text, not the start of a literal.
bool isStatusLine(QByteArrayView line) {
    if (line.startsWith("+")) return true;
    // The status is the second word, after "*" or the tag: in "* OK ready {5}" it is "OK", so the
    // line is complete as it stands, while "* LIST () NIL {5}" announces five more bytes.
    const qsizetype sp = line.indexOf(' ');
    if (sp <= 0) return false;
    QByteArrayView rest = line.sliced(sp + 1);
    const qsizetype end = rest.indexOf(' ');
    const QByteArray word = rest.first(end < 0 ? rest.size() : end).toByteArray().toUpper();
    return word == "OK" || word == "NO" || word == "BAD" || word == "BYE" || word == "PREAUTH";
}

// Cursor over one framed response. Its methods return false on failure and leave the position
// wherever reading stopped, so a caller has to give up then rather than try another form; a choice
// between forms is made beforehand with at(), peek() or isNil().
class Reader {
public:
    explicit Reader(const QByteArray &bytes) : m_b(bytes) {}

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    bool fail(const char *why) {
        // The first failure wins: it is the one nearest the cause, and outer functions may then
        // call fail() with a broader message without hiding it. The constant false lets a caller
        // write "return fail(...)".
        if (m_error.isEmpty())
            m_error = QString::fromLatin1("%1 at byte %2").arg(QLatin1String(why)).arg(m_p);
        return false;
    }
    // Past the end this gives NUL, the same as a real NUL byte in the data; at() does tell the two
    // apart.
    char peek() const { return m_p < m_b.size() ? m_b.at(m_p) : '\0'; }
    bool at(char c) const { return m_p < m_b.size() && m_b.at(m_p) == c; }
    bool take(char c) {
        if (!at(c)) return false;
        ++m_p;
        return true;
    }
    bool expect(char c, const char *why) { return take(c) || fail(why); }
    bool sp() { return expect(' ', "space expected"); }
    bool atLineEnd() const { return m_p + 1 < m_b.size() && m_b.at(m_p) == '\r' && m_b.at(m_p + 1) == '\n'; }
    bool end() {
        // The CR LF must also be the last bytes given, so anything left over behind a well-formed
        // response makes the whole response fail.
        if (!atLineEnd() || m_p + 2 != m_b.size()) return fail("line end expected");
        m_p += 2;
        return true;
    }

    // 1*ATOM-CHAR; with `astring`, ']' too.
    bool atom(QByteArray *out, bool astring = false, bool stopAtBracket = false) {
        const qsizetype from = m_p;
        while (m_p < m_b.size()) {
            const char c = m_b.at(m_p);
            // '[' counts as an atom character, so without this stop the FETCH item "BODY[HEADER]"
            // would be read as the name "BODY[HEADER" and its section lost.
            if (stopAtBracket && c == '[') break;
            if (!isAtomChar(c) && !(astring && c == ']')) break;
            ++m_p;
        }
        if (m_p == from) return fail("atom expected");
        *out = m_b.sliced(from, m_p - from);
        return true;
    }
    bool number(quint64 *out, quint64 max) {
        const qsizetype from = m_p;
        quint64 value = 0;
        while (m_p < m_b.size() && isDigit(m_b.at(m_p))) {
            value = value * 10 + quint64(m_b.at(m_p) - '0');
            if (value > max || m_p - from >= 20) return fail("number out of range");
            ++m_p;
        }
        if (m_p == from) return fail("number expected");
        *out = value;
        return true;
    }
    // The limit is checked after each digit, so 4294967295 is accepted and 4294967296 fails at its
    // last digit; the narrowing cast below therefore loses nothing.
    bool number32(quint32 *out) {
        quint64 v = 0;
        if (!number(&v, 0xffffffffULL)) return false;
        *out = quint32(v);
        return true;
    }
    bool quoted(QByteArray *out) {
        if (!expect('"', "quote expected")) return false;
        out->clear();
        while (m_p < m_b.size()) {
            char c = m_b.at(m_p++);
            if (c == '"') return true;
            if (c == '\\') {
                if (m_p >= m_b.size()) break;
                c = m_b.at(m_p++);
                // Only a quote and a backslash may be escaped. Both are appended without the
                // backslash, so the output holds the meant text and can be shorter than what was
                // read.
                if (c != '"' && c != '\\') return fail("bad escape in a quoted string");
            } else if (c == '\r' || c == '\n' || c == '\0') {
                return fail("line end or NUL in a quoted string");
            }
            out->append(c);
        }
        return fail("quoted string not closed");
    }
    // "{" number "}" CRLF and that many bytes; framing has already bounded the number.
    bool literal(QByteArray *out) {
        if (!expect('{', "literal expected")) return false;
        quint64 n = 0;
        // Bounding the length by the size of the response keeps the later conversion to qsizetype
        // in range; whether that many bytes really follow is checked after the line end is passed.
        if (!number(&n, quint64(m_b.size())) || !expect('}', "literal length not closed")) return false;
        if (!atLineEnd()) return fail("literal length not followed by a line end");
        m_p += 2;
        if (quint64(m_b.size() - m_p) < n) return fail("literal shorter than announced");
        *out = m_b.sliced(m_p, qsizetype(n));
        m_p += qsizetype(n);
        return true;
    }
    bool string(QByteArray *out) {
        if (at('"')) return quoted(out);
        if (at('{')) return literal(out);
        return fail("string expected");
    }
    // Only looks, without moving on. The byte after the three letters must not continue an atom,
    // so "NILS" is not taken for NIL.
    bool isNil() const {
        return m_p + 3 <= m_b.size() &&
               QByteArrayView(m_b).sliced(m_p, 3).compare("NIL", Qt::CaseInsensitive) == 0 &&
               (m_p + 3 == m_b.size() || !isAtomChar(m_b.at(m_p + 3)));
    }
    // The nil flag keeps an absent value apart from an empty one: NIL and "" both leave the output
    // empty.
    bool nstring(QByteArray *out, bool *nil) {
        *nil = isNil();
        if (*nil) {
            m_p += 3;
            out->clear();
            return true;
        }
        return string(out);
    }
    // NIL has no special meaning here: unquoted, it is read as an atom, so a mailbox can bear that
    // name.
    bool astring(QByteArray *out) {
        if (at('"') || at('{')) return string(out);
        return atom(out, true);
    }
    // flag = "\" atom / atom; "\*" in PERMANENTFLAGS.
    bool flag(QByteArray *out) {
        if (take('\\')) {
            if (take('*')) {
                *out = "\\*";
                return true;
            }
            QByteArray name;
            if (!atom(&name)) return false;
            *out = '\\' + name;
            return true;
        }
        return atom(out);
    }
    bool flagList(QList<QByteArray> *out) {
        if (!expect('(', "flag list expected")) return false;
        out->clear();
        if (take(')')) return true;
        for (;;) {
            QByteArray f;
            if (!flag(&f)) return false;
            // Checked before appending, so exactly kMaxListItems flags are accepted and the next
            // one fails the response.
            if (out->size() >= kMaxListItems) return fail("too many flags");
            out->append(f);
            if (take(')')) return true;
            if (!sp()) return false;
        }
    }
    // Any value of the grammar, read and dropped: for data this client does not use.
    bool skipValue(int depth = 0) {
        if (at('(')) {
            // Each nested list is a recursive call, so this limit also bounds the stack that a
            // server's data can make the client use.
            if (depth >= kMaxNesting) return fail("lists nested too deeply");
            ++m_p;
            if (take(')')) return true;
            for (;;) {
                if (!skipValue(depth + 1)) return false;
                if (take(')')) return true;
                if (!sp()) return false;
            }
        }
        QByteArray ignored;
        if (at('"') || at('{')) return string(&ignored);
        if (take('~')) return literal(&ignored);  // literal8 (RFC 3516)
        const qsizetype from = m_p;
        // Takes more than atom() does, since flags, wildcards and 8-bit bytes may occur in unused
        // data. After a bracketed section the loop goes on, so "BODY[TEXT]<0>" is skipped as one
        // value.
        while (m_p < m_b.size()) {
            const char c = m_b.at(m_p);
            if (c == ' ' || c == '(' || c == ')' || c == '\r' || c == '\n' || c == '"' || c == '{' ||
                static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                break;
            ++m_p;
            if (c == '[') {  // a section, as in BODY[HEADER.FIELDS (A B)]: to its closing bracket
                if (!skipSection()) return false;
            }
        }
        // Nothing was consumed, as with two spaces in a row. Failing here also keeps the callers'
        // loops from going round without progress.
        if (m_p == from) return fail("value expected");
        return true;
    }
    // After "[": the section text up to the matching "]", quoted strings and lists inside.
    bool section(QByteArray *out) {
        const qsizetype from = m_p;
        if (!skipSection()) return false;
        *out = m_b.sliced(from, m_p - from - 1);
        return true;
    }
    // Text to the line end (resp-text): no NUL, no CR or LF.
    bool text(QByteArray *out) {
        const qsizetype from = m_p;
        while (m_p < m_b.size() && m_b.at(m_p) != '\r' && m_b.at(m_p) != '\n') {
            if (m_b.at(m_p) == '\0') return fail("NUL in text");
            ++m_p;
        }
        *out = m_b.sliced(from, m_p - from);
        return true;
    }

private:
    bool skipSection() {
        const qsizetype from = m_p;
        int depth = 0;
        while (m_p < m_b.size()) {
            const char c = m_b.at(m_p);
            // Tested at every step, because a section that never closes would otherwise be
            // followed to the end of the response.
            if (m_p - from > kMaxSectionLength) return fail("section too long");
            // A bracket closes the section only outside parentheses; one inside a quoted string is
            // never seen here, since quoted() has already passed it.
            if (c == ']' && depth == 0) {
                ++m_p;
                return true;
            }
            // '{' is refused, so a literal inside a section is an error and not skipped as data.
            if (c == '\r' || c == '\n' || c == '{' || c == '\0') return fail("bad character in a section");
            if (c == '"') {
                QByteArray ignored;
                if (!quoted(&ignored)) return false;
                continue;
            }
            if (c == '(' && ++depth > kMaxNesting) return fail("section nested too deeply");
            if (c == ')' && --depth < 0) return fail("unbalanced section");
            ++m_p;
        }
        return fail("section not closed");
    }

    // A reference, not a copy: the array must outlive the Reader and stay unchanged while it is
    // read.
    const QByteArray &m_b;
    qsizetype m_p = 0;
    QString m_error;
};

// None means "not a status word", by which untaggedData() tells a status response from data; it is
// not an error in itself.
Response::Status statusOf(const QByteArray &word) {
    const QByteArray w = word.toUpper();
    if (w == "OK") return Response::Status::Ok;
    if (w == "NO") return Response::Status::No;
    if (w == "BAD") return Response::Status::Bad;
    if (w == "BYE") return Response::Status::Bye;
    if (w == "PREAUTH") return Response::Status::Preauth;
    return Response::Status::None;
}

// Serves three places: the CAPABILITY response, the response code of that name, and ENABLED. Names
// are put in upper case, so they can be compared with plain equality. The end is tested right
// after a name, so a space before the bracket or line end fails.
bool capabilityList(Reader &r, QList<QByteArray> *out, bool untilBracket) {
    out->clear();
    for (;;) {
        QByteArray cap;
        if (!r.atom(&cap)) return false;
        if (out->size() >= kMaxListItems) return r.fail("too many capabilities");
        out->append(cap.toUpper());
        if (untilBracket ? r.at(']') : r.atLineEnd()) return true;
        if (!r.sp()) return false;
    }
}

// resp-text = ["[" resp-text-code "]" SP] text
bool respText(Reader &r, Response *out) {
    // Text that begins with '[' is always read as a response code. "[UIDVALIDITY 12] ok" gives the
    // code "UIDVALIDITY", the arguments "12" and the text "ok".
    if (r.take('[')) {
        QByteArray code;
        if (!r.atom(&code)) return false;
        out->code = code.toUpper();
        if (out->code == "CAPABILITY") {
            if (!r.sp() || !capabilityList(r, &out->capabilities, true)) return false;
        } else if (r.take(' ')) {
            QByteArray args;
            // Arguments of other codes are kept raw up to the first ']', so their meaning is left
            // to whoever knows the code. The NUL that peek() gives at the end of the bytes ends
            // the loop as well.
            while (!r.at(']')) {
                const char c = r.peek();
                if (c == '\r' || c == '\n' || c == '\0') return r.fail("response code not closed");
                args.append(c);
                r.take(c);
            }
            out->codeArgs = args;
        }
        if (!r.expect(']', "response code not closed")) return false;
        // The code may be the last thing on the line, leaving the text empty; otherwise exactly
        // one space separates the two.
        if (!r.take(' ')) return r.atLineEnd() || r.fail("space expected after a response code");
    }
    return r.text(&out->text);
}

// Items may come in any order, so the has-flags record which ones were there. An item given twice
// overwrites its earlier value, except body sections, which are collected. An empty list fails,
// because an item name is required.
bool fetchItems(Reader &r, FetchData *f) {
    if (!r.expect('(', "FETCH items expected")) return false;
    int items = 0;
    for (;;) {
        if (++items > kMaxListItems) return r.fail("too many FETCH items");
        QByteArray name;
        if (!r.atom(&name, false, true)) return false;
        name = name.toUpper();
        if (r.take('[')) {
            BodySection body;
            if (!r.section(&body.section)) return false;
            if (r.take('<')) {
                // "BODY[]<0>" marks a partial fetch that starts at byte 0; the origin is set only
                // when the server sent one.
                quint64 origin = 0;
                if (!r.number(&origin, 0xffffffffULL) || !r.expect('>', "origin not closed")) return false;
                body.origin = qint64(origin);
            }
            if (!r.sp()) return false;
            // Only BODY sections are kept. Other bracketed items still have their value skipped,
            // as the items after it could not be found otherwise.
            if (name == "BODY") {
                if (!r.nstring(&body.data, &body.nil)) return false;
                if (f->bodies.size() >= kMaxLiteralsPerResponse) return r.fail("too many sections");
                f->bodies.append(body);
            } else if (!r.skipValue()) {
                return false;
            }
        } else {
            if (!r.sp()) return false;
            // A name without a bracket ends up here, so BODY as a structure listing is not
            // confused with BODY[...] and falls to skipValue() below.
            if (name == "UID") {
                if (!r.number32(&f->uid)) return false;
                if (f->uid == 0) return r.fail("UID 0");
                f->hasUid = true;
            } else if (name == "RFC822.SIZE") {
                if (!r.number32(&f->size)) return false;
                f->hasSize = true;
            } else if (name == "FLAGS") {
                if (!r.flagList(&f->flags)) return false;
                f->hasFlags = true;
            } else if (name == "MODSEQ") {
                // The limit is the largest signed 64-bit value, so the number also fits a qint64.
                if (!r.expect('(', "MODSEQ value expected") || !r.number(&f->modSeq, 0x7fffffffffffffffULL) ||
                    !r.expect(')', "MODSEQ value not closed"))
                    return false;
                f->hasModSeq = true;
            } else if (!r.skipValue()) {
                return false;
            }
        }
        if (r.take(')')) return true;
        if (!r.sp()) return false;
    }
}

// sequence-set of UIDs (RFC 3501), "*" excluded: VANISHED names only real UIDs. The ranges come
// back sorted and merged, so that a set of any size costs its ranges, never one entry per UID.
bool uidSet(Reader &r, QList<UidRange> *out) {
    out->clear();
    for (;;) {
        UidRange range;
        if (!r.number32(&range.first)) return false;
        range.last = range.first;
        if (r.take(':') && !r.number32(&range.last)) return false;
        if (range.first == 0 || range.last == 0) return r.fail("UID 0 in a set");
        // A range may be written with either end first; the sort and the merge below depend on
        // first <= last.
        if (range.first > range.last) std::swap(range.first, range.last);
        if (out->size() >= kMaxUidRanges) return r.fail("too many ranges in a UID set");
        out->append(range);
        if (!r.take(',')) break;
    }
    std::sort(out->begin(), out->end(),
              [](const UidRange &a, const UidRange &b) { return a.first < b.first; });
    QList<UidRange> merged;
    for (const UidRange &x : std::as_const(*out)) {
        // Adjacent ranges are joined as well as overlapping ones. The sum is made in 64 bits
        // because a range ending at 4294967295 would wrap to 0 in 32 and no longer absorb what
        // overlaps it.
        if (!merged.isEmpty() && quint64(x.first) <= quint64(merged.last().last) + 1)
            merged.last().last = qMax(merged.last().last, x.last);
        else
            merged.append(x);
    }
    *out = std::move(merged);
    return true;
}

// VANISHED [(EARLIER)] uid-set (RFC 7162)
bool vanishedData(Reader &r, Response *out) {
    if (r.take('(')) {
        QByteArray word;
        // If a step of this chain has failed by itself, its own message stands; the one below is
        // recorded only for a readable word other than EARLIER.
        if (!r.atom(&word) || word.toUpper() != "EARLIER" || !r.expect(')', "EARLIER not closed") || !r.sp())
            return r.fail("VANISHED modifier other than EARLIER");
        out->earlier = true;
    }
    return uidSet(r, &out->uids);
}

bool listData(Reader &r, ListData *l) {
    if (!r.flagList(&l->attributes) || !r.sp()) return false;
    bool nil = false;
    if (r.isNil()) {
        QByteArray ignored;
        r.nstring(&ignored, &nil);
        // NIL means that the server has no hierarchy here, which is passed on as an empty
        // delimiter.
        l->delimiter.clear();
    } else if (!r.quoted(&l->delimiter)) {
        return false;
    }
    if (!r.sp() || !r.astring(&l->mailbox)) return false;
    while (r.take(' '))  // mbox-list-extended (RFC 5258): read and dropped
        if (!r.skipValue()) return false;
    return true;
}

bool untaggedData(Reader &r, Response *out) {
    // Data with a leading number names the message or count first, as in "* 23 EXISTS"; everything
    // else starts with a word. Zero is a valid count, but no message has the number 0, hence the
    // checks for EXPUNGE and FETCH.
    if (isDigit(r.peek())) {
        if (!r.number32(&out->number) || !r.sp()) return false;
        QByteArray name;
        if (!r.atom(&name)) return false;
        name = name.toUpper();
        if (name == "EXISTS") {
            out->data = Response::Data::Exists;
        } else if (name == "RECENT") {
            out->data = Response::Data::Recent;
        } else if (name == "EXPUNGE") {
            if (out->number == 0) return r.fail("EXPUNGE of message 0");
            out->data = Response::Data::Expunge;
        } else if (name == "FETCH") {
            if (out->number == 0) return r.fail("FETCH of message 0");
            out->data = Response::Data::Fetch;
            out->fetch.sequence = out->number;
            return r.sp() && fetchItems(r, &out->fetch);
        } else {
            out->data = Response::Data::Other;
            // Unknown data is still read value by value, so that literals in it are stepped over
            // and the line end is found where framing put it.
            while (r.take(' '))
                if (!r.skipValue()) return false;
        }
        return true;
    }
    QByteArray word;
    if (!r.atom(&word)) return false;
    // The status is tried before the data names, so BYE and PREAUTH, which come only untagged, are
    // recognised here.
    out->status = statusOf(word);
    if (out->status != Response::Status::None) {
        if (!r.take(' ')) return r.atLineEnd() || r.fail("space expected");
        return respText(r, out);
    }
    word = word.toUpper();
    if (word == "CAPABILITY") {
        out->data = Response::Data::Capability;
        return r.sp() && capabilityList(r, &out->capabilities, false);
    }
    if (word == "FLAGS") {
        out->data = Response::Data::Flags;
        // The list is checked for form and then dropped: the Response tells only that FLAGS
        // arrived.
        QList<QByteArray> flags;
        return r.sp() && r.flagList(&flags);
    }
    if (word == "LIST" || word == "LSUB") {
        out->data = Response::Data::List;
        return r.sp() && listData(r, &out->list);
    }
    if (word == "VANISHED") {
        out->data = Response::Data::Vanished;
        return r.sp() && vanishedData(r, out);
    }
    if (word == "ENABLED") {
        out->data = Response::Data::Enabled;
        return r.atLineEnd() || (r.sp() && capabilityList(r, &out->capabilities, false));
    }
    out->data = Response::Data::Other;  // SEARCH, STATUS, ...: not used here
    while (r.take(' '))
        if (!r.atLineEnd() && !r.skipValue()) return false;
    return true;
}

}  // namespace

// Expects exactly one response with its final CR LF. On failure the output may be partly filled
// and must not be used; error may be null.
bool parseResponse(const QByteArray &bytes, Response *out, QString *error) {
    *out = Response();
    Reader r(bytes);
    bool ok = false;
    if (r.take('+')) {
        out->kind = Response::Kind::Continuation;
        // The text of a continuation is taken as it is, so a '[' in it does not start a response
        // code.
        ok = (r.atLineEnd() || (r.sp() && r.text(&out->text))) && r.end();
    } else if (r.take('*')) {
        out->kind = Response::Kind::Untagged;
        ok = r.sp() && untaggedData(r, out) && r.end();
    } else {
        out->kind = Response::Kind::Tagged;
        QByteArray word;
        ok = r.atom(&out->tag) && r.sp() && r.atom(&word);
        if (ok) {
            out->status = statusOf(word);
            // BYE and PREAUTH are known status words too, but they cannot complete a command, so a
            // tag in front of them is an error. The tag itself is only read here, not compared
            // with any command's.
            if (out->status != Response::Status::Ok && out->status != Response::Status::No &&
                out->status != Response::Status::Bad)
                ok = r.fail("tagged response without OK, NO or BAD");
        }
        ok = ok && (r.atLineEnd() || (r.sp() && respText(r, out))) && r.end();
    }
    if (!ok && error) *error = r.error().isEmpty() ? QStringLiteral("malformed response") : r.error();
    return ok;
}

void Parser::append(const QByteArray &bytes) {
    if (m_failed) return;
    // Drop what was given out before growing, so the buffer holds one response and what follows.
    if (m_start > 0 && (m_start == m_data.size() || m_start >= 64 * 1024)) {
        // All three positions count from the start of the buffer, so they move together; scan and
        // segment are never before start and cannot turn negative. The threshold in the condition
        // avoids shifting the rest of the buffer for every small response.
        m_data.remove(0, m_start);
        m_scan -= m_start;
        m_segment -= m_start;
        m_start = 0;
    }
    m_data.append(bytes);
}

void Parser::clear() {
    m_data.clear();
    m_start = m_scan = m_segment = 0;
    m_literalLeft = 0;
    m_literals = 0;
    m_failed = false;
    m_error.clear();
}

// The buffer is dropped because the place where the next response begins is no longer known after
// an error, so going on could take message data for protocol.
Parser::Result Parser::fail(const QString &why) {
    m_failed = true;
    m_error = why;
    m_data.clear();
    m_start = m_scan = m_segment = 0;
    return Result::Error;
}

// Returns 1 with the end of a whole response, 0 when more bytes are needed, -1 with m_error set.
// With "* 1 FETCH (BODY[] {5}", CR LF, "hello)", CR LF, the first line announces 5 bytes, these
// are counted over, and the segment ")" then ends the response.
int Parser::frame(qsizetype *end) {
    for (;;) {
        // A literal may arrive over many calls. What is there is counted off and the rest
        // remembered, so line feeds inside it are never taken for line ends.
        if (m_literalLeft > 0) {
            const qint64 take = qMin<qint64>(m_literalLeft, m_data.size() - m_scan);
            m_scan += qsizetype(take);
            m_literalLeft -= take;
            if (m_literalLeft > 0) return 0;
            m_segment = m_scan;
        }
        const qsizetype lf = m_data.indexOf('\n', m_scan);
        if (lf < 0) {
            m_scan = m_data.size();
            // The extra 1 allows for a CR that has arrived before its LF. Without this check a
            // line that never ends would grow the buffer without limit.
            if (m_scan - m_segment > kMaxLineLength + 1) {
                m_error = QStringLiteral("response line too long");
                return -1;
            }
            return 0;
        }
        // The first test keeps the look at the byte before within this segment: right after a
        // literal, that byte is the literal's last one, and a CR there does not belong to the line
        // end.
        if (lf == m_segment || m_data.at(lf - 1) != '\r') {
            m_error = QStringLiteral("line not ended by CR LF");
            return -1;
        }
        const qsizetype length = lf - 1 - m_segment;
        if (length > kMaxLineLength) {
            m_error = QStringLiteral("response line too long");
            return -1;
        }
        const QByteArrayView line = QByteArrayView(m_data).sliced(m_segment, length);
        const bool first = m_segment == m_start;
        // Only the first segment can be a status line; what follows a literal continues the same
        // response, whatever words it holds.
        if (!(first && isStatusLine(line)) && line.endsWith('}')) {
            const qsizetype open = line.lastIndexOf('{');
            const QByteArrayView digits =
                open < 0 ? QByteArrayView() : line.sliced(open + 1, length - open - 2);
            // Twelve digits at most keep the sum far inside qint64. Braces around anything else
            // are no literal, so the response ends at this line and parseResponse() judges it.
            bool ok = !digits.isEmpty() && digits.size() <= 12;
            qint64 n = 0;
            for (char c : digits) {
                ok = ok && isDigit(c);
                if (ok) n = n * 10 + (c - '0');
            }
            if (ok) {
                // Refused on the announced length, before any of the literal's bytes are waited
                // for or stored.
                if (n > m_maxLiteral) {
                    m_error = QStringLiteral("literal of %1 bytes is past the limit").arg(n);
                    return -1;
                }
                // The count survives a NeedMore, since a length line already passed is not scanned
                // again; next() resets it for each new response.
                if (++m_literals > kMaxLiteralsPerResponse) {
                    m_error = QStringLiteral("too many literals in one response");
                    return -1;
                }
                m_literalLeft = n;
                m_scan = m_segment = lf + 1;
                if (n == 0) continue;
                continue;
            }
        }
        *end = lf + 1;
        return 1;
    }
}

Parser::Result Parser::next(Response *response) {
    if (m_failed) return Result::Error;
    qsizetype end = 0;
    const int framed = frame(&end);
    if (framed < 0) return fail(m_error);
    if (framed == 0) return Result::NeedMore;
    // A copy of just this response, so the grammar cannot read into the one behind it and the
    // result does not depend on later changes to the buffer.
    const QByteArray bytes = m_data.sliced(m_start, end - m_start);
    // All positions go to the end before parsing, so the next call starts with the following
    // response. One append() can bring several, so next() is to be called until it returns
    // NeedMore or Error.
    m_start = m_scan = m_segment = end;
    m_literals = 0;
    QString why;
    if (!parseResponse(bytes, response, &why)) return fail(why);
    return Result::Response;
}

}  // namespace pelnoria::imap
