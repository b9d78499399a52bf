// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/imap/ImapConnection.h"

#include "controls/mail/Pop3Protocol.h"

#include <QCoreApplication>

namespace pelnoria::imap {

// The connection's words are those of the POP3 control: the user sees one text for one cause,
// whichever protocol the account speaks. The texts are marked for the "TmMail" context.
static QString mailText(const char *text) { return QCoreApplication::translate("TmMail", text); }

ImapConnection::ImapConnection(const QString &trustedCertificatesFile, MailSocketFactory socketFactory,
                               SteadyClock &clock, QObject *parent)
    : QObject(parent),
      m_transport(socketFactory ? std::move(socketFactory) : sslMailSocketFactory(trustedCertificatesFile)),
      m_session(clock),
      m_connectTimer(clock) {
    connect(&m_transport, &MailTransport::reached, this, [this] { m_reached = true; });
    connect(&m_transport, &MailTransport::connected, this, &ImapConnection::transportConnected);
    connect(&m_transport, &MailTransport::encrypted, this, &ImapConnection::transportEncrypted);
    connect(&m_transport, &MailTransport::received, &m_session, &ImapSession::receive);
    connect(&m_transport, &MailTransport::failed, this, &ImapConnection::transportFailed);
    connect(&m_session, &ImapSession::send, &m_transport, &MailTransport::write);
    connect(&m_session, &ImapSession::startTlsRequested, this, [this] {
        m_upgrading = true;
        m_connectTimer.start(m_connectTimeoutMs);
        m_transport.startEncryption();
    });
    connect(&m_session, &ImapSession::closeRequested, this, [this] {
        m_open = false;
        m_connectTimer.stop();
        m_transport.drop();
    });
    connect(&m_session, &ImapSession::failed, this, &ImapConnection::sessionFailed);
    connect(&m_session, &ImapSession::finished, this, [this] {
        m_open = false;
        m_transport.drop();
        emit finished();
    });
    connect(&m_connectTimer, &DeadlineTimer::timeout, this, &ImapConnection::connectTimedOut);
}

ImapConnection::~ImapConnection() {
    // The session's signals must not reach a transport that is being destroyed.
    m_session.disconnect(this);
    m_session.disconnect(&m_transport);
}

QString ImapConnection::server() const { return pop3::printable(m_settings.host.trimmed(), 100); }

void ImapConnection::open(const SessionSettings &settings, qint64 connectTimeoutMs) {
    close();
    m_settings = settings;
    m_settings.host = settings.host.trimmed();
    m_connectTimeoutMs = connectTimeoutMs;
    m_open = true;
    m_reached = m_upgrading = m_haveLinkFailure = false;
    m_connectTimer.start(m_connectTimeoutMs);
    m_transport.open(m_settings.host, m_settings.port, m_settings.security == SessionSettings::Security::Tls);
}

void ImapConnection::close() {
    m_open = false;
    m_connectTimer.stop();
    m_transport.drop();
    m_session.reset();
}

void ImapConnection::transportConnected() {
    if (!m_open) return;
    m_connectTimer.stop();
    m_session.start(m_settings);
}

void ImapConnection::transportEncrypted() {
    if (!m_open || !m_upgrading) return;
    m_upgrading = false;
    m_connectTimer.stop();
    m_session.tlsEstablished();
}

void ImapConnection::connectTimedOut() {
    if (!m_open) return;
    const int seconds = int(m_connectTimeoutMs / 1000);
    if (m_reached)
        end(Failure::TimedOut,
            mailText(QT_TRANSLATE_NOOP(
                         "TmMail", "The mail server %1 did not finish the TLS handshake within %2 seconds."))
                .arg(server())
                .arg(seconds));
    else
        end(Failure::TimedOut,
            mailText(
                QT_TRANSLATE_NOOP("TmMail", "The mail server %1 could not be reached within %2 seconds."))
                .arg(server())
                .arg(seconds));
}

void ImapConnection::transportFailed(MailSocket::Failure failure, const QString &reason) {
    if (!m_open) return;
    const QString why = pop3::printable(reason);
    switch (failure) {
        case MailSocket::Failure::Tls:
            end(Failure::Tls,
                mailText(
                    QT_TRANSLATE_NOOP("TmMail", "The connection to the mail server %1 is not secure: %2"))
                    .arg(server(), why));
            return;
        case MailSocket::Failure::Refused:
            end(Failure::Refused,
                mailText(QT_TRANSLATE_NOOP("TmMail", "The mail server %1 refused the connection."))
                    .arg(server()));
            return;
        case MailSocket::Failure::HostNotFound:
            end(Failure::HostNotFound,
                mailText(QT_TRANSLATE_NOOP("TmMail", "The mail server %1 was not found.")).arg(server()));
            return;
        case MailSocket::Failure::Closed:
            if (m_session.state() == ImapSession::State::LoggingOut) {
                // The server hung up after the LOGOUT: the session counts that as the end.
                m_session.connectionLost();
                return;
            }
            end(Failure::Lost,
                mailText(QT_TRANSLATE_NOOP("TmMail", "The mail server %1 closed the connection."))
                    .arg(server()));
            return;
        case MailSocket::Failure::Network:
            end(Failure::Lost,
                mailText(QT_TRANSLATE_NOOP("TmMail", "The connection to the mail server %1 was lost: %2"))
                    .arg(server(), why));
            return;
    }
}

// Every failure ends here: once the session runs it is told the connection is gone, so its state
// and its waits end too, and the one failed() carries the connection's words.
void ImapConnection::end(Failure failure, const QString &message) {
    const ImapSession::State state = m_session.state();
    if (state == ImapSession::State::Idle || state == ImapSession::State::Closed) {
        close();
        emit failed(failure, message);
        return;
    }
    m_haveLinkFailure = true;
    m_linkFailure = failure;
    m_linkMessage = message;
    m_session.connectionLost();
}

void ImapConnection::sessionFailed(ImapSession::Error error, const QString &message) {
    m_open = false;
    m_connectTimer.stop();
    m_transport.drop();
    if (m_haveLinkFailure) {
        m_haveLinkFailure = false;
        emit failed(m_linkFailure, m_linkMessage);
        return;
    }
    Failure failure = Failure::Lost;
    switch (error) {
        case ImapSession::Error::Connection:
            failure = Failure::Lost;
            break;
        case ImapSession::Error::TimedOut:
            failure = Failure::TimedOut;
            break;
        case ImapSession::Error::Protocol:
            failure = Failure::Protocol;
            break;
        case ImapSession::Error::Security:
            failure = Failure::Security;
            break;
        case ImapSession::Error::Authentication:
            failure = Failure::Authentication;
            break;
        case ImapSession::Error::Folder:
            failure = Failure::Folder;
            break;
        case ImapSession::Error::Command:
            failure = Failure::Command;
            break;
    }
    emit failed(failure, message);
}

}  // namespace pelnoria::imap
