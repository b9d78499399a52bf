// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/mail/TmMail.h"

namespace pelnoria {

// Joins a mail control's properties and commands to a POP3 session that runs over a transport.
// Link events go from the transport into the session, and the session's results go out through the
// control's own On signals. Each command but a held-header take copies the properties first, so a
// property changed in between reaches the session with the next command. The transport is built
// before the session, which is constructed with it, so their member order matters.
TmMail::TmMail(QObject *parent, const QString &trustedCertificatesFile, MailSocketFactory socketFactory,
               SteadyClock *clock)
    : MailControl(parent),
      m_transport(socketFactory ? std::move(socketFactory) : sslMailSocketFactory(trustedCertificatesFile)),
      m_session(m_transport, clock ? *clock : SteadyClock::system()) {
    connect(&m_transport, &MailTransport::reached, &m_session, &Pop3Session::linkReached);
    connect(&m_transport, &MailTransport::connected, &m_session, &Pop3Session::linkConnected);
    connect(&m_transport, &MailTransport::encrypted, &m_session, &Pop3Session::linkEncrypted);
    connect(&m_transport, &MailTransport::received, &m_session, &Pop3Session::linkReceived);
    connect(&m_transport, &MailTransport::failed, &m_session, &Pop3Session::linkFailed);
    // Debug is read when the session asks, not copied with the settings, so a change counts even
    // in the middle of a command.
    m_session.setDebugSwitch([this] { return Debug == 1; });
    connect(&m_session, &Pop3Session::done, this, &MailControl::OnDone);
    connect(&m_session, &Pop3Session::error, this, &MailControl::OnAsyncError);
    connect(&m_session, &Pop3Session::debugText, this, &MailControl::OnDebug);
    connect(&m_session, &Pop3Session::progress, this, &MailControl::OnProgress);
}

TmMail::~TmMail() = default;

void TmMail::setClock(SteadyClock &clock) { m_session.setClock(clock); }

void TmMail::setDebugSwitch(std::function<bool()> wanted) { m_session.setDebugSwitch(std::move(wanted)); }

// Must run before the command is handed over, because the session sees only these copies.
void TmMail::passSettings() {
    Pop3Settings &s = m_session.settings;
    s.host = Host;
    s.login = LogonName;
    s.password = LogonPassword;
    s.auth = Auth;
    s.security = Security;
    s.port = Port;
    s.flags = Flags;
    s.messageId = MessageID;
    s.connectTimeoutMs = ConnectTimeoutMs;
    s.replyTimeoutMs = ReplyTimeoutMs;
    s.transferMinBytes = TransferMinBytes;
    s.usePipelining = UsePipelining;
    s.pipelineBytes = PipelineBytes;
    s.quitAfterLastHeader = QuitAfterLastHeader;
}

void TmMail::Connect() {
    passSettings();
    m_session.connectMailbox();
}

void TmMail::Retrieve(int flags, int messageNumber) {
    passSettings();
    m_session.retrieve(flags, messageNumber);
}

// Only Flags is refreshed here; the other settings stay as the last full command passed them.
bool TmMail::RetrieveHeld(int messageNumber) {
    m_session.settings.flags = Flags;
    return m_session.takeHeldHeader(messageNumber);
}

void TmMail::setAction(int action) {
    passSettings();
    m_session.setAction(action);
}

}  // namespace pelnoria
