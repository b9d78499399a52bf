// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/list/InboxListModel.h"

#include "inbox/list/FreedMemory.h"
#include "inbox/list/InboxSort.h"
#include "platform/DisplayText.h"

#include <QCollatorSortKey>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace pelnoria {

namespace {
// Rows a batch of the compressing thread takes: some milliseconds of its work, so that the GUI
// thread takes the results in a few dozen turns for a list of tens of thousands.
constexpr qsizetype kCompressBatchRows = 128;
}  // namespace

InboxListModel::InboxListModel(QObject *parent) : QAbstractTableModel(parent) {
    m_compressor.setMaxThreadCount(1);
    // The thread stays for the next list rather than being made anew for each batch.
    m_compressor.setExpiryTimeout(-1);
}

// A batch still out posts its result to the list; it finishes before the list goes, and the
// result, posted to a list being destroyed, is dropped with the list's posted events.
InboxListModel::~InboxListModel() { m_compressor.waitForDone(); }

int InboxListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows.size(); }

int InboxListModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

// The row keeps the marks of the priority and attachment columns in English ("High", "Low", "yes"),
// as the rules and the column widths know them; the list shows them in the user's language.
QString InboxListModel::shownMark(const QString &mark) {
    if (mark == QLatin1String("High")) return tr("High");
    if (mark == QLatin1String("Low")) return tr("Low");
    if (mark == QLatin1String("yes")) return tr("yes");
    return displayText(mark);
}

QVariant InboxListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const PackedInboxRow &row = m_rows.at(index.row());
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            if (column == PriorityColumn || column == AttachmentColumn)
                return shownMark(row.value(column - 1));
            return displayText(column == SubjectColumn ? row.caption() : row.value(column - 1));
        case Qt::DecorationRole:
            if (column == SubjectColumn && !m_rowIcon.isNull()) return m_rowIcon;
            return {};
        case Qt::TextAlignmentRole:
            if (column == PriorityColumn) return int(Qt::AlignCenter);
            if (column == SizeColumn) return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ToolTipRole:
            if (column == SubjectColumn) return displayToolTip(row.caption());
            return {};
        default:
            return {};
    }
}

QVariant InboxListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
    static const char *const kCaptions[kColumnCount] = {
        QT_TR_NOOP("Subject"), QT_TR_NOOP("From"),   "", "", QT_TR_NOOP("Size"), QT_TR_NOOP("Date"),
        QT_TR_NOOP("To:"),     QT_TR_NOOP("Account")};
    switch (role) {
        case Qt::DisplayRole:
            return *kCaptions[section] ? tr(kCaptions[section]) : QString();
        case Qt::DecorationRole:
            if (!m_headerIcons[section].isNull()) return m_headerIcons[section];
            return {};
        case Qt::TextAlignmentRole:
            if (section == PriorityColumn) return int(Qt::AlignCenter);
            if (section == SizeColumn) return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ToolTipRole:
            if (section == PriorityColumn) return tr("Priority");
            if (section == AttachmentColumn) return tr("Attachment");
            return {};
        default:
            return {};
    }
}

// Captions are never edited: the rows show what the server holds.
Qt::ItemFlags InboxListModel::flags(const QModelIndex &index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

void InboxListModel::addRow(InboxRow row) {
    QList<InboxRow> rows;
    rows.append(std::move(row));
    addRows(std::move(rows));
}

void InboxListModel::addRows(QList<InboxRow> rows) {
    QList<PackedInboxRow> packed;
    packed.reserve(rows.size());
    for (InboxRow &row : rows) packed.append(pack(std::move(row)));
    addPackedRows(std::move(packed));
}

PackedInboxRow InboxListModel::pack(InboxRow row) { return m_budget.keep(std::move(row)); }

void InboxListModel::addPackedRows(QList<PackedInboxRow> rows) {
    if (rows.isEmpty()) return;
    if (m_refill.open) {
        refillRows(std::move(rows));
    } else {
        const int at = m_rows.size();
        beginInsertRows({}, at, at + rows.size() - 1);
        m_rows.append(std::move(rows));
        endInsertRows();
    }
    compressInBackground();
}

void InboxListModel::beginRefill() {
    m_refill.open = true;
    m_refill.listed = 0;
    m_refill.listedAt.assign(size_t(m_rows.size()), -1);
    m_refill.waiting.clear();
    m_refill.waitingValid = false;
}

// The rows not listed yet are found by their identity's hash; rows of the same hash are told
// apart by the identity itself, made anew from the row, so that the table keeps no texts.
qsizetype InboxListModel::takeWaitingRow(const QByteArray &identity) {
    if (!m_refill.waitingValid) {
        m_refill.waiting.clear();
        m_refill.waiting.reserve(m_rows.size());
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            if (m_refill.listedAt[size_t(i)] < 0) m_refill.waiting.insert(qHash(m_rows.at(i).identity()), i);
        m_refill.waitingValid = true;
    }
    const size_t hash = qHash(identity);
    for (auto it = m_refill.waiting.find(hash); it != m_refill.waiting.end() && it.key() == hash; ++it) {
        const qsizetype at = it.value();
        if (m_rows.at(at).identity() != identity) continue;
        m_refill.waiting.erase(it);
        return at;
    }
    return -1;
}

void InboxListModel::refillRows(QList<PackedInboxRow> rows) {
    qsizetype firstReplaced = m_rows.size(), lastReplaced = -1;
    QList<PackedInboxRow> added;
    std::vector<int> addedAt;
    for (PackedInboxRow &row : rows) {
        const qsizetype at = takeWaitingRow(row.identity());
        if (at < 0) {
            added.append(std::move(row));
            addedAt.push_back(m_refill.listed++);
            continue;
        }
        m_budget.forget(m_rows.at(at));
        m_rows[at] = std::move(row);
        m_refill.listedAt[size_t(at)] = m_refill.listed++;
        firstReplaced = qMin(firstReplaced, at);
        lastReplaced = qMax(lastReplaced, at);
    }
    if (lastReplaced >= 0) {
        m_compressFrom = qMin(m_compressFrom, firstReplaced);  // the new rows are plain
        emit dataChanged(index(int(firstReplaced), 0), index(int(lastReplaced), kColumnCount - 1));
    }
    if (added.isEmpty()) return;
    const int at = m_rows.size();
    beginInsertRows({}, at, at + added.size() - 1);
    m_rows.append(std::move(added));
    m_refill.listedAt.insert(m_refill.listedAt.end(), addedAt.begin(), addedAt.end());
    endInsertRows();
}

void InboxListModel::endRefill() {
    if (!m_refill.open) return;
    Refill refill = std::exchange(m_refill, {});
    std::vector<int> order, gone;
    order.reserve(size_t(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) (refill.listedAt[size_t(i)] >= 0 ? order : gone).push_back(i);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return refill.listedAt[size_t(a)] < refill.listedAt[size_t(b)]; });
    if (m_sortOrder) sortIndexes(order, m_sortOrder->key, m_sortOrder->direction);
    const int kept = int(order.size());
    order.insert(order.end(), gone.begin(), gone.end());
    reorder(order);
    if (gone.empty()) return;
    // The rows that went stand at the end now, and go in one removal.
    beginRemoveRows({}, kept, m_rows.size() - 1);
    for (qsizetype i = kept; i < m_rows.size(); ++i) m_budget.forget(m_rows.at(i));
    m_rows.resize(kept);
    m_compressFrom = qMin<qsizetype>(m_compressFrom, kept);
    endRemoveRows();
}

bool InboxListModel::compressingRows() const {
    if (m_batchOut) return true;
    if (!m_budget.compressing()) return false;
    for (qsizetype i = m_compressFrom; i < m_rows.size(); ++i)
        if (!m_rows.at(i).settled()) return true;
    return false;
}

void InboxListModel::compressInBackground() {
    if (m_batchOut || !m_budget.compressing()) return;
    QList<qsizetype> at;
    QList<PackedInboxRow> rows;
    for (; m_compressFrom < m_rows.size() && rows.size() < kCompressBatchRows; ++m_compressFrom) {
        if (m_rows.at(m_compressFrom).settled()) continue;
        at.append(m_compressFrom);
        rows.append(m_rows.at(m_compressFrom));  // shares the row's block, which no one changes
    }
    if (rows.isEmpty()) {
        if (std::exchange(m_returnMemoryWhenSettled, false)) returnFreedMemory();
        return;
    }
    m_batchOut = true;
    // The rows sent go back with their compressed copies: a refill may have put another row in
    // the place of one of them meanwhile, which must not be overwritten.
    m_compressor.start(
        [this, at = std::move(at), sent = std::move(rows), generation = m_generation]() mutable {
            QList<PackedInboxRow> rows;
            rows.reserve(sent.size());
            for (const PackedInboxRow &row : sent) rows.append(row.compressed());
            QMetaObject::invokeMethod(
                this,
                [this, at = std::move(at), sent = std::move(sent), rows = std::move(rows), generation] {
                    takeCompressedRows(at, sent, rows, generation);
                },
                Qt::QueuedConnection);
        });
}

void InboxListModel::returnFreedMemoryOnceSettled() {
    m_returnMemoryWhenSettled = compressingRows();
    // The plain blocks that the batches replaced are free by now, with all the check passed through.
    if (!m_returnMemoryWhenSettled) returnFreedMemory();
}

void InboxListModel::takeCompressedRows(const QList<qsizetype> &at, const QList<PackedInboxRow> &sent,
                                        const QList<PackedInboxRow> &rows, quint64 generation) {
    m_batchOut = false;
    if (generation == m_generation) {
        // The texts stay the same, so the views have nothing to show anew.
        for (qsizetype i = 0; i < at.size(); ++i) {
            if (at.at(i) >= m_rows.size()) continue;
            PackedInboxRow &row = m_rows[at.at(i)];
            if (!row.sameBlock(sent.at(i))) continue;  // replaced by a refill; compressed later
            m_budget.repacked(row, rows.at(i));
            row = rows.at(i);
        }
    }
    compressInBackground();
}

void InboxListModel::reserveRows(int count) {
    // A count that only a server tells: room for more rows comes as they arrive.
    constexpr int kReserveAtMost = 100000;
    m_rows.reserve(qMin(count, m_rows.size() + kReserveAtMost));
}

void InboxListModel::clear() {
    m_budget.reset();
    m_compressFrom = 0;
    ++m_generation;
    m_refill = {};
    if (m_rows.isEmpty()) return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void InboxListModel::setBudgetBytes(qint64 listBytes) { m_budget.setListBytes(listBytes); }

std::optional<InboxRow> InboxListModel::rowAt(int row) const {
    if (row < 0 || row >= m_rows.size()) return std::nullopt;
    return m_rows.at(row).unpack();
}

const PackedInboxRow *InboxListModel::packedRowAt(int row) const {
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

void InboxListModel::sortRows(int key, int direction) {
    m_sortOrder = InboxSortState{key, direction};
    const int n = m_rows.size();
    if (n < 2) return;
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    sortIndexes(order, key, direction);
    reorder(order);
}

void InboxListModel::sortIndexes(std::vector<int> &rows, int key, int direction) const {
    if (rows.size() < 2) return;
    // The collator's sort keys order texts as its compare() does, but are built once per row
    // instead of once per comparison; this keeps a sort of tens of thousands of rows short.
    const QCollator collator = inboxCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(rows.size());
    std::vector<qint64> sizes(key == InboxRow::Size ? rows.size() : 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        const PackedInboxRow &row = m_rows.at(rows[i]);
        keys.push_back(collator.sortKey(key < 0 ? row.caption() : row.value(key)));
        if (key == InboxRow::Size) sizes[i] = sizeTextNumber(row.value(InboxRow::Size));
    }
    auto compare = [&](size_t a, size_t b) {
        int r = -keys[a].compare(keys[b]);
        if (key == InboxRow::Size) {
            if (sizes[a] > sizes[b]) r = -1;
            if (sizes[a] < sizes[b]) r = 1;
        }
        return (r > 0 ? 1 : (r < 0 ? -1 : 0)) * direction;
    };
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return compare(a, b) < 0; });
    std::vector<int> sorted;
    sorted.reserve(rows.size());
    for (size_t i : order) sorted.push_back(rows[i]);
    rows = std::move(sorted);
}

void InboxListModel::reorder(const std::vector<int> &order) {
    const int n = m_rows.size();
    bool moves = false;
    for (int i = 0; i < n && !moves; ++i) moves = order[size_t(i)] != i;
    if (!moves) return;

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<PackedInboxRow> sorted;
    sorted.reserve(n);
    std::vector<int> newPosition(n);
    std::vector<int> listedAt;
    if (!m_refill.listedAt.empty()) listedAt.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        sorted.append(std::move(m_rows[order[i]]));
        newPosition[order[i]] = i;
        if (!m_refill.listedAt.empty()) listedAt.push_back(m_refill.listedAt[size_t(order[i])]);
    }
    m_rows = std::move(sorted);
    if (!m_refill.listedAt.empty()) m_refill.listedAt = std::move(listedAt);
    m_refill.waitingValid = false;  // it names places
    m_compressFrom = 0;             // the rows not yet compressed may stand anywhere now
    ++m_generation;
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &index : from) to.append(this->index(newPosition[index.row()], index.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    compressInBackground();
}

void InboxListModel::setRowIcon(const QIcon &icon) {
    m_rowIcon = icon;
    if (!m_rows.isEmpty()) emit dataChanged(index(0, 0), index(m_rows.size() - 1, 0), {Qt::DecorationRole});
}

void InboxListModel::setHeaderIcon(int column, const QIcon &icon) {
    if (column < 0 || column >= kColumnCount) return;
    m_headerIcons[column] = icon;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

}  // namespace pelnoria
