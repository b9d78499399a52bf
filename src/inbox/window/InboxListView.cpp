#include "inbox/window/InboxListView.h"

#include "inbox/window/InboxArtwork.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QTreeView>

#include <algorithm>

namespace pelnoria {

InboxListView::InboxListView(QWidget *parent)
    : QStackedWidget(parent),
      m_model(new InboxListModel(this)),
      m_selection(new QItemSelectionModel(m_model, this)),
      m_report(new QTreeView(this)),
      m_symbols(new QListView(this)) {
    setObjectName(QStringLiteral("InboxList"));
    m_model->setRowIcon(artwork::icon(artwork::Picture::Message));
    m_model->setHeaderIcon(InboxListModel::PriorityColumn, artwork::icon(artwork::Picture::Priority));
    m_model->setHeaderIcon(InboxListModel::AttachmentColumn, artwork::icon(artwork::Picture::Attachment));

    m_report->setObjectName(QStringLiteral("InboxListReport"));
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
    for (int c = 0; c < InboxListModel::kColumnCount; ++c)
        m_report->setColumnWidth(c, kDesignColumnWidths[c]);
    connect(header, &QHeaderView::sectionClicked, this, &InboxListView::columnClicked);

    m_report->installEventFilter(this);

    m_symbols->setObjectName(QStringLiteral("InboxListSymbols"));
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

void InboxListView::setViewStyle(InboxViewStyle style) {
    m_style = style;
    switch (style) {
        case InboxViewStyle::Report:
            setCurrentWidget(m_report);
            return;
        case InboxViewStyle::LargeIcon:
            m_symbols->setViewMode(QListView::IconMode);
            m_symbols->setFlow(QListView::LeftToRight);
            m_symbols->setIconSize(QSize(32, 32));
            m_symbols->setGridSize(QSize(96, 64));
            m_symbols->setWordWrap(true);
            break;
        case InboxViewStyle::SmallIcon:
            m_symbols->setViewMode(QListView::ListMode);
            m_symbols->setFlow(QListView::LeftToRight);
            m_symbols->setIconSize(QSize(16, 16));
            m_symbols->setGridSize(QSize(160, 20));
            m_symbols->setWrapping(true);
            m_symbols->setWordWrap(false);
            break;
        case InboxViewStyle::List:
            m_symbols->setViewMode(QListView::ListMode);
            m_symbols->setFlow(QListView::TopToBottom);
            m_symbols->setIconSize(QSize(16, 16));
            m_symbols->setGridSize(QSize());
            m_symbols->setWrapping(true);
            m_symbols->setWordWrap(false);
            break;
    }
    setCurrentWidget(m_symbols);
}

int InboxListView::columnWidth(int column) const { return m_report->columnWidth(column); }

void InboxListView::setColumnWidth(int column, int width) {
    if (column >= 0 && column < InboxListModel::kColumnCount && width >= 0)
        m_report->setColumnWidth(column, width);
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
