// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/mail/MailControl.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace pelnoria::test {

// A POP3 mailbox as the fake control serves it, message 1 first.
struct FakeMessage {
    QString uniqueId;
    qint64 size = 0;
    MailHeaderFields header;
};

struct FakeMailbox {
    QList<FakeMessage> messages;
    bool uniqueIds = true;     // the server answers UIDL
    bool headersAlone = true;  // the server has TOP
};

// A scripted mail control. Servers are picked by Host. Every command completes on a later turn
// of the event loop and is recorded ("connect a.example", "retrieve 2", "dele 3", "quit",
// "abort"). A command issued while another is outstanding, or from inside the control's own
// event, is recorded as a violation. Like a POP3 session, a connection sees the mailbox as it
// was when it connected; QUIT removes what DELE marked.
class FakeMailControl final : public MailControl {
    Q_OBJECT
public:
    struct Fault {
        QString command;  // the recorded text of the command that fails
        int code = 0;
        QString message;
        QString host = {};  // only on a connection to this host; empty: on any
    };

    QHash<QString, FakeMailbox> servers;
    QStringList commands;
    QStringList logons;  // "login password auth" of every connect, auth as stored ("" for the password)
    QStringList *commandLog = nullptr;  // also gets every command, and may outlive the control
    QStringList violations;
    QStringList *violationLog = nullptr;  // also gets every violation, and may outlive the control
    QList<Fault> faults;                  // each used once
    bool holdConnect = false;             // a connect completes only at releaseConnect() or failConnect()
    QSet<QString> holdConnectTo;          // hosts whose connect is held so
    // The next command recorded as holdCommand completes only at releaseHeld(); onHeld runs when
    // it has been issued (from inside the call: it must not issue a command itself).
    QString holdCommand;
    std::function<void()> onHeld;

    void releaseConnect();
    void failConnect(int code, const QString &message);  // the held connect fails so
    bool connectHeld() const { return m_connectHeld; }
    void releaseHeld();
    bool holding() const { return m_heldPending; }
    bool connected() const { return m_connected; }
    bool inEvent() const { return m_inEvent; }

    void Connect() override;
    void Retrieve(int flags, int messageNumber) override;
    void setAction(int action) override;

    int PopMessageCount() const override { return m_session.size(); }
    qint64 MessageSize(int index) const override;
    QString UniqueID(int index) const override;
    bool HasUniqueIDs() const override { return m_uniqueIds; }
    bool SendsHeadersAlone() const override { return m_headersAlone; }
    const MailHeaderFields &header() const override { return m_header; }

private:
    void violation(const QString &text);
    bool begin(const QString &command);  // records; false when the command fails by a fault
    void finish(bool ok, int code = 0, const QString &message = QString());
    void emitLater(bool ok, int code, const QString &message);

    bool m_outstanding = false;
    quint64 m_serial = 0;  // a completion of an earlier serial was replaced by an abort
    bool m_inEvent = false;
    bool m_connected = false;
    bool m_connectHeld = false;
    bool m_holdThis = false;     // the command being issued is the held one
    bool m_heldPending = false;  // its completion waits for releaseHeld()
    bool m_heldOk = true;
    int m_heldCode = 0;
    QString m_heldMessage;
    bool m_uniqueIds = false;
    bool m_headersAlone = true;
    QList<FakeMessage> m_session;
    QSet<int> m_marked;
    MailHeaderFields m_header;
};

// A message with a subject, a Message-ID and a size.
FakeMessage fakeMessage(const QString &uniqueId, qint64 size = 1000, const QString &subject = QString());

}  // namespace pelnoria::test
