// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"

#include <QDialog>
#include <QList>

#include <functional>

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace pelnoria {

class MessageBoxes;
struct ProgramSettings;

// The "Message Details" window: every value the last check stored for one message, and its
// complete header at the foot. Created once; shown modally without blocking its caller.
class TMsgDetailFrm final : public QDialog {
    Q_OBJECT
public:
    // setAutoCheckTimerEnabled stops the main form's auto-check timer while the window is open.
    TMsgDetailFrm(MessageBoxes &boxes, const ProgramSettings &settings,
                  std::function<void(bool)> setAutoCheckTimerEnabled, QWidget *parent = nullptr);

    // The details command: nothing with an empty list, a warning without a selection, otherwise
    // the details of the first selected row in list order.
    void runDetailsCommand(int listRowCount, const QList<InboxRow> &selectedRows);
    // Fills the window from the row and shows it modally.
    void showDetails(const InboxRow &row);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    MessageBoxes &FBoxes;
    const ProgramSettings &FSettings;
    std::function<void(bool)> FSetAutoCheckTimerEnabled;
    QListWidget *DetailsList = nullptr;
    QPlainTextEdit *HeaderLbl = nullptr;
    QLabel *HeaderNoteLbl = nullptr;
};

}  // namespace pelnoria
