// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/cycle/DeletionPlan.h"

#include "controls/mail/MailControl.h"

#include <QCoreApplication>

namespace pelnoria {

void DeletionPlan::clear() {
    accounts.clear();
    messages.clear();
    DeletePosition = 0;
}

QStringList DeletionPlan::planMessages() const {
    QStringList out;
    for (const PlannedDeletion &m : messages) out << QString::number(m.messageNumber);
    return out;
}

QStringList DeletionPlan::planMessageAccounts() const {
    QStringList out;
    for (const PlannedDeletion &m : messages) out << m.accountText;
    return out;
}

int DeletionPlan::firstEntryOf(const QString &account) const {
    for (int i = 0; i < messages.size(); ++i)
        if (messages[i].accountText == account) return i;
    return -1;
}

int DeletionPlan::count(DeletionOutcome outcome) const {
    int n = 0;
    for (const PlannedDeletion &m : messages) n += m.outcome == outcome ? 1 : 0;
    return n;
}

namespace {
// English says "1 message" and "2 messages"; other languages count in their own plural forms.
QString messagesText(int n) {
    return n == 1 ? QCoreApplication::translate("DeletionPlan", "1 message")
                  : QCoreApplication::translate("DeletionPlan", "%n messages", nullptr, n);
}
QString accountsText(int n) {
    return n == 1 ? QCoreApplication::translate("DeletionPlan", "1 account")
                  : QCoreApplication::translate("DeletionPlan", "%n accounts", nullptr, n);
}
}  // namespace

QString DeletionPlan::progressText() const {
    return QCoreApplication::translate("DeletionPlan", "Deleting %1 from %2")
        .arg(messagesText(int(messages.size())), accountsText(int(accounts.size())));
}

QString DeletionPlan::summaryText() const {
    QString text = QString::number(count(DeletionOutcome::Deleted)) +
                   QCoreApplication::translate("DeletionPlan", " deleted");
    if (const int gone = count(DeletionOutcome::SkippedGone))
        text +=
            QCoreApplication::translate("DeletionPlan", ", %1 skipped: no longer on the server").arg(gone);
    if (const int unconfirmed = count(DeletionOutcome::SkippedUnconfirmed))
        text +=
            QCoreApplication::translate("DeletionPlan", ", %1 skipped: could not be confirmed on the server")
                .arg(unconfirmed);
    // Whatever was not confirmed deleted by a proper end of its connection.
    const int failed =
        count(DeletionOutcome::NotDeleted) + count(DeletionOutcome::Pending) + count(DeletionOutcome::Marked);
    if (failed) text += QCoreApplication::translate("DeletionPlan", ", %1 not deleted").arg(failed);
    return text;
}

DeletionPlan buildDeletionPlan(const QList<InboxRow> &selectedRows) {
    DeletionPlan plan;
    for (const InboxRow &row : selectedRows) {
        const QString account = row.values.value(InboxRow::AccountIndex);
        if (!plan.accounts.contains(account)) plan.accounts << account;
    }
    for (const QString &account : std::as_const(plan.accounts)) {
        QSet<QString> numbers;  // a row listed twice is deleted once
        for (const InboxRow &row : selectedRows) {
            if (row.values.value(InboxRow::AccountIndex) != account) continue;
            const QString number = row.values.value(InboxRow::MessageNumber);
            if (numbers.contains(number)) continue;
            numbers.insert(number);
            PlannedDeletion entry;
            entry.accountText = account;
            entry.accountIndex = account.toInt();  // 0 when it is not a number
            entry.messageNumber = number.toInt();
            entry.uniqueId = row.uniqueId;
            entry.accountKey = row.accountKey;
            entry.sizeBytes = row.sizeBytes;
            entry.messageId = row.values.value(InboxRow::MessageID);
            entry.headerText = row.values.value(InboxRow::HeaderText);
            entry.headerDigest = row.headerDigest;
            plan.messages << entry;
        }
    }
    return plan;
}

DeletionMatch locatePlannedMessage(const PlannedDeletion &entry, const MailControl &mail,
                                   const QSet<int> &taken) {
    const int count = mail.PopMessageCount();
    if (!entry.uniqueId.isEmpty() && mail.HasUniqueIDs()) {
        // Numbers shift when another client deleted messages since the check; the unique id does
        // not. An id listed twice tells neither message, so it is not used at all.
        const UniqueIdPlace place = placeOfUniqueId(mail, entry.uniqueId);
        if (place.times == 1) return {DeletionMatch::DeleteAs, place.number, {}};
        if (place.times == 0) return {DeletionMatch::Gone, 0, {}};
    }
    // No unique id to go by: a message keeps its size, so only messages of that size can be it, and
    // the header decides. It is most likely still at its number or, after others before it went,
    // below it; a server may also have reordered its mailbox.
    DeletionMatch match{DeletionMatch::ConfirmHeader, 0, {}};
    auto consider = [&](int number) {
        if (match.candidates.size() < kMaxConfirmations && !taken.contains(number) &&
            mail.MessageSize(number - 1) == entry.sizeBytes)
            match.candidates << number;
    };
    const int start = qBound(0, entry.messageNumber, count + 1);
    if (start >= 1 && start <= count) consider(start);
    for (int n = qMin(start - 1, count); n >= 1; --n) consider(n);
    for (int n = qMax(start + 1, 1); n <= count; ++n) consider(n);
    if (!match.candidates.isEmpty()) {
        match.number = match.candidates.first();
        return match;
    }
    if (entry.messageNumber < 1 || entry.messageNumber > count) return {DeletionMatch::Gone, 0, {}};
    return {DeletionMatch::Unconfirmed, 0, {}};
}

bool headerConfirms(const PlannedDeletion &entry, const MailHeaderFields &header) {
    if (!entry.messageId.isEmpty()) return header.MessageID == entry.messageId;
    // No Message-ID to go by: only the very same header confirms the message. Of a header too
    // long to keep whole, the list kept its digest.
    if (!entry.headerDigest.isEmpty()) return headerTextDigest(header.HeaderText) == entry.headerDigest;
    return !entry.headerText.isEmpty() && header.HeaderText == entry.headerText;
}

}  // namespace pelnoria
