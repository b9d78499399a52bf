// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/CheckCycleHost.h"
#include "inbox/InboxRow.h"
#include "inbox/ListedMessages.h"
#include "inbox/list/PackedInboxRow.h"

#include <QList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace pelnoria {

class AccountTable;
class CheckCycle;
class ConnectionStep;
class DeadlineTimer;
class InboxListModel;
class MailControl;
class MessageBoxes;
struct ProgramFlags;
struct ProgramSettings;
class SteadyClock;

// What the preview session needs of the window that shows it: the list's place on screen, its
// selection, the status texts, the busy state and the windows a check may open.
class PreviewSessionWindow {
public:
    virtual ~PreviewSessionWindow() = default;

    // Whether the list's last row is within the shown part of the list.
    virtual bool lastRowInSight() const = 0;
    // Ends the model's refill in the user's place (top row, current row).
    virtual void endRefill() = 0;
    virtual void clearSelection() = 0;
    virtual bool selectRowShowing(int row, const InboxRow &message) = 0;

    virtual void setStatusText(const QString &text) = 0;
    virtual void setNotifierText(const QString &text) = 0;
    virtual void setBusy(bool busy) = 0;
    virtual bool isWindowHidden() const = 0;
    virtual void runAccountCommand(CheckStarter starter) = 0;
    virtual bool editAccount(Account &account) = 0;
};

// The check of the mailboxes and what it lists: the mail control, the check cycle that drives it
// and the rows of the inbox list, which reach the list in batches. The program's frame owns it and
// hands it to the Inbox Preview window, which shows it, and to the windows that work on its rows.
class PreviewSession : public ListedMessages {
    Q_OBJECT
public:
    using MailControlFactory = std::function<std::unique_ptr<MailControl>()>;
    // The list takes new rows at most this often: a check adds a row per header, and painting
    // the list for each would cost more than the network. The first row after a quiet interval
    // is listed on the event loop's next turn.
    static constexpr int kDisplayIntervalMs = 50;
    // Rows that go in below the list's visible part wait this long.
    static constexpr int kOutOfSightRowsIntervalMs = 250;

    PreviewSession(MailControlFactory mailFactory, AccountTable &accounts, ProgramFlags &flags,
                   const ProgramSettings &settings, ConnectionStep &connection, MessageBoxes &boxes,
                   QObject *parent = nullptr);
    ~PreviewSession() override;

    // The window that shows the session; null: none (the texts go nowhere, no window opens).
    void setWindow(PreviewSessionWindow *window);
    // The clock of the rows' interval (the system's steady clock until a test hands in one).
    void setSteadyClock(SteadyClock &clock);

    CheckCycle &cycle() { return *m_cycle; }
    const CheckCycle &cycle() const { return *m_cycle; }
    MailControl &mail() { return *m_mail; }
    InboxListModel &model() { return *m_model; }
    const InboxListModel &model() const { return *m_model; }

    // The commands on the check.
    void checkNow(CheckStarter starter);
    void abortCheck();
    // The deletion of these rows, started whatever the check does (the cycle waits for it).
    void deleteRows(const QList<InboxRow> &rows, CheckStarter starter);

    // ListedMessages. Rows listed and rows waiting to be listed: while a check lists the rows
    // anew, the rows it has not listed again yet are among them until it ends.
    int rowCount() const override;
    std::optional<InboxRow> rowAt(int row) const override;
    const PackedInboxRow *packedRowAt(int row) const override;
    void clearSelection() override;
    bool selectRowShowing(int row, const InboxRow &message) override;
    void setStatusText(const QString &text) override;
    bool checkIdle() const override;
    CheckStarter lastCheckStarter() const override;
    bool deleteMessages(const QList<InboxRow> &rows, CheckStarter starter) override;

    // Rows wait until the event loop's next turn, or the end of the display interval, and
    // enter the list together: the list lays itself out and paints once per batch, not once
    // per row.
    void addRow(const InboxRow &row);
    // A check starts listing the rows anew; they are shown in the user's place, and the rows
    // it does not list again go when it ends.
    void clearRows();
    // Lists the waiting rows now.
    void flushRows();
    // Ends the refill of the list once the check that started it is over.
    void endRefillIfCheckOver();

signals:
    void newMailAlert();
    void autoCheckTimerEnableRequested(bool enabled);

private:
    class CycleHost;

    int checkRowCount() const;

    PreviewSessionWindow *m_window = nullptr;
    std::unique_ptr<CycleHost> m_host;
    std::unique_ptr<MailControl> m_mail;
    InboxListModel *m_model = nullptr;
    std::unique_ptr<CheckCycle> m_cycle;

    QList<PackedInboxRow> m_pendingRows;
    QTimer m_rowFlush;                    // the event loop's next turn
    DeadlineTimer *m_rowTimer = nullptr;  // the interval after a batch
};

}  // namespace pelnoria
