#include "inbox/list/InboxRowBudget.h"

namespace pelnoria {

namespace {

constexpr qint64 kTextOverhead = 32;  // the string's own header and the list's slot
constexpr qint64 kRowOverhead = 128;

void shorten(InboxRow &row, int which, QString &text, qsizetype limit) {
    if (text.size() <= limit) return;
    qsizetype keep = limit;
    if (keep > 0 && text.at(keep - 1).isHighSurrogate()) --keep;  // never half a pair
    const qsizetype received = text.size();
    if (which == InboxRow::HeaderText && row.headerDigest.isEmpty())
        row.headerDigest = headerTextDigest(text);
    // A fresh string of the kept length: shortening in place would keep the whole allocation.
    text = QString(text.constData(), keep);
    for (InboxRow::Shortened &entry : row.shortened) {
        if (entry.value == which) {
            entry.kept = keep;
            return;
        }
    }
    row.shortened.append({which, received, keep});
}

void shortenTo(InboxRow &row, qsizetype headerChars, qsizetype fieldChars) {
    shorten(row, InboxRow::kCaption, row.caption, fieldChars);
    for (int v = 0; v < row.values.size(); ++v)
        shorten(row, v, row.values[v], v == InboxRow::HeaderText ? headerChars : fieldChars);
}

}  // namespace

qint64 InboxRowBudget::costOf(const InboxRow &row) {
    qint64 cost = kRowOverhead + 2 * (row.caption.size() + row.uniqueId.size() + row.accountKey.size()) +
                  row.headerDigest.size() + 3 * kTextOverhead;
    for (const QString &value : row.values) cost += 2 * value.size() + kTextOverhead;
    return cost;
}

void InboxRowBudget::limit(InboxRow &row) { shortenTo(row, kHeaderChars, kFieldChars); }

void InboxRowBudget::fit(InboxRow &row) {
    limit(row);
    if (m_usedBytes + costOf(row) > m_listBytes) shortenTo(row, kLeanHeaderChars, kLeanFieldChars);
    m_usedBytes += costOf(row);
}

}  // namespace pelnoria
