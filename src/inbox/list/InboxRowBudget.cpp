// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/list/InboxRowBudget.h"

namespace pelnoria {

namespace {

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
    // Read first: writing would copy a list that the row shares with its sender.
    for (int v = 0; v < row.values.size(); ++v) {
        const qsizetype limit = v == InboxRow::HeaderText ? headerChars : fieldChars;
        if (row.values.at(v).size() > limit) shorten(row, v, row.values[v], limit);
    }
}

}  // namespace

PackedInboxRow InboxRowBudget::keep(InboxRow row) {
    // Plain: the list compresses its rows later, on a thread of its own (InboxListModel).
    shortenTo(row, kHeaderChars, kFieldChars);
    PackedInboxRow packed(row, false);
    if (m_usedBytes + costOf(packed) > m_listBytes) {
        shortenTo(row, kLeanHeaderChars, kLeanFieldChars);
        packed = PackedInboxRow(row, false);
    }
    m_usedBytes += costOf(packed);
    if (m_usedBytes >= kPlainListBytes) m_compressing = true;
    return packed;
}

}  // namespace pelnoria
