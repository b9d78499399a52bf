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

    // Whether the collected text already holds the whole message of serverSize bytes (the size
    // the server lists for it; 0 when unknown, and then the answer is no).
    bool holdsWholeMessage(qint64 serverSize) const;

    // For a message that arrived whole: cuts the six characters of the end of the data (a
    // shorter text becomes empty). The file writer then ends the text with one CR LF.
    void cutEndOfData();
    void appendPartialNote();

    const QByteArray &text() const { return m_text; }
    qint64 size() const { return m_text.size(); }
    void clear();

private:
    QByteArray m_text;
    bool m_statusLineSeen = false;
};

}  // namespace pelnoria
