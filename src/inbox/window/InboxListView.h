// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"
#include "inbox/list/InboxColumnWidths.h"
#include "inbox/list/InboxListModel.h"
#include "inbox/list/InboxWindowLayout.h"

#include <QList>
#include <QStackedWidget>

#include <array>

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
    explicit InboxListView(QWidget *parent = nullptr);

    // The column widths the list starts with: the design's, fitted to the list's font.
    const std::array<int, kInboxColumnCount> &defaultColumnWidths() const { return m_defaultWidths; }

    InboxListModel &model() { return *m_model; }
    const InboxListModel &model() const { return *m_model; }
    QItemSelectionModel &selection() const { return *m_selection; }
    QTreeView *reportView() const { return m_report; }
    QListView *symbolView() const { return m_symbols; }

    void setViewStyle(InboxViewStyle style);
    InboxViewStyle viewStyle() const { return m_style; }

    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);

    // The sort mark in the report's header: the column sorted by and the sort state's
    // direction (+1 puts larger texts first). clearSortIndicator(): the rows stand in server order.
    void showSortIndicator(int column, int direction);
    void clearSortIndicator();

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
    InboxListModel *m_model;
    QItemSelectionModel *m_selection;
    QTreeView *m_report;
    QListView *m_symbols;
    InboxSymbolDelegate *m_symbolDelegate;
    InboxViewStyle m_style = InboxViewStyle::Report;
    std::array<int, kInboxColumnCount> m_defaultWidths{};
    double m_fontScale = 1.0;  // the list's font against the design font
};

}  // namespace pelnoria
