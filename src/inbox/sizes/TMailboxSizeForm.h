// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"

#include <QList>
#include <QWidget>

class QAction;
class QLabel;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTreeWidget;

namespace pelnoria {

class ListedMessages;

// The "Mailbox size" window: the rows of the last check totalled per account and per sender,
// largest first, a summary in its status bar, and commands that select rows in the inbox list.
// Opened from the Inbox Preview window's Actions menu; it follows each finished check.
class TMailboxSizeForm : public QWidget {
    Q_OBJECT
public:
    // showItem (the Inbox Preview's menu item) shows the window.
    TMailboxSizeForm(ListedMessages &inbox, QAction *showItem, QWidget *parent = nullptr);
    ~TMailboxSizeForm() override;

    void showWindow();
    void refresh();
    // Selects exactly the rows given (places in the last check's rows) in the inbox list.
    void selectInList(const QList<int> &rows);

private:
    void selectFromSender();
    void selectOver();

    ListedMessages &m_inbox;
    QList<InboxRow> m_rows;  // as the view was made
    QTreeWidget *m_accounts = nullptr;
    QTreeWidget *m_senders = nullptr;
    QSpinBox *m_overKb = nullptr;
    QPushButton *m_selectOver = nullptr;
    QStatusBar *m_status = nullptr;
    QLabel *m_summary = nullptr;
};

}  // namespace pelnoria
