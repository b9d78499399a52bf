// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/mail/MailControl.h"
#include "controls/mail/MailSocket.h"
#include "controls/mail/MailTransport.h"
#include "controls/mail/Pop3Session.h"
#include "platform/SteadyClock.h"

#include <QString>

#include <functional>

namespace pelnoria {

// The POP3 client behind every check, deletion and preview: a Pop3Session, which holds all of the
// protocol, over a MailTransport, which owns the MailSocket of each connection (QSslSocket in the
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
//   of the caller, up to PipelineBytes of commands on their way and 6 MiB of headers held or on
//   their way, so a run through all headers of a mailbox of any size costs a few round trips.
//   RetrieveHeld(n) hands over such a header at once when it is held.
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
    static constexpr int kTimedOut = Pop3Session::kTimedOut;  // no connection or no reply in time
    static constexpr int kConnectionRefused = Pop3Session::kConnectionRefused;
    static constexpr int kHostNotFound = Pop3Session::kHostNotFound;
    static constexpr int kServerRefused = Pop3Session::kServerRefused;      // -ERR to TOP, RETR, DELE, QUIT
    static constexpr int kLogonFailed = Pop3Session::kLogonFailed;          // login or password refused
    static constexpr int kTlsFailed = Pop3Session::kTlsFailed;              // handshake or certificate
    static constexpr int kStlsUnavailable = Pop3Session::kStlsUnavailable;  // STLS missing or refused
    static constexpr int kProtocolViolation = Pop3Session::kProtocolViolation;
    static constexpr int kInvalidRequest = Pop3Session::kInvalidRequest;
    static constexpr char kEndOfTransfer = Pop3Session::kEndOfTransfer;

    // `trustedCertificatesFile` is <profile>/trusted-certificates.pem (trusted beside the system's
    // store; may be missing); `socketFactory` makes each connection's socket (default QSslSocket);
    // `clock` times every wait (default the system's steady clock; it must outlive the control).
    explicit TmMail(QObject *parent = nullptr, const QString &trustedCertificatesFile = {},
                    MailSocketFactory socketFactory = {}, SteadyClock *clock = nullptr);
    ~TmMail() override;

    // The clock of every time-out; a wait already running starts again on the new clock.
    void setClock(SteadyClock &clock);
    // Whether OnDebug is wanted, asked at each line; by default Debug == 1 tells. A control that
    // wraps this one asks its own Debug.
    void setDebugSwitch(std::function<bool()> wanted);

    // Settings of the control.
    int ConnectTimeoutMs = 30000;     // until the greeting may start (TCP and, with "tls", TLS)
    int ReplyTimeoutMs = 60000;       // for each reply, and for the TLS handshake after STLS
    qint64 TransferMinBytes = 16384;  // a message in transfer brings this much per ReplyTimeoutMs
    bool UsePipelining = true;        // send ahead when the server offers PIPELINING
    int PipelineBytes = 64 * 1024;    // header requests on their way, in bytes of commands
    // For a caller that only takes every header in turn and then quits: with PIPELINING the QUIT
    // goes out with the request of the last header, one round trip sooner. Nothing but those
    // headers and the QUIT may follow (another command reports the session ended).
    bool QuitAfterLastHeader = false;

    void Connect() override;
    void Retrieve(int flags, int messageNumber) override;
    void setAction(int action) override;
    bool RetrieveHeld(int messageNumber) override;

    int PopMessageCount() const override { return m_session.messageCount(); }
    qint64 MessageSize(int index) const override { return m_session.messageSize(index); }
    QString UniqueID(int index) const override { return m_session.uniqueId(index); }
    bool HasUniqueIDs() const override { return m_session.hasUniqueIds(); }
    bool SendsHeadersAlone() const override { return m_session.sendsHeadersAlone(); }
    const MailHeaderFields &header() const override { return m_session.header(); }

private:
    // The properties as the next command reads them.
    void passSettings();

    MailTransport m_transport;
    Pop3Session m_session;
};

}  // namespace pelnoria
