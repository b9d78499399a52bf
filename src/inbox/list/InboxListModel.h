// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"
#include "inbox/list/InboxRowBudget.h"
#include "inbox/list/InboxSort.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QMultiHash>
#include <QThreadPool>

#include <optional>
#include <vector>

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

    // Rows are added at the end, all of one call in one insertion; during a refill a row of a
    // message already listed takes that row's place instead.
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
    // equal keep their order. Selections and the current row follow their rows. The order is
    // kept: every refill ends in it.
    void sortRows(int key, int direction);
    // The order kept by sortRows; none while the rows stand as the servers listed them.
    const std::optional<InboxSortState> &sortOrder() const { return m_sortOrder; }

    // A check lists the rows anew between beginRefill and endRefill, without taking the user's
    // place in the list away. The rows listed before stay until then. A row that names a
    // message already listed (PackedInboxRow::identity) takes the place of that message's row,
    // so that the selection and the current row stay on it; the others are added at the end.
    // endRefill removes the rows that were not listed again and puts the rest in order: the
    // kept sort's, or else the order in which they were listed, the servers' order. Every
    // change goes through the model's own signals, so that selections and persistent indexes
    // follow their rows and lose only the rows that went. A beginRefill during a refill starts
    // it over: every row waits to be listed again.
    void beginRefill();
    void endRefill();
    bool refilling() const { return m_refill.open; }
    int refilledRowCount() const { return m_refill.listed; }  // rows listed since beginRefill

    void setRowIcon(const QIcon &icon);                 // every row shows it
    void setHeaderIcon(int column, const QIcon &icon);  // columns 2 and 3 show a picture, no caption

private:
    static QString shownMark(const QString &mark);
    // What a refill keeps beside the rows while it runs.
    struct Refill {
        bool open = false;
        int listed = 0;
        std::vector<int> listedAt;  // for each row its place in the listing, -1 when not listed yet
        // The rows not listed yet, by qHash of their identity; rebuilt when rows have moved.
        QMultiHash<size_t, qsizetype> waiting;
        bool waitingValid = false;
    };

    void compressInBackground();
    void takeCompressedRows(const QList<qsizetype> &at, const QList<PackedInboxRow> &sent,
                            const QList<PackedInboxRow> &rows, quint64 generation);
    void refillRows(QList<PackedInboxRow> rows);
    qsizetype takeWaitingRow(const QByteArray &identity);
    // Sorts the rows named by `rows` (indexes into m_rows) by key and direction, keeping the
    // order of those that compare equal.
    void sortIndexes(std::vector<int> &rows, int key, int direction) const;
    // Moves row order[i] to place i, as one layout change that persistent indexes follow.
    void reorder(const std::vector<int> &order);

    QList<PackedInboxRow> m_rows;
    InboxRowBudget m_budget;
    qsizetype m_compressFrom = 0;  // the rows before are compressed (settled) or in the batch out
    bool m_batchOut = false;
    bool m_returnMemoryWhenSettled = false;
    quint64 m_generation = 0;  // changes whenever rows move or go: a batch of before is dropped
    std::optional<InboxSortState> m_sortOrder;
    Refill m_refill;
    QIcon m_rowIcon;
    QIcon m_headerIcons[kColumnCount];
    QThreadPool m_compressor;  // last, so that it is gone before anything its batches refer to
};

}  // namespace pelnoria
