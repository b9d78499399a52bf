// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/mail/AheadHeaderParser.h"
#include "controls/mail/MailControl.h"
#include "controls/mail/MailSocket.h"
#include "controls/mail/Pop3Protocol.h"
#include "platform/DeadlineTimer.h"
#include "platform/SteadyClock.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace pelnoria {

// The POP3 client behind every check, deletion and preview, over a MailSocket (QSslSocket in the
// program, a scripted socket in tests).
//
// Commands and what they leave readable:
// - Connect: connects to Host at Port with Security, reads the greeting, asks CAPA, upgrades with
//   STLS in "starttls" mode (CAPA again after TLS), sends UTF8 when offered (RFC 6856: some servers
//   hide messages with 8-bit headers from clients that do not), logs on (SASL PLAIN when offered, else
//   USER/PASS; with Auth XOAuth2 or OAuthBearer that mechanism with LogonPassword as the token), then STAT,
//   LIST and UIDL (when offered; with PIPELINING the three go out in one write). OnDone then;
//   PopMessageCount, MessageSize(i) and UniqueID(i) (i from 0) hold the mailbox until the next Connect.
//   A UIDL listing that names one id for two messages counts as none: HasUniqueIDs() is false.
// - Retrieve(flags, n): with both `flags` and the Flags property holding the header bit (260), the
//   header of message n (TOP n 0; RETR cut at the blank line when the server has no TOP) fills
//   header(). Otherwise (Flags 4) the whole message comes through OnDebug pieces and OnProgress,
//   see below; header() is left as it was. With PIPELINING the headers after n are asked for ahead
//   of the caller, up to PipelineBytes of commands on their way and 4 MiB of headers held or on
//   their way, so a run through all headers of a mailbox of any size costs a few round trips.
// - setAction(10): DELE of the message whose number MessageID holds. setAction(8): QUIT, and the
//   connection closes; OnDone only once the server confirmed it, so the deletions took effect.
//   setAction(1): ends the running command at once, then OnDone. A connection that still waits
//   for anything (the connection itself, the greeting, the TLS handshake, the log-on, a reply) is
//   dropped; only an idle connection stays open, or one whose accepted DELEs a QUIT still has to
//   make take effect: there the replies still on their way are read and thrown away, all of them
//   within one reply time-out (longer only while they keep coming at TransferMinBytes a time-out).
//   A QUIT reads past unwanted replies the same way.
// Every command completes later, on a later turn of the event loop, through exactly one OnDone or
// OnAsyncError. A command given before the previous one completed takes its place: only the newest
// command reports (the check cycle sends abort and quit back to back after an error). A Connect
// given while a QUIT is still on its way waits for it, so deletions are never cut off.
//
// Whole-message pieces (Debug 1): first the echo "RETR n", then pieces of the message as the server
// holds it (dot-stuffing undone, CR LF line ends). The first piece starts with the server's "+OK"
// status line and its CR LF; no later piece starts with "+OK" or "RETR" (each starts with the last
// byte of the one before). The last piece ends with the end of the data, the six characters
// CR LF "." CR LF kEndOfTransfer (the first CR LF being the message's own last line end): a reader
// that cuts the status line and those six characters and adds CR LF has the message exactly.
// OnProgress(received, LIST size) follows each piece.
//
// Time-outs, each counted from when its own wait starts, on the clock handed in (the system's
// steady clock by default): ConnectTimeoutMs until the connection is up (with "tls" the handshake
// included); ReplyTimeoutMs for each reply, counted from when it became the one awaited, and for
// the TLS handshake after STLS. A reply must be whole within it; a header too, by TOP or by RETR.
// A whole message, and the body of a RETR read only for its header, may take longer on a slow
// line, but each ReplyTimeoutMs must then bring TransferMinBytes at least: a server that sends a
// byte now and then cannot hold a check for ever.
//
// Nothing secret reaches OnDebug: PASS, AUTH (PLAIN, XOAUTH2, OAUTHBEARER) and the SASL answer are
// shown masked. Server texts in
// OnDebug and error messages are made printable (pop3::printable); only message data is raw.
class TmMail final : public MailControl {
    Q_OBJECT
public:
    // OnAsyncError codes besides the connection-gone codes of MailControl.
    static constexpr int kTimedOut = 10060;           // no connection or no reply in time; dropped
    static constexpr int kConnectionRefused = 10061;  // nobody listens at Host:Port
    static constexpr int kHostNotFound = 11001;
    static constexpr int kServerRefused = 20001;      // -ERR to TOP, RETR, DELE or QUIT
    static constexpr int kLogonFailed = 20002;        // the server refused the login or password
    static constexpr int kTlsFailed = 20003;          // handshake or certificate check failed
    static constexpr int kStlsUnavailable = 20004;    // "starttls": STLS missing or refused
    static constexpr int kProtocolViolation = 20005;  // a reply no POP3 server sends, or past a bound
    static constexpr int kInvalidRequest = 20006;     // no host, a bad message number or action code
    static constexpr char kEndOfTransfer = '\x04';

    // `trustedCertificatesFile` is <profile>/trusted-certificates.pem (trusted beside the system's
    // store; may be missing); `socketFactory` makes each connection's socket (default QSslSocket);
    // `clock` times every wait (default the system's steady clock; it must outlive the control).
    explicit TmMail(QObject *parent = nullptr, const QString &trustedCertificatesFile = {},
                    MailSocketFactory socketFactory = {}, SteadyClock *clock = nullptr);
    ~TmMail() override;

    // The clock of every time-out; a wait already running starts again on the new clock.
    void setClock(SteadyClock &clock);

    // Settings of the control.
    int ConnectTimeoutMs = 30000;     // until the greeting may start (TCP and, with "tls", TLS)
    int ReplyTimeoutMs = 60000;       // for each reply, and for the TLS handshake after STLS
    qint64 TransferMinBytes = 16384;  // a message in transfer brings this much per ReplyTimeoutMs
    bool UsePipelining = true;        // send ahead when the server offers PIPELINING
    int PipelineBytes = 64 * 1024;    // header requests on their way, in bytes of commands

    void Connect() override;
    void Retrieve(int flags, int messageNumber) override;
    void setAction(int action) override;

    int PopMessageCount() const override { return int(m_count); }
    qint64 MessageSize(int index) const override;
    QString UniqueID(int index) const override;
    bool HasUniqueIDs() const override { return m_hasUniqueIds; }
    bool SendsHeadersAlone() const override { return !m_headersByRetr; }
    const MailHeaderFields &header() const override { return m_header; }

private:
    enum class Stage {
        Closed,
        Opening,
        Greeting,
        Capa,
        Stls,
        Upgrading,
        Logon,
        Stat,
        Listing,
        Ready,
        Quitting
    };
    enum class Request {
        Greeting,
        Capa,
        Stls,
        Utf8,
        User,
        Pass,
        Auth,
        AuthAnswer,
        Stat,
        List,
        Uidl,
        Top,
        RetrHeader,
        Retr,
        Dele,
        Quit
    };
    struct Pending {
        Request request;
        qint64 message = 0;
        bool discard = false;  // the caller no longer wants this reply
        int bytes = 0;         // of the command, with its CR LF
    };

    // Commands.
    quint64 beginCommand();
    void startConnection();
    void requestHeader(qint64 number);
    void prefetchHeaders();
    void complete();
    void reportError(int code, const QString &message);
    void fail(int code, const QString &message);
    void dropConnection();
    bool checkReady();
    bool checkMessageNumber(qint64 number);

    // Wire.
    void send(const QByteArray &line, Request request, qint64 message = 0, const QByteArray &shown = {});
    void queue(const QByteArray &line, Request request, qint64 message = 0, const QByteArray &shown = {});
    void flush();
    Pending takeFront();
    void startReplyWait();
    void startDraining();
    void replyTimedOut();
    bool inTransfer() const;
    void onConnected();
    void onEncrypted();
    void onReadyRead();
    void onSocketFailed(MailSocket::Failure failure, const QString &reason);
    void processInput();
    bool isMultiline(Request request) const;
    void handleStatus(const QByteArray &line);
    void handleDataLine(QByteArray line);
    void finishSingle(const Pending &p, const pop3::Status &status);
    void finishMultiline(const Pending &p);
    void afterCapabilities();
    void logOn();
    QByteArray saslAnswer() const;  // the base64 credentials of the chosen mechanism
    void loggedOn();
    bool uniqueIdsAreUnique() const;
    bool shouldCutRetr(const Pending &p) const;
    void cutRetrAfterHeader();
    bool resumeFor(std::function<void()> command);
    void resumeListed();
    void listingDone();
    void headerArrived(qint64 number, const QByteArray &raw);
    void flushPiece(bool last);
    void debug(const QByteArray &text);
    void violation(const QString &what);
    QString server() const;

    QString m_trustedFile;
    MailSocketFactory m_factory;
    std::unique_ptr<MailSocket> m_socket;
    quint64 m_connection = 0;  // changes whenever the socket goes, so loops notice
    pop3::LineBuffer m_lines;
    QByteArray m_out;  // commands not yet written, so that a batch goes out in one write
    DeadlineTimer m_connectTimer;
    DeadlineTimer m_replyTimer;  // the reply now awaited first, or the TLS handshake
    qint64 m_windowBytes = 0;    // received since the reply timer last started
    bool m_draining = false;     // after an abort: one time-out for all unwanted replies left

    Stage m_stage = Stage::Closed;
    pop3::Capabilities m_caps;
    bool m_encrypted = false;
    bool m_reached = false;            // TCP is up (with "tls" the handshake may still be running)
    bool m_headersByRetr = false;      // the server has no TOP
    bool m_utf8Asked = false;          // UTF8 went out on this connection
    bool m_saslErrorAnswered = false;  // the error challenge of a refused token was answered
    QString m_saslError;               // what that challenge said, printable
    std::deque<Pending> m_pending;
    bool m_inData = false;
    QByteArray m_status;  // status line of the multi-line reply being read
    QByteArray m_collected;
    bool m_headerComplete = false;
    int m_capaLines = 0;  // data lines of the CAPA, LIST or UIDL reply being read
    bool m_listDone = false, m_uidlDone = false;

    // Whole-message transfer.
    qint64 m_received = 0;
    QByteArray m_piece, m_held;
    bool m_statusShown = false;

    // The command the caller waits for.
    enum class Command { None, Connect, Header, Message, Delete, Quit, Abort };
    Command m_command = Command::None;
    qint64 m_commandMessage = 0;
    bool m_running = false;
    quint64 m_serial = 0;
    bool m_connectAfterQuit = false;
    QString m_lostReason;         // why the connection ended while no command ran
    int m_markedForDeletion = 0;  // DELEs the server accepted on this connection
    qint64 m_discardedBody = 0;   // body bytes of a RETR standing in for TOP, thrown away

    // Mailbox.
    qint64 m_count = 0;
    QList<qint64> m_sizes;
    // The UIDL ids, all in one block: a mailbox of tens of thousands of messages keeps them in a
    // fraction of what as many strings would take.
    struct UniqueIdAt {
        quint32 offset = 0;
        quint8 length = 0;  // an id has at most 70 characters
    };
    static_assert(pop3::kMaxMessageCount * pop3::kMaxUniqueIdLength < 0xffffffff,
                  "a UIDL listing, one line a message at most, fits the offsets");
    QList<UniqueIdAt> m_uniqueIdAt;
    QByteArray m_uniqueIdBytes;
    bool m_hasUniqueIds = false;
    MailHeaderFields m_header;
    // After a RETR cut after its header: the mailbox as that connection listed it, which the next
    // connection must list alike, and the command that waits for it.
    struct CutListing {
        qint64 count = 0;
        QList<qint64> sizes;
        QList<UniqueIdAt> idAt;
        QByteArray idBytes;
        bool hasUniqueIds = false;
    };
    CutListing m_cutListing;
    bool m_resumable = false;  // the connection was cut after a header; the next command reconnects
    bool m_resuming = false;   // that connection is being opened
    std::function<void()> m_resumeCommand;
    struct HeldHeader {
        qsizetype bytes = 0;  // as sent
        AheadHeaderParser::Ticket fields;
    };
    std::map<qint64, HeldHeader> m_headers;      // fetched ahead, not yet asked for
    std::map<qint64, QString> m_headerRefusals;  // -ERR to a header fetched ahead
    QHash<qint64, int> m_headerRequests;         // header requests on their way, by message
    qsizetype m_heldHeaderBytes = 0;
    qint64 m_topBytesInFlight = 0;  // of TOP commands whose reply has not ended
    qint64 m_topsInFlight = 0;
    qint64 m_headersArrived = 0;  // on this connection, and their bytes
    qint64 m_headerBytesArrived = 0;
    bool m_listingSent = false;  // LIST (and UIDL) went out together with STAT
    qint64 m_nextPrefetch = 1;
    qint64 m_lastHeaderRequest = 0;
};

}  // namespace pelnoria
