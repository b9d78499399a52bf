// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/mail/Pop3Protocol.h"

#include "platform/DisplayText.h"

#include <QList>

namespace pelnoria::pop3 {

void LineBuffer::append(const QByteArray &bytes) {
    // Drop what was already read before the buffer grows, so it never holds more than one
    // unfinished line and the last chunk.
    if (m_start > 0 && (m_start >= m_data.size() || m_start > 64 * 1024)) {
        m_data.remove(0, m_start);
        m_start = 0;
    }
    m_data.append(bytes);
}

LineBuffer::Result LineBuffer::next(qsizetype limit, QByteArray *line) {
    QByteArrayView view;
    const Result result = next(limit, &view);
    if (result == Result::Line) *line = view.toByteArray();
    return result;
}

LineBuffer::Result LineBuffer::next(qsizetype limit, QByteArrayView *line) {
    const qsizetype lf = m_data.indexOf('\n', m_start);
    if (lf < 0) return pending() > limit + 1 ? Result::TooLong : Result::NeedMore;
    qsizetype end = lf;
    if (end > m_start && m_data.at(end - 1) == '\r') --end;
    if (end - m_start > limit) return Result::TooLong;
    *line = QByteArrayView(m_data).sliced(m_start, end - m_start);
    m_start = lf + 1;
    return Result::Line;
}

void LineBuffer::clear() {
    m_data.clear();
    m_start = 0;
}

Status parseStatus(const QByteArray &line) {
    Status s;
    auto rest = [&line](qsizetype n) { return line.mid(n).trimmed(); };
    if (line.startsWith("+OK") && (line.size() == 3 || line.at(3) == ' ')) {
        s.kind = Status::Ok;
        s.text = rest(3);
    } else if (line.startsWith("-ERR") && (line.size() == 4 || line.at(4) == ' ')) {
        s.kind = Status::Err;
        s.text = rest(4);
    } else if (line == "+" || line.startsWith("+ ")) {
        s.kind = Status::Continue;
        s.text = rest(1);
    }
    return s;
}

namespace {

// A decimal number of at most 10 digits without sign, as POP3 writes them.
bool parseNumber(const QByteArray &text, qint64 *value) {
    if (text.isEmpty() || text.size() > 10) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    *value = text.toLongLong();
    return true;
}

QList<QByteArray> fields(const QByteArray &line) {
    QList<QByteArray> out;
    for (const QByteArray &f : line.split(' '))
        if (!f.isEmpty()) out.append(f);
    return out;
}

}  // namespace

bool parseStat(const QByteArray &text, qint64 *count) {
    const QList<QByteArray> f = fields(text);
    qint64 octets = 0;
    return f.size() >= 2 && parseNumber(f.at(0), count) && *count <= kMaxMessageCount &&
           parseNumber(f.at(1), &octets);
}

bool parseListEntry(const QByteArray &line, qint64 *number, qint64 *size) {
    const QList<QByteArray> f = fields(line);
    return f.size() >= 2 && parseNumber(f.at(0), number) && *number >= 1 && parseNumber(f.at(1), size) &&
           *size <= kMaxMessageSize;
}

bool isValidUniqueId(const QByteArray &id) {
    if (id.isEmpty() || id.size() > kMaxUniqueIdLength) return false;
    for (char c : id)
        if (uchar(c) < 0x21 || uchar(c) > 0x7E) return false;
    return true;
}

bool parseUidlEntry(const QByteArray &line, qint64 *number, QByteArray *uniqueId) {
    const qsizetype blank = line.indexOf(' ');
    if (blank < 0) return false;
    *uniqueId = line.mid(blank + 1);
    return parseNumber(line.left(blank), number) && *number >= 1 && isValidUniqueId(*uniqueId);
}

void Capabilities::add(const QByteArray &line) {
    const QList<QByteArray> f = fields(line.toUpper());
    if (f.isEmpty()) return;
    const QByteArray &name = f.first();
    if (name == "TOP")
        top = true;
    else if (name == "UIDL")
        uidl = true;
    else if (name == "PIPELINING")
        pipelining = true;
    else if (name == "STLS")
        stls = true;
    else if (name == "USER")
        user = true;
    else if (name == "UTF8")
        utf8 = true;
    else if (name == "SASL") {
        saslPlain = saslPlain || f.contains("PLAIN");
        saslXOAuth2 = saslXOAuth2 || f.contains("XOAUTH2");
        saslOAuthBearer = saslOAuthBearer || f.contains("OAUTHBEARER");
    }
}

QString printable(const QString &text, qsizetype limit) { return displayText(text, limit); }

QString printable(const QByteArray &serverText, qsizetype limit) {
    return printable(QString::fromUtf8(serverText), limit);
}

QByteArray saslPlainResponse(const QString &login, const QString &password) {
    QByteArray raw;
    raw.append('\0');
    raw.append(login.toUtf8());
    raw.append('\0');
    raw.append(password.toUtf8());
    return raw.toBase64();
}

QByteArray saslOAuthBearerResponse(const QString &login, const QString &host, quint16 port,
                                   const QString &token) {
    // A saslname may hold neither "," nor "=" as they are (RFC 5801).
    QByteArray name = login.toUtf8();
    name.replace('=', "=3D");
    name.replace(',', "=2C");
    QByteArray raw = "n,a=" + name + ",\x01";
    raw += "host=" + host.toUtf8() + '\x01';
    raw += "port=" + QByteArray::number(port) + '\x01';
    raw += "auth=Bearer " + token.toUtf8() + "\x01\x01";
    return raw.toBase64();
}

QByteArray saslXOAuth2Response(const QString &login, const QString &token) {
    QByteArray raw = "user=" + login.toUtf8();
    raw += '\x01';
    raw += "auth=Bearer " + token.toUtf8();
    raw += "\x01\x01";
    return raw.toBase64();
}

}  // namespace pelnoria::pop3
