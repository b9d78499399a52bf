// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/window/InboxListView.h"

#include "inbox/window/InboxArtwork.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QtMath>

#include <algorithm>

namespace pelnoria {

// Gives every item of the symbol views one cell size, so that a long caption is elided inside
// its own cell instead of running into its neighbours, and the layout does not depend on the
// length of the first caption.
class InboxSymbolDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setCellSize(QSize size) { m_cell = size; }
    // Under its symbol a caption stands centred, beside it left-aligned as in the report.
    void setCaptionBelow(bool below) { m_below = below; }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        return m_cell.isValid() ? m_cell : QStyledItemDelegate::sizeHint(option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_below) option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    }

private:
    QSize m_cell;
    bool m_below = false;
};

namespace {

// The size the font is asked for; a font given in pixels has no point size.
double fontPixels(const QWidget &widget) {
    const QFont &font = widget.font();
    if (font.pointSizeF() > 0) return font.pointSizeF() * widget.logicalDpiY() / 72.0;
    return font.pixelSize() > 0 ? double(font.pixelSize()) : double(QFontInfo(font).pixelSize());
}

}  // namespace

InboxListView::InboxListView(InboxListModel &model, QWidget *parent)
    : QStackedWidget(parent),
      m_model(&model),
      m_selection(new QItemSelectionModel(m_model, this)),
      m_report(new QTreeView(this)),
      m_symbols(new QListView(this)),
      m_symbolDelegate(new InboxSymbolDelegate(this)) {
    setObjectName(QStringLiteral("InboxList"));
    m_model->setRowIcon(artwork::icon(artwork::Picture::Message));
    m_model->setHeaderIcon(InboxListModel::PriorityColumn, artwork::icon(artwork::Picture::Priority));
    m_model->setHeaderIcon(InboxListModel::AttachmentColumn, artwork::icon(artwork::Picture::Attachment));

    setUpReport();
    sizeColumns();
    m_report->installEventFilter(this);
    m_report->viewport()->installEventFilter(this);
    setUpSymbols();
    stackViews();
}

void InboxListView::setUpReport() {
    m_report->setObjectName(QStringLiteral("InboxListReport"));
    m_report->setAccessibleName(tr("Inbox list"));
    m_report->setModel(m_model);
    m_report->setSelectionModel(m_selection);
    m_report->setRootIsDecorated(false);
    m_report->setItemsExpandable(false);
    m_report->setUniformRowHeights(true);  // keeps tens of thousands of rows quick to lay out
    m_report->setAllColumnsShowFocus(true);
    m_report->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_report->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_report->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_report->setContextMenuPolicy(Qt::CustomContextMenu);
    m_report->setIconSize(QSize(16, 16));
    QHeaderView *header = m_report->header();
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(12);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);  // server order until a column is clicked
}

// The design's widths fitted to the list's font; the width of a column the user drags is kept.
void InboxListView::sizeColumns() {
    QHeaderView *header = m_report->header();
    const QStyle *style = m_report->style();
    const QFontMetrics cellFont(m_report->font());
    const QFontMetrics headerFont(header->font());
    InboxColumnMeasures measures;
    measures.fontPixels = fontPixels(*m_report);
    measures.cellWidth = [cellFont](const QString &text) { return cellFont.horizontalAdvance(text); };
    // A cell's text keeps the focus frame's margin and one pixel on each side.
    measures.cellMargin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_report) + 1) + 2;
    measures.headerWidth = [headerFont](const QString &text) { return headerFont.horizontalAdvance(text); };
    const int headerMargin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    measures.headerMargin = 4 * headerMargin + style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
    measures.headerIconWidth = m_report->iconSize().width();
    m_fontScale = measures.fontPixels / kDesignFontPixels;
    m_defaultWidths = defaultInboxColumnWidths(measures);
    m_minimumWidths = minimumInboxColumnWidths(measures);
    for (int c = 0; c < InboxListModel::kColumnCount; ++c) m_report->setColumnWidth(c, m_defaultWidths[c]);
    header->setSectionResizeMode(kStretchColumn, QHeaderView::Stretch);
    connect(header, &QHeaderView::sectionClicked, this, &InboxListView::columnClicked);
    connect(header, &QHeaderView::sectionResized, this, [this](int column) {
        if (!m_sizing && column != kStretchColumn && column >= 0 && column < kInboxColumnCount)
            m_sized[column] = true;
    });
}

void InboxListView::setUpSymbols() {
    m_symbols->setObjectName(QStringLiteral("InboxListSymbols"));
    m_symbols->setAccessibleName(tr("Inbox list"));
    m_symbols->installEventFilter(this);
    m_symbols->setModel(m_model);
    m_symbols->setSelectionModel(m_selection);
    m_symbols->setModelColumn(InboxListModel::SubjectColumn);
    m_symbols->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_symbols->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_symbols->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_symbols->setContextMenuPolicy(Qt::CustomContextMenu);
    m_symbols->setResizeMode(QListView::Adjust);
    m_symbols->setUniformItemSizes(true);
    m_symbols->setMovement(QListView::Static);
    m_symbols->setItemDelegate(m_symbolDelegate);
    m_symbols->setTextElideMode(Qt::ElideRight);
}

// Both views in the stack, the report shown; either tells of a double click and a context menu.
void InboxListView::stackViews() {
    addWidget(m_report);
    addWidget(m_symbols);
    setCurrentWidget(m_report);

    for (QAbstractItemView *view :
         {static_cast<QAbstractItemView *>(m_report), static_cast<QAbstractItemView *>(m_symbols)}) {
        connect(view, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex &index) { emit rowDoubleClicked(index.row()); });
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &pos) {
            emit contextMenuRequested(view->viewport()->mapToGlobal(pos));
        });
    }
}

// Cells are sized for the list's font; the symbols keep their pixel sizes.
void InboxListView::setViewStyle(InboxViewStyle style) {
    m_style = style;
    const auto scaled = [this](int pixels) { return qCeil(pixels * qMax(1.0, m_fontScale)); };
    const int lineHeight = qMax(16, m_symbols->fontMetrics().height()) + 4;
    switch (style) {
        case InboxViewStyle::Report:
            setCurrentWidget(m_report);
            return;
        case InboxViewStyle::LargeIcon: {
            // One line of caption under its symbol, elided to the cell's width.
            const QSize grid(scaled(96), 32 + m_symbols->fontMetrics().lineSpacing() + 14);
            m_symbols->setViewMode(QListView::IconMode);
            m_symbols->setFlow(QListView::LeftToRight);
            m_symbols->setIconSize(QSize(32, 32));
            m_symbols->setSpacing(0);
            m_symbols->setGridSize(grid);
            m_symbolDelegate->setCellSize(grid - QSize(6, 4));
            m_symbolDelegate->setCaptionBelow(true);
            m_symbols->setWrapping(true);
            m_symbols->setWordWrap(false);
            break;
        }
        case InboxViewStyle::SmallIcon:
            // Rows of cells from left to right.
            m_symbols->setViewMode(QListView::ListMode);
            m_symbols->setFlow(QListView::LeftToRight);
            m_symbols->setIconSize(QSize(16, 16));
            m_symbols->setGridSize(QSize());
            m_symbols->setSpacing(2);
            m_symbolDelegate->setCellSize(QSize(scaled(156), lineHeight));
            m_symbolDelegate->setCaptionBelow(false);
            m_symbols->setWrapping(true);
            m_symbols->setWordWrap(false);
            break;
        case InboxViewStyle::List:
            // Columns of cells from top to bottom.
            m_symbols->setViewMode(QListView::ListMode);
            m_symbols->setFlow(QListView::TopToBottom);
            m_symbols->setIconSize(QSize(16, 16));
            m_symbols->setGridSize(QSize());
            m_symbols->setSpacing(1);
            m_symbolDelegate->setCellSize(QSize(scaled(240), lineHeight));
            m_symbolDelegate->setCaptionBelow(false);
            m_symbols->setWrapping(true);
            m_symbols->setWordWrap(false);
            break;
    }
    m_symbols->doItemsLayout();
    setCurrentWidget(m_symbols);
}

int InboxListView::columnWidth(int column) const { return m_report->columnWidth(column); }

void InboxListView::setColumnWidth(int column, int width) {
    if (column >= 0 && column < InboxListModel::kColumnCount && column != kStretchColumn && width >= 0) {
        m_report->setColumnWidth(column, width);
        m_sized[column] = true;
    }
}

bool InboxListView::columnSized(int column) const {
    return column >= 0 && column < kInboxColumnCount && m_sized[column];
}

// At every change of the list's width, from the default widths of the columns that fit; the
// viewport of a list never shown has a width that Qt guessed, so that waits for the showing.
void InboxListView::fitColumns() {
    const int available = m_report->viewport()->width();
    if (!m_report->isVisible() || available <= 0) return;
    std::array<int, kInboxColumnCount> widths{};
    for (int c = 0; c < kInboxColumnCount; ++c)
        widths[c] =
            m_sized[c] || inboxFixedColumnTexts(c).size() > 0 ? m_report->columnWidth(c) : m_defaultWidths[c];
    const std::array<int, kInboxColumnCount> fitted =
        fitInboxColumnWidths(widths, m_sized, m_minimumWidths, available);
    m_sizing = true;
    for (int c = 0; c < kInboxColumnCount; ++c)
        if (c != kStretchColumn && fitted[c] != m_report->columnWidth(c))
            m_report->setColumnWidth(c, fitted[c]);
    m_sizing = false;
}

QAbstractItemView *InboxListView::shownView() const {
    return m_style == InboxViewStyle::Report ? static_cast<QAbstractItemView *>(m_report)
                                             : static_cast<QAbstractItemView *>(m_symbols);
}

void InboxListView::endRefill() {
    QAbstractItemView *view = shownView();
    QPersistentModelIndex top;
    if (view->isVisible()) top = view->indexAt(QPoint(1, 1));
    const QPersistentModelIndex current = m_selection->currentIndex();
    const int currentRow = current.row();
    m_model->endRefill();
    const int rows = m_model->rowCount();
    if (currentRow >= 0 && !current.isValid() && rows > 0)
        m_selection->setCurrentIndex(m_model->index(qMin(currentRow, rows - 1), 0),
                                     QItemSelectionModel::NoUpdate);
    if (top.isValid()) view->scrollTo(top, QAbstractItemView::PositionAtTop);
}

void InboxListView::showSortIndicator(int column, int direction) {
    m_report->header()->setSortIndicator(column, direction > 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

bool InboxListView::lastRowInSight() const {
    const int rows = m_model->rowCount();
    const QAbstractItemView *view = shownView();
    if (rows == 0 || !view->isVisible()) return true;
    const QRect last = view->visualRect(m_model->index(rows - 1, 0));
    return !last.isValid() || last.intersects(view->viewport()->rect());
}

// A row counts as selected when any of its cells is: the symbol views select the caption only.
// Read by ranges, so that a selection of tens of thousands of rows stays cheap.
QList<int> InboxListView::selectedRowNumbers() const {
    QList<int> rows;
    for (const QItemSelectionRange &range : m_selection->selection())
        for (int r = range.top(); r <= range.bottom(); ++r) rows.append(r);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void InboxListView::selectOnly(int row) {
    const QModelIndex index = m_model->index(row, 0);
    if (!index.isValid()) return;
    m_selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool InboxListView::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Resize && watched == m_report->viewport()) fitColumns();
    // The menu's "&Delete" has Del as its shortcut; in the list the key belongs to the list, so
    // that a deletion started from here counts as started by the list.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            event->accept();
            if (event->type() == QEvent::KeyPress) emit deleteKeyPressed();
            return event->type() == QEvent::KeyPress;
        }
    }
    return QStackedWidget::eventFilter(watched, event);
}

}  // namespace pelnoria
