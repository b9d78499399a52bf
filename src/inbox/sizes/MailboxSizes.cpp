// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/sizes/MailboxSizes.h"

#include "inbox/rules/RuleEvaluation.h"
#include "inbox/rules/RuleReport.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace pelnoria {

namespace {

void add(QList<SizeGroup> &groups, QHash<QString, int> &index, const QString &key, const InboxRow &row,
         int i) {
    auto it = index.find(key);
    if (it == index.end()) {
        it = index.insert(key, int(groups.size()));
        groups.append(SizeGroup{key, 0, 0, {}});
    }
    SizeGroup &g = groups[*it];
    ++g.count;
    g.bytes += row.sizeBytes;
    g.rows << i;
}

void sortGroups(QList<SizeGroup> &groups) {
    std::sort(groups.begin(), groups.end(), [](const SizeGroup &a, const SizeGroup &b) {
        if (a.bytes != b.bytes) return a.bytes > b.bytes;
        return a.key < b.key;
    });
}

}  // namespace

QString senderKey(const InboxRow &row) {
    const QString from = row.values.value(InboxRow::From);
    const QStringList addresses = addressesIn(from);
    return addresses.isEmpty() ? from.trimmed() : addresses.first().toLower();
}

MailboxSizes mailboxSizes(const QList<InboxRow> &rows) {
    MailboxSizes sizes;
    QHash<QString, int> accounts, senders;
    for (int i = 0; i < rows.size(); ++i) {
        const InboxRow &row = rows[i];
        ++sizes.messages;
        sizes.bytes += row.sizeBytes;
        add(sizes.accounts, accounts, row.values.value(InboxRow::Account), row, i);
        add(sizes.senders, senders, senderKey(row), row, i);
    }
    sortGroups(sizes.accounts);
    sortGroups(sizes.senders);
    return sizes;
}

QList<int> rowsOver(const QList<InboxRow> &rows, qint64 kilobytes) {
    QList<int> out;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].sizeBytes > kilobytes * 1024) out << i;
    return out;
}

QString mailboxSizeSummary(const QList<InboxRow> &rows) {
    qint64 bytes = 0;
    int large = 0;
    for (const InboxRow &row : rows) {
        bytes += row.sizeBytes;
        if (row.sizeBytes > kLargeMessageBytes) ++large;
    }
    QString text = QCoreApplication::translate("MailboxSizes", "%1, %2 waiting")
                       .arg(messageCountText(rows.size()), byteSizeText(bytes));
    if (large > 0) text += QCoreApplication::translate("MailboxSizes", "; %1 over 5 MB").arg(large);
    return text;
}

}  // namespace pelnoria
