// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"
#include "settings/AccountTable.h"

#include <QList>
#include <QString>

namespace pelnoria {

// Who started a check. Checks started from a menu item or a toolbar button are manual and
// never raise the new-mail alert. Push: the server told of new mail in a watched folder.
enum class CheckStarter { MenuItem, ToolButton, Notifier, AutoCheckTimer, InboxList, Other, Push };

inline bool isManualStarter(CheckStarter s) {
    return s == CheckStarter::MenuItem || s == CheckStarter::ToolButton;
}

// Checks nobody asked for, which the rules follow as they follow the timer's.
inline bool isAutomaticStarter(CheckStarter s) {
    return s == CheckStarter::AutoCheckTimer || s == CheckStarter::Push;
}

// What the check cycle needs of the window around it. The preview session implements it, passing
// on to the Inbox Preview window what is the window's; the headless check and tests implement it
// with recorders.
class CheckCycleHost {
public:
    virtual ~CheckCycleHost() = default;

    virtual void clearRows() = 0;
    virtual void addRow(const InboxRow &row) = 0;
    virtual int rowCount() const = 0;
    // So many more rows are on their way (a connection found its messages): the list can make
    // room for them at once rather than grow again and again.
    virtual void expectRows(int count) { Q_UNUSED(count); }

    virtual void setStatusText(const QString &text) = 0;    // status bar + activity list
    virtual void setNotifierText(const QString &text) = 0;  // the notifier's display
    virtual void setBusy(bool busy) = 0;                    // the busy-state switch
    virtual bool isWindowHidden() const = 0;

    // The account window, modal, then a new check with the same starter when accounts changed.
    virtual void runAccountCommand(CheckStarter starter) = 0;
    // The account dialog filled with the account; true when closed with OK (account updated).
    virtual bool editAccount(Account &account) = 0;

    virtual void setAutoCheckTimerEnabled(bool enabled) = 0;
    // Called after the last account of a check when new mail was found and the check may alert.
    virtual void newMailAlert() = 0;
};

}  // namespace pelnoria
