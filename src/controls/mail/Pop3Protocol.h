// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace pelnoria::pop3 {

// Bounds against a hostile or broken server. Going past one is an error and ends the connection.
constexpr qsizetype kMaxStatusLine = 8 * 1024;
constexpr qsizetype kMaxDataLine = 1024 * 1024;
constexpr qint64 kMaxMessageSize = qint64(1) << 31;
constexpr qint64 kMaxMessageCount = 1000000;
constexpr int kMaxCapabilityLines = 100;
constexpr qsizetype kMaxUniqueIdLength = 70;
constexpr qsizetype kMaxHeaderBytes = 4 * 1024 * 1024;  // one message's header
constexpr qsizetype kMaxCommandLine = 255;              // RFC 5034: an AUTH line with its CR LF

// Cuts received bytes into lines. A line ends at LF; a CR before it is dropped, so lines come out
// without their line end whatever the server used.
class LineBuffer {
public:
    enum class Result { Line, NeedMore, TooLong };
    void append(const QByteArray &bytes);
    // The next complete line when it is at most `limit` bytes long (without its line end).
    Result next(qsizetype limit, QByteArray *line);
    // The same, as a view into the buffer: valid until the next append() or clear().
    Result next(qsizetype limit, QByteArrayView *line);
    qsizetype pending() const { return m_data.size() - m_start; }
    void clear();

private:
    QByteArray m_data;
    qsizetype m_start = 0;
};

// The first line of a reply.
struct Status {
    enum Kind { Ok, Err, Continue, Invalid } kind = Invalid;
    QByteArray text;  // what follows the status indicator and one blank
};
Status parseStatus(const QByteArray &line);

// "STAT" reply text: "count octets".
bool parseStat(const QByteArray &text, qint64 *count);
// A line of a LIST reply: "number size". False for anything malformed or out of bounds.
bool parseListEntry(const QByteArray &line, qint64 *number, qint64 *size);
// A line of a UIDL reply: "number unique-id", the id 1 to 70 characters of 0x21 to 0x7E.
bool parseUidlEntry(const QByteArray &line, qint64 *number, QByteArray *uniqueId);
bool isValidUniqueId(const QByteArray &id);

struct Capabilities {
    bool known = false;  // the server answered CAPA
    bool top = false, uidl = false, pipelining = false, stls = false, user = false, saslPlain = false;
    bool saslXOAuth2 = false, saslOAuthBearer = false;
    bool utf8 = false;  // RFC 6856: the server takes UTF8, and may hide 8-bit headers until it has
    void add(const QByteArray &line);
};

// A server's text made safe for a status line: valid UTF-8, control characters replaced, at most
// `limit` characters. Nothing a server sends reaches the user raw.
QString printable(const QByteArray &serverText, qsizetype limit = 200);
QString printable(const QString &text, qsizetype limit = 200);

// The base64 credentials of SASL PLAIN (RFC 4616): no authorisation id, then login and password.
QByteArray saslPlainResponse(const QString &login, const QString &password);
// The base64 initial response of OAUTHBEARER (RFC 7628): the GS2 header with the login as
// authorisation id, then host, port and the bearer token, each ended by ^A, and a final ^A.
QByteArray saslOAuthBearerResponse(const QString &login, const QString &host, quint16 port,
                                   const QString &token);
// The base64 initial response of XOAUTH2: "user=" login ^A "auth=Bearer " token ^A ^A.
QByteArray saslXOAuth2Response(const QString &login, const QString &token);

}  // namespace pelnoria::pop3
