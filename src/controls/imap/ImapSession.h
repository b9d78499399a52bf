// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/imap/ImapParser.h"
#include "controls/mail/MailAuth.h"
#include "platform/DeadlineTimer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <deque>

namespace pelnoria::imap {

// One message of the listing: its header fields only, the mail left unread on the server.
struct ImapMessage {
    quint32 uid = 0;
    quint32 size = 0;
    QList<QByteArray> flags;
    QByteArray header;  // the fetched header fields, byte-exact
};

struct SessionSettings {
    enum class Security { Tls, StartTls };  // TLS from the first byte (993), or STARTTLS (143)
    Security security = Security::Tls;
    QString host;  // for OAUTHBEARER
    quint16 port = 993;
    MailAuth auth = MailAuth::Password;
    QString login;
    QString secret;  // the password, or the OAuth 2.0 bearer token
    QString folder = QStringLiteral("INBOX");
    bool readOnly = false;         // EXAMINE: nothing can be deleted
    quint32 knownUidValidity = 0;  // from the last listing of this folder; 0: none
    // With QRESYNC, what the last listing of this folder left: its HIGHESTMODSEQ (0: nothing to
    // resync from) and its UIDs in ascending order. The next listing then asks only what changed.
    quint64 knownModSeq = 0;
    QList<quint32> knownUids;
    // The header fields the listing fetches; empty: the whole header.
    QByteArray headerFields = "FROM TO CC SUBJECT DATE MESSAGE-ID CONTENT-TYPE";
    bool listHeaders = true;  // false: the listing holds UIDs, sizes and flags only
    qint64 responseTimeoutMs = 60'000;
    qint64 idleReissueMs = 28 * 60'000;  // servers may end an IDLE after 30 minutes
    qint64 noopIntervalMs = 120'000;     // without IDLE
};

// The IMAP conversation of one account, without any I/O: the transport hands in what it
// received (receive()), writes what the session emits (send()), does the TLS handshake when asked
// (startTlsRequested(), then tlsEstablished()) and reports the end of the connection
// (connectionLost()). The session logs on, selects the folder and lists it in one round trip,
// then waits for requests: deletion by UID, a preview, watching for new mail, logging out.
// Every wait has a deadline on the clock it was given.
class ImapSession : public QObject {
    Q_OBJECT
public:
    enum class Error {
        Connection,      // lost, or the server said BYE
        TimedOut,        // the server did not answer in time
        Protocol,        // the server broke the grammar or a bound
        Security,        // STARTTLS missing or undermined; logon refused before TLS
        Authentication,  // the server refused the credentials or the mechanism is missing
        Folder,          // the folder cannot be selected
        Command,         // the server refused a command the session needs
    };
    Q_ENUM(Error)
    enum class State {
        Idle,
        Greeting,
        Capability,
        StartTls,
        TlsHandshake,
        Authenticating,
        Selecting,
        Listing,
        Ready,
        Busy,
        Watching,
        LoggingOut,
        Closed
    };
    Q_ENUM(State)

    explicit ImapSession(SteadyClock &clock, QObject *parent = nullptr);

    // The transport is connected (with Tls, the handshake is done): the greeting comes next.
    void start(const SessionSettings &settings);
    void receive(const QByteArray &bytes);
    void tlsEstablished();
    void connectionLost();
    // Back to the state before start(), without a signal: the connection under it was dropped
    // and whatever the session waited for is forgotten.
    void reset();

    // Requests once ready; they wait their turn while another is under way.
    void deleteMessages(const QList<quint32> &uids, bool moveToTrash, const QString &trashFolder = {});
    void preview(quint32 uid, qint64 limit);
    void watch();  // IDLE, or NOOP at intervals where the server has no IDLE
    void logout();

    State state() const { return m_state; }
    QSet<QByteArray> capabilities() const { return m_caps; }
    quint32 uidValidity() const { return m_uidValidity; }
    quint64 highestModSeq() const { return m_highestModSeq; }
    quint32 exists() const { return m_exists; }

signals:
    void send(const QByteArray &bytes);
    void startTlsRequested();  // the transport does the handshake now, then calls tlsEstablished()
    void closeRequested();     // the conversation is over: the transport closes the connection
    void listed(const QList<pelnoria::imap::ImapMessage> &messages);
    // Instead of listed(): the folder resynchronised from knownUids. `uids` is the whole folder
    // in the server's order; `fresh` the messages past the known ones, listed in full; `flags`
    // the new flags of known messages that changed.
    void resynced(const QList<quint32> &uids, const QHash<quint32, QList<QByteArray>> &flags,
                  const QList<pelnoria::imap::ImapMessage> &fresh);
    void arrived(const QList<pelnoria::imap::ImapMessage> &messages);  // new mail while watching
    void removed(quint32 uid);                                         // gone from the folder (by anyone)
    void uidValidityChanged(quint32 before, quint32 now);
    void deleted(const QList<quint32> &uids);  // confirmed gone after a deletion
    void previewed(quint32 uid, const QByteArray &bytes);
    void previewArriving(quint32 uid, qint64 bytes);  // about how much of a preview has come so far
    void requestFailed(const QString &message);       // a deletion or preview failed; the session goes on
    void failed(pelnoria::imap::ImapSession::Error error, const QString &message);  // the session ended
    void finished();                                                                // logged out

private:
    enum class Op {
        None,
        Capability,
        StartTls,
        Login,
        Authenticate,
        Enable,
        Select,
        List,
        Resync,
        ListFolders,
        Move,
        Store,
        Expunge,
        Preview,
        FetchNew,
        Idle,
        Noop,
        Logout
    };
    struct Request {
        enum Kind { Delete, Preview, Watch, Logout } kind;
        explicit Request(Kind k) : kind(k) {}
        QList<quint32> uids;
        bool moveToTrash = false;
        QString trash;
        quint32 uid = 0;
        qint64 limit = 0;
    };

    void command(Op op, const QByteArray &text);
    void handle(const Response &r);
    void handleUntagged(const Response &r);
    void handleTagged(const Response &r);
    void handleContinuation(const Response &r);
    void handleGreeting(const Response &r);
    void handleExists(const Response &r);
    void handleExpunge(const Response &r);
    void handleVanished(const Response &r);
    void enabled(const Response &r, bool ok);
    void sendSelect();
    bool canResync() const;
    void resync();
    void resyncDone(const Response &r, bool ok);
    void handleFetch(const FetchData &f);
    void collectListed(const FetchData &f);
    void handleStatusCode(const Response &r);
    void capabilitiesListed(const Response &r, bool ok);
    void startTlsAnswered(const Response &r, bool ok);
    void loggedOn(const Response &r, bool ok);
    void selected(const Response &r, bool ok);
    void listingDone(const Response &r, bool ok, bool whole);
    void foldersListed(const Response &r, bool ok);
    void deleteStepDone(const Response &r, bool ok, Op op);
    void previewDone(const Response &r, bool ok);
    void fail(Error error, const QString &message);
    void afterCapabilities();
    void authenticate();
    void select();
    void listAll();
    void becomeReady();
    void runNext();
    void startDelete(const Request &req);
    void finishDelete();
    void startIdle();
    void endIdle();
    void fetchNew();
    QByteArray listingItems() const;
    QList<ImapMessage> takeFetched(quint32 minUid);
    static QString serverText(const Response &r);

    SteadyClock &m_clock;
    DeadlineTimer m_response;  // the server's answer to the command in flight
    DeadlineTimer m_watch;     // re-issue of IDLE, or the next NOOP
    Parser m_parser;
    SessionSettings m_settings;
    State m_state = State::Idle;
    Op m_op = Op::None;
    QByteArray m_tag;
    int m_nextTag = 0;
    QSet<QByteArray> m_caps;
    bool m_capsKnown = false;
    bool m_tlsDone = false;
    bool m_authenticated = false;
    bool m_byeSeen = false;
    QByteArray m_byeText;
    bool m_saslErrorAnswered = false;
    QByteArray m_pendingSaslResponse;
    QByteArray m_trashRaw;  // the folder the server marks \Trash, as it spells it

    quint32 m_exists = 0;
    quint32 m_uidValidity = 0;
    quint32 m_uidNext = 0;
    quint64 m_highestModSeq = 0;
    bool m_noModSeq = false;
    bool m_qresync = false;             // enabled on this connection: VANISHED replaces EXPUNGE
    QList<UidRange> m_vanishedEarlier;  // since knownModSeq, as the selection reported them
    QHash<quint32, QList<QByteArray>> m_changedFlags;  // of known messages, by UID
    QList<quint32> m_survivors;  // the known UIDs still there, while a resync lists the new ones
    QList<quint32> m_uids;       // message sequence number - 1 -> UID, once listed
    quint32 m_highestUid = 0;
    bool m_listed = false;
    QHash<quint32, ImapMessage> m_fetched;  // by sequence number, while a listing is under way
    qint64 m_fetchedBytes = 0;

    std::deque<Request> m_requests;
    Request m_current = Request(Request::Logout);
    QList<quint32> m_expungedUids;
    QByteArray m_previewData;
    bool m_previewFound = false;
    bool m_watching = false;  // asked to watch: idle between requests
    bool m_idleDoneSent = false;
    bool m_newMailPending = false;
};

}  // namespace pelnoria::imap
