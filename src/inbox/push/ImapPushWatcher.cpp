// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/push/ImapPushWatcher.h"

#include <QTimer>

#include <algorithm>

namespace pelnoria {

using imap::ImapConnection;
using imap::ImapMessage;
using imap::ImapSession;
using imap::SessionSettings;

namespace {

// The listing is only counted, never shown: a header field no message has keeps each answer to
// its UID, size and flags.
constexpr char kNoHeaderFields[] = "X-PELNORIA-NONE";

}  // namespace

ImapPushWatcher::ImapPushWatcher(const QString &trustedCertificatesFile, SteadyClock &clock,
                                 MailSocketFactory sockets, QObject *parent)
    : PushWatcher(parent),
      m_connection(trustedCertificatesFile, std::move(sockets), clock, this),
      m_logoutWait(clock) {
    ImapSession &session = m_connection.session();
    connect(&session, &ImapSession::listed, this, [this](const QList<ImapMessage> &messages) {
        if (!m_reporting) return;
        FolderSnapshot s;
        s.uidValidity = m_connection.session().uidValidity();
        s.messages = int(messages.size());
        for (const ImapMessage &m : messages) s.highestUid = std::max(s.highestUid, m.uid);
        m_toldExists = m_connection.session().exists();
        m_connection.session().watch();
        emit watching(s);
    });
    // New mail ends the IDLE at once, and the session then fetches it before it tells: the check
    // can start a round trip or two earlier, as soon as the folder has grown. (The count is taken
    // on the next turn, once the session has read the whole answer.)
    connect(&session, &ImapSession::send, this, [this] {
        if (m_reporting && m_toldExists >= 0) QTimer::singleShot(0, this, [this] { tellGrowth(); });
    });
    connect(&session, &ImapSession::arrived, this, [this] {
        m_toldExists = m_connection.session().exists();
        // Told already when the folder grew, unless it grew by nothing (one message came, one went).
        if (m_reporting && !std::exchange(m_growthTold, false)) emit changed();
    });
    const auto change = [this] {
        m_toldExists = m_connection.session().exists();
        if (m_reporting) emit changed();
    };
    connect(&session, &ImapSession::removed, this, change);
    connect(&session, &ImapSession::uidValidityChanged, this, change);
    connect(&m_connection, &ImapConnection::failed, this,
            [this](ImapConnection::Failure failure, const QString &why) {
                if (m_reporting) emit lost(lossOf(failure), why);
            });
    connect(&m_connection, &ImapConnection::finished, this, [this] {
        if (!m_reporting) {
            endLogout();
            return;
        }
        // The server ended a watch nobody ended: like a dropped connection.
        emit lost(Loss::Dropped, tr("The mail server ended the connection."));
    });
    connect(&m_logoutWait, &DeadlineTimer::timeout, this, [this] {
        m_connection.close();
        endLogout();
    });
}

SessionSettings ImapPushWatcher::sessionSettings(const PushAccount &account) {
    SessionSettings s;
    // An IMAP connection never runs in clear text past the greeting: "none" asks for STARTTLS.
    s.security = account.security == MailSecurity::Tls ? SessionSettings::Security::Tls
                                                       : SessionSettings::Security::StartTls;
    s.host = account.host;
    s.port = account.port;
    s.auth = account.auth;
    s.login = account.login;
    s.secret = account.secret;
    s.folder = account.folder;
    s.readOnly = true;  // watching changes nothing, not even \Recent
    s.headerFields = kNoHeaderFields;
    return s;
}

PushWatcher::Loss ImapPushWatcher::lossOf(ImapConnection::Failure failure) {
    switch (failure) {
        case ImapConnection::Failure::Tls:
        case ImapConnection::Failure::Security:
        case ImapConnection::Failure::Authentication:
        case ImapConnection::Failure::Folder:
        case ImapConnection::Failure::Command:
            return Loss::Refused;
        case ImapConnection::Failure::TimedOut:
        case ImapConnection::Failure::Refused:
        case ImapConnection::Failure::HostNotFound:
        case ImapConnection::Failure::Lost:
        case ImapConnection::Failure::Protocol:
            break;
    }
    return Loss::Dropped;
}

void ImapPushWatcher::tellGrowth() {
    const qint64 now = m_connection.session().exists();
    if (!m_reporting || m_toldExists < 0 || now <= m_toldExists) return;
    m_toldExists = now;
    m_growthTold = true;
    emit changed();
}

void ImapPushWatcher::connectTo(const PushAccount &account) {
    m_reporting = true;
    m_toldExists = -1;
    m_growthTold = false;
    m_connection.open(sessionSettings(account));
}

void ImapPushWatcher::drop() {
    m_reporting = false;
    m_connection.close();
}

void ImapPushWatcher::logout() {
    m_reporting = false;
    if (!m_connection.isOpen()) {
        endLogout();
        return;
    }
    m_logoutWait.start(kLogoutMs);
    // A failure on the way out ends it as well.
    connect(&m_connection, &ImapConnection::failed, this, [this] { endLogout(); });
    m_connection.session().logout();
}

void ImapPushWatcher::endLogout() {
    if (std::exchange(m_logoutEnded, true)) return;
    m_logoutWait.stop();
    emit ended();
    deleteLater();
}

}  // namespace pelnoria
