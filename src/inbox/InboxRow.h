#pragma once

#include "controls/mail/MailControl.h"

#include <QString>
#include <QStringList>

namespace pelnoria {

// One message waiting on a server, as the inbox list shows it: a caption (the subject) and
// 21 values. Value 7 is the account's row in the account table, value 8 the message's number
// on its server; both are valid until the next check or deletion.
struct InboxRow {
    static constexpr int kValueCount = 21;
    enum Value {
        From = 0,
        Priority,
        Attachment,
        Size,
        Date,
        To,
        Account,
        AccountIndex,
        MessageNumber,
        ContentDescription,
        ContentDisposition,
        ContentID,
        ContentType,
        ContentSubtype,
        ContentSubtypeParameters,
        HeaderText,
        Lines,
        MessageClass,
        MessageID,
        MultipartBoundary,
        Parts
    };

    QString caption;
    QStringList values;  // kValueCount entries

    // Kept beside the shown values so a deletion can confirm it names the same message.
    QString uniqueId;  // UIDL at check time; empty when the server has none
    qint64 sizeBytes = 0;
    // The account's server and login at check time: value 7 names a row of the account table,
    // which may have been edited or reordered since.
    QString accountKey;

    int accountIndex() const { return values.value(AccountIndex).toInt(); }
    int messageNumber() const { return values.value(MessageNumber).toInt(); }
};

// Builds the row of message messageNumber from the header the mail control has just delivered.
InboxRow buildInboxRow(const MailHeaderFields &header, qint64 sizeBytes, const QString &uniqueId,
                       const QString &accountDescription, int accountIndex, int messageNumber);

}  // namespace pelnoria
