// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/imap/ImapSession.h"
#include "controls/mail/MailSocket.h"
#include "controls/mail/MailTransport.h"
#include "platform/DeadlineTimer.h"
#include "platform/SteadyClock.h"

#include <QObject>
#include <QString>

namespace pelnoria::imap {

// An ImapSession over a MailTransport: opens host:port (TLS from the first byte, or plain and then
// the session's STARTTLS; never clear text past the greeting), carries the bytes both ways and
// turns what goes wrong with the connection into one failed() in the user's words. The certificate
// check is the socket's, as for POP3: the socket factory decides (QSslSocket with the system's store
// plus the trusted-certificates file in the program, a scripted socket in tests).
//
// Callers drive the session (session()) for everything after open(): its requests, and its signals
// for the listing, deletions and previews. failed() replaces the session's own failed(), with a
// cause that also tells the socket's failures apart.
class ImapConnection final : public QObject {
    Q_OBJECT
public:
    enum class Failure {
        TimedOut,        // no connection, no TLS handshake or no answer in time
        Refused,         // nobody listens at host:port
        HostNotFound,    // the name does not resolve
        Tls,             // the handshake failed or the certificate is not trusted
        Lost,            // the server closed the connection, or the network went away
        Security,        // STARTTLS missing, refused or undermined
        Authentication,  // the server refused the credentials, or the mechanism is missing
        Folder,          // the folder cannot be selected
        Protocol,        // the server broke the grammar or a bound
        Command,         // the server refused a command the session needs
    };
    Q_ENUM(Failure)

    // `trustedCertificatesFile` is trusted beside the system's store (may be missing);
    // `socketFactory` makes each connection's socket (default QSslSocket); `clock` times every wait
    // and must outlive the connection.
    explicit ImapConnection(const QString &trustedCertificatesFile = {}, MailSocketFactory socketFactory = {},
                            SteadyClock &clock = SteadyClock::system(), QObject *parent = nullptr);
    ~ImapConnection() override;

    ImapSession &session() { return m_session; }
    const ImapSession &session() const { return m_session; }

    // Drops any connection there is and opens a new one; the session starts once it is up. The
    // connection, and with TLS its handshake, must be up within `connectTimeoutMs`; the handshake
    // after STARTTLS too.
    void open(const SessionSettings &settings, qint64 connectTimeoutMs = 30'000);
    // Ends the connection at once, without a word to the server; nothing more is reported of it.
    void close();
    bool isOpen() const { return m_open; }

signals:
    // The connection ended with an error (the session's failures included); `message` is
    // printable.
    void failed(pelnoria::imap::ImapConnection::Failure failure, const QString &message);
    // The session logged out and the connection is closed.
    void finished();

private:
    void transportConnected();
    void transportEncrypted();
    void transportFailed(pelnoria::MailSocket::Failure failure, const QString &reason);
    void sessionFailed(pelnoria::imap::ImapSession::Error error, const QString &message);
    void connectTimedOut();
    void end(Failure failure, const QString &message);
    QString server() const;

    MailTransport m_transport;
    ImapSession m_session;
    DeadlineTimer m_connectTimer;  // until the connection is up, then for the handshake after STARTTLS
    SessionSettings m_settings;
    qint64 m_connectTimeoutMs = 30'000;
    bool m_open = false;
    bool m_reached = false;  // TCP up (with TLS the handshake may still run)
    bool m_upgrading = false;
    // A socket failure told to the session as a lost connection; its words and cause replace the
    // session's general ones.
    bool m_haveLinkFailure = false;
    Failure m_linkFailure = Failure::Lost;
    QString m_linkMessage;
};

}  // namespace pelnoria::imap
