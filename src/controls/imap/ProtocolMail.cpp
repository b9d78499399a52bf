// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/imap/ProtocolMail.h"

namespace pelnoria::imap {

// Puts a POP3 and an IMAP control behind the one mail control interface. Connect stores its choice
// in m_useImap, and each command copies the written properties into the chosen control before
// forwarding the call. Signals travel back through relay, which drops those of the idle control.
ProtocolMail::ProtocolMail(QObject *parent, const QString &trustedCertificatesFile,
                           const MailSocketFactory &socketFactory, SteadyClock *clock)
    : MailControl(parent),
      m_pop3(nullptr, trustedCertificatesFile, socketFactory, clock),
      m_imap(nullptr, trustedCertificatesFile, socketFactory, clock) {
    m_pop3.setDebugSwitch([this] { return Debug == 1 && !m_useImap; });
    m_imap.setDebugSwitch([this] { return Debug == 1 && m_useImap; });
    relay(m_pop3);
    relay(m_imap);
}

ProtocolMail::~ProtocolMail() {
    // The controls are members and die after this body but before the QObject base would drop the
    // connections; a signal sent in between would run a lambda on a half-destroyed object.
    m_pop3.disconnect(this);
    m_imap.disconnect(this);
}

// What the control not in use still reports belongs to a command given before the last Connect.
void ProtocolMail::relay(MailControl &control) {
    MailControl *source = &control;
    connect(source, &MailControl::OnDone, this, [this, source] {
        // active() is asked when the signal arrives, so connections made once in the constructor
        // serve each later switch.
        if (source == &active()) emit OnDone();
    });
    connect(source, &MailControl::OnAsyncError, this, [this, source](int code, const QString &message) {
        if (source == &active()) emit OnAsyncError(code, message);
    });
    connect(source, &MailControl::OnDebug, this, [this, source](const QString &message) {
        if (source == &active()) emit OnDebug(message);
    });
    connect(source, &MailControl::OnProgress, this, [this, source](qint64 numerator, qint64 denominator) {
        if (source == &active()) emit OnProgress(numerator, denominator);
    });
}

void ProtocolMail::passProperties() {
    // The copy goes one way; a property left out here would keep its old value in the control.
    MailControl &c = active();
    c.Host = Host;
    c.LogonName = LogonName;
    c.LogonPassword = LogonPassword;
    c.Auth = Auth;
    c.Security = Security;
    c.Port = Port;
    c.ConnectType = ConnectType;
    c.Debug = Debug;
    c.Flags = Flags;
    c.MessageID = MessageID;
    c.MessageLimitBytes = MessageLimitBytes;
    c.Protocol = Protocol;
    c.Folder = Folder;
    c.MoveToTrash = MoveToTrash;
    c.TrashFolder = TrashFolder;
}

void ProtocolMail::Connect() {
    // The choice comes first, since passProperties goes through active() too: set later, the
    // properties would land in the control used before.
    m_useImap = Protocol == MailProtocol::Imap;
    passProperties();
    active().Connect();
}

void ProtocolMail::Retrieve(int flags, int messageNumber) {
    passProperties();
    active().Retrieve(flags, messageNumber);
}

bool ProtocolMail::RetrieveHeld(int messageNumber) {
    passProperties();
    return active().RetrieveHeld(messageNumber);
}

void ProtocolMail::setAction(int action) {
    passProperties();
    active().setAction(action);
}

}  // namespace pelnoria::imap
