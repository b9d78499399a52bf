// SPDX-License-Identifier: GPL-3.0-or-later
// The session's wire: commands queued and written, each reply's wait and its time-out, and the
// received bytes cut into status and data lines.
#include "controls/mail/Pop3Session.h"

#include <QCoreApplication>
#include <QPointer>

namespace pelnoria {

using pop3::Status;

namespace {

// A whole message goes out through debugText() in pieces of about this size.
constexpr qsizetype kPieceSize = 64 * 1024;

}  // namespace

void Pop3Session::send(const QByteArray &line, Request request, qint64 message, const QByteArray &shown) {
    queue(line, request, message, shown);
    flush();
}

// A command goes into the next write; its reply's wait starts when the reply becomes the first
// one awaited.
void Pop3Session::queue(const QByteArray &line, Request request, qint64 message, const QByteArray &shown) {
    const bool first = m_pending.empty();
    const int bytes = int(line.size() + 2);
    m_pending.push_back({request, message, false, bytes});
    if (request == Request::Top || request == Request::RetrHeader) ++m_headerRequests[message];
    if (request == Request::Top) {
        m_topBytesInFlight += bytes;
        ++m_topsInFlight;
    }
    m_out += line;
    m_out += "\r\n";
    debug(shown.isEmpty() ? line : shown);
    if (first) startReplyWait();
}

void Pop3Session::flush() {
    if (m_out.isEmpty() || !m_open) return;
    m_link.write(std::exchange(m_out, {}));
}

// The reply now first in line is done with: it leaves the queue, and the next one's wait starts.
Pop3Session::Pending Pop3Session::takeFront() {
    const Pending p = m_pending.front();
    m_pending.pop_front();
    if (p.request == Request::Top || p.request == Request::RetrHeader) {
        auto it = m_headerRequests.find(p.message);
        if (it != m_headerRequests.end() && --it.value() <= 0) m_headerRequests.erase(it);
    }
    if (p.request == Request::Top) {
        m_topBytesInFlight -= p.bytes;
        --m_topsInFlight;
    }
    startReplyWait();
    return p;
}

// Every wait owns its deadline, started when the wait starts: the TLS handshake after STLS, or
// the reply now first in line. While an abort drains unwanted replies, they share one deadline.
void Pop3Session::startReplyWait() {
    const bool upgrading = m_stage == Stage::Upgrading;
    if (m_draining && !upgrading && !m_pending.empty() && m_pending.front().discard) return;
    m_draining = false;
    m_windowBytes = m_lines.pending();  // received, not yet read: it belongs to what comes next
    if (!upgrading && m_pending.empty())
        m_replyTimer.stop();
    else
        m_replyTimer.start(settings.replyTimeoutMs);
}

// Replies nobody wants any more, still on their way, share one wait: they are read to their end
// within one time-out, or longer only while they keep coming at settings.transferMinBytes a time-out.
void Pop3Session::startDraining() {
    if (m_pending.empty() || m_draining || !m_pending.front().discard) return;
    m_draining = true;
    m_windowBytes = 0;
    m_replyTimer.start(settings.replyTimeoutMs);
}

// A whole message, or the body of a RETR after the header it was read for, is in transfer.
bool Pop3Session::inTransfer() const {
    if (!m_inData || m_pending.empty()) return false;
    const Request front = m_pending.front().request;
    return front == Request::Retr || (front == Request::RetrHeader && m_headerComplete);
}

void Pop3Session::replyTimedOut() {
    if (m_stage == Stage::Upgrading) {
        fail(kTimedOut,
             QCoreApplication::translate(
                 "TmMail", "The mail server %1 did not finish the TLS handshake within %2 seconds.")
                 .arg(server())
                 .arg(settings.replyTimeoutMs / 1000));
        return;
    }
    // A transfer that keeps moving may go on; one that merely trickles may not.
    if ((m_draining || inTransfer()) && m_windowBytes >= settings.transferMinBytes) {
        m_windowBytes = 0;
        m_replyTimer.start(settings.replyTimeoutMs);
        return;
    }
    const bool greeting = !m_pending.empty() && m_pending.front().request == Request::Greeting;
    QString text =
        (greeting
             ? QCoreApplication::translate("TmMail",
                                           "The mail server %1 did not send its greeting within %2 seconds.")
             : QCoreApplication::translate("TmMail", "The mail server %1 did not answer within %2 seconds."))
            .arg(server())
            .arg(settings.replyTimeoutMs / 1000);
    if (m_stage == Stage::Quitting && m_markedForDeletion > 0)
        text += QCoreApplication::translate(
            "TmMail", " The session did not end properly; messages marked for deletion may still be there.");
    fail(kTimedOut, text);
}

void Pop3Session::debug(const QByteArray &text) {
    if (debugging()) emit debugText(pop3::printable(text, 1000));
}

void Pop3Session::violation(const QString &what) {
    fail(kProtocolViolation,
         QCoreApplication::translate("TmMail", "The mail server %1 %2; the connection was ended.")
             .arg(server(), what));
}

void Pop3Session::linkConnected() {
    if (!m_open) return;
    m_connectTimer.stop();
    m_encrypted = settings.security == MailSecurity::Tls;
    m_stage = Stage::Greeting;
    m_pending.push_back({Request::Greeting});
    startReplyWait();
    processInput();  // the greeting may have come with the connection
}

void Pop3Session::linkEncrypted() {
    if (!m_open) return;
    if (m_stage != Stage::Upgrading) return;
    m_encrypted = true;
    m_caps = {};  // what the server offered in clear text counts no more
    m_stage = Stage::Capa;
    send("CAPA", Request::Capa);
}

void Pop3Session::linkReached() {
    if (m_open) m_reached = true;
}

void Pop3Session::linkReceived(const QByteArray &bytes) {
    if (!m_open) return;
    m_windowBytes += bytes.size();
    m_lines.append(bytes);
    processInput();
}

void Pop3Session::linkFailed(MailSocket::Failure failure, const QString &reason) {
    if (!m_open) return;
    const QString why = pop3::printable(reason);
    const bool opening = m_stage == Stage::Opening;
    switch (failure) {
        case MailSocket::Failure::Tls:
            fail(kTlsFailed, QCoreApplication::translate(
                                 "TmMail", "The connection to the mail server %1 is not secure: %2")
                                 .arg(server(), why));
            return;
        case MailSocket::Failure::Refused:
            fail(kConnectionRefused,
                 QCoreApplication::translate("TmMail", "The mail server %1 refused the connection.")
                     .arg(server()));
            return;
        case MailSocket::Failure::HostNotFound:
            fail(kHostNotFound,
                 QCoreApplication::translate("TmMail", "The mail server %1 was not found.").arg(server()));
            return;
        case MailSocket::Failure::Closed:
            if (m_stage == Stage::Quitting) {
                fail(MailControl::kConnectionReset,
                     QCoreApplication::translate(
                         "TmMail",
                         "The mail server %1 closed the connection before it confirmed "
                         "the end of the session; messages marked for deletion may "
                         "still be there.")
                         .arg(server()));
            } else {
                fail(MailControl::kConnectionReset,
                     QCoreApplication::translate("TmMail", "The mail server %1 closed the connection.")
                         .arg(server()));
            }
            return;
        case MailSocket::Failure::Network:
            fail(opening ? MailControl::kNetReset : MailControl::kConnectionReset,
                 QCoreApplication::translate("TmMail", "The connection to the mail server %1 was lost: %2")
                     .arg(server(), why));
            return;
    }
}

bool Pop3Session::isMultiline(Request request) const {
    switch (request) {
        case Request::Capa:
        case Request::List:
        case Request::Uidl:
        case Request::Top:
        case Request::RetrHeader:
        case Request::Retr:
            return true;
        default:
            return false;
    }
}

void Pop3Session::processInput() {
    const quint64 connection = m_connection;
    QPointer<Pop3Session> self(this);
    while (self && connection == m_connection && !m_pending.empty() && m_stage != Stage::Upgrading) {
        // A view into the received bytes: a line is copied only where it is kept.
        QByteArrayView line;
        const auto result = m_lines.next(m_inData ? pop3::kMaxDataLine : pop3::kMaxStatusLine, &line);
        if (result == pop3::LineBuffer::Result::NeedMore) break;
        if (result == pop3::LineBuffer::Result::TooLong) {
            violation(m_inData
                          ? QCoreApplication::translate("TmMail", "sent a line of more than 1 MiB")
                          : QCoreApplication::translate("TmMail", "sent a reply line of more than 8 KiB"));
            return;
        }
        if (m_inData)
            handleDataLine(line);
        else
            handleStatus(line.toByteArray());
    }
    if (!self || connection != m_connection) return;
    if (m_inData && !m_pending.empty() && m_pending.front().request == Request::Retr) flushPiece(false);
    if (!self || connection != m_connection) return;
    if (m_pending.empty() && m_lines.pending() > 0 && m_stage != Stage::Upgrading) {
        violation(QCoreApplication::translate("TmMail", "sent data nobody asked for"));
        return;
    }
}

void Pop3Session::handleStatus(const QByteArray &line) {
    const Pending p = m_pending.front();
    const Status status = pop3::parseStatus(line);
    if (p.request != Request::Retr) debug(line);

    if (p.request == Request::Greeting && status.kind != Status::Ok) {
        violation(QCoreApplication::translate("TmMail", "did not greet as a POP3 server (\"%1\")")
                      .arg(pop3::printable(line, 80)));
        return;
    }
    if (status.kind == Status::Invalid ||
        (status.kind == Status::Continue && p.request != Request::Auth && p.request != Request::AuthAnswer)) {
        violation(QCoreApplication::translate("TmMail", "sent a reply that is not POP3 (\"%1\")")
                      .arg(pop3::printable(line, 80)));
        return;
    }
    if (status.kind == Status::Ok && isMultiline(p.request)) {
        m_inData = true;
        m_status = line;
        m_collected.resize(0);  // keeps its block
        m_headerComplete = false;
        m_discardedBody = 0;
        m_capaLines = 0;
        return;
    }
    takeFront();
    finishSingle(p, status);
}

void Pop3Session::handleDataLine(QByteArrayView line) {
    const Pending &p = m_pending.front();
    if (line == ".") {
        m_inData = false;
        const Pending done = takeFront();
        finishMultiline(done);
        return;
    }
    if (line.startsWith('.')) line = line.sliced(1);
    switch (p.request) {
        case Request::Capa:
            capabilityLine(line.toByteArray());
            return;
        case Request::List:
            listLine(line.toByteArray());
            return;
        case Request::Uidl:
            uidlLine(line.toByteArray());
            return;
        case Request::Top:
        case Request::RetrHeader:
            headerLine(p, line);
            return;
        case Request::Retr:
            if (p.discard) return;
            m_received += line.size() + 2;
            m_piece.append(line).append("\r\n");
            if (m_piece.size() >= kPieceSize) flushPiece(false);
            return;
        default:
            return;
    }
}

void Pop3Session::capabilityLine(const QByteArray &line) {
    if (++m_capaLines > pop3::kMaxCapabilityLines) {
        violation(QCoreApplication::translate("TmMail", "sent more than %1 capability lines")
                      .arg(pop3::kMaxCapabilityLines));
        return;
    }
    m_caps.add(line);
}

void Pop3Session::listLine(const QByteArray &line) {
    qint64 number = 0, size = 0;
    if (++m_capaLines > m_count) {  // more lines than messages: a server that never ends
        violation(QCoreApplication::translate("TmMail", "listed more messages than it holds"));
        return;
    }
    if (!pop3::parseListEntry(line, &number, &size)) {
        violation(QCoreApplication::translate("TmMail", "sent a message size that cannot be right (\"%1\")")
                      .arg(pop3::printable(line, 40)));
        return;
    }
    if (number > m_count) {
        violation(QCoreApplication::translate("TmMail", "listed message %1 of %2").arg(number).arg(m_count));
        return;
    }
    m_sizes[number - 1] = size;
}

void Pop3Session::uidlLine(const QByteArray &line) {
    qint64 number = 0;
    QByteArray id;
    if (++m_capaLines > m_count) {
        violation(QCoreApplication::translate("TmMail", "sent more unique ids than it holds messages"));
        return;
    }
    if (!pop3::parseUidlEntry(line, &number, &id)) {
        violation(QCoreApplication::translate("TmMail", "sent an invalid unique id (\"%1\")")
                      .arg(pop3::printable(line, 80)));
        return;
    }
    if (number > m_count) {
        violation(QCoreApplication::translate("TmMail", "sent a unique id for message %1 of %2")
                      .arg(number)
                      .arg(m_count));
        return;
    }
    // A number listed twice keeps its last id; the first one's bytes stay unused.
    m_uniqueIdAt[number - 1] = {quint32(m_uniqueIdBytes.size()), quint8(id.size())};
    m_uniqueIdBytes.append(id);
}

// A line of a TOP reply, or of a RETR that stands in for TOP.
void Pop3Session::headerLine(const Pending &p, QByteArrayView line) {
    if (m_headerComplete) {
        // The body of a RETR that stands in for TOP is thrown away, but only as much of it as the
        // listed size allows (twice, for servers that list bare LF ends).
        m_discardedBody += line.size() + 2;
        if (m_discardedBody > 2 * messageSize(int(p.message - 1)) + 64 * 1024)
            violation(QCoreApplication::translate("TmMail", "sent more of message %1 than its listed size")
                          .arg(p.message));
        return;
    }
    if (line.isEmpty()) {
        m_headerComplete = true;
        if (p.request == Request::RetrHeader && shouldCutRetr(p)) cutRetrAfterHeader();
        return;
    }
    if (m_collected.size() + line.size() + 2 > pop3::kMaxHeaderBytes) {
        violation(QCoreApplication::translate("TmMail", "sent a message header of more than 4 MiB"));
        return;
    }
    // Collected even when unwanted: the caller may ask for it again before it ends.
    m_collected.append(line).append("\r\n");
}

// One debugText() piece of a whole-message transfer and its progress. Each piece but the last keeps
// back its last byte for the next one, so that no piece after the first begins with message text
// (a line reading "+OK" or "RETR" would look like the reply or the echo).
void Pop3Session::flushPiece(bool last) {
    if (!last && m_piece.isEmpty()) return;
    QByteArray out;
    if (!m_statusShown) {
        out = m_status + "\r\n";
        m_statusShown = true;
    }
    out += m_held;
    out += m_piece;
    m_held.clear();
    m_piece.clear();
    if (last) {
        out += ".\r\n";
        out += kEndOfTransfer;
    } else {
        m_held = out.right(1);
        out.chop(1);
    }
    const qint64 total = messageSize(int(m_commandMessage - 1));
    QPointer<Pop3Session> self(this);
    if (debugging()) emit debugText(QString::fromLatin1(out));
    if (self) emit progress(m_received, total);
}

}  // namespace pelnoria
