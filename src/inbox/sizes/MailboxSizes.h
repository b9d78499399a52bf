// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"

#include <QList>
#include <QString>

namespace pelnoria {

// What fills the mailboxes: the rows of the last check totalled per account and per sender.
struct SizeGroup {
    QString key;  // the account's text, or the sender's address in lower case (else the From text)
    int count = 0;
    qint64 bytes = 0;
    QList<int> rows;  // the group's rows, in list order

    bool operator==(const SizeGroup &) const = default;
};

struct MailboxSizes {
    QList<SizeGroup> accounts;  // largest first; equal sizes by key
    QList<SizeGroup> senders;
    int messages = 0;
    qint64 bytes = 0;
};

MailboxSizes mailboxSizes(const QList<InboxRow> &rows);

// The grouping key of a row's sender.
QString senderKey(const InboxRow &row);

// Rows larger than kilobytes KB, in list order.
QList<int> rowsOver(const QList<InboxRow> &rows, qint64 kilobytes);

// "48 messages, 61.2 MB waiting; 3 over 5 MB" (the part after ";" only when one is over).
inline constexpr qint64 kLargeMessageBytes = qint64(5) * 1024 * 1024;
QString mailboxSizeSummary(const QList<InboxRow> &rows);

}  // namespace pelnoria
