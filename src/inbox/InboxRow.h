// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/mail/MailControl.h"

#include <QByteArray>
#include <QList>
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

    // A text the list keeps shorter than it arrived, so that a mailbox of huge headers cannot
    // fill the memory (InboxRowBudget). `value` is kCaption or a Value.
    static constexpr int kCaption = -1;
    struct Shortened {
        int value = kCaption;
        qsizetype received = 0;  // characters that arrived
        qsizetype kept = 0;      // characters the row keeps, from the start
    };
    QList<Shortened> shortened;  // empty for nearly every row
    // When the header text was shortened: headerTextDigest() of the header as it arrived, so
    // that the complete header can still be recognised.
    QByteArray headerDigest;

    int accountIndex() const { return values.value(AccountIndex).toInt(); }
    int messageNumber() const { return values.value(MessageNumber).toInt(); }
};

// A digest that tells one complete header text from another (SHA-256 of its UTF-16 text).
QByteArray headerTextDigest(const QString &headerText);

// Builds the row of message messageNumber from the header the mail control has just delivered.
InboxRow buildInboxRow(const MailHeaderFields &header, qint64 sizeBytes, const QString &uniqueId,
                       const QString &accountDescription, int accountIndex, int messageNumber);

}  // namespace pelnoria
