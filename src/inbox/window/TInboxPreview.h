// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/CheckCycleHost.h"
#include "inbox/InboxRow.h"
#include "inbox/ListedMessages.h"
#include "inbox/cycle/BusyParts.h"
#include "inbox/list/InboxCommandStates.h"
#include "inbox/list/InboxSort.h"
#include "inbox/list/InboxWindowLayout.h"
#include "inbox/list/PackedInboxRow.h"
#include "inbox/window/InboxMenus.h"

#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QListWidget;
class QSplitter;

namespace pelnoria {

class AccountStore;
class AccountTable;
class CheckCycle;
class ConnectionStep;
class DeadlineTimer;
class InboxAdArea;
class InboxListView;
class InboxLowerAdArea;
class InboxStatusArea;
class KeyringSecrets;
class MailControl;
class PasswordKeyring;
class ProgramPaths;
struct ProgramFlags;
struct ProgramSettings;
struct Services;
class SteadyClock;

// The Inbox Preview window: the program's main working window. It lists the messages that the
// last check found waiting on the servers and offers the commands that act on them. It owns the
// check cycle and its mail control; the commands that other windows carry out (preview,
// details, reply, the account and settings windows) are handed to it by the application.
class TInboxPreview : public QMainWindow, public ListedMessages {
    Q_OBJECT
public:
    using MailControlFactory = std::function<std::unique_ptr<MailControl>()>;
    static constexpr int kDocumentListLines = 1000;  // the activity list keeps the newest lines
    // The list takes new rows, and the status text, the activity list and the notifier text
    // change, at most this often: a check adds a row and two texts per header, and painting the
    // window for each would cost more than the network. What comes in between waits for the
    // interval's end (the texts all reach the activity list); the first after a quiet interval
    // is shown on the event loop's next turn.
    static constexpr int kDisplayIntervalMs = 50;
    // Rows that go in below the list's visible part wait this long.
    static constexpr int kOutOfSightRowsIntervalMs = 250;

    TInboxPreview(Services &services, const ProgramPaths &paths, AccountTable &accounts, ProgramFlags &flags,
                  ProgramSettings &settings, ConnectionStep &connection, MailControlFactory mailFactory,
                  QStringList arguments, QWidget *parent = nullptr);
    ~TInboxPreview() override;

    // The close step: hangs up a connection the program dialled; at program end it also saves
    // the accounts, the window layout and the program's path. Errors of the saves are dropped:
    // the program is ending and has nobody left to tell.
    void FormCloseStep();

    // Status bar, first line of the activity list, and "Ready" also on the notifier. The texts
    // are shown through displayText; see kDisplayIntervalMs.
    void setStatusText(const QString &text) override;
    // The notifier's display; every notifier text of the window goes out through here, the
    // last one of each interval.
    void setNotifierText(const QString &text);
    // The clock of the display interval (the system's steady clock until a test hands in one).
    void setSteadyClock(SteadyClock &clock);
    // The busy-state switch, for one part of the work (the check cycle unless told otherwise):
    // the window stays busy while another part still is.
    void setBusy(bool busy, BusyPart part = BusyPart::Cycle);
    bool isBusy() const { return m_busy; }

    CheckCycle &cycle() override { return *m_cycle; }
    // The keyring that account passwords are kept in: the desktop session's unless a test hands
    // in another before the event loop's first turn. Null: none.
    void setPasswordKeyring(PasswordKeyring *keyring);
    KeyringSecrets &keyringSecrets();
    MailControl &mail() { return *m_mail; }

    // Selected rows in list order; a row by its place in the list. Copies with all their texts.
    QList<InboxRow> selectedRows() const;
    std::optional<InboxRow> rowAt(int row) const override;
    // The same row as the list keeps it, for what reads a few of its texts; null past the last.
    const PackedInboxRow *packedRowAt(int row) const override;
    // Rows listed and rows waiting to be listed. While a check lists the rows anew, the rows
    // it has not listed again yet are among them until it ends.
    int rowCount() const override;
    void clearSelection() override;
    bool selectRowShowing(int row, const InboxRow &message) override;
    // Rows wait until the event loop's next turn, or the end of the display interval, and
    // enter the list together: the list lays itself out and paints once per batch, not once
    // per row. Leaving or entering the busy state lists the waiting rows at once.
    void addRow(const InboxRow &row);
    // A check starts listing the rows anew; they are shown in the user's place (selection,
    // current row, focus, scroll position and the sort follow their messages), and the rows
    // it does not list again go when it ends.
    void clearRows();

    // Commands that other windows supply; until one is set its items stay disabled.
    void setPreviewCommand(std::function<void(const InboxRow &)> command);
    void setDetailsCommand(std::function<void(const InboxRow &)> command);
    void setReplyCommand(std::function<void(const QList<InboxRow> &)> command);
    void setAccountWindowCommand(std::function<void()> command);
    void setAccountEditor(std::function<bool(Account &)> editor);
    void setSettingsCommand(std::function<void()> command);

    // The window's commands, also run from the tray and the notifier.
    void CheckForEmailToolBttnClick(CheckStarter starter);
    void ShowAccountBuilderClick(CheckStarter starter);  // the account command
    void AbortBttnClick();
    void DeleBttnClick(CheckStarter starter = CheckStarter::ToolButton);
    void PreviewBttnClick();
    void DetailsBttnClick();
    // The reply command; its name is the one the window has always had, not a double click.
    void InboxListDblClick();
    void SettingsBttnClick();

    // Parts of the window, for the application and tests.
    InboxListView &inboxList() const { return *m_list; }
    QListWidget &documentList() const { return *m_documentList; }
    const InboxActions &actions() const { return m_actions; }
    const InboxSortState &sortState() const { return m_sort; }
    InboxViewStyle viewStyle() const;
    bool documentListShown() const { return m_documentListShown; }

signals:
    void busyChanged(bool busy);
    void notifierTextChanged(const QString &text);
    void newMailAlert();
    void showNotifierRequested();
    void endProgramRequested();
    void minimizeToTrayRequested();
    void autoCheckTimerEnableRequested(bool enabled);
    void helpCommandRequested(const QString &command);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    class CycleHost;

    void buildWindow();
    void connectCommands();
    void FormCreateStep();
    void applyLayout(const InboxWindowLayout &layout);
    InboxWindowLayout currentLayout() const;

    void applyCommandStates(const InboxCommandStates &states);
    void flushRows();
    int checkRowCount() const;
    void endRefillIfCheckOver();
    void showStatusSoon();
    void flushStatus();
    void showCheckProgress();
    void keepToolBarWhole();
    void InboxListColumnClick(int column);
    void InboxListRowDoubleClick(int row);
    void setViewStyle(InboxViewStyle style);
    void runSelectionCommand(int command);
    void DocumentListButtonClick();
    bool documentListLaidOut() const;
    int documentListHeight() const;
    void setDocumentListHeight(int height);
    void setDocumentListShown(bool shown);
    bool haveSelection();  // rows exist and one is selected; else the warning box
    void loadAccounts();
    void saveAccounts();
    void keyringStoreFailed(const QStringList &descriptions, const QString &error);
    void StatusBarClick();
    void MinimizeToTrayClick();

    Services &m_services;
    const ProgramPaths &m_paths;
    AccountTable &m_accounts;
    ProgramFlags &m_flags;
    ProgramSettings &m_settings;
    ConnectionStep &m_connection;
    QStringList m_arguments;

    std::unique_ptr<CycleHost> m_host;
    std::unique_ptr<MailControl> m_mail;
    std::unique_ptr<CheckCycle> m_cycle;
    std::unique_ptr<KeyringSecrets> m_keyringSecrets;  // before the store, which uses it
    std::unique_ptr<AccountStore> m_accountStore;

    InboxActions m_actions;
    InboxAdArea *m_adArea = nullptr;
    InboxListView *m_list = nullptr;
    QSplitter *m_splitter = nullptr;
    QListWidget *m_documentList = nullptr;
    InboxLowerAdArea *m_lowerAdArea = nullptr;
    InboxStatusArea *m_statusArea = nullptr;

    QList<PackedInboxRow> m_pendingRows;
    QTimer m_rowFlush;                       // the event loop's next turn
    DeadlineTimer *m_rowTimer = nullptr;     // the interval after a batch
    DeadlineTimer *m_statusTimer = nullptr;  // the interval after a text
    QStringList m_pendingLines;              // activity-list lines not shown yet, oldest first
    std::optional<QString> m_pendingPanelText;
    std::optional<QString> m_pendingNotifierText;

    bool m_busy = false;
    BusyParts m_busyParts;
    bool m_documentListShown = true;
    int m_documentListHeight = 30;
    bool m_laidOut = false;  // shown at least once: the widgets' sizes are real
    InboxCommandStates m_states;
    InboxSortState m_sort;

    std::function<void(const InboxRow &)> m_previewCommand;
    std::function<void(const InboxRow &)> m_detailsCommand;
    std::function<void(const QList<InboxRow> &)> m_replyCommand;
    std::function<void()> m_accountWindowCommand;
    std::function<bool(Account &)> m_accountEditor;
    std::function<void()> m_settingsCommand;
};

}  // namespace pelnoria
