// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/imap/ImapMail.h"

#include "controls/mail/MailHeaderParser.h"
#include "controls/mail/MailSecurity.h"
#include "controls/mail/Pop3Protocol.h"

#include <QCoreApplication>
#include <QPointer>
#include <QtEndian>

#include <algorithm>

namespace pelnoria::imap {
namespace {

constexpr qsizetype kPieceSize = 16 * 1024;
constexpr int kHeadersAhead = 64;  // handed to the parser's thread before the caller asks
constexpr qint64 kMaxFetch = 0x7fffffff;
constexpr qint64 kHeaderProbe = 256 * 1024;  // a header not listed is looked for in this much

// The texts both mail controls show share one translation, marked for the "TmMail" context.
QString mailText(const char *text) { return QCoreApplication::translate("TmMail", text); }

// The header as the POP3 side hands it to the parser: without the blank line that ends it.
QByteArray headerBytes(QByteArray h) {
    if (h.endsWith("\r\n\r\n"))
        h.chop(2);
    else if (h == "\r\n")
        h.clear();
    return h;
}

// The header at the start of a message's bytes, with the blank line that ends it.
QByteArray headerOfMessage(const QByteArray &bytes) {
    if (bytes.startsWith("\r\n")) return bytes.left(2);
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    return end < 0 ? bytes : bytes.left(end + 4);
}

// The length qCompress wrote in front of the data.
qint32 packedLength(const QByteArray &packed) {
    if (packed.size() < 4) return 0;
    return qint32(qMin<quint32>(qFromBigEndian<quint32>(packed.constData()), 0x7fffffff));
}

bool parseNumber(const QString &text, int *number) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 9 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    *number = t.toInt();
    return true;
}

}  // namespace

ImapMail::ImapMail(QObject *parent, const QString &trustedCertificatesFile, MailSocketFactory socketFactory,
                   SteadyClock *clock)
    : MailControl(parent),
      m_connection(trustedCertificatesFile, std::move(socketFactory),
                   clock ? *clock : SteadyClock::system()) {
    ImapSession &session = m_connection.session();
    connect(&session, &ImapSession::listed, this, &ImapMail::listed);
    connect(&session, &ImapSession::resynced, this, &ImapMail::resynced);
    connect(&session, &ImapSession::previewed, this, &ImapMail::previewed);
    connect(&session, &ImapSession::previewArriving, this, [this](quint32 uid, qint64 bytes) {
        // The message comes in one response: its pieces follow once it is whole, the progress
        // shows on the way.
        if (m_command != Command::Message || m_previewNumber < 1 || m_previewNumber > m_messages.size() ||
            m_messages.at(m_previewNumber - 1).uid != uid)
            return;
        emit OnProgress(qMin(bytes, m_previewAsked), m_messages.at(m_previewNumber - 1).size);
    });
    connect(&session, &ImapSession::requestFailed, this, &ImapMail::requestFailed);
    connect(&session, &ImapSession::deleted, this, &ImapMail::deleted);
    connect(&m_connection, &ImapConnection::finished, this, &ImapMail::loggedOut);
    connect(&m_connection, &ImapConnection::failed, this, &ImapMail::connectionFailed);
}

ImapMail::~ImapMail() { m_connection.disconnect(this); }

int ImapMail::errorCode(ImapConnection::Failure failure) {
    switch (failure) {
        case ImapConnection::Failure::TimedOut:
            return kTimedOut;
        case ImapConnection::Failure::Refused:
            return kConnectionRefused;
        case ImapConnection::Failure::HostNotFound:
            return kHostNotFound;
        case ImapConnection::Failure::Tls:
            return kTlsFailed;
        case ImapConnection::Failure::Lost:
            return kConnectionReset;
        case ImapConnection::Failure::Security:
            return kStlsUnavailable;
        case ImapConnection::Failure::Authentication:
            return kLogonFailed;
        case ImapConnection::Failure::Protocol:
            return kProtocolViolation;
        case ImapConnection::Failure::Folder:
        case ImapConnection::Failure::Command:
            break;
    }
    return kServerRefused;
}

QString ImapMail::server() const { return pop3::printable(Host.trimmed(), 100); }

QString ImapMail::resyncKey() const {
    return QStringList{Host.trimmed().toLower(), QString::number(Port), LogonName,
                       Folder.trimmed().isEmpty() ? QStringLiteral("INBOX") : Folder.trimmed()}
        .join(QChar(0));
}

qint64 ImapMail::MessageSize(int index) const {
    return index >= 0 && index < m_messages.size() ? qint64(m_messages.at(index).size) : 0;
}

QString ImapMail::UniqueID(int index) const {
    if (index < 0 || index >= m_messages.size()) return {};
    return QString::number(m_uidValidity) + QLatin1Char('.') + QString::number(m_messages.at(index).uid);
}

// ---------------------------------------------------------------------------------------------
// Completion: always on a later turn of the event loop, and only for the newest command.

void ImapMail::begin(Command command) {
    m_command = command;
    m_connectAfterQuit = false;
    ++m_serial;
}

void ImapMail::complete() {
    m_command = Command::None;
    const quint64 serial = m_serial;
    QMetaObject::invokeMethod(
        this,
        [this, serial] {
            if (serial == m_serial) emit OnDone();
        },
        Qt::QueuedConnection);
}

void ImapMail::reportError(int code, const QString &message) {
    m_command = Command::None;
    const quint64 serial = m_serial;
    QMetaObject::invokeMethod(
        this,
        [this, serial, code, message] {
            if (serial == m_serial) emit OnAsyncError(code, message);
        },
        Qt::QueuedConnection);
}

bool ImapMail::checkConnected() {
    if (m_ready) return true;
    QString text =
        mailText(QT_TRANSLATE_NOOP("TmMail", "Not connected to the mail server %1.")).arg(server());
    if (!m_lostReason.isEmpty()) text += QLatin1Char(' ') + m_lostReason;
    reportError(kNotConnected, text);
    return false;
}

bool ImapMail::messageNumber(int number) {
    if (number >= 1 && number <= m_messages.size()) return true;
    reportError(
        kInvalidRequest,
        mailText(QT_TRANSLATE_NOOP("TmMail", "There is no message %1 on the mail server %2 (it holds %3)."))
            .arg(number)
            .arg(server())
            .arg(m_messages.size()));
    return false;
}

// ---------------------------------------------------------------------------------------------
// Commands

void ImapMail::Connect() {
    begin(Command::Connect);
    if (m_quitting) {
        m_connectAfterQuit = true;  // the deletion under way must not be cut off
        return;
    }
    startConnection();
}

void ImapMail::startConnection() {
    m_command = Command::Connect;
    m_connection.close();
    m_ready = false;
    m_lostReason.clear();
    m_uidValidity = 0;
    m_messages.clear();
    m_headerLength.clear();
    m_letGo.clear();
    m_packed = false;
    m_header = {};
    m_headersAhead.clear();
    m_parsedUpTo = 0;
    m_marked.clear();
    m_deletionDone = false;

    if (Host.trimmed().isEmpty()) {
        reportError(kInvalidRequest,
                    mailText(QT_TRANSLATE_NOOP("TmMail", "No mail server is set for this account.")));
        return;
    }
    if (Security == MailSecurity::None) {
        reportError(kInvalidRequest, tr("The IMAP account on %1 is set to connect without encryption. IMAP "
                                        "is only used over TLS or STARTTLS.")
                                         .arg(server()));
        return;
    }
    // ^A separates the fields of an OAuth answer: one inside a field would forge another.
    if (Auth != MailAuth::Password &&
        (LogonName.contains(QChar(1)) || LogonPassword.contains(QChar(1)) || LogonPassword.isEmpty())) {
        reportError(kInvalidRequest,
                    mailText(QT_TRANSLATE_NOOP(
                                 "TmMail", "The access token for %1 is empty or holds a control character."))
                        .arg(server()));
        return;
    }
    SessionSettings s;
    s.security = Security == MailSecurity::StartTls ? SessionSettings::Security::StartTls
                                                    : SessionSettings::Security::Tls;
    s.host = Host.trimmed();
    s.port = Port ? Port : defaultPortFor(Security, MailProtocol::Imap);
    s.auth = Auth;
    s.login = LogonName;
    s.secret = LogonPassword;
    s.folder = Folder.trimmed().isEmpty() ? QStringLiteral("INBOX") : Folder.trimmed();
    s.headerFields = {};  // the whole header, as POP3 gives it: rules may look at any field
    // A connection for whole messages (the preview's) needs no header to find its message.
    s.listHeaders = (Flags & 256) != 0;
    m_headersListed = s.listHeaders;
    s.responseTimeoutMs = ReplyTimeoutMs;
    m_kept = m_headersListed ? ImapListingStore::instance().get(resyncKey()) : KeptListing();
    if (m_kept.modSeq != 0) {
        s.knownUidValidity = m_kept.uidValidity;
        s.knownModSeq = m_kept.modSeq;
        s.knownUids.reserve(m_kept.messages.size());
        for (const ImapMessage &m : std::as_const(m_kept.messages)) s.knownUids.append(m.uid);
    } else {
        m_kept = {};
    }
    m_connection.open(s, ConnectTimeoutMs);
}

void ImapMail::Retrieve(int flags, int messageNumber) {
    const bool headerOnly = (flags & 256) && (Flags & 256);
    begin(headerOnly ? Command::Header : Command::Message);
    if (!checkConnected() || !this->messageNumber(messageNumber)) return;
    if (headerOnly) {
        if (headerOf(messageNumber)) {
            complete();
            return;
        }
        // Handed out before and let go, or not listed: fetched as the first bytes of the message.
        m_previewNumber = messageNumber;
        m_previewAsked = m_headersListed
                             ? qint64(m_headerLength.at(messageNumber - 1))
                             : qBound<qint64>(1, m_messages.at(messageNumber - 1).size, kHeaderProbe);
        m_connection.session().preview(m_messages.at(messageNumber - 1).uid, m_previewAsked);
        return;
    }
    const qint64 size = m_messages.at(messageNumber - 1).size;
    // Without a limit a little more than the listed size is asked for, so that a size the server
    // got wrong does not cut the message.
    const qint64 whole = qMin(kMaxFetch, size + size / 8 + 64 * 1024);
    m_previewNumber = messageNumber;
    m_previewAsked = MessageLimitBytes > 0 ? qMin(MessageLimitBytes, whole) : whole;
    m_connection.session().preview(m_messages.at(messageNumber - 1).uid, m_previewAsked);
}

// The listing brought every header: those still held are handed over at once.
bool ImapMail::RetrieveHeld(int messageNumber) {
    if (m_command != Command::None || !(Flags & 256) || !m_ready || messageNumber < 1 ||
        messageNumber > m_messages.size())
        return false;
    if (m_headersAhead.find(messageNumber) == m_headersAhead.end() && letGo(messageNumber)) return false;
    return headerOf(messageNumber);
}

void ImapMail::setAction(int action) {
    switch (action) {
        case kActionDelete: {
            begin(Command::Delete);
            int number = 0;
            if (!checkConnected()) return;
            if (!parseNumber(MessageID, &number)) {
                reportError(kInvalidRequest,
                            mailText(QT_TRANSLATE_NOOP("TmMail", "\"%1\" is no message number."))
                                .arg(pop3::printable(MessageID, 40)));
                return;
            }
            if (!messageNumber(number)) return;
            const quint32 uid = m_messages.at(number - 1).uid;
            if (!m_marked.contains(uid)) m_marked.append(uid);
            complete();
            return;
        }
        case kActionQuit:
            begin(Command::Quit);
            quit();
            return;
        case kActionAbort:
            begin(Command::Abort);
            // A deletion under way goes on to its log-out: cutting it off would leave the user not
            // knowing what was deleted. Anything else still waiting for the server is given up.
            if (!m_quitting && (!m_ready || m_connection.session().state() != ImapSession::State::Ready)) {
                if (m_connection.isOpen())
                    m_lostReason =
                        mailText(QT_TRANSLATE_NOOP("TmMail", "The connection was ended by an abort."));
                m_connection.close();
                m_ready = false;
            }
            complete();
            return;
        default:
            begin(Command::None);
            reportError(kInvalidRequest,
                        mailText(QT_TRANSLATE_NOOP("TmMail", "Unknown mail action %1.")).arg(action));
            return;
    }
}

void ImapMail::quit() {
    if (m_quitting) return;  // the deletion and log-out under way report to this command
    if (!m_ready) {
        m_connection.close();
        if (!m_marked.isEmpty()) {
            m_marked.clear();
            QString text = tr("The connection to the mail server %1 ended before the marked messages were "
                              "deleted; they are still there.")
                               .arg(server());
            if (!m_lostReason.isEmpty()) text += QLatin1Char(' ') + m_lostReason;
            reportError(kNotConnected, text);
            return;
        }
        complete();
        return;
    }
    m_quitting = true;
    m_deletionDone = false;
    if (m_marked.isEmpty())
        m_connection.session().logout();
    else
        deleteMarked();
}

void ImapMail::deleteMarked() {
    const QSet<QByteArray> caps = m_connection.session().capabilities();
    const bool rev2 = caps.contains("IMAP4REV2");
    const bool canMove = rev2 || caps.contains("MOVE");
    const bool canExpungeByUid = rev2 || caps.contains("UIDPLUS");
    const bool move = MoveToTrash && canMove;
    if (!move && !canExpungeByUid) {
        // A bare EXPUNGE would also remove what other programs marked deleted.
        m_marked.clear();
        reportError(kServerRefused, tr("The mail server %1 cannot delete single messages safely: it offers "
                                       "neither UID EXPUNGE (UIDPLUS) nor MOVE. Nothing was deleted.")
                                        .arg(server()));
        m_connection.session().logout();  // the end of the connection no longer reports
        return;
    }
    m_connection.session().deleteMessages(m_marked, move, move ? TrashFolder.trimmed() : QString());
}

// ---------------------------------------------------------------------------------------------
// What the connection reports

void ImapMail::listed(const QList<ImapMessage> &messages) {
    m_messages = messages;
    m_headerLength.clear();
    m_headerLength.reserve(messages.size());
    for (const ImapMessage &m : messages) m_headerLength.append(qint32(m.header.size()));
    m_letGo = QList<bool>(messages.size(), false);
    m_packed = false;
    m_uidValidity = m_connection.session().uidValidity();
    keepForResync();
    m_ready = true;
    if (m_command == Command::Connect) complete();
}

// The folder from what was kept and what changed since: message by message in the server's order,
// a known one from the kept listing with its new flags, a new one as the server listed it.
void ImapMail::resynced(const QList<quint32> &uids, const QHash<quint32, QList<QByteArray>> &flags,
                        const QList<ImapMessage> &fresh) {
    QHash<quint32, qsizetype> keptAt;
    keptAt.reserve(m_kept.messages.size());
    for (qsizetype i = 0; i < m_kept.messages.size(); ++i) keptAt.insert(m_kept.messages.at(i).uid, i);
    QHash<quint32, qsizetype> freshAt;
    for (qsizetype i = 0; i < fresh.size(); ++i) freshAt.insert(fresh.at(i).uid, i);

    QList<ImapMessage> all;  // every header compressed
    all.reserve(uids.size());
    m_headerLength.clear();
    m_headerLength.reserve(uids.size());
    m_letGo = QList<bool>(uids.size(), false);
    for (quint32 uid : uids) {
        ImapMessage m;
        if (const auto f = freshAt.constFind(uid); f != freshAt.cend()) {
            m = fresh.at(*f);
            m_headerLength.append(qint32(m.header.size()));
            m.header = qCompress(m.header, 6);
        } else if (const auto k = keptAt.constFind(uid); k != keptAt.cend()) {
            m = m_kept.messages.at(*k);
            m_headerLength.append(packedLength(m.header));
            if (const auto changed = flags.constFind(uid); changed != flags.cend()) m.flags = *changed;
        } else {
            m.uid = uid;  // cannot happen: the session knows only kept UIDs; fetched when asked
            m.header = qCompress(QByteArray());
            m_headerLength.append(1);
            m_letGo[all.size()] = true;
        }
        all.append(std::move(m));
    }
    m_uidValidity = m_connection.session().uidValidity();
    keep(std::move(all));
    m_ready = true;
    if (m_command == Command::Connect) complete();
}

// Kept where the server can resynchronise: each header compressed once, and that listing is the
// control's as well as the store's (one list, shared), so that it holds no more than the
// uncompressed listing held before.
void ImapMail::keepForResync() {
    const ImapSession &session = m_connection.session();
    if (!m_headersListed || !session.capabilities().contains("QRESYNC") || session.highestModSeq() == 0) {
        m_kept = {};
        if (m_headersListed) ImapListingStore::instance().forget(resyncKey());
        return;
    }
    QList<ImapMessage> packed;
    packed.reserve(m_messages.size());
    for (const ImapMessage &m : std::as_const(m_messages)) {
        packed.append(m);
        packed.last().header = qCompress(m.header, 6);
    }
    keep(std::move(packed));
}

void ImapMail::keep(QList<ImapMessage> packed) {
    const ImapSession &session = m_connection.session();
    m_messages = std::move(packed);
    m_packed = true;
    m_kept.uidValidity = session.uidValidity();
    m_kept.modSeq = session.highestModSeq();
    m_kept.messages = m_messages;
    if (m_kept.modSeq != 0)
        ImapListingStore::instance().put(resyncKey(), m_kept);
    else
        ImapListingStore::instance().forget(resyncKey());
}

QByteArray ImapMail::listedHeader(int number) const {
    const QByteArray &header = m_messages.at(number - 1).header;
    return m_packed ? qUncompress(header) : header;
}

// A header the caller has had is let go: a check walks through the listing once, and the rows
// it builds hold the header text themselves. Returns false for one let go before.
bool ImapMail::headerOf(int number) {
    // Headers handed to the parser before: those the caller skipped are dropped unparsed.
    auto it = m_headersAhead.find(number);
    if (it != m_headersAhead.end()) {
        m_header = AheadHeaderParser::take(it->second);
        m_headersAhead.erase(m_headersAhead.begin(), std::next(it));
    } else {
        m_headersAhead.erase(m_headersAhead.begin(), m_headersAhead.lower_bound(number));
        if (letGo(number)) return false;
        m_header = parseMailHeader(headerBytes(listedHeader(number)));
    }
    if (!m_packed) m_messages[number - 1].header = QByteArray();  // a packed one stays for the next check
    m_letGo[number - 1] = m_headerLength.at(number - 1) > 0;
    const int upTo = qMin(number + kHeadersAhead, int(m_messages.size()));
    for (int k = qMax(number, m_parsedUpTo) + 1; k <= upTo; ++k)
        if (!letGo(k)) m_headersAhead[k] = AheadHeaderParser::parse(headerBytes(listedHeader(k)));
    m_parsedUpTo = qMax(m_parsedUpTo, upTo);
    return true;
}

bool ImapMail::letGo(int number) const { return !m_headersListed || m_letGo.at(number - 1); }

void ImapMail::previewed(quint32 uid, const QByteArray &bytes) {
    if ((m_command != Command::Message && m_command != Command::Header) || m_previewNumber < 1 ||
        m_previewNumber > m_messages.size() || m_messages.at(m_previewNumber - 1).uid != uid)
        return;
    if (m_command == Command::Header) {
        m_header = parseMailHeader(headerBytes(headerOfMessage(bytes)));
        complete();
        return;
    }
    const bool whole =
        bytes.size() < m_previewAsked || bytes.size() >= qint64(m_messages.at(m_previewNumber - 1).size);
    deliverMessage(m_previewNumber, bytes, whole);
}

// The pieces as TmMail frames a RETR, so that the preview reads both alike. Each piece after the
// first starts at a line end where there is one: none then begins with message text.
void ImapMail::deliverMessage(int number, const QByteArray &bytes, bool whole) {
    QByteArray out = "+OK " + QByteArray::number(bytes.size()) + " octets\r\n";
    const qsizetype dataStart = out.size();
    out += bytes;
    if (whole) {
        if (!bytes.isEmpty() && !bytes.endsWith("\r\n")) out += "\r\n";
        out += ".\r\n";
        out += kEndOfTransfer;
    }
    const qint64 total = m_messages.at(number - 1).size;
    const quint64 serial = m_serial;
    QPointer<ImapMail> self(this);
    if (debugging()) emit OnDebug(QStringLiteral("RETR %1").arg(number));
    for (qsizetype pos = 0; pos < out.size();) {
        if (!self || serial != m_serial) return;  // the caller moved on inside a signal
        qsizetype end = qMin(out.size(), pos + kPieceSize);
        if (end < out.size()) {
            const qsizetype lineEnd = out.lastIndexOf('\n', end - 1);
            if (lineEnd > pos) end = lineEnd;
        }
        if (debugging()) emit OnDebug(QString::fromLatin1(out.constData() + pos, end - pos));
        if (!self || serial != m_serial) return;
        emit OnProgress(qBound<qint64>(0, end - dataStart, bytes.size()), total);
        pos = end;
    }
    complete();
}

void ImapMail::requestFailed(const QString &message) {
    if (m_command == Command::Message || m_command == Command::Header) {
        reportError(kServerRefused, message);
    } else if (m_quitting && !m_deletionDone) {
        m_marked.clear();
        m_deletionDone = true;  // nothing more will be deleted; the log-out ends the connection
        if (m_command == Command::Quit) reportError(kServerRefused, message);
        m_connection.session().logout();
    }
}

void ImapMail::deleted(const QList<quint32> &uids) {
    Q_UNUSED(uids);  // those not among them were gone already
    if (!m_quitting) return;
    m_marked.clear();
    m_deletionDone = true;
    m_connection.session().logout();
}

void ImapMail::loggedOut() {
    m_ready = false;
    const bool quitting = std::exchange(m_quitting, false);
    if (m_connectAfterQuit) {
        m_connectAfterQuit = false;
        startConnection();
        return;
    }
    if (quitting && m_command == Command::Quit) complete();
}

void ImapMail::connectionFailed(ImapConnection::Failure failure, const QString &message) {
    m_ready = false;
    const bool quitting = std::exchange(m_quitting, false);
    if (m_connectAfterQuit) {
        m_connectAfterQuit = false;
        startConnection();
        return;
    }
    if (quitting && m_deletionDone && m_command == Command::Quit) {
        complete();  // the deletion took effect; only the log-out went wrong
        return;
    }
    if (m_command == Command::None || m_command == Command::Abort) {
        m_lostReason = message;
        return;
    }
    reportError(errorCode(failure), message);
}

}  // namespace pelnoria::imap
