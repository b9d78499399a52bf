// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"
#include "inbox/list/PackedInboxRow.h"

namespace pelnoria {

// What the inbox list keeps of its rows' texts. A server may send headers of megabytes for
// thousands of messages; the list keeps a bounded part of each and, once the whole list holds
// its budget, a smaller part of every further row. What a row lost is noted in the row
// (InboxRow::shortened), so the details window can say so, and a shortened header keeps the
// digest of the complete one. The budget counts the memory of the packed rows.
class InboxRowBudget {
public:
    // Characters a row keeps of its header text and of each other text, while the list is
    // within its budget...
    static constexpr qsizetype kHeaderChars = 65536;
    static constexpr qsizetype kFieldChars = 8192;
    // ... and after. 1,000 characters hold any field that keeps to the longest line a message
    // may have (998 characters), a Message-ID included.
    static constexpr qsizetype kLeanHeaderChars = 4096;
    static constexpr qsizetype kLeanFieldChars = 1000;
    static constexpr qint64 kListBytes = qint64(64) * 1024 * 1024;
    // Rows are compressed once the list holds this much (InboxListModel then compresses the rows
    // kept before, too): a list of a few thousand rows is not worth the CPU that compressing costs
    // each row, a list of tens of thousands is.
    static constexpr qint64 kPlainListBytes = qint64(8) * 1024 * 1024;

    explicit InboxRowBudget(qint64 listBytes = kListBytes) : m_listBytes(listBytes) {}

    // Packs the row, plain, with what the list can still keep of it, and counts what it keeps.
    PackedInboxRow keep(InboxRow row);
    // A kept row was packed anew (compressed): counts what it keeps now instead.
    void repacked(const PackedInboxRow &before, const PackedInboxRow &after) {
        m_usedBytes += costOf(after) - costOf(before);
    }
    // A kept row left the list.
    void forget(const PackedInboxRow &row) { m_usedBytes -= costOf(row); }
    // From the row that brings the list to kPlainListBytes on, until reset(): compressing the rows
    // kept before lowers the count again, which must not turn it off.
    bool compressing() const { return m_compressing; }
    void reset() {
        m_usedBytes = 0;
        m_compressing = false;
    }
    qint64 usedBytes() const { return m_usedBytes; }
    qint64 listBytes() const { return m_listBytes; }
    void setListBytes(qint64 listBytes) { m_listBytes = listBytes; }

    static qint64 costOf(const PackedInboxRow &row) { return row.memoryBytes(); }

private:
    qint64 m_listBytes;
    qint64 m_usedBytes = 0;
    bool m_compressing = false;
};

}  // namespace pelnoria
