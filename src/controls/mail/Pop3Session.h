// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/mail/AheadHeaderParser.h"
#include "controls/mail/MailAuth.h"
#include "controls/mail/MailControl.h"
#include "controls/mail/MailLink.h"
#include "controls/mail/MailSecurity.h"
#include "controls/mail/MailSocket.h"
#include "controls/mail/Pop3Protocol.h"
#include "platform/DeadlineTimer.h"
#include "platform/SteadyClock.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <map>

namespace pelnoria {

// What a POP3 session is told to do its commands with; the mail control copies its properties
// in before each command.
struct Pop3Settings {
    QString host;
    QString login;
    QString password;  // or, with an OAuth mechanism, the access token
    MailAuth auth = MailAuth::Password;
    MailSecurity security = MailSecurity::Tls;
    quint16 port = 995;  // 0: the port of the security mode
    bool debug = false;  // protocol lines and data pieces go out through debugText()
    int flags = MailControl::kFlagsHeader;
    QString messageId;  // the message number of a DELE
    int connectTimeoutMs = 30000;
    int replyTimeoutMs = 60000;
    qint64 transferMinBytes = 16384;
    bool usePipelining = true;
    // The caller takes every header in turn and then quits, nothing else: with PIPELINING the
    // QUIT goes out with the request for the last header, and the connection ends with its answer
    // while the headers held are still taken.
    bool quitAfterLastHeader = false;
    int pipelineBytes = 64 * 1024;
};

// The POP3 client of the mail control (TmMail describes what each command does), without any I/O
// of its own: bytes come in through linkReceived() and the other link inputs, commands go out
// through the MailLink it is given, and what the caller learns comes out as signals. Each wait's
// deadline is a DeadlineTimer on the clock handed in, so a test plays the server and the clock and
// nothing else.
//
// Every command completes later, on a later turn of the event loop, through exactly one done()
// or error(); a command given before the previous one completed takes its place, and only the
// newest command reports.
class Pop3Session final : public QObject {
    Q_OBJECT
public:
    // error() codes besides the connection-gone codes of MailControl.
    static constexpr int kTimedOut = 10060;           // no connection or no reply in time; dropped
    static constexpr int kConnectionRefused = 10061;  // nobody listens at host:port
    static constexpr int kHostNotFound = 11001;
    static constexpr int kServerRefused = 20001;      // -ERR to TOP, RETR, DELE or QUIT
    static constexpr int kLogonFailed = 20002;        // the server refused the login or password
    static constexpr int kTlsFailed = 20003;          // handshake or certificate check failed
    static constexpr int kStlsUnavailable = 20004;    // "starttls": STLS missing or refused
    static constexpr int kProtocolViolation = 20005;  // a reply no POP3 server sends, or past a bound
    static constexpr int kInvalidRequest = 20006;     // no host, a bad message number or action code
    static constexpr char kEndOfTransfer = '\x04';

    // `link` carries the connection and `clock` times every wait; both must outlive the session.
    Pop3Session(MailLink &link, SteadyClock &clock, QObject *parent = nullptr);
    ~Pop3Session() override;

    // The clock of every time-out; a wait already running starts again on the new clock.
    void setClock(SteadyClock &clock);

    Pop3Settings settings;  // read by the commands, and while they run

    // Whether debugText() is wanted, asked at each line: a caller may turn it on and off while a
    // command runs. Without a switch, settings.debug tells.
    void setDebugSwitch(std::function<bool()> wanted) { m_debugSwitch = std::move(wanted); }

    // Commands, as the mail control's Connect, Retrieve and setAction.
    void connectMailbox();
    void retrieve(int flags, int messageNumber);
    void setAction(int action);
    // The header of message `number` when it was read ahead and is held: header() holds it at
    // once, and nothing reports. False, with nothing changed, when it is not held, a command
    // runs, or the header fields are not asked for (settings.flags): retrieve() it then.
    bool takeHeldHeader(qint64 number);

    // The mailbox of the last connection.
    int messageCount() const { return int(m_count); }
    qint64 messageSize(int index) const;
    QString uniqueId(int index) const;
    bool hasUniqueIds() const { return m_hasUniqueIds; }
    bool sendsHeadersAlone() const { return !m_headersByRetr; }
    const MailHeaderFields &header() const { return m_header; }

    // What the connection reports. Nothing counts once the session dropped it.
    void linkReached();
    void linkConnected();
    void linkEncrypted();
    void linkReceived(const QByteArray &bytes);
    void linkFailed(pelnoria::MailSocket::Failure failure, const QString &reason);

signals:
    void done();
    void error(int code, const QString &message);
    // A protocol line (printable, secrets masked) or a piece of a whole message (one character
    // per byte).
    void debugText(const QString &text);
    void progress(qint64 received, qint64 total);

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
    void quitAfterLastRequest();
    struct HeldHeader;
    void takeHeld(std::map<qint64, HeldHeader>::iterator held);
    void complete();
    void reportError(int code, const QString &message);
    void fail(int code, const QString &message);
    void dropConnection();
    bool checkReady();
    bool checkMessageNumber(qint64 number);
    void deleteCommand();
    void quitCommand();
    void abortCommand();
    void forgetUnwantedReplies();

    // Wire.
    void send(const QByteArray &line, Request request, qint64 message = 0, const QByteArray &shown = {});
    void queue(const QByteArray &line, Request request, qint64 message = 0, const QByteArray &shown = {});
    void flush();
    Pending takeFront();
    void startReplyWait();
    void startDraining();
    void replyTimedOut();
    bool inTransfer() const;
    void processInput();
    bool isMultiline(Request request) const;
    void handleStatus(const QByteArray &line);
    void handleDataLine(QByteArrayView line);
    void finishSingle(const Pending &p, const pop3::Status &status);
    void stlsAnswered(bool ok, const QString &text);
    void userAnswered(bool ok, const QString &text);
    void logOnAnswered(const Pending &p, const pop3::Status &status, const QString &text);
    void statAnswered(const pop3::Status &status, const QString &text);
    void messageRefused(const Pending &p, const QString &text);
    void deleAnswered(const Pending &p, bool ok, const QString &text);
    void quitAnswered(bool ok, const QString &text);
    void capabilityLine(const QByteArray &line);
    void listLine(const QByteArray &line);
    void uidlLine(const QByteArray &line);
    void headerLine(const Pending &p, QByteArrayView line);
    void finishMultiline(const Pending &p);
    void afterCapabilities();
    void logOn();
    QByteArray saslAnswer() const;  // the base64 credentials of the chosen mechanism
    void loggedOn();
    void askForMailboxWithLogOn();
    void queueMailboxListing();
    bool uniqueIdsAreUnique() const;
    bool shouldCutRetr(const Pending &p) const;
    void cutRetrAfterHeader();
    bool resumeFor(std::function<void()> command);
    void resumeListed();
    void listingDone();
    void mailboxListed();  // the mailbox is known: Ready, and the Connect (or resumed command) goes on
    void headerArrived(qint64 number, const QByteArray &raw);
    void flushPiece(bool last);
    void debug(const QByteArray &text);
    void violation(const QString &what);
    QString server() const;
    quint16 port() const;

    bool debugging() const { return m_debugSwitch ? m_debugSwitch() : settings.debug; }

    MailLink &m_link;
    std::function<bool()> m_debugSwitch;
    bool m_open = false;       // a connection is asked for or up, not yet dropped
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
    bool m_quitSent = false;     // went out after the last header's request (quitAfterLastHeader)
    bool m_quitDone = false;     // and the server has answered it: the connection is over
    bool m_inTurn = true;        // every header so far was asked for in turn, from the first
    qint64 m_nextPrefetch = 1;
    qint64 m_lastHeaderRequest = 0;
};

}  // namespace pelnoria
