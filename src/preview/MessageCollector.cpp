#include "preview/MessageCollector.h"

#include "preview/PreviewTexts.h"

namespace pelnoria {

namespace {
// A message arrives as its text without the final CR LF, followed by these many characters that
// end the data.
constexpr qsizetype kEndOfDataLength = 6;
constexpr qsizetype kFinalLineBreak = 2;
}  // namespace

void MessageCollector::addPiece(const QString &piece) {
    QByteArray bytes = piece.toLatin1();
    if (!m_statusLineSeen) {
        if (bytes.startsWith("RETR")) return;
        if (bytes.startsWith("+OK")) {
            m_statusLineSeen = true;
            const qsizetype lineEnd = bytes.indexOf("\r\n");
            // A status line without its CR LF carries no data either.
            if (lineEnd < 0) return;
            bytes.remove(0, lineEnd + 2);
            if (bytes.isEmpty()) return;
        }
    }
    m_text += bytes;
}

bool MessageCollector::holdsWholeMessage(qint64 serverSize) const {
    return serverSize > 0 && m_text.size() >= serverSize - kFinalLineBreak + kEndOfDataLength;
}

void MessageCollector::cutEndOfData() {
    m_text.chop(kEndOfDataLength);
}

void MessageCollector::appendPartialNote() { m_text += partialMessageNote(); }

void MessageCollector::clear() {
    m_text.clear();
    m_statusLineSeen = false;
}

}  // namespace pelnoria
