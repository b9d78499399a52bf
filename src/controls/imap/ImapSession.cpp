// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/imap/ImapSession.h"

#include "controls/imap/ImapCommands.h"
#include "controls/mail/Pop3Protocol.h"
#include "platform/DisplayText.h"

#include <algorithm>

namespace pelnoria::imap {
namespace {

// Drives one IMAP connection as a state machine. receive() feeds bytes to the parser, and handle()
// passes each response to the handler for its kind. One command is in flight at a time: command()
// records its tag and m_op, and the tagged answer clears m_op and picks the next step. After
// start() that path runs through capabilities, STARTTLS where needed, logon, opening the folder
// and listing it, to becomeReady(), which works through the request queue. The owner acts on the
// emitted signals and calls tlsEstablished() once the handshake is done. m_uids, m_exists and
// m_fetched tie sequence numbers to UIDs.
constexpr qint64 kMaxMessages = 1'000'000;
constexpr qint64 kSmallLiteral = 64 * 1024;        // before the listing: folder names at most
constexpr qint64 kMaxHeaderLiteral = 1024 * 1024;  // one message's header fields
constexpr qint64 kMaxListingBytes = 256LL * 1024 * 1024;

// Takes plain digits only, so a sign, a space or an empty argument is refused. Twenty characters
// is the length of the largest 64-bit number, 18446744073709551615. On failure *out keeps its old
// value.
bool codeNumber(const Response &r, quint64 max, quint64 *out) {
    bool ok = false;
    const QByteArray &a = r.codeArgs;
    if (a.isEmpty() || a.size() > 20 ||
        !std::all_of(a.begin(), a.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // Twenty digits can still be too large, as in 99999999999999999999; ok is false then.
    const quint64 v = a.toULongLong(&ok);
    if (!ok || v > max) return false;
    *out = v;
    return true;
}

// The header field names of the listing, from our own settings: atoms and single spaces only.
QByteArray cleanFieldNames(const QByteArray &names) {
    // The names go into the FETCH command unquoted, so a name with a bracket or comma must not get
    // through. "from, Subject x-spam" becomes "SUBJECT X-SPAM": "from," is dropped whole because
    // of its comma. If no name is left, the default three are used.
    QByteArray out;
    for (const QByteArray &name : names.simplified().split(' ')) {
        if (name.isEmpty() || !std::all_of(name.begin(), name.end(), [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
            }))
            continue;
        if (!out.isEmpty()) out += ' ';
        out += name.toUpper();
    }
    return out.isEmpty() ? QByteArray("FROM SUBJECT DATE") : out;
}

// Whether `uid` lies in one of the sorted, merged ranges.
bool inRanges(const QList<UidRange> &ranges, quint32 uid) {
    // Finds the first range that starts after uid; only the range just before it can hold uid.
    // With 3..5 and 9..12, uid 7 lands on 9..12, and the range before it ends at 5, so the answer
    // is false. An unsorted list would give wrong answers.
    const auto it = std::upper_bound(ranges.begin(), ranges.end(), uid,
                                     [](quint32 u, const UidRange &r) { return u < r.first; });
    return it != ranges.begin() && uid <= std::prev(it)->last;
}

// Two sorted, merged range lists as one.
QList<UidRange> mergeRanges(const QList<UidRange> &a, const QList<UidRange> &b) {
    QList<UidRange> all = a + b, out;
    std::sort(all.begin(), all.end(), [](const UidRange &x, const UidRange &y) { return x.first < y.first; });
    for (const UidRange &x : std::as_const(all)) {
        // Ranges that touch are joined as well as those that overlap: 1..3 and 4..6 become 1..6,
        // while 8..9 stays apart. The sum is done in 64 bits because a last UID of 4294967295 plus
        // one would wrap to 0.
        if (!out.isEmpty() && quint64(x.first) <= quint64(out.last().last) + 1)
            out.last().last = qMax(out.last().last, x.last);
        else
            out.append(x);
    }
    return out;
}

}  // namespace

// Two timers with separate duties: m_response limits the wait for the server and ends the session
// when it runs out, while m_watch only paces the watching. With IDLE running it closes that
// command, and the way back through becomeReady() and runNext() opens a new one. Without IDLE it
// sends a NOOP.
ImapSession::ImapSession(SteadyClock &clock, QObject *parent)
    : QObject(parent), m_clock(clock), m_response(clock, this), m_watch(clock, this) {
    connect(&m_response, &DeadlineTimer::timeout, this,
            [this] { fail(Error::TimedOut, tr("The server did not answer in time.")); });
    connect(&m_watch, &DeadlineTimer::timeout, this, [this] {
        if (m_state != State::Watching) return;
        if (m_op == Op::Idle)
            endIdle();  // re-issued once the server has closed this one
        else if (m_op == Op::None)
            command(Op::Noop, "NOOP");
    });
}

QString ImapSession::serverText(const Response &r) {
    const QString text = displayText(QString::fromUtf8(r.text), 200);
    return text.isEmpty() ? tr("(no reason given)") : text;
}

// The request queue is not cleared here, so requests made beforehand run once the session is
// ready; reset() does clear it.
void ImapSession::start(const SessionSettings &settings) {
    m_settings = settings;
    // handleFetch() searches this list by halves and resync() takes its last entry as the highest
    // known UID, so it must be sorted. A duplicate would count as two messages and spoil the
    // comparison with m_exists.
    std::sort(m_settings.knownUids.begin(), m_settings.knownUids.end());
    m_settings.knownUids.erase(std::unique(m_settings.knownUids.begin(), m_settings.knownUids.end()),
                               m_settings.knownUids.end());
    m_qresync = false;
    m_parser.clear();
    m_parser.setMaxLiteral(kSmallLiteral);
    m_caps.clear();
    m_capsKnown = m_tlsDone = m_authenticated = m_byeSeen = m_listed = false;
    // With TLS from the first byte the connection is already encrypted, so afterCapabilities()
    // goes past STARTTLS.
    m_tlsDone = settings.security == SessionSettings::Security::Tls;
    m_state = State::Greeting;
    m_op = Op::None;
    m_response.start(m_settings.responseTimeoutMs);
}

// Goes back to Idle without a signal, unlike fail(). In Idle, receive(), connectionLost() and
// logout() do nothing until start() is called again.
void ImapSession::reset() {
    m_state = State::Idle;
    m_op = Op::None;
    m_response.stop();
    m_watch.stop();
    m_parser.clear();
    m_requests.clear();
    m_fetched.clear();
    m_fetchedBytes = 0;
    m_uids.clear();
    m_highestUid = 0;
    m_listed = m_watching = m_newMailPending = m_qresync = false;
    m_vanishedEarlier.clear();
    m_changedFlags.clear();
    m_survivors.clear();
    m_previewData.clear();
    m_expungedUids.clear();
}

void ImapSession::fail(Error error, const QString &message) {
    if (m_state == State::Closed) return;
    // The state changes before the signals go out. If a slot closes the socket and
    // connectionLost() is called from there, it finds Closed and returns, so one connection gives
    // at most one failed().
    m_state = State::Closed;
    m_op = Op::None;
    m_response.stop();
    m_watch.stop();
    m_parser.clear();
    m_requests.clear();
    emit closeRequested();
    emit failed(error, message);
}

void ImapSession::receive(const QByteArray &bytes) {
    if (m_state == State::Closed || m_state == State::Idle) return;
    if (m_state == State::TlsHandshake) {
        // Nothing may come between the server's yes to STARTTLS and the handshake: it would be
        // read as if it came through TLS.
        fail(Error::Security,
             tr("The server sent data before the encryption started; the connection was ended."));
        return;
    }
    // Each chunk starts the deadline afresh, so a long download fails only after a silence, not
    // for its total length. During an accepted IDLE the timer is stopped and must stay so, hence
    // the check.
    if (m_response.isActive()) m_response.start(m_settings.responseTimeoutMs);  // it is making progress
    m_parser.append(bytes);
    Response r;
    for (;;) {
        const Parser::Result result = m_parser.next(&r);
        if (result == Parser::Result::NeedMore) {
            // What is pending here is an incomplete response, mostly the literal of the message
            // asked for, so its size serves as progress. It includes the bytes of the response
            // line itself.
            if (m_op == Op::Preview && m_parser.pending() > 0)
                emit previewArriving(m_current.uid, m_parser.pending());
            return;
        }
        if (result == Parser::Result::Error) {
            fail(Error::Protocol,
                 tr("The server sent a response this program cannot accept (%1).").arg(m_parser.error()));
            return;
        }
        handle(r);
        // A handler may have ended the session and cleared the parser; going on would parse for a
        // closed connection.
        if (m_state == State::Closed) return;
        // The check at the top sees only later chunks. Bytes that came in the same chunk as the
        // server's OK to STARTTLS are already in the parser and are caught here.
        if (m_state == State::TlsHandshake && m_parser.pending() > 0) {
            fail(Error::Security,
                 tr("The server sent data before the encryption started; the connection was ended."));
            return;
        }
    }
}

void ImapSession::tlsEstablished() {
    if (m_state != State::TlsHandshake) return;
    m_tlsDone = true;
    // What the server said before the handshake may have come from anyone on the way.
    m_caps.clear();
    m_capsKnown = false;
    m_parser.clear();
    m_parser.setMaxLiteral(kSmallLiteral);
    // Asking again inside TLS leads back to afterCapabilities(), which now finds m_tlsDone set and
    // goes on to the logon.
    m_state = State::Capability;
    command(Op::Capability, "CAPABILITY");
}

void ImapSession::connectionLost() {
    if (m_state == State::Closed || m_state == State::Idle) return;
    // Once LOGOUT is sent, a closed connection is the expected end, even if the tagged answer
    // never came: finished() and not failed().
    if (m_state == State::LoggingOut) {
        m_state = State::Closed;
        m_response.stop();
        emit finished();
        return;
    }
    if (m_byeSeen)
        fail(Error::Connection,
             tr("The server ended the connection: %1").arg(displayText(QString::fromUtf8(m_byeText), 200)));
    else
        fail(Error::Connection, tr("The connection to the server was lost."));
}

// Takes the text without tag or line end; values in it must already be quoted. Tags count up as
// p1, p2 and so on. m_tag and m_op hold a single command, so calling this while another awaits its
// answer would make handleTagged() reject the first answer.
void ImapSession::command(Op op, const QByteArray &text) {
    m_tag = "p" + QByteArray::number(++m_nextTag);
    m_op = op;
    m_response.start(m_settings.responseTimeoutMs);
    emit send(m_tag + ' ' + text + "\r\n");
}

void ImapSession::handle(const Response &r) {
    switch (r.kind) {
        case Response::Kind::Continuation:
            handleContinuation(r);
            break;
        case Response::Kind::Tagged:
            handleTagged(r);
            break;
        case Response::Kind::Untagged:
            handleUntagged(r);
            break;
    }
}

void ImapSession::handleUntagged(const Response &r) {
    // The first response has a meaning of its own: an OK here is the greeting and answers no
    // command.
    if (m_state == State::Greeting) {
        handleGreeting(r);
        return;
    }
    if (r.status == Response::Status::Bye) {
        // A BYE is only noted, since a server also sends one in the normal course of LOGOUT,
        // before the tagged answer. If the connection then drops outside a logout,
        // connectionLost() shows its text.
        m_byeSeen = true;
        m_byeText = r.text;
        return;
    }
    switch (r.data) {
        case Response::Data::Capability:
            m_caps = QSet<QByteArray>(r.capabilities.begin(), r.capabilities.end());
            return;
        case Response::Data::Exists:
            handleExists(r);
            return;
        case Response::Data::Expunge:
            handleExpunge(r);
            return;
        case Response::Data::Fetch:
            handleFetch(r.fetch);
            return;
        case Response::Data::Vanished:
            handleVanished(r);
            return;
        case Response::Data::Enabled:
            // The untagged ENABLED list decides, not the tagged OK: a server may answer OK without
            // having turned the extension on.
            if (m_op == Op::Enable && r.capabilities.contains("QRESYNC")) m_qresync = true;
            return;
        case Response::Data::List:
            // Looks for the trash only if the request named no folder. The name is kept as raw
            // bytes, so that foldersListed() can send back just what the server wrote. If several
            // folders carry the attribute, the last one counts.
            if (m_op == Op::ListFolders && m_current.trash.isEmpty()) {
                for (const QByteArray &a : r.list.attributes)
                    if (a.compare("\\Trash", Qt::CaseInsensitive) == 0) m_trashRaw = r.list.mailbox;
            }
            return;
        default:
            break;
    }
    // Codes are taken from OK alone; those on an untagged NO or BAD are ignored.
    if (r.status == Response::Status::Ok) handleStatusCode(r);
}

void ImapSession::handleGreeting(const Response &r) {
    if (r.status == Response::Status::Bye) {
        fail(Error::Connection, tr("The server refused the connection: %1").arg(serverText(r)));
        return;
    }
    if (r.status != Response::Status::Ok && r.status != Response::Status::Preauth) {
        fail(Error::Protocol, tr("The server's greeting is not an IMAP greeting."));
        return;
    }
    if (r.status == Response::Status::Preauth) {
        // STARTTLS is allowed only before the logon, so a session that starts out logged on in
        // plain text could never be encrypted.
        if (!m_tlsDone) {
            fail(Error::Security,
                 tr("The server logged on before the connection was encrypted; it was ended."));
            return;
        }
        m_authenticated = true;
    }
    // A greeting that brings its capabilities along saves the CAPABILITY round trip.
    if (r.code == "CAPABILITY") {
        m_caps = QSet<QByteArray>(r.capabilities.begin(), r.capabilities.end());
        m_capsKnown = true;
    }
    m_state = State::Capability;
    if (m_capsKnown)
        afterCapabilities();
    else
        command(Op::Capability, "CAPABILITY");
}

void ImapSession::handleExists(const Response &r) {
    // m_uids gets one entry for each message, so this number from the server decides how much
    // memory is taken.
    if (r.number > kMaxMessages) {
        fail(Error::Protocol, tr("The server reports more messages than this program can list."));
        return;
    }
    // Once listed, a higher count means new mail whose UIDs are not known yet. Going from 10 to 12
    // adds two zero entries, which the fetch started by runNext() fills in. Before the listing
    // only the count matters.
    if (m_listed && r.number > m_exists) {
        m_uids.resize(r.number, 0);
        m_newMailPending = true;
        if (m_state == State::Watching) endIdle();
    }
    m_exists = r.number;
}

void ImapSession::handleExpunge(const Response &r) {
    if (r.number > m_exists) {
        fail(Error::Protocol, tr("The server removed a message that does not exist."));
        return;
    }
    --m_exists;
    if (!m_fetched.isEmpty()) {
        // During a listing the numbers of the later messages move down by one.
        QHash<quint32, ImapMessage> renumbered;
        // Numbers above the removed one move down: with 1, 2, 3 and 5 collected, removing 3 leaves
        // 1, 2 and 4. Without this, later FETCH data for number 4 would land in another message's
        // entry.
        for (auto it = m_fetched.cbegin(); it != m_fetched.cend(); ++it)
            if (it.key() != r.number) renumbered.insert(it.key() > r.number ? it.key() - 1 : it.key(), *it);
        m_fetched = std::move(renumbered);
    }
    if (!m_listed || r.number > quint32(m_uids.size())) return;
    // Message number n is at index n - 1, and taking it out moves the later ones down just as the
    // server's numbering does. A zero stands for a message whose UID was never learnt, so there is
    // nothing to report.
    const quint32 uid = m_uids.takeAt(r.number - 1);
    if (uid == 0) return;
    // Kept for finishDelete(), which reports the outcome of the request when the command has been
    // answered.
    if (m_op == Op::Expunge || m_op == Op::Move) m_expungedUids.append(uid);
    emit removed(uid);
}

// With QRESYNC on, VANISHED tells of messages gone by UID. (EARLIER) answers the SELECT: what
// went while this client was away. Without it, it stands for EXPUNGE. A set may name UIDs this
// client never saw; only those it knows count.
void ImapSession::handleVanished(const Response &r) {
    if (!m_qresync) {
        fail(Error::Protocol, tr("The server reported removed messages in a form it was not asked for."));
        return;
    }
    if (r.earlier) {
        if (m_op != Op::Select) return;
        // The server may spread the news over several responses. The bound is checked on the
        // merged list, so ranges that touch count as one.
        m_vanishedEarlier = mergeRanges(m_vanishedEarlier, r.uids);
        if (m_vanishedEarlier.size() > kMaxUidRanges)
            fail(Error::Protocol, tr("The server reported more removed messages than this program accepts."));
        return;
    }
    if (!m_fetched.isEmpty()) {
        // During a listing: the messages listed so far that went, and the numbers of the later ones.
        QList<quint32> gone;
        for (auto it = m_fetched.cbegin(); it != m_fetched.cend(); ++it)
            if (it->uid && inRanges(r.uids, it->uid)) gone.append(it.key());
        // Highest number first, as each removal moves the later numbers down. With 2 and 5 gone,
        // removing 2 first would turn 5 into 4, and the next step would hit the wrong message.
        std::sort(gone.begin(), gone.end(), std::greater<quint32>());
        for (quint32 number : std::as_const(gone)) {
            // Reuses the EXPUNGE path, which reads nothing but the number, to adjust m_exists,
            // m_fetched and m_uids together.
            Response expunge;
            expunge.number = number;
            handleExpunge(expunge);
        }
    }
    const auto survivorsBefore = m_survivors.size();
    m_survivors.removeIf([&r](quint32 uid) { return inRanges(r.uids, uid); });
    // During a resync the survivors have no sequence numbers yet, so their loss is read from how
    // far the list shrank: from 8 to 6 takes two off m_exists. resyncDone() compares the two and
    // would otherwise fall back to a full listing.
    m_exists -= qMin<quint32>(m_exists, quint32(survivorsBefore - m_survivors.size()));
    if (!m_listed) return;
    // Runs from the end, so that removing an entry does not move those still to be looked at.
    for (qsizetype i = m_uids.size() - 1; i >= 0; --i) {
        const quint32 uid = m_uids.at(i);
        if (uid == 0 || !inRanges(r.uids, uid)) continue;
        m_uids.removeAt(i);
        if (m_exists > 0) --m_exists;
        if (m_op == Op::Expunge || m_op == Op::Move) m_expungedUids.append(uid);
        emit removed(uid);
    }
}

// What a FETCH response means depends on the command in flight: flag news during SELECT, entries
// of a listing, the body of a preview, or else an update nobody asked for.
void ImapSession::handleFetch(const FetchData &f) {
    if (m_op == Op::Select) {
        // QRESYNC's news of flags changed while away, for messages this client knows.
        if (m_qresync && f.hasUid && f.hasFlags &&
            std::binary_search(m_settings.knownUids.cbegin(), m_settings.knownUids.cend(), f.uid))
            m_changedFlags.insert(f.uid, f.flags);
    } else if (m_op == Op::List || m_op == Op::FetchNew || m_op == Op::Resync) {
        collectListed(f);
    } else if (m_op == Op::Preview && f.hasUid && f.uid == m_current.uid) {
        for (const BodySection &b : f.bodies) {
            // An empty section name is the whole message, BODY[], which is what the preview asks
            // for. A NIL leaves m_previewFound false, so previewDone() reports the message as
            // gone.
            if (!b.section.isEmpty() || b.nil) continue;
            m_previewData = b.data;
            m_previewFound = true;
        }
    } else if (m_listed && f.hasUid && f.sequence <= quint32(m_uids.size())) {
        m_uids[f.sequence - 1] = f.uid;  // an unasked update tells which UID a number has
    }
}

void ImapSession::collectListed(const FetchData &f) {
    if (f.sequence > m_exists) {
        fail(Error::Protocol, tr("The server listed a message that does not exist."));
        return;
    }
    // Creates the entry on first sight and adds to it later, because a server may spread one
    // message over several FETCH responses. Fields missing from this one keep what an earlier one
    // set.
    ImapMessage &m = m_fetched[f.sequence];
    if (f.hasUid) m.uid = f.uid;
    if (f.hasSize) m.size = f.size;
    if (f.hasFlags) m.flags = f.flags;
    for (const BodySection &b : f.bodies) {
        const QByteArray section = b.section.toUpper();
        if (section != "HEADER" && !section.startsWith("HEADER.FIELDS")) continue;
        m_fetchedBytes += b.data.size();
        m.header = b.data;
    }
    // The bound on one literal is not enough: a million messages of 1 MiB each would pass it. The
    // sum also counts headers sent twice for the same message.
    if (m_fetchedBytes > kMaxListingBytes)
        fail(Error::Protocol, tr("The server sent more header data than this program accepts."));
}

void ImapSession::handleStatusCode(const Response &r) {
    quint64 n = 0;
    // A value of 0 or one past 32 bits, such as 4294967296, is ignored. m_uidValidity then stays
    // 0, which selected() takes as missing.
    if (r.code == "UIDVALIDITY" && codeNumber(r, 0xffffffffULL, &n) && n > 0)
        m_uidValidity = quint32(n);
    else if (r.code == "UIDNEXT" && codeNumber(r, 0xffffffffULL, &n))
        m_uidNext = quint32(n);
    else if (r.code == "HIGHESTMODSEQ" && codeNumber(r, 0x7fffffffffffffffULL, &n))
        m_highestModSeq = n;
    else if (r.code == "NOMODSEQ")
        m_noModSeq = true;
    else if (r.code == "CAPABILITY")
        m_caps = QSet<QByteArray>(r.capabilities.begin(), r.capabilities.end());
}

void ImapSession::handleContinuation(const Response &r) {
    Q_UNUSED(r);
    if (m_op == Op::Authenticate) {
        // Used when the server lacks SASL-IR: its first "+" asks for the response held back by
        // authenticate(). Clearing it makes a second "+" count as an error challenge, and a third
        // ends the session.
        if (!m_pendingSaslResponse.isEmpty()) {
            emit send(m_pendingSaslResponse + "\r\n");
            m_pendingSaslResponse.clear();
            return;
        }
        if (!m_saslErrorAnswered) {
            // A challenge after the response carries the server's error: the mechanism wants an
            // answer before the server sends its NO (an empty line, ^A for OAUTHBEARER, or "*").
            m_saslErrorAnswered = true;
            if (m_settings.auth == MailAuth::XOAuth2)
                emit send("\r\n");
            else if (m_settings.auth == MailAuth::OAuthBearer)
                emit send("AQ==\r\n");
            else
                emit send("*\r\n");
            return;
        }
    } else if (m_op == Op::Idle && !m_idleDoneSent) {
        // The server has accepted IDLE and may now be silent for as long as nothing happens, so
        // the response deadline must stop. m_watch takes over and limits how long one IDLE lasts.
        m_response.stop();
        m_watch.start(m_settings.idleReissueMs);
        if (m_newMailPending || !m_requests.empty()) endIdle();
        return;
    }
    fail(Error::Protocol, tr("The server asked for data this program never offered to send."));
}

void ImapSession::handleTagged(const Response &r) {
    if (m_op == Op::None || r.tag != m_tag) {
        fail(Error::Protocol, tr("The server answered a command that was never sent."));
        return;
    }
    const Op op = m_op;
    // Cleared before the switch because most branches send the next command, which sets m_op
    // again. Clearing it afterwards would make that command's answer look like one never asked
    // for.
    m_op = Op::None;
    m_response.stop();
    const bool ok = r.status == Response::Status::Ok;
    switch (op) {
        case Op::Capability:
            capabilitiesListed(r, ok);
            return;
        case Op::StartTls:
            startTlsAnswered(r, ok);
            return;
        case Op::Login:
        case Op::Authenticate:
            loggedOn(r, ok);
            return;
        case Op::Enable:
            enabled(r, ok);
            return;
        case Op::Select:
            selected(r, ok);
            return;
        case Op::Resync:
            resyncDone(r, ok);
            return;
        case Op::List:
        case Op::FetchNew:
            listingDone(r, ok, op == Op::List);
            return;
        case Op::ListFolders:
            foldersListed(r, ok);
            return;
        case Op::Store:
        case Op::Move:
        case Op::Expunge:
            deleteStepDone(r, ok, op);
            return;
        case Op::Preview:
            previewDone(r, ok);
            return;
        case Op::Idle:
            m_watch.stop();
            // startIdle() reads this set on each pass, so removing the entry switches the session
            // to the NOOP timer instead of repeating a refused IDLE.
            if (!ok) m_caps.remove("IDLE");  // watched with NOOP from now on
            becomeReady();
            return;
        case Op::Noop:
            becomeReady();
            return;
        case Op::Logout:
            // The answer's status does not matter: the session ends either way, and as finished().
            m_state = State::Closed;
            emit closeRequested();
            emit finished();
            return;
        case Op::None:
            break;
    }
}

void ImapSession::capabilitiesListed(const Response &r, bool ok) {
    if (!ok) {
        fail(Error::Command, tr("The server refused to list its capabilities: %1").arg(serverText(r)));
        return;
    }
    m_capsKnown = true;
    // This answer comes at several points: before STARTTLS, after the handshake and after the
    // logon. Being logged on is what tells the last case apart.
    if (m_authenticated)
        select();
    else
        afterCapabilities();
}

void ImapSession::startTlsAnswered(const Response &r, bool ok) {
    if (!ok) {
        fail(Error::Security, tr("The server refused to encrypt the connection: %1").arg(serverText(r)));
        return;
    }
    // Set before the signal, so that tlsEstablished() is accepted even when called from within the
    // slot, and receive() already refuses plain bytes.
    m_state = State::TlsHandshake;
    emit startTlsRequested();
}

void ImapSession::loggedOn(const Response &r, bool ok) {
    // The encoded secret is dropped whether or not the server ever asked for it.
    m_pendingSaslResponse.clear();
    if (!ok) {
        fail(Error::Authentication, tr("The server refused the logon: %1").arg(serverText(r)));
        return;
    }
    m_authenticated = true;
    // The capabilities may change with the logon.
    if (r.code == "CAPABILITY") {
        m_caps = QSet<QByteArray>(r.capabilities.begin(), r.capabilities.end());
        select();
    } else {
        command(Op::Capability, "CAPABILITY");
    }
}

void ImapSession::selected(const Response &r, bool ok) {
    if (!ok) {
        fail(Error::Folder, tr("The folder \"%1\" cannot be opened: %2")
                                .arg(displayText(m_settings.folder, 100), serverText(r)));
        return;
    }
    if (m_uidValidity == 0) {
        fail(Error::Protocol, tr("The server did not say which UIDs the folder uses (UIDVALIDITY)."));
        return;
    }
    // Only a notice that UIDs stored from the earlier visit no longer name the same messages. The
    // session goes on, and the test below then leads to a full listing.
    if (m_settings.knownUidValidity != 0 && m_settings.knownUidValidity != m_uidValidity)
        emit uidValidityChanged(m_settings.knownUidValidity, m_uidValidity);
    if (canResync() && m_qresync && m_uidValidity == m_settings.knownUidValidity && m_highestModSeq > 0 &&
        !m_noModSeq)
        resync();
    else
        listAll();  // new UIDs, no mod-sequences, or any doubt: everything anew
}

// Zero in either value means nothing is stored from an earlier visit, so there is nothing to
// compare with.
bool ImapSession::canResync() const {
    return m_caps.contains("QRESYNC") && m_settings.knownUidValidity != 0 && m_settings.knownModSeq != 0;
}

void ImapSession::enabled(const Response &r, bool ok) {
    Q_UNUSED(r);
    // On success the flag is left as the ENABLED response set it. If none named QRESYNC it is
    // still false, and sendSelect() sends a SELECT without it.
    if (!ok) m_qresync = false;  // refused: the folder is listed in full
    sendSelect();
}

// What is known minus what vanished, then the messages past the last known UID. The count must
// come out as the folder's: otherwise the folder is listed in full.
void ImapSession::resync() {
    m_state = State::Listing;
    m_fetched.clear();
    m_fetchedBytes = 0;
    m_survivors.clear();
    m_survivors.reserve(m_settings.knownUids.size());
    // With 1, 2, 3 and 5 known and 2..3 vanished, 1 and 5 survive, still in ascending order.
    for (quint32 uid : std::as_const(m_settings.knownUids))
        if (!inRanges(m_vanishedEarlier, uid)) m_survivors.append(uid);
    m_vanishedEarlier.clear();
    // More survivors than messages in the folder means the stored list and the server's news do
    // not fit together.
    if (quint64(m_survivors.size()) > m_exists) {
        listAll();
        return;
    }
    if (quint64(m_survivors.size()) == m_exists) {  // nothing new: no round trip
        // With nothing fetched, the survivors alone match m_exists, so the shared ending goes
        // through as if a fetch had brought no messages.
        resyncDone(Response(), true);
        return;
    }
    // Taken from all known UIDs, not from the survivors. With 10, 20 and 30 known and 30 gone, new
    // mail still lies above 30, because UIDs only grow; the fetch asks for 31:*.
    const quint32 last = m_settings.knownUids.isEmpty() ? 0 : m_settings.knownUids.last();
    m_highestUid = last;
    m_parser.setMaxLiteral(kMaxHeaderLiteral);
    command(Op::Resync, "UID FETCH " + QByteArray::number(quint64(last) + 1) + ":* " + listingItems());
}

void ImapSession::resyncDone(const Response &r, bool ok) {
    if (!ok) {
        fail(Error::Command, tr("The server refused to list the messages: %1").arg(serverText(r)));
        return;
    }
    const quint32 last = m_settings.knownUids.isEmpty() ? 0 : m_settings.knownUids.last();
    QList<ImapMessage> fresh;
    // A range n:* also brings the last message when n is past the highest UID, so a message
    // already known can be among these; it must not count twice.
    for (auto it = m_fetched.cbegin(); it != m_fetched.cend(); ++it)
        if (it->uid > last) fresh.append(*it);
    m_fetched.clear();
    m_fetchedBytes = 0;
    // Two survivors and three new messages must make a folder of five. Any other sum means a
    // change was missed, and the full listing starts from nothing.
    if (quint64(m_survivors.size()) + quint64(fresh.size()) != m_exists) {
        m_survivors.clear();
        m_changedFlags.clear();
        listAll();
        return;
    }
    std::sort(fresh.begin(), fresh.end(),
              [](const ImapMessage &a, const ImapMessage &b) { return a.uid < b.uid; });
    // Survivors ascend and all new UIDs lie above them, so the joined list is in sequence order,
    // index 0 being message 1. The exchange also empties m_survivors; otherwise a later VANISHED
    // would lower m_exists for the same message twice.
    m_uids = std::exchange(m_survivors, {});
    for (const ImapMessage &m : std::as_const(fresh)) m_uids.append(m.uid);
    m_highestUid = qMax(last, fresh.isEmpty() ? 0 : fresh.last().uid);
    m_listed = true;
    const QHash<quint32, QList<QByteArray>> flags = std::exchange(m_changedFlags, {});
    emit resynced(m_uids, flags, fresh);
    becomeReady();
}

// The whole listing after the folder was opened, or the new messages while watching.
void ImapSession::listingDone(const Response &r, bool ok, bool whole) {
    if (!ok) {
        fail(Error::Command, tr("The server refused to list the messages: %1").arg(serverText(r)));
        return;
    }
    QList<ImapMessage> messages;
    // Sorts out what fetchNew()'s open range brings along. With the highest UID at 40 it asks for
    // 41:*, and with nothing new the server still names message 40, which is not above 40 and so
    // is not announced. For a whole listing the limit is 0, which drops only entries that never
    // got a UID.
    const quint32 above = whole ? 0 : m_highestUid;
    if (whole) m_uids = QList<quint32>(m_exists, 0);
    for (auto it = m_fetched.cbegin(); it != m_fetched.cend(); ++it) {
        // Puts each UID at its message's place; a message the server left out keeps 0.
        if (it.key() <= quint32(m_uids.size()) && it->uid) m_uids[it.key() - 1] = it->uid;
        if (it->uid > above) messages.append(*it);
    }
    m_fetched.clear();
    m_fetchedBytes = 0;
    // A QHash has no fixed order, so the messages are sorted before they are handed out.
    std::sort(messages.begin(), messages.end(),
              [](const ImapMessage &a, const ImapMessage &b) { return a.uid < b.uid; });
    for (const ImapMessage &m : messages) m_highestUid = qMax(m_highestUid, m.uid);
    m_listed = true;
    if (whole)
        emit listed(messages);
    else if (!messages.isEmpty())
        emit arrived(messages);
    becomeReady();
}

void ImapSession::foldersListed(const Response &r, bool ok) {
    if (!ok || m_trashRaw.isEmpty()) {
        emit requestFailed(
            ok ? tr("The server marks no folder as the trash; nothing was deleted. Name the trash "
                    "folder in the account's settings, or clear \"Move deleted mail to the trash "
                    "folder\" to delete in place.")
               : tr("The server refused to list its folders: %1").arg(serverText(r)));
        becomeReady();
        return;
    }
    QByteArray quoted;
    if (!quoteString(m_trashRaw, &quoted)) {
        emit requestFailed(tr("The trash folder's name cannot be sent back; nothing was deleted."));
        becomeReady();
        return;
    }
    // m_current is still the delete request that started the folder search, so its UIDs serve here
    // and again in finishDelete().
    command(Op::Move, "UID MOVE " + uidSet(m_current.uids) + ' ' + quoted);
}

// STORE \Deleted is followed by UID EXPUNGE; MOVE or EXPUNGE ends the deletion.
void ImapSession::deleteStepDone(const Response &r, bool ok, Op op) {
    // A refused request does not end the session: it is reported, and the next one gets its turn.
    if (!ok) {
        emit requestFailed(tr("The server refused to delete the messages: %1").arg(serverText(r)));
        becomeReady();
        return;
    }
    if (op == Op::Store)
        command(Op::Expunge, "UID EXPUNGE " + uidSet(m_current.uids));
    else
        finishDelete();
}

void ImapSession::previewDone(const Response &r, bool ok) {
    m_parser.setMaxLiteral(kSmallLiteral);
    if (!ok)
        emit requestFailed(tr("The server refused to send the message: %1").arg(serverText(r)));
    else if (!m_previewFound)
        emit requestFailed(tr("The message is no longer on the server."));
    else
        emit previewed(m_current.uid, m_previewData);
    m_previewData.clear();
    becomeReady();
}

void ImapSession::afterCapabilities() {
    if (!m_caps.contains("IMAP4REV1") && !m_caps.contains("IMAP4REV2")) {
        fail(Error::Protocol, tr("The server is not an IMAP4rev1 server."));
        return;
    }
    // Encryption comes before any logon, and there is no way on without it: no user name or
    // password is sent in plain text.
    if (!m_tlsDone) {
        if (!m_caps.contains("STARTTLS")) {
            fail(Error::Security, tr("The server does not offer STARTTLS, so the connection cannot be "
                                     "encrypted; nothing was sent."));
            return;
        }
        m_state = State::StartTls;
        command(Op::StartTls, "STARTTLS");
        return;
    }
    if (m_authenticated)
        select();
    else
        authenticate();
}

void ImapSession::authenticate() {
    m_state = State::Authenticating;
    m_saslErrorAnswered = false;
    QByteArray mechanism, response;
    switch (m_settings.auth) {
        case MailAuth::XOAuth2:
            mechanism = "XOAUTH2";
            response = pop3::saslXOAuth2Response(m_settings.login, m_settings.secret);
            break;
        case MailAuth::OAuthBearer:
            mechanism = "OAUTHBEARER";
            response = pop3::saslOAuthBearerResponse(m_settings.login, m_settings.host, m_settings.port,
                                                     m_settings.secret);
            break;
        case MailAuth::Password:
            // PLAIN comes first because it carries any characters in the secret. LOGIN is the way
            // out when PLAIN is missing, unless the server forbids it, and it needs values that
            // can be quoted.
            if (m_caps.contains("AUTH=PLAIN")) {
                mechanism = "PLAIN";
                response = pop3::saslPlainResponse(m_settings.login, m_settings.secret);
                break;
            }
            if (m_caps.contains("LOGINDISABLED")) {
                fail(Error::Authentication, tr("The server does not allow logging on with a password."));
                return;
            }
            {
                QByteArray user, pass;
                if (!quoteString(m_settings.login.toUtf8(), &user) ||
                    !quoteString(m_settings.secret.toUtf8(), &pass)) {
                    fail(Error::Authentication,
                         tr("The user name or password holds characters this server can only "
                            "take with AUTHENTICATE PLAIN, which it does not offer."));
                    return;
                }
                command(Op::Login, "LOGIN " + user + ' ' + pass);
            }
            return;
    }
    if (!m_caps.contains("AUTH=" + mechanism)) {
        fail(Error::Authentication,
             tr("The server does not offer the logon method %1.").arg(QString::fromLatin1(mechanism)));
        return;
    }
    // With SASL-IR the response goes along in the same line and saves a round trip. Otherwise it
    // waits in m_pendingSaslResponse for the server's "+".
    if (m_caps.contains("SASL-IR")) {
        command(Op::Authenticate, "AUTHENTICATE " + mechanism + ' ' + response);
    } else {
        m_pendingSaslResponse = response;
        command(Op::Authenticate, "AUTHENTICATE " + mechanism);
    }
}

void ImapSession::select() {
    m_state = State::Selecting;
    // These are filled from the responses that come before the tagged answer, so leftovers must go
    // first. An old UIDVALIDITY, for one, would hide that the server sent none.
    m_exists = m_uidValidity = m_uidNext = 0;
    m_highestModSeq = 0;
    m_noModSeq = false;
    m_vanishedEarlier.clear();
    m_changedFlags.clear();
    // ENABLE has to be sent before the folder is opened. Its answer leads through enabled() to
    // sendSelect().
    if (canResync() && !m_qresync) {
        command(Op::Enable, "ENABLE QRESYNC");
        return;
    }
    sendSelect();
}

void ImapSession::sendSelect() {
    QByteArray text = (m_settings.readOnly ? "EXAMINE " : "SELECT ") + quotedFolder(m_settings.folder);
    // m_qresync is set only after canResync() held, so both stored numbers are non-zero here. With
    // 7 and 90 the command ends in (QRESYNC (7 90)), which asks for the changes since mod-sequence
    // 90.
    if (m_qresync)
        text += " (QRESYNC (" + QByteArray::number(m_settings.knownUidValidity) + ' ' +
                QByteArray::number(m_settings.knownModSeq) + "))";
    else if (m_caps.contains("CONDSTORE"))
        text += " (CONDSTORE)";
    command(Op::Select, text);
}

QByteArray ImapSession::listingItems() const {
    if (!m_settings.listHeaders) return "(UID RFC822.SIZE FLAGS)";
    // PEEK reads the header without marking the message as seen. Blank field names mean the whole
    // header.
    if (m_settings.headerFields.trimmed().isEmpty()) return "(UID RFC822.SIZE FLAGS BODY.PEEK[HEADER])";
    return "(UID RFC822.SIZE FLAGS BODY.PEEK[HEADER.FIELDS (" + cleanFieldNames(m_settings.headerFields) +
           ")])";
}

void ImapSession::listAll() {
    m_state = State::Listing;
    // A failed resync can lead here. Survivors left over would make handleVanished() lower
    // m_exists for messages that this listing counts anew.
    m_survivors.clear();
    m_changedFlags.clear();
    m_fetched.clear();
    m_fetchedBytes = 0;
    m_highestUid = 0;
    if (m_exists == 0) {  // an empty folder needs no round trip
        m_uids.clear();
        m_listed = true;
        emit listed({});
        becomeReady();
        return;
    }
    m_parser.setMaxLiteral(kMaxHeaderLiteral);
    command(Op::List, "UID FETCH 1:* " + listingItems());
}

void ImapSession::fetchNew() {
    m_state = State::Busy;
    m_fetched.clear();
    m_fetchedBytes = 0;
    m_parser.setMaxLiteral(kMaxHeaderLiteral);
    // "n:*" also names the last message when n is past every UID: takeFetched keeps only new ones.
    command(Op::FetchNew,
            "UID FETCH " + QByteArray::number(quint64(m_highestUid) + 1) + ":* " + listingItems());
}

// The common end of listings and requests. The small literal limit is restored here after a
// listing or preview, and the state must be Ready before runNext(), which does nothing otherwise.
void ImapSession::becomeReady() {
    m_parser.setMaxLiteral(kSmallLiteral);
    m_op = Op::None;
    m_response.stop();
    m_state = State::Ready;
    runNext();
}

void ImapSession::runNext() {
    if (m_state != State::Ready) return;
    // New mail goes before queued requests, so that the zero entries in m_uids get their UIDs
    // before a deletion or preview runs.
    if (m_newMailPending && m_listed) {
        m_newMailPending = false;
        fetchNew();
        return;
    }
    if (m_requests.empty()) {
        if (m_watching) startIdle();
        return;
    }
    // Copied before it leaves the queue, because the later steps of a deletion or preview still
    // read it from m_current.
    m_current = m_requests.front();
    m_requests.pop_front();
    switch (m_current.kind) {
        case Request::Delete:
            startDelete(m_current);
            return;
        case Request::Preview:
            m_state = State::Busy;
            m_previewData.clear();
            m_previewFound = false;
            // The server may send up to the requested number of bytes as one literal. A limit of
            // 1000 leaves the bound at 65536; one of 500000 raises it to that until previewDone().
            m_parser.setMaxLiteral(qMax<qint64>(m_current.limit, kSmallLiteral));
            command(Op::Preview, "UID FETCH " + QByteArray::number(m_current.uid) + " (BODY.PEEK[]<0." +
                                     QByteArray::number(m_current.limit) + ">)");
            return;
        case Request::Watch:
            // Watching is a lasting mode, not a command. The call below goes on with the queue and
            // starts IDLE or the NOOP timer only when the queue is empty; later passes do the
            // same.
            m_watching = true;
            runNext();
            return;
        case Request::Logout:
            m_state = State::LoggingOut;
            m_watching = false;
            command(Op::Logout, "LOGOUT");
            return;
    }
}

void ImapSession::startDelete(const Request &req) {
    m_state = State::Busy;
    m_expungedUids.clear();
    m_trashRaw.clear();
    if (m_settings.readOnly) {
        emit requestFailed(tr("The folder is open read-only; nothing was deleted."));
        becomeReady();
        return;
    }
    // Zero is never a valid UID, and an empty set cannot be written in a command. One zero makes
    // the whole request end with nothing deleted.
    if (req.uids.isEmpty() || req.uids.contains(0)) {
        emit deleted({});
        becomeReady();
        return;
    }
    // IMAP4rev2 includes both MOVE and UID EXPUNGE, so such a server need not list them
    // separately.
    const bool rev2 = m_caps.contains("IMAP4REV2");
    if (req.moveToTrash) {
        if (!rev2 && !m_caps.contains("MOVE")) {
            emit requestFailed(tr("The server cannot move messages to the trash; nothing was deleted."));
            becomeReady();
            return;
        }
        if (req.trash.isEmpty()) {
            command(Op::ListFolders, "LIST \"\" \"*\"");
            return;
        }
        command(Op::Move, "UID MOVE " + uidSet(req.uids) + ' ' + quotedFolder(req.trash));
        return;
    }
    if (!rev2 && !m_caps.contains("UIDPLUS")) {
        // A bare EXPUNGE would also remove what other programs marked deleted.
        emit requestFailed(
            tr("This server cannot delete single messages (it lacks UIDPLUS); nothing was deleted."));
        becomeReady();
        return;
    }
    // SILENT keeps the server from reporting the new flags of each message back. The messages go
    // only with the UID EXPUNGE that deleteStepDone() sends next.
    command(Op::Store, "UID STORE " + uidSet(req.uids) + " +FLAGS.SILENT (\\Deleted)");
}

void ImapSession::finishDelete() {
    QList<quint32> gone;
    // Messages removed by other programs in the meantime are in the list too. With 4 and 7
    // requested and 4, 7 and 9 gone, only 4 and 7 are reported; 9 was already announced by
    // removed().
    for (quint32 uid : std::as_const(m_expungedUids))
        if (m_current.uids.contains(uid)) gone.append(uid);
    m_expungedUids.clear();
    emit deleted(gone);
    becomeReady();
}

void ImapSession::startIdle() {
    m_state = State::Watching;
    if (m_caps.contains("IDLE")) {
        m_idleDoneSent = false;
        command(Op::Idle, "IDLE");
    } else {
        // No command is in flight in this mode: m_op stays None, which is how the timer's slot and
        // endIdle() know that a NOOP may be sent or the session made ready at once.
        m_watch.start(m_settings.noopIntervalMs);
    }
}

void ImapSession::endIdle() {
    if (m_state != State::Watching) return;
    m_watch.stop();
    if (m_op == Op::Idle) {
        if (m_idleDoneSent) return;
        // DONE carries no tag and is not a new command, so m_op stays Idle and the tagged answer
        // to IDLE makes the session ready. The flag prevents a second DONE, which the server would
        // read as a command. The deadline runs again because an answer is now due.
        m_idleDoneSent = true;
        m_response.start(m_settings.responseTimeoutMs);
        emit send("DONE\r\n");
    } else if (m_op == Op::None) {
        becomeReady();
    }
    // A NOOP in flight: its answer makes the session ready.
}

void ImapSession::deleteMessages(const QList<quint32> &uids, bool moveToTrash, const QString &trashFolder) {
    Request r(Request::Delete);
    r.uids = uids;
    r.moveToTrash = moveToTrash;
    r.trash = trashFolder;
    // In any other state the request waits, and becomeReady() reaches it later. Only a watching
    // session has to be woken, since nothing else would bring it back to the queue soon.
    m_requests.push_back(r);
    if (m_state == State::Ready)
        runNext();
    else if (m_state == State::Watching)
        endIdle();
}

void ImapSession::preview(quint32 uid, qint64 limit) {
    Request r(Request::Preview);
    r.uid = uid;
    // Zero or a negative limit becomes 1, because the partial fetch needs a length of at least one
    // byte; the top is 2147483647.
    r.limit = qBound<qint64>(1, limit, qint64(0x7fffffff));
    m_requests.push_back(r);
    if (m_state == State::Ready)
        runNext();
    else if (m_state == State::Watching)
        endIdle();
}

void ImapSession::watch() {
    m_requests.push_back(Request(Request::Watch));
    // While already watching nothing is interrupted; the request stays queued until the next pass
    // and then sets a flag that is already set.
    if (m_state == State::Ready) runNext();
}

void ImapSession::logout() {
    if (m_state == State::Closed || m_state == State::Idle) return;
    // Joins the end of the queue, so deletions and previews asked for earlier are still carried
    // out.
    m_requests.push_back(Request(Request::Logout));
    if (m_state == State::Ready)
        runNext();
    else if (m_state == State::Watching)
        endIdle();
}

}  // namespace pelnoria::imap
