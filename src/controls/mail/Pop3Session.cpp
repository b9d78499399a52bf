// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/mail/Pop3Session.h"

#include <QCoreApplication>
#include <QSet>

namespace pelnoria {

using pop3::Status;

namespace {

// A header is collected in a block kept from one header to the next, up to this size.
constexpr qsizetype kKeptCollectionBytes = 64 * 1024;

bool holdsLineBreak(const QString &text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0));
}

bool parseMessageNumber(const QString &text, qint64 *number) {
    bool ok = false;
    const QString t = text.trimmed();
    *number = t.toLongLong(&ok);
    return ok && !t.startsWith(QLatin1Char('+')) && !t.startsWith(QLatin1Char('-'));
}

}  // namespace

Pop3Session::Pop3Session(MailLink &link, SteadyClock &clock, QObject *parent)
    : QObject(parent), m_link(link), m_connectTimer(clock), m_replyTimer(clock) {
    connect(&m_connectTimer, &DeadlineTimer::timeout, this, [this] {
        // Say what did not come: a server that was reached and then fell silent is not unreachable.
        const QString text =
            m_reached
                ? QCoreApplication::translate(
                      "TmMail", "The mail server %1 did not finish the TLS handshake within %2 seconds.")
                : QCoreApplication::translate("TmMail",
                                              "The mail server %1 could not be reached within %2 seconds.");
        fail(kTimedOut, text.arg(server()).arg(settings.connectTimeoutMs / 1000));
    });
    connect(&m_replyTimer, &DeadlineTimer::timeout, this, &Pop3Session::replyTimedOut);
}

Pop3Session::~Pop3Session() {
    if (m_open) m_link.drop();
}

void Pop3Session::setClock(SteadyClock &clock) {
    m_connectTimer.setClock(clock);
    m_replyTimer.setClock(clock);
}

QString Pop3Session::server() const { return pop3::printable(settings.host.trimmed(), 100); }

quint16 Pop3Session::port() const {
    return settings.port ? settings.port : defaultPortFor(settings.security);
}

qint64 Pop3Session::messageSize(int index) const {
    return index >= 0 && index < m_sizes.size() ? m_sizes.at(index) : 0;
}

QString Pop3Session::uniqueId(int index) const {
    if (index < 0 || index >= m_uniqueIdAt.size()) return {};
    const UniqueIdAt at = m_uniqueIdAt.at(index);
    return QString::fromLatin1(QByteArrayView(m_uniqueIdBytes).sliced(at.offset, at.length));
}

// ---------------------------------------------------------------------------------------------
// Commands

quint64 Pop3Session::beginCommand() {
    m_running = true;
    m_connectAfterQuit = false;  // a Connect waiting for a QUIT is replaced, too (Connect sets it again)
    return ++m_serial;
}

void Pop3Session::complete() {
    m_running = false;
    m_command = Command::None;
    const quint64 serial = m_serial;
    QMetaObject::invokeMethod(
        this,
        [this, serial] {
            if (serial == m_serial) emit done();
        },
        Qt::QueuedConnection);
}

void Pop3Session::reportError(int code, const QString &message) {
    m_running = false;
    m_command = Command::None;
    const quint64 serial = m_serial;
    QMetaObject::invokeMethod(
        this,
        [this, serial, code, message] {
            if (serial == m_serial) emit error(code, message);
        },
        Qt::QueuedConnection);
}

// Ends the connection after an error. The command that runs learns why; with none running the
// next command does.
void Pop3Session::fail(int code, const QString &message) {
    dropConnection();
    if (m_connectAfterQuit) {
        // The QUIT that went wrong belonged to a command the caller has left behind.
        m_connectAfterQuit = false;
        startConnection();
        return;
    }
    if (m_running)
        reportError(code, message);
    else
        m_lostReason = message;
}

void Pop3Session::dropConnection() {
    ++m_connection;
    m_connectTimer.stop();
    m_replyTimer.stop();
    m_draining = false;
    m_out.clear();
    m_quitSent = m_quitDone = false;
    if (m_open) {
        m_open = false;
        m_link.drop();
    }
    m_stage = Stage::Closed;
    m_pending.clear();
    m_lines.clear();
    m_inData = false;
    m_headers.clear();
    m_headerRefusals.clear();
    m_headerRequests.clear();
    m_heldHeaderBytes = 0;
    m_topBytesInFlight = 0;
    m_topsInFlight = 0;
    m_headersArrived = 0;
    m_headerBytesArrived = 0;
    m_piece.clear();
    m_held.clear();
}

bool Pop3Session::checkReady() {
    if (m_stage == Stage::Ready && !m_quitSent) return true;
    if (m_stage == Stage::Ready) {
        // Only the headers held are still there.
        reportError(
            MailControl::kNotConnected,
            QCoreApplication::translate("TmMail", "Not connected to the mail server %1.").arg(server()));
        return false;
    }
    QString text =
        QCoreApplication::translate("TmMail", "Not connected to the mail server %1.").arg(server());
    if (!m_lostReason.isEmpty()) text += QLatin1Char(' ') + m_lostReason;
    reportError(MailControl::kNotConnected, text);
    return false;
}

bool Pop3Session::checkMessageNumber(qint64 number) {
    if (number >= 1 && number <= m_count) return true;
    reportError(kInvalidRequest, QCoreApplication::translate(
                                     "TmMail", "There is no message %1 on the mail server %2 (it holds %3).")
                                     .arg(number)
                                     .arg(server())
                                     .arg(m_count));
    return false;
}

void Pop3Session::connectMailbox() {
    beginCommand();
    m_command = Command::Connect;
    m_resumable = false;
    m_resuming = false;
    if (m_stage == Stage::Quitting) {
        m_connectAfterQuit = true;
        return;
    }
    if (m_stage != Stage::Closed) dropConnection();
    startConnection();
}

void Pop3Session::startConnection() {
    m_command = Command::Connect;
    m_running = true;
    m_lostReason.clear();
    m_markedForDeletion = 0;
    m_count = 0;
    m_sizes.clear();
    m_uniqueIdAt.clear();
    m_uniqueIdBytes.clear();
    m_hasUniqueIds = false;
    m_header = {};
    m_caps = {};
    m_encrypted = false;
    m_headersByRetr = false;
    m_utf8Asked = false;
    m_nextPrefetch = 1;
    m_lastHeaderRequest = 0;
    m_listDone = m_uidlDone = false;
    m_listingSent = false;
    m_quitSent = m_quitDone = false;
    m_inTurn = true;

    if (settings.host.trimmed().isEmpty()) {
        reportError(kInvalidRequest,
                    QCoreApplication::translate("TmMail", "No mail server is set for this account."));
        return;
    }
    // A line break would end the command early and let the rest be read as another command.
    if (holdsLineBreak(settings.login) || holdsLineBreak(settings.password)) {
        reportError(
            kInvalidRequest,
            QCoreApplication::translate(
                "TmMail", "The login name or password for %1 holds a line break, which POP3 cannot carry.")
                .arg(server()));
        return;
    }
    // ^A separates the fields of an OAuth answer: one inside a field would forge another.
    if (settings.auth != MailAuth::Password &&
        (settings.login.contains(QChar(1)) || settings.password.contains(QChar(1)) ||
         settings.password.isEmpty())) {
        reportError(kInvalidRequest,
                    QCoreApplication::translate(
                        "TmMail", "The access token for %1 is empty or holds a control character.")
                        .arg(server()));
        return;
    }
    m_open = true;
    m_stage = Stage::Opening;
    m_reached = false;
    m_connectTimer.start(settings.connectTimeoutMs);
    m_link.open(settings.host.trimmed(), port(), settings.security == MailSecurity::Tls);
}

void Pop3Session::retrieve(int flags, int messageNumber) {
    beginCommand();
    const bool headerOnly = (flags & 256) && (settings.flags & 256);
    m_command = headerOnly ? Command::Header : Command::Message;
    m_commandMessage = messageNumber;
    if (resumeFor([this, flags, messageNumber] { retrieve(flags, messageNumber); })) return;
    if (headerOnly && m_stage == Stage::Ready && m_quitSent) {
        if (checkMessageNumber(messageNumber)) requestHeader(messageNumber);
        return;
    }
    if (!checkReady() || !checkMessageNumber(messageNumber)) return;

    if (headerOnly) {
        requestHeader(messageNumber);
        return;
    }
    // A whole message asked for before is read to its end and thrown away: its pieces would run
    // into this one's, with the status line of the wrong message.
    for (Pending &p : m_pending)
        if (p.request == Request::Retr) p.discard = true;
    m_received = 0;
    m_piece.clear();
    m_held.clear();
    m_statusShown = false;
    send("RETR " + QByteArray::number(messageNumber), Request::Retr, messageNumber);
}

void Pop3Session::setAction(int action) {
    beginCommand();
    switch (action) {
        case MailControl::kActionDelete:
            deleteCommand();
            return;
        case MailControl::kActionQuit:
            quitCommand();
            return;
        case MailControl::kActionAbort:
            abortCommand();
            return;
        default:
            reportError(kInvalidRequest,
                        QCoreApplication::translate("TmMail", "Unknown mail action %1.").arg(action));
            return;
    }
}

void Pop3Session::deleteCommand() {
    m_command = Command::Delete;
    qint64 number = 0;
    if (resumeFor([this] { setAction(MailControl::kActionDelete); })) return;
    if (!checkReady()) return;
    if (!parseMessageNumber(settings.messageId, &number)) {
        reportError(kInvalidRequest, QCoreApplication::translate("TmMail", "\"%1\" is no message number.")
                                         .arg(pop3::printable(settings.messageId, 40)));
        return;
    }
    if (!checkMessageNumber(number)) return;
    m_commandMessage = number;
    send("DELE " + QByteArray::number(number), Request::Dele, number);
}

void Pop3Session::quitCommand() {
    m_command = Command::Quit;
    m_connectAfterQuit = false;
    m_resumable = m_resuming = false;
    if (m_stage == Stage::Quitting) return;  // the QUIT on its way reports to this command
    if (m_quitSent) {
        if (m_quitDone) {
            dropConnection();
            complete();
            return;
        }
        forgetUnwantedReplies();
        m_stage = Stage::Quitting;  // the QUIT on its way reports
        return;
    }
    if (m_stage != Stage::Ready) {
        dropConnection();
        if (m_markedForDeletion > 0) {
            // The server takes marks back when a connection ends without QUIT: saying "done" here
            // would report deletions that never happened.
            m_markedForDeletion = 0;
            QString text = QCoreApplication::translate(
                               "TmMail",
                               "The connection to the mail server %1 ended before QUIT; the messages "
                               "marked for deletion are still there.")
                               .arg(server());
            if (!m_lostReason.isEmpty()) text += QLatin1Char(' ') + m_lostReason;
            reportError(MailControl::kNotConnected, text);
            return;
        }
        // Nothing to end, or a log-on still running that has marked nothing.
        complete();
        return;
    }
    forgetUnwantedReplies();
    m_stage = Stage::Quitting;
    send("QUIT", Request::Quit);
}

void Pop3Session::abortCommand() {
    m_command = Command::Abort;
    m_connectAfterQuit = false;
    m_resuming = false;
    const bool open = m_stage == Stage::Ready || m_stage == Stage::Quitting;
    if (!open) {
        dropConnection();  // a connection still opening or logging on is simply given up
    } else if (!m_pending.empty() && m_markedForDeletion == 0) {
        // Nothing on this connection needs its QUIT: waiting for replies nobody wants would only
        // let a slow server hold the check.
        dropConnection();
        m_lostReason = QCoreApplication::translate("TmMail", "The connection was ended by an abort.");
    } else {
        // The server takes the accepted DELEs back unless a QUIT follows: the connection stays,
        // and what is still on its way is read and thrown away within one time-out.
        m_nextPrefetch = m_count + 1;
        forgetUnwantedReplies();
    }
    complete();
}

// Nobody waits for the replies on their way nor for the headers held: they are read to their end
// and thrown away, all within one time-out.
void Pop3Session::forgetUnwantedReplies() {
    for (Pending &p : m_pending) p.discard = true;
    m_headers.clear();
    m_headerRefusals.clear();
    m_heldHeaderBytes = 0;
    startDraining();
}

// A reply of one line: that of a one-line command, or a refusal of a multi-line one.
void Pop3Session::finishSingle(const Pending &p, const Status &status) {
    const bool ok = status.kind == Status::Ok;
    const QString text = pop3::printable(status.text);
    switch (p.request) {
        case Request::Greeting:
            m_stage = Stage::Capa;
            send("CAPA", Request::Capa);
            return;
        case Request::Capa:  // -ERR: a server of RFC 1939 that does not know CAPA
            m_caps = {};
            afterCapabilities();
            return;
        case Request::Stls:
            stlsAnswered(ok, text);
            return;
        case Request::User:
            userAnswered(ok, text);
            return;
        case Request::Pass:
        case Request::Auth:
        case Request::AuthAnswer:
            logOnAnswered(p, status, text);
            return;
        case Request::Utf8:
            logOn();
            return;
        case Request::Stat:
            statAnswered(status, text);
            return;
        case Request::List:
            fail(kServerRefused, QCoreApplication::translate(
                                     "TmMail", "The mail server %1 refused to list the messages (\"%2\").")
                                     .arg(server(), text));
            return;
        case Request::Uidl:  // no unique ids: the messages are still listed
            m_uidlDone = true;
            listingDone();
            return;
        case Request::Top:
        case Request::RetrHeader:
        case Request::Retr:
            messageRefused(p, text);
            return;
        case Request::Dele:
            deleAnswered(p, ok, text);
            return;
        case Request::Quit:
            quitAnswered(ok, text);
            return;
    }
}

void Pop3Session::stlsAnswered(bool ok, const QString &text) {
    if (!ok) {
        fail(kStlsUnavailable,
             QCoreApplication::translate("TmMail",
                                         "The mail server %1 refused STLS (\"%2\"); this account allows "
                                         "no unencrypted connection.")
                 .arg(server(), text));
        return;
    }
    // Bytes after the +OK came before TLS and would be taken as if they had come through it.
    if (m_lines.pending() > 0) {
        violation(QCoreApplication::translate("TmMail", "sent data after agreeing to STLS"));
        return;
    }
    m_stage = Stage::Upgrading;
    startReplyWait();  // the handshake gets the time of one reply
    m_link.startEncryption();
}

void Pop3Session::userAnswered(bool ok, const QString &text) {
    if (!ok) {
        fail(kLogonFailed,
             QCoreApplication::translate("TmMail", "The mail server %1 refused the login name (\"%2\").")
                 .arg(server(), text));
        return;
    }
    if (!m_pending.empty() && m_pending.front().request == Request::Pass) return;  // went out with USER
    send("PASS " + settings.password.toUtf8(), Request::Pass, 0, "PASS ****");
}

// The answer to PASS or AUTH, or a SASL challenge.
void Pop3Session::logOnAnswered(const Pending &p, const Status &status, const QString &text) {
    if (status.kind == Status::Continue) {
        if (p.request == Request::Auth) {
            send(saslAnswer(), Request::AuthAnswer, 0, "****");
            return;
        }
        if (p.request == Request::AuthAnswer && settings.auth != MailAuth::Password && !m_saslErrorAnswered) {
            // A refused token comes back as a challenge holding the error (base64 JSON). The
            // client ends the exchange: RFC 7628 with a lone ^A, XOAUTH2 with an empty line; the
            // -ERR follows.
            m_saslErrorAnswered = true;
            m_saslError = pop3::printable(QByteArray::fromBase64(status.text), 200);
            send(settings.auth == MailAuth::OAuthBearer ? "AQ==" : "", Request::AuthAnswer);
            return;
        }
        violation(QCoreApplication::translate("TmMail", "asked for more than the log-on credentials"));
        return;
    }
    if (status.kind != Status::Ok) {
        QString message =
            QCoreApplication::translate("TmMail", "The mail server %1 refused the log-on (\"%2\").")
                .arg(server(), text);
        if (!m_saslError.isEmpty())
            message += QCoreApplication::translate("TmMail", " It answered the access token with: %1")
                           .arg(m_saslError);
        fail(kLogonFailed, message);
        return;
    }
    loggedOn();
}

void Pop3Session::statAnswered(const Status &status, const QString &text) {
    qint64 count = 0;
    if (status.kind != Status::Ok) {
        fail(kServerRefused, QCoreApplication::translate(
                                 "TmMail", "The mail server %1 refused to count the messages (\"%2\").")
                                 .arg(server(), text));
        return;
    }
    if (!pop3::parseStat(status.text, &count)) {
        violation(QCoreApplication::translate("TmMail", "sent a message count that cannot be right (\"%1\")")
                      .arg(text));
        return;
    }
    m_count = count;
    m_sizes = QList<qint64>(count, 0);
    m_uniqueIdAt = QList<UniqueIdAt>(count);
    m_uniqueIdBytes.clear();
    if (m_listingSent) {
        m_stage = Stage::Listing;  // LIST and UIDL are on their way already
        return;
    }
    if (count == 0) {
        mailboxListed();
        return;
    }
    m_stage = Stage::Listing;
    send("LIST", Request::List);  // UIDL waits for the end of LIST
}

// -ERR to TOP or RETR.
void Pop3Session::messageRefused(const Pending &p, const QString &text) {
    if (p.request == Request::Top && !m_caps.known && !m_headersByRetr) {
        // A server without CAPA may lack TOP: from now on headers come by RETR.
        m_headersByRetr = true;
        for (Pending &q : m_pending)
            if (q.request == Request::Top) q.discard = true;
        if (m_command == Command::Header && m_running)
            send("RETR " + QByteArray::number(m_commandMessage), Request::RetrHeader, m_commandMessage);
        return;
    }
    const QString message =
        QCoreApplication::translate("TmMail", "The mail server %1 refused to send message %2 (\"%3\").")
            .arg(server())
            .arg(p.message)
            .arg(text);
    if (p.discard) return;
    const bool wanted = m_running && m_commandMessage == p.message &&
                        (m_command == Command::Header || m_command == Command::Message);
    if (wanted)
        reportError(kServerRefused, message);
    else
        m_headerRefusals[p.message] = message;
}

void Pop3Session::deleAnswered(const Pending &p, bool ok, const QString &text) {
    if (ok) ++m_markedForDeletion;  // marked on the server, whether or not anyone waits
    // A command given since then took this one's place: the reply is no longer its to give.
    if (p.discard || !m_running || m_command != Command::Delete || m_commandMessage != p.message) return;
    if (ok)
        complete();
    else
        reportError(kServerRefused, QCoreApplication::translate(
                                        "TmMail", "The mail server %1 refused to delete message %2 (\"%3\").")
                                        .arg(server())
                                        .arg(p.message)
                                        .arg(text));
}

void Pop3Session::quitAnswered(bool ok, const QString &text) {
    if (!ok) {
        fail(kServerRefused,
             QCoreApplication::translate("TmMail",
                                         "The mail server %1 did not end the session properly (\"%2\"); "
                                         "messages marked for deletion may still be there.")
                 .arg(server(), text));
        return;
    }
    if (m_quitSent && m_stage != Stage::Quitting) {
        // Sent ahead of the caller, who still takes the headers held: the server ends the
        // connection now, and the caller's QUIT completes at once.
        m_quitDone = true;
        m_open = false;
        m_replyTimer.stop();
        m_link.drop();
        return;
    }
    dropConnection();
    if (m_connectAfterQuit) {
        m_connectAfterQuit = false;
        startConnection();
    } else if (m_running) {
        complete();
    }
}

void Pop3Session::finishMultiline(const Pending &p) {
    switch (p.request) {
        case Request::Capa:
            m_caps.known = true;
            m_headersByRetr = !m_caps.top;
            afterCapabilities();
            return;
        case Request::List:
            m_listDone = true;
            if (!m_uidlDone && !m_listingSent) {
                if (m_caps.uidl || !m_caps.known) {
                    send("UIDL", Request::Uidl);
                    return;
                }
                m_uidlDone = true;
            }
            listingDone();
            return;
        case Request::Uidl:
            m_uidlDone = true;
            m_hasUniqueIds = uniqueIdsAreUnique();
            if (!m_hasUniqueIds) {
                // A server that gives two messages one id derives its ids from what the messages
                // hold, so none of its ids tells one message from another: the mailbox is taken
                // as one without unique ids, and its messages are told apart by size and header.
                m_uniqueIdAt = QList<UniqueIdAt>(m_count);
                m_uniqueIdBytes.clear();
                debug(
                    QByteArrayLiteral("The server gives several messages the same unique id; "
                                      "messages are confirmed by size and header instead."));
            }
            listingDone();
            return;
        case Request::Top:
        case Request::RetrHeader:
            // The header goes on in a block of its own size; the block it was collected in is
            // kept for the next one, unless a huge header grew it.
            if (!p.discard) headerArrived(p.message, QByteArray(m_collected.constData(), m_collected.size()));
            if (m_collected.capacity() > kKeptCollectionBytes)
                m_collected = {};
            else
                m_collected.resize(0);
            return;
        case Request::Retr:
            if (p.discard) return;
            flushPiece(true);
            if (m_running && m_command == Command::Message && m_commandMessage == p.message) complete();
            return;
        default:
            return;
    }
}

void Pop3Session::afterCapabilities() {
    if (settings.security == MailSecurity::StartTls && !m_encrypted) {
        if (!m_caps.stls) {
            fail(kStlsUnavailable,
                 QCoreApplication::translate("TmMail",
                                             "The mail server %1 does not offer STLS; this account allows no "
                                             "unencrypted connection.")
                     .arg(server()));
            return;
        }
        m_stage = Stage::Stls;
        send("STLS", Request::Stls);
        return;
    }
    logOn();
}

QByteArray Pop3Session::saslAnswer() const {
    switch (settings.auth) {
        case MailAuth::XOAuth2:
            return pop3::saslXOAuth2Response(settings.login, settings.password);
        case MailAuth::OAuthBearer:
            return pop3::saslOAuthBearerResponse(settings.login, settings.host.trimmed(), port(),
                                                 settings.password);
        case MailAuth::Password:
            break;
    }
    return pop3::saslPlainResponse(settings.login, settings.password);
}

void Pop3Session::logOn() {
    m_stage = Stage::Logon;
    if (m_caps.utf8 && !m_utf8Asked) {
        // A server that offers UTF8 may replace messages with 8-bit headers by a notice until a
        // client says it takes them. It is said before the log-on, which RFC 6856 allows; a
        // refusal changes nothing.
        m_utf8Asked = true;
        send("UTF8", Request::Utf8);
        return;
    }
    m_saslErrorAnswered = false;
    m_saslError.clear();
    if (settings.auth != MailAuth::Password) {
        const bool bearer = settings.auth == MailAuth::OAuthBearer;
        const QByteArray mechanism = bearer ? "OAUTHBEARER" : "XOAUTH2";
        // A token is never sent as a password: without the mechanism there is no log-on.
        if (m_caps.known && !(bearer ? m_caps.saslOAuthBearer : m_caps.saslXOAuth2)) {
            fail(kLogonFailed,
                 QCoreApplication::translate("TmMail",
                                             "The mail server %1 does not offer the %2 log-on that this "
                                             "account is set to use.")
                     .arg(server(), QString::fromLatin1(mechanism)));
            return;
        }
        const QByteArray line = "AUTH " + mechanism + ' ' + saslAnswer();
        if (line.size() + 2 <= pop3::kMaxCommandLine)
            send(line, Request::AuthAnswer, 0, "AUTH " + mechanism + " ****");
        else
            send("AUTH " + mechanism, Request::Auth);
        return;
    }
    if (m_caps.saslPlain) {
        const QByteArray answer = pop3::saslPlainResponse(settings.login, settings.password);
        const QByteArray line = "AUTH PLAIN " + answer;
        // RFC 5034: a command with its initial response stays within 255 octets; a longer answer
        // goes after the server's empty challenge.
        if (line.size() + 2 <= pop3::kMaxCommandLine) {
            queue(line, Request::AuthAnswer, 0, "AUTH PLAIN ****");
            askForMailboxWithLogOn();
            flush();
        } else {
            send("AUTH PLAIN", Request::Auth);
        }
        return;
    }
    if (settings.usePipelining && m_caps.pipelining) {
        // One round trip for both: a refused USER ends the connection before PASS's answer is read.
        queue("USER " + settings.login.toUtf8(), Request::User);
        queue("PASS " + settings.password.toUtf8(), Request::Pass, 0, "PASS ****");
        askForMailboxWithLogOn();
        flush();
        return;
    }
    send("USER " + settings.login.toUtf8(), Request::User);
}

// With PIPELINING, the mailbox is asked for in one write: STAT, LIST and UIDL, with the log-on
// when that is one command with its answer (AUTH PLAIN with its initial response, or USER and
// PASS): a refused log-on ends the connection before their refusals are read.
void Pop3Session::loggedOn() {
    m_stage = Stage::Stat;
    if (m_listingSent) return;  // on its way with the log-on
    if (!(settings.usePipelining && m_caps.pipelining)) {
        send("STAT", Request::Stat);
        return;
    }
    queueMailboxListing();
    flush();
}

void Pop3Session::askForMailboxWithLogOn() {
    if (settings.usePipelining && m_caps.pipelining) queueMailboxListing();
}

void Pop3Session::queueMailboxListing() {
    m_listingSent = true;
    queue("STAT", Request::Stat);
    queue("LIST", Request::List);
    if (m_caps.uidl || !m_caps.known)
        queue("UIDL", Request::Uidl);
    else
        m_uidlDone = true;
}

// No id names two messages. (A message the listing left out has no id; it is told by size and
// header alone, and the others keep theirs.)
bool Pop3Session::uniqueIdsAreUnique() const {
    QSet<QByteArrayView> seen;
    seen.reserve(m_uniqueIdAt.size());
    for (const UniqueIdAt &at : m_uniqueIdAt) {
        if (at.length == 0) continue;
        const QByteArrayView id = QByteArrayView(m_uniqueIdBytes).sliced(at.offset, at.length);
        if (seen.contains(id)) return false;
        seen.insert(id);
    }
    return true;
}

void Pop3Session::listingDone() {
    if (m_listDone && m_uidlDone) mailboxListed();
}

void Pop3Session::mailboxListed() {
    m_stage = Stage::Ready;
    if (m_resuming) {
        resumeListed();
        return;
    }
    // A command given during the log-on took the Connect's place and has reported.
    if (m_running && m_command == Command::Connect) complete();
}

}  // namespace pelnoria
