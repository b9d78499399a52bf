// SPDX-License-Identifier: GPL-3.0-or-later
// Headers: asked for ahead of the caller and held, and on a server without TOP read by RETR, cut
// after the header of a long message and resumed on a new connection.
#include "controls/mail/MailHeaderParser.h"
#include "controls/mail/Pop3Session.h"

#include <QCoreApplication>

namespace pelnoria {

namespace {

// Headers read ahead of the caller, held or on their way (the latter counted at the mean size of
// the headers of the connection so far): enough that a link of 100 ms round trip is not what
// holds back a caller that takes some forty thousand headers a second, little enough that the
// memory they pass through is soon used again. Held headers beyond it stop the read-ahead (each
// header is bounded on its own, too).
constexpr qsizetype kReadAheadBytes = 6 * 1024 * 1024;
constexpr qsizetype kAssumedHeaderBytes = 2048;  // before the first header came
// Of a RETR read for its header, so much of the body is read and thrown away; past it the
// connection is cut instead, and the next command opens another.
constexpr qint64 kRetrBodyAllowance = 64 * 1024;

}  // namespace

void Pop3Session::requestHeader(qint64 number) {
    const bool sequential = number == m_lastHeaderRequest + 1;
    m_inTurn = m_inTurn && sequential;
    m_lastHeaderRequest = number;
    if (!sequential) m_nextPrefetch = number + 1;

    if (auto held = m_headers.find(number); held != m_headers.end()) {
        takeHeld(held);
        complete();
    } else if (auto refused = m_headerRefusals.find(number); refused != m_headerRefusals.end()) {
        const QString text = refused->second;
        m_headerRefusals.erase(refused);
        reportError(kServerRefused, text);
    } else {
        const bool inFlight = m_headerRequests.contains(number);
        if (inFlight) {
            for (Pending &p : m_pending)
                if ((p.request == Request::Top || p.request == Request::RetrHeader) && p.message == number)
                    p.discard = false;
        } else if (m_quitSent) {
            reportError(
                MailControl::kNotConnected,
                QCoreApplication::translate("TmMail", "Not connected to the mail server %1.").arg(server()));
            return;
        } else if (m_headersByRetr) {
            queue("RETR " + QByteArray::number(number), Request::RetrHeader, number);
        } else {
            queue("TOP " + QByteArray::number(number) + " 0", Request::Top, number);
        }
    }
    if (sequential) {
        m_nextPrefetch = qMax(m_nextPrefetch, number + 1);
        prefetchHeaders();  // in the same write as the request above
    }
    quitAfterLastRequest();
    flush();
}

void Pop3Session::takeHeld(std::map<qint64, HeldHeader>::iterator held) {
    m_heldHeaderBytes -= held->second.bytes;
    AheadHeaderParser::release(std::exchange(m_header, AheadHeaderParser::take(held->second.fields)));
    m_headers.erase(held);
}

bool Pop3Session::takeHeldHeader(qint64 number) {
    if (m_running || m_stage != Stage::Ready || m_resumable || number < 1 || number > m_count ||
        !(settings.flags & 256))
        return false;
    const auto held = m_headers.find(number);
    if (held == m_headers.end()) return false;
    ++m_serial;  // an earlier command's report still on its way is no longer its to give
    const bool sequential = number == m_lastHeaderRequest + 1;
    m_inTurn = m_inTurn && sequential;
    m_lastHeaderRequest = number;
    m_nextPrefetch = sequential ? qMax(m_nextPrefetch, number + 1) : number + 1;
    takeHeld(held);
    if (sequential) prefetchHeaders();
    return true;
}

// Keeps header requests on their way ahead of the caller: up to settings.pipelineBytes of commands, and
// headers held or on their way up to kReadAheadBytes. The commands are topped up once half of them
// is answered, the headers once a quarter is taken (so that the link stays full on a long round
// trip), so that each batch goes out in one write, not one command a header. The server may read
// them all at once; what it answers is bounded by the cap on held headers.
void Pop3Session::prefetchHeaders() {
    if (!settings.usePipelining || !m_caps.pipelining || m_headersByRetr || m_stage != Stage::Ready ||
        m_quitSent)
        return;
    const qint64 window = qMax(settings.pipelineBytes, 64);
    const qsizetype meanHeader =
        m_headersArrived ? m_headerBytesArrived / m_headersArrived : kAssumedHeaderBytes;
    auto readAhead = [&](qint64 moreTops) {
        return m_heldHeaderBytes + (m_topsInFlight + moreTops) * meanHeader;
    };
    if (m_topBytesInFlight > window / 2 || readAhead(0) > kReadAheadBytes / 4 * 3) return;
    while (m_nextPrefetch <= m_count && readAhead(1) <= kReadAheadBytes) {
        const qint64 n = m_nextPrefetch;
        if (m_headers.count(n) || m_headerRefusals.count(n) || m_headerRequests.contains(n)) {
            ++m_nextPrefetch;
            continue;
        }
        const QByteArray line = "TOP " + QByteArray::number(n) + " 0";
        if (m_topBytesInFlight + line.size() + 2 > window) break;
        ++m_nextPrefetch;
        queue(line, Request::Top, n);
    }
    quitAfterLastRequest();
    flush();
}

// Once every header is asked for, a caller that only lists, and has asked for them in turn, has the
// QUIT go out with them: the session ends one round trip sooner. Nothing held is dropped after
// that, as it could not be asked for again.
void Pop3Session::quitAfterLastRequest() {
    if (!settings.quitAfterLastHeader || m_quitSent || !m_inTurn || m_nextPrefetch <= m_count ||
        m_markedForDeletion > 0 || m_stage != Stage::Ready || m_headersByRetr || !m_caps.pipelining ||
        !settings.usePipelining)
        return;
    m_quitSent = true;
    queue("QUIT", Request::Quit);
}

// A server without TOP sends the whole message for a header. With nothing marked for deletion on
// this connection, a long body is not read: the connection is cut after the header (nothing is
// committed without QUIT), and the next command opens another.
bool Pop3Session::shouldCutRetr(const Pending &p) const {
    const bool wanted =
        !p.discard && m_running && m_command == Command::Header && m_commandMessage == p.message;
    return wanted && m_markedForDeletion == 0 &&
           messageSize(int(p.message - 1)) - m_collected.size() > kRetrBodyAllowance;
}

void Pop3Session::cutRetrAfterHeader() {
    m_header = parseMailHeader(m_collected);
    m_collected.clear();
    m_cutListing = {m_count, m_sizes, m_uniqueIdAt, m_uniqueIdBytes, m_hasUniqueIds};
    dropConnection();
    m_resumable = true;
    m_lostReason.clear();
    complete();
}

// The command waits for a new connection when the last one was cut after a header. False: it
// runs on the connection there is.
bool Pop3Session::resumeFor(std::function<void()> command) {
    if (!m_resumable || m_stage != Stage::Closed) return false;
    m_resumable = false;
    m_resuming = true;
    m_resumeCommand = std::move(command);
    startConnection();
    return true;
}

// The new connection lists the mailbox as the cut one did, or nothing of the old numbers holds.
void Pop3Session::resumeListed() {
    m_resuming = false;
    const CutListing &was = m_cutListing;
    bool same = m_count == was.count && m_sizes == was.sizes && m_hasUniqueIds == was.hasUniqueIds;
    for (qsizetype i = 0; same && m_hasUniqueIds && i < m_uniqueIdAt.size(); ++i)
        same =
            uniqueId(int(i)) ==
            QString::fromLatin1(QByteArrayView(was.idBytes).sliced(was.idAt[i].offset, was.idAt[i].length));
    if (!same) {
        fail(MailControl::kNotConnected,
             QCoreApplication::translate("TmMail",
                                         "The mailbox on the mail server %1 changed while its headers were "
                                         "read; check again.")
                 .arg(server()));
        return;
    }
    const auto command = std::move(m_resumeCommand);
    m_resumeCommand = {};
    command();
}

void Pop3Session::headerArrived(qint64 number, const QByteArray &raw) {
    ++m_headersArrived;
    m_headerBytesArrived += raw.size();
    if (m_running && m_command == Command::Header && m_commandMessage == number) {
        m_header = parseMailHeader(raw);
        complete();
        prefetchHeaders();
        return;
    }
    // Read ahead only while the held headers stay under their cap; one dropped here is asked for
    // again once there is room, or when the caller wants it.
    if (m_heldHeaderBytes + raw.size() > kReadAheadBytes && !m_quitSent) {
        if (number > m_lastHeaderRequest) m_nextPrefetch = qMin(m_nextPrefetch, number);
        return;
    }
    m_headers[number] = HeldHeader{raw.size(), AheadHeaderParser::parse(raw)};
    m_heldHeaderBytes += raw.size();
}

}  // namespace pelnoria
