// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace pelnoria {

class MailControl;
struct MailHeaderFields;

// What became of one message of a deletion.
enum class DeletionOutcome {
    Pending,             // not reached (yet)
    Marked,              // DELE accepted; deleted once the connection ends with QUIT
    Deleted,             // marked, and the connection ended properly
    SkippedGone,         // the message is no longer on the server
    SkippedUnconfirmed,  // without unique ids the message could not be confirmed
    NotDeleted,          // the connection failed or was aborted before it was deleted
};

// One selected message, with what the last check knew of it.
struct PlannedDeletion {
    int accountIndex = 0;   // value 7
    int messageNumber = 0;  // value 8: the number the last check found
    QString accountText;    // value 7 as listed
    QString uniqueId;       // UIDL at check time; empty when the server had none
    QString accountKey;     // server and login at check time; empty for rows the check did not make
    qint64 sizeBytes = 0;
    QString messageId;        // value 18, the Message-ID header
    QString headerText;       // value 15, compared when the message has no Message-ID
    QByteArray headerDigest;  // of the whole header, when the list kept only a part of it
    int serverNumber = 0;     // the number the message has on the current connection
    DeletionOutcome outcome = DeletionOutcome::Pending;
};

// The deletion plan: the distinct accounts of the selected rows in order of first appearance, and
// the messages grouped by account in that order, within an account in list order.
struct DeletionPlan {
    QStringList accounts;             // plan accounts: value 7 texts
    QList<PlannedDeletion> messages;  // plan messages, grouped by account
    int DeletePosition = 0;           // the entry marked next; 0 when idle

    bool isEmpty() const { return messages.isEmpty(); }
    void clear();
    QStringList planMessages() const;                // value 8 texts, in plan order
    QStringList planMessageAccounts() const;         // each plan message's account text
    int firstEntryOf(const QString &account) const;  // -1 when the account has none
    int count(DeletionOutcome outcome) const;
    // "Deleting 3 messages from 2 accounts"
    QString progressText() const;
    // "3 deleted, 1 skipped: no longer on the server"
    QString summaryText() const;
};

DeletionPlan buildDeletionPlan(const QList<InboxRow> &selectedRows);

// Where a planned message is on the server now that a deleting connection has connected.
struct DeletionMatch {
    enum Kind {
        DeleteAs,       // its unique id, listed once, names it: delete under number
        ConfirmHeader,  // no unique id to go by: a message of its size is at each of candidates;
                        // the first whose header confirms it is the one
        Gone,           // no longer on the server
        Unconfirmed,    // no unique id to go by, and no message of its size to confirm it by
    };
    Kind kind = Gone;
    int number = 0;         // DeleteAs
    QList<int> candidates;  // ConfirmHeader: best first, at most kMaxConfirmations
};

// Headers read to find one message without a unique id; past them it is left alone.
constexpr int kMaxConfirmations = 16;

// `taken`: numbers this connection has already marked, which no other entry may claim.
DeletionMatch locatePlannedMessage(const PlannedDeletion &entry, const MailControl &mail,
                                   const QSet<int> &taken = {});
// The header read at the planned number is the listed message's header.
bool headerConfirms(const PlannedDeletion &entry, const MailHeaderFields &header);

}  // namespace pelnoria
