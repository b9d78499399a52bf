// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"

#include <QByteArrayView>
#include <QString>

#include <memory>

namespace pelnoria {

// An inbox row as the list keeps it: one block of bytes in a chunk that many rows share, and a
// number for its account key. The block holds the texts the list shows (the caption and the
// values up to the account), the account's index, the message number and the unique id as UTF-8,
// then, packed together (PackedText.h), the header text, the other values, the size and what the
// budget shortened; the other values mostly cost nothing there, as the header holds them
// already. Compressed, a row of a realistic header of 1.8 KB keeps in about 1.1 KB, where its
// InboxRow takes over 5 KB in some twenty allocations; a small list keeps the packed part plain
// (InboxRowBudget::kPlainListBytes). The list reads the texts it shows one at a time; unpack()
// gives back the whole row, the complete header text included, for the commands that act on a
// row. Rows are made on the GUI thread; a copy of a row may be read, and unpacked, on any thread.
class PackedInboxRow {
public:
    // The values the list shows and sorts by, and those that name the message, each readable on
    // its own without unpacking the rest.
    static constexpr int kPlainValues = InboxRow::MessageNumber + 1;

    PackedInboxRow() = default;
    // With `compress` false the packed part is kept as it is, for compressed() to compress later.
    explicit PackedInboxRow(const InboxRow &row, bool compress = true);

    // The same row with its packed part compressed; itself when that was done or tried before.
    PackedInboxRow compressed() const;
    bool settled() const { return m_settled; }  // compressed, or tried and not worth it

    InboxRow unpack() const;
    QString caption() const;
    // Value v (InboxRow::Value); the packed part is unpacked for a value past the plain ones.
    // Empty past the last value.
    QString value(int v) const;
    QString uniqueId() const;
    QString accountKey() const;
    int messageNumber() const { return value(InboxRow::MessageNumber).toInt(); }
    qint64 sizeBytes() const;  // unpacks the packed part
    // What tells this row's message from the others from one check to the next: its account and
    // unique id or, from a server without unique ids, its account, number, size and caption.
    // Rows of the same message have the same identity; the bytes mean nothing else.
    QByteArray identity() const;
    // The same row, not only the same texts: a copy of it, or the row itself.
    bool sameBlock(const PackedInboxRow &other) const { return m_data == other.m_data; }

    // The memory the row takes, itself included.
    qint64 memoryBytes() const { return qint64(sizeof(*this)) + m_size; }

private:
    QByteArrayView block() const { return QByteArrayView(m_data.get(), m_size); }
    // The UTF-8 of a text of the plain part: 0 the caption, then the plain values, the unique id.
    QByteArrayView plainText(int slot) const;

    // The number of values, then the caption, the plain values and the unique id, each as its
    // UTF-8 length and its bytes, then the packed part. Numbers are base-128, 7 bits a byte, the lowest
    // first.
    qsizetype packedPartAt() const;

    std::shared_ptr<const char> m_data;
    qint32 m_size = 0;
    quint32 m_accountKey : 31 = 0;  // see PackedInboxRow.cpp
    quint32 m_settled : 1 = 0;
};

}  // namespace pelnoria
