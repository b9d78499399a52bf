// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/MessageCollector.h"

#include "preview/PreviewTexts.h"

namespace pelnoria {

namespace {
const QByteArray kEndOfData = QByteArrayLiteral("\r\n.\r\n");
constexpr qsizetype kFinalLineBreak = 2;
constexpr qsizetype kCutWithoutEnd = 6;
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

qsizetype MessageCollector::endOfDataLength() const {
    if (m_text.endsWith(kEndOfData)) return kEndOfData.size();
    if (m_text.size() > kEndOfData.size() && m_text.chopped(1).endsWith(kEndOfData))
        return kEndOfData.size() + 1;
    return 0;
}

bool MessageCollector::holdsWholeMessage(qint64 serverSize) const {
    const qsizetype end = endOfDataLength();
    if (end == 0) return false;
    return serverSize <= 0 || m_text.size() - end + kFinalLineBreak >= serverSize;
}

void MessageCollector::cutEndOfData() {
    // Cutting exactly the end of the data keeps a whole message whole, to the last character.
    const qsizetype end = endOfDataLength();
    m_text.chop(end > 0 ? end : kCutWithoutEnd);
}

void MessageCollector::appendPartialNote() { m_text += partialMessageNote(); }

void MessageCollector::clear() {
    m_text.clear();
    m_statusLineSeen = false;
}

}  // namespace pelnoria
