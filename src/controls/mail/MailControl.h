// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/mail/MailAuth.h"
#include "controls/mail/MailSecurity.h"

#include <QObject>
#include <QString>

namespace pelnoria {

// What a header retrieve (Flags 260) fills in. Subject, From and To are decoded to valid
// UTF-8 text; HeaderText is the header exactly as the server sent it (CRLF line ends).
struct MailHeaderFields {
    QString Subject, From, To, Date, HeaderText;
    QString ContentType, ContentSubtype, ContentSubtypeParameters;
    QString ContentDescription, ContentDisposition, ContentID;
    QString MessageClass, MessageID, MultipartBoundary;
    int Lines = 0;  // what the header tells; 0 when it tells nothing
    int Parts = 0;
};

// The mail control as the windows drive it, for POP3 and IMAP alike. One command at a time; every command
// completes later, on a later turn of the event loop, through OnDone or OnAsyncError, never
// inside the call. The check cycle and the preview talk to this interface, so tests can put a
// scripted control in its place.
class MailControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MailControl() override = default;

    // Connection codes of OnAsyncError that mean the connection is gone.
    static constexpr int kConnectionReset = 10054;
    static constexpr int kNotConnected = 10057;
    static constexpr int kShutDown = 10058;
    static constexpr int kNetReset = 10052;
    static constexpr int kNotInitialised = 10101;
    static bool isConnectionGone(int code) {
        return code == kConnectionReset || code == kNotConnected || code == kShutDown || code == kNetReset ||
               code == kNotInitialised;
    }

    // Action codes.
    static constexpr int kActionAbort = 1;
    static constexpr int kActionQuit = 8;     // QUIT and close: deletions take effect
    static constexpr int kActionDelete = 10;  // DELE of the message named by MessageID

    // Retrieve flags.
    static constexpr int kFlagsHeader = 260;  // the header fills the header fields
    static constexpr int kFlagsMessage = 4;   // the whole message, through OnDebug pieces

    // Written properties, read by the next command.
    QString Host;
    QString LogonName;
    QString LogonPassword;  // the password, or with an OAuth mechanism the access token
    MailAuth Auth = MailAuth::Password;
    MailSecurity Security = MailSecurity::Tls;
    quint16 Port = 995;
    int ConnectType = 1;
    int Debug = 0;  // 1: protocol lines and data pieces go out through OnDebug
    int Flags = kFlagsHeader;
    QString MessageID;  // the message number (1-based, decimal) for Action 10
    // A whole-message retrieve fetches at most this many bytes; 0: the whole message. The POP3
    // control reads on and leaves the cut to its caller.
    qint64 MessageLimitBytes = 0;
    // The account's protocol, and what only IMAP accounts use; the POP3 control ignores them.
    MailProtocol Protocol = MailProtocol::Pop3;
    QString Folder = QStringLiteral("INBOX");
    bool MoveToTrash = true;  // deleted mail goes to the trash folder where the server can move it
    QString TrashFolder;      // empty: the folder the server marks as the trash

    // Commands.
    virtual void Connect() = 0;                               // then OnDone with PopMessageCount
    virtual void Retrieve(int flags, int messageNumber) = 0;  // then OnDone
    virtual void setAction(int action) = 0;                   // 1, 8 or 10; then OnDone
    // No command: when the control already holds the header of messageNumber (read ahead of the
    // caller), header() holds it at once and nothing reports; a caller taking a mailbox's headers
    // in order takes those here without a turn of the event loop each. False, with nothing
    // changed, when the header would take a wait, a command runs or Flags lacks the header bit:
    // Retrieve it then.
    virtual bool RetrieveHeld(int messageNumber) {
        Q_UNUSED(messageNumber);
        return false;
    }

    // Read properties.
    virtual int PopMessageCount() const = 0;          // after Connect
    virtual qint64 MessageSize(int index) const = 0;  // LIST size; index from 0
    virtual QString UniqueID(int index) const = 0;    // UIDL; empty when the server has none
    virtual bool HasUniqueIDs() const = 0;
    // False once the server showed it has no TOP: each header then costs a RETR.
    virtual bool SendsHeadersAlone() const { return true; }
    virtual const MailHeaderFields &header() const = 0;  // after a Retrieve with Flags 260
    virtual bool Blocking() const { return false; }

signals:
    void OnDone();
    void OnAsyncError(int errorCode, const QString &errorMessage);
    // One protocol line or data piece. Message data is carried one character per byte
    // (Latin-1), so toLatin1() gives back the bytes exactly.
    void OnDebug(const QString &message);
    void OnProgress(qint64 numerator, qint64 denominator);
};

// Where the mailbox the control listed holds a unique id: how many messages carry it and the
// number (from 1) of the first. Only an id carried once names a message.
struct UniqueIdPlace {
    int times = 0;
    int number = 0;
};
inline UniqueIdPlace placeOfUniqueId(const MailControl &mail, const QString &uniqueId) {
    UniqueIdPlace place;
    for (int i = 0, count = mail.PopMessageCount(); i < count; ++i) {
        if (mail.UniqueID(i) != uniqueId) continue;
        if (++place.times == 1) place.number = i + 1;
    }
    return place;
}

}  // namespace pelnoria
