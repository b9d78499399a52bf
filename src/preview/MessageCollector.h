// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace pelnoria {

// Builds the text of one message from the debug pieces the mail control reports while it
// retrieves it, one byte per character.
//
// Before the server's first reply, the echo of the RETR command is dropped and the reply's
// status line is cut off. Only that opening exchange is treated so: once the status line has
// gone by, every piece is message data and is kept whole, even one that happens to begin with
// "RETR" or "+OK" (a message line can).
class MessageCollector {
public:
    void addPiece(const QString &piece);

    // Whether the collected text holds at least limitKb kilobytes.
    bool reachedLimit(double limitKb) const { return double(m_text.size()) >= limitKb * 1024.0; }

    // Whether the collected text already holds the whole message: it ends with the end of the
    // data, and when the server listed the message's size (serverSize > 0), all of it is there.
    bool holdsWholeMessage(qint64 serverSize) const;

    // Cuts the end of the data: the message's last CR LF and the end-of-data line, which the file
    // writer puts back as one CR LF. A text that stopped before the end loses its last six
    // characters; a shorter text becomes empty.
    void cutEndOfData();
    void appendPartialNote();

    const QByteArray &text() const { return m_text; }
    qint64 size() const { return m_text.size(); }
    void clear();

private:
    // Length of the end of the data at the end of the text: 5 for CR LF "." CR LF, 6 when one
    // more character follows it; 0 when the text does not end so.
    qsizetype endOfDataLength() const;

    QByteArray m_text;
    bool m_statusLineSeen = false;
};

}  // namespace pelnoria
