// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/imap/ImapConnection.h"
#include "controls/imap/ImapListingStore.h"
#include "controls/imap/ImapSession.h"
#include "controls/mail/AheadHeaderParser.h"
#include "controls/mail/MailControl.h"
#include "controls/mail/MailSocket.h"
#include "controls/mail/TmMail.h"
#include "platform/SteadyClock.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <map>

namespace pelnoria::imap {

// The mail control of IMAP accounts: the commands of TmMail, carried out over an ImapConnection,
// so the check, the deletion and the preview drive an IMAP folder as they drive a POP3 mailbox.
//
// - Connect: logs on, selects Folder and lists it in one round trip (every message's UID, size,
//   flags and whole header, nothing marked as read; without the header bit in Flags, as for a
//   preview, no headers). PopMessageCount, MessageSize(i) and UniqueID(i) then hold the folder
//   in UID order; a unique id is "UIDVALIDITY.UID", so it names one message for as long as the
//   server keeps that folder's UIDs. HasUniqueIDs is true.
//   Where the server offers QRESYNC, what a listing gave (UIDs, sizes, flags and the headers,
//   compressed) is kept in the ImapListingStore for the next Connect of any control to the same
//   account and folder: that one asks
//   the server only what changed since (vanished and changed messages, then those past the last
//   known UID) and lists the folder from both. New UIDs, no mod-sequences or any doubt: a whole
//   listing, as without QRESYNC.
// - Retrieve(flags, n): with the header bit in both `flags` and Flags, the header of message n
//   from the listing fills header() (no round trip). A header is kept only until it was asked
//   for once: asked again (or not listed), it is fetched as the first bytes of the message.
//   Otherwise the message is fetched, at most MessageLimitBytes of it (0: all), and comes
//   through OnDebug pieces in TmMail's framing once it has all come (the echo "RETR n", a "+OK"
//   status line, the data, and for a whole message its end CR LF "." CR LF and kEndOfTransfer).
//   OnProgress shows the transfer on the way and follows each piece. A cut message ends without
//   that end.
// - setAction(10) marks the message MessageID names by its UID; nothing goes to the server yet.
//   setAction(8) deletes the marked messages by UID (UID MOVE to TrashFolder, or the folder the
//   server marks as the trash, with MoveToTrash where the server can move; else UID STORE \Deleted
//   and UID EXPUNGE, never a bare EXPUNGE), then logs out; OnDone once all of it is done.
//   setAction(1) ends the running command at once; a connection that was still busy is dropped.
// Every command completes on a later turn of the event loop through exactly one OnDone or
// OnAsyncError, and only the newest command reports, as with TmMail; its error codes are TmMail's.
// No protocol lines reach OnDebug: only message data does.
class ImapMail final : public MailControl {
    Q_OBJECT
public:
    static constexpr int kTimedOut = TmMail::kTimedOut;
    static constexpr int kConnectionRefused = TmMail::kConnectionRefused;
    static constexpr int kHostNotFound = TmMail::kHostNotFound;
    static constexpr int kServerRefused = TmMail::kServerRefused;  // a command, the folder, a deletion
    static constexpr int kLogonFailed = TmMail::kLogonFailed;
    static constexpr int kTlsFailed = TmMail::kTlsFailed;
    static constexpr int kStlsUnavailable = TmMail::kStlsUnavailable;  // STARTTLS missing or undermined
    static constexpr int kProtocolViolation = TmMail::kProtocolViolation;
    static constexpr int kInvalidRequest = TmMail::kInvalidRequest;
    static constexpr char kEndOfTransfer = TmMail::kEndOfTransfer;

    // As TmMail's: the trusted-certificates file, the socket factory (default QSslSocket) and the
    // clock of every wait (default the system's; it must outlive the control).
    explicit ImapMail(QObject *parent = nullptr, const QString &trustedCertificatesFile = {},
                      MailSocketFactory socketFactory = {}, SteadyClock *clock = nullptr);
    ~ImapMail() override;

    // Whether OnDebug is wanted, asked at each piece; by default Debug == 1 tells.
    void setDebugSwitch(std::function<bool()> wanted) { m_debugSwitch = std::move(wanted); }

    int ConnectTimeoutMs = 30000;  // until the connection is up, and for the handshake after STARTTLS
    int ReplyTimeoutMs = 60000;    // for each answer of the server

    void Connect() override;
    void Retrieve(int flags, int messageNumber) override;
    bool RetrieveHeld(int messageNumber) override;
    void setAction(int action) override;

    int PopMessageCount() const override { return int(m_messages.size()); }
    qint64 MessageSize(int index) const override;
    QString UniqueID(int index) const override;
    bool HasUniqueIDs() const override { return !m_messages.isEmpty(); }
    const MailHeaderFields &header() const override { return m_header; }

    // The error code of OnAsyncError for a connection's failure.
    static int errorCode(ImapConnection::Failure failure);

private:
    enum class Command { None, Connect, Header, Message, Delete, Quit, Abort };

    void begin(Command command);
    void complete();
    void reportError(int code, const QString &message);
    bool checkConnected();
    bool messageNumber(int number);
    QString server() const;

    void listed(const QList<pelnoria::imap::ImapMessage> &messages);
    void resynced(const QList<quint32> &uids, const QHash<quint32, QList<QByteArray>> &flags,
                  const QList<pelnoria::imap::ImapMessage> &fresh);
    void keepForResync();
    void keep(QList<ImapMessage> packed);
    QByteArray listedHeader(int number) const;
    QString resyncKey() const;
    void previewed(quint32 uid, const QByteArray &bytes);
    void requestFailed(const QString &message);
    void deleted(const QList<quint32> &uids);
    void loggedOut();
    void connectionFailed(pelnoria::imap::ImapConnection::Failure failure, const QString &message);
    bool headerOf(int number);
    bool letGo(int number) const;
    void deliverMessage(int number, const QByteArray &bytes, bool whole);
    void startConnection();
    void quit();
    void deleteMarked();

    bool debugging() const { return m_debugSwitch ? m_debugSwitch() : Debug == 1; }

    ImapConnection m_connection;
    std::function<bool()> m_debugSwitch;
    Command m_command = Command::None;
    quint64 m_serial = 0;
    bool m_ready = false;  // logged on and listed; no command of the server's under way
    QString m_lostReason;  // why the connection ended while no command ran

    quint32 m_uidValidity = 0;
    QList<ImapMessage> m_messages;  // in UID order: message n is m_messages[n - 1]
    QList<qint32> m_headerLength;   // as listed, also once the header was let go
    QList<bool> m_letGo;            // handed out once: asked again, it is fetched
    bool m_headersListed = true;    // the listing brought the headers
    MailHeaderFields m_header;
    std::map<int, AheadHeaderParser::Ticket> m_headersAhead;  // by message number
    int m_parsedUpTo = 0;  // the highest message number handed to the parser ahead

    // Before the listing, what this Connect resynchronises from; after it, what the listing left
    // (also in the store), sharing its messages with m_messages.
    KeptListing m_kept;
    bool m_packed = false;  // the headers in m_messages are compressed (qCompress)

    int m_previewNumber = 0;
    qint64 m_previewAsked = 0;  // the bytes asked for
    QList<quint32> m_marked;    // UIDs for the next setAction(8), in the order they were marked
    bool m_quitting = false;    // a deletion and log-out under way, which an abort leaves running
    bool m_deletionDone = false;
    bool m_connectAfterQuit = false;  // a Connect waits for that log-out
};

}  // namespace pelnoria::imap
