// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"
#include "inbox/list/InboxColumnWidths.h"
#include "inbox/list/InboxListModel.h"
#include "inbox/list/InboxWindowLayout.h"

#include <QList>
#include <QStackedWidget>

#include <array>

class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QTreeView;

namespace pelnoria {

class InboxSymbolDelegate;

// The inbox list: one model shown either as a report with eight columns or as symbols or a
// list of captions. Both views share one selection, so switching the view keeps it.
class InboxListView : public QStackedWidget {
    Q_OBJECT
public:
    // The list shows model, which outlives it (the preview session's).
    explicit InboxListView(InboxListModel &model, QWidget *parent = nullptr);

    // The column widths the list starts with: the design's, fitted to the list's font.
    const std::array<int, kInboxColumnCount> &defaultColumnWidths() const { return m_defaultWidths; }

    InboxListModel &model() { return *m_model; }
    const InboxListModel &model() const { return *m_model; }
    QItemSelectionModel &selection() const { return *m_selection; }
    QTreeView *reportView() const { return m_report; }

    void setViewStyle(InboxViewStyle style);
    InboxViewStyle viewStyle() const { return m_style; }

    // The Subject column fills what the others leave of the list's width; its own width is
    // not set. A column the user dragged, or whose width was set, keeps its width (it is
    // sized); the columns of texts of any length that are not give up width for the subject's
    // share in a narrow list and take it back in a wider one (fitInboxColumnWidths).
    static constexpr int kStretchColumn = 0;
    const std::array<int, kInboxColumnCount> &minimumColumnWidths() const { return m_minimumWidths; }
    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    bool columnSized(int column) const;

    // Ends the model's refill (InboxListModel::endRefill) in the user's place: the row at the
    // top of the view stays there when it is still listed, and a current row that went gives
    // way to the row that now stands where it stood.
    void endRefill();

    // The sort mark in the report's header: the column sorted by and the sort state's
    // direction (+1 puts larger texts first). Without one the rows stand in server order.
    void showSortIndicator(int column, int direction);

    // Whether the list's last row is within the shown part of the list (also when the list is
    // empty or not shown at all).
    bool lastRowInSight() const;

    // Selected rows in list order.
    QList<int> selectedRowNumbers() const;
    void selectOnly(int row);

signals:
    void columnClicked(int column);
    void rowDoubleClicked(int row);
    void contextMenuRequested(const QPoint &globalPos);
    void deleteKeyPressed();  // Del in the list itself, which may start a check that alerts

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpReport();
    void sizeColumns();
    void setUpSymbols();
    void stackViews();
    QAbstractItemView *shownView() const;
    void fitColumns();

private:
    InboxListModel *m_model;
    QItemSelectionModel *m_selection;
    QTreeView *m_report;
    QListView *m_symbols;
    InboxSymbolDelegate *m_symbolDelegate;
    InboxViewStyle m_style = InboxViewStyle::Report;
    std::array<int, kInboxColumnCount> m_defaultWidths{};
    double m_fontScale = 1.0;  // the list's font against the design font
    std::array<int, kInboxColumnCount> m_minimumWidths{};
    std::array<bool, kInboxColumnCount> m_sized{};  // widths from the store or the user's drags
    bool m_sizing = false;                          // the list sets widths itself: no drag of the user
};

}  // namespace pelnoria
