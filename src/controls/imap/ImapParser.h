// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/imap/ImapResponse.h"

#include <QByteArray>
#include <QString>

namespace pelnoria::imap {

// Cuts the bytes a server sends into responses and parses each one strictly. Bytes go in as they
// arrive; next() gives one complete response at a time. A response is held only until it is
// complete, and it may never be longer than its bounds: a line past kMaxLineLength, a literal
// past maxLiteral(), or anything the grammar does not allow is an error, after which the parser
// gives nothing more (the connection ends).
class Parser {
public:
    enum class Result { Response, NeedMore, Error };

    void append(const QByteArray &bytes);
    Result next(Response *response);

    // The largest literal accepted from now on; a session raises it for a preview.
    void setMaxLiteral(qint64 bytes) { m_maxLiteral = bytes; }
    qint64 maxLiteral() const { return m_maxLiteral; }

    // Bytes received and not yet given out as a response.
    qsizetype pending() const { return m_data.size() - m_start; }
    bool failed() const { return m_failed; }
    QString error() const { return m_error; }  // what was wrong, for the log; never server text
    void clear();

private:
    Result fail(const QString &why);
    int frame(qsizetype *end);  // 1: a response ends at *end; 0: more needed; -1: error

    QByteArray m_data;
    qsizetype m_start = 0;
    qsizetype m_scan = 0;      // where the framing goes on from
    qsizetype m_segment = 0;   // start of the line being framed (after a literal, its rest)
    qint64 m_literalLeft = 0;  // bytes of a literal still to come
    int m_literals = 0;        // of the response being framed
    qint64 m_maxLiteral = kDefaultMaxLiteral;
    bool m_failed = false;
    QString m_error;
};

// Parses one complete response (its line ends and literals included). For the parser and tests.
bool parseResponse(const QByteArray &bytes, Response *response, QString *error);

}  // namespace pelnoria::imap
