// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"
#include "inbox/list/InboxRowBudget.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QThreadPool>

#include <optional>

namespace pelnoria {

// The rows of the inbox list behind its views. Column 0 shows the caption, column n the row's
// value n - 1 (From, priority, attachment, size, date, recipient, account); the other values
// travel with the row without a column. The rows keep what the budget allows of their texts,
// packed (PackedInboxRow); the cells show them through displayText, at most kDisplayTextChars
// characters each.
class InboxListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 8;
    enum Column {
        SubjectColumn = 0,
        FromColumn,
        PriorityColumn,
        AttachmentColumn,
        SizeColumn,
        DateColumn,
        ToColumn,
        AccountColumn
    };

    explicit InboxListModel(QObject *parent = nullptr);
    ~InboxListModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Rows are added at the end, all of one call in one insertion.
    void addRow(InboxRow row);
    void addRows(QList<InboxRow> rows);
    // A row packed and counted by the list's budget now, to be added later by addPackedRows:
    // rows that wait to be listed take no more than listed ones. clear() forgets their count.
    PackedInboxRow pack(InboxRow row);
    void addPackedRows(QList<PackedInboxRow> rows);
    // Room for so many rows in all, so that adding them needs no more room.
    void reserveRows(int count);
    void clear();
    const InboxRowBudget &budget() const { return m_budget; }
    // Whether rows still wait to be compressed, or a batch of them is being compressed now. Once
    // the list is large (InboxRowBudget::compressing()), its rows are compressed on a thread of
    // the list's own, a batch at a time, while the GUI thread goes on reading the mail; the rows
    // are listed plain and counted as such until their batch comes back.
    bool compressingRows() const;
    // Gives the memory the process freed back to the system (returnFreedMemory) once the rows
    // are compressed: now, or when the last batch is in. For the end of a check: during one, the
    // heap would only take the memory again.
    void returnFreedMemoryOnceSettled();
    void setBudgetBytes(qint64 listBytes);  // rows already kept stay as they are
    // A copy of the row with all its texts, or nothing past the last row.
    std::optional<InboxRow> rowAt(int row) const;
    const PackedInboxRow *packedRowAt(int row) const;

    // Puts every row in the order of InboxRowComparison(key, direction); rows that compare
    // equal keep their order. Selections and the current row follow their rows.
    void sortRows(int key, int direction);

    void setRowIcon(const QIcon &icon);                 // every row shows it
    void setHeaderIcon(int column, const QIcon &icon);  // columns 2 and 3 show a picture, no caption

private:
    void compressInBackground();
    void takeCompressedRows(const QList<qsizetype> &at, const QList<PackedInboxRow> &rows,
                            quint64 generation);

    QList<PackedInboxRow> m_rows;
    InboxRowBudget m_budget;
    qsizetype m_compressFrom = 0;  // the rows before are compressed (settled) or in the batch out
    bool m_batchOut = false;
    bool m_returnMemoryWhenSettled = false;
    quint64 m_generation = 0;  // changes whenever rows move or go: a batch of before is dropped
    QIcon m_rowIcon;
    QIcon m_headerIcons[kColumnCount];
    QThreadPool m_compressor;  // last, so that it is gone before anything its batches refer to
};

}  // namespace pelnoria
