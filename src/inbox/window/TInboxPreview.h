// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/CheckCycleHost.h"
#include "inbox/InboxRow.h"
#include "inbox/PreviewSession.h"
#include "inbox/cycle/BusyParts.h"
#include "inbox/list/InboxCommandStates.h"
#include "inbox/list/InboxSort.h"
#include "inbox/list/InboxWindowLayout.h"
#include "inbox/window/InboxMenus.h"

#include <QList>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QListWidget;
class QSplitter;

namespace pelnoria {

class AccountStore;
class AccountTable;
class ConnectionStep;
class DeadlineTimer;
class InboxAdArea;
class InboxListView;
class InboxLowerAdArea;
class InboxStatusArea;
class KeyringSecrets;
class PasswordKeyring;
class ProgramPaths;
struct ProgramFlags;
struct Services;
class SteadyClock;

// The Inbox Preview window: the program's main working window. It lists the messages that the
// last check found waiting on the servers and offers the commands that act on them. The check
// itself, its rows included, is the preview session's, which the window shows; the commands that
// other windows carry out (preview, details, reply, the account and settings windows) are handed
// to it by the application.
class TInboxPreview : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kDocumentListLines = 1000;  // the activity list keeps the newest lines
    // The status text, the activity list and the notifier text change at most this often (as
    // the list takes new rows): a check adds two texts per header. What comes in between waits
    // for the interval's end (the texts all reach the activity list); the first after a quiet
    // interval is shown at once.
    static constexpr int kDisplayIntervalMs = PreviewSession::kDisplayIntervalMs;
    static constexpr int kOutOfSightRowsIntervalMs = PreviewSession::kOutOfSightRowsIntervalMs;

    TInboxPreview(Services &services, const ProgramPaths &paths, AccountTable &accounts, ProgramFlags &flags,
                  ConnectionStep &connection, PreviewSession &session, QStringList arguments,
                  QWidget *parent = nullptr);
    ~TInboxPreview() override;

    // The close step: hangs up a connection the program dialled; at program end it also saves
    // the accounts, the window layout and the program's path. Errors of the saves are dropped:
    // the program is ending and has nobody left to tell.
    void FormCloseStep();

    // Status bar, first line of the activity list, and "Ready" also on the notifier. The texts
    // are shown through displayText; see kDisplayIntervalMs.
    void setStatusText(const QString &text);
    // The notifier's display; every notifier text of the window goes out through here, the
    // last one of each interval.
    void setNotifierText(const QString &text);
    // The clock of the display interval, the session's rows' too (the system's steady clock
    // until a test hands in one).
    void setSteadyClock(SteadyClock &clock);
    // The busy-state switch, for one part of the work (the check cycle unless told otherwise):
    // the window stays busy while another part still is.
    void setBusy(bool busy, BusyPart part = BusyPart::Cycle);
    bool isBusy() const { return m_busy; }

    // The keyring that account passwords are kept in: the desktop session's unless a test hands
    // in another before the event loop's first turn. Null: none.
    void setPasswordKeyring(PasswordKeyring *keyring);
    KeyringSecrets &keyringSecrets();

    // Selected rows in list order, copies with all their texts. Leaving or entering the busy
    // state lists the session's waiting rows at once.
    QList<InboxRow> selectedRows() const;
    // The session's rows, listed and waiting (PreviewSession::rowCount).
    int rowCount() const { return m_session.rowCount(); }
    void clearSelection();
    bool selectRowShowing(int row, const InboxRow &message);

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
    class SessionView;

    void buildWindow();
    void connectCommands();
    void connectSelectionAndView();  // the select-all/nothing/inverse and view-style items
    void connectListAndStatus();     // the list's clicks and the status bar
    void FormCreateStep();
    void applyLayout(const InboxWindowLayout &layout);
    InboxWindowLayout currentLayout() const;

    void applyCommandStates(const InboxCommandStates &states);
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
    ConnectionStep &m_connection;
    QStringList m_arguments;

    PreviewSession &m_session;
    std::unique_ptr<SessionView> m_sessionView;
    std::unique_ptr<KeyringSecrets> m_keyringSecrets;  // before the store, which uses it
    std::unique_ptr<AccountStore> m_accountStore;

    InboxActions m_actions;
    InboxAdArea *m_adArea = nullptr;
    InboxListView *m_list = nullptr;
    QSplitter *m_splitter = nullptr;
    QListWidget *m_documentList = nullptr;
    InboxLowerAdArea *m_lowerAdArea = nullptr;
    InboxStatusArea *m_statusArea = nullptr;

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
