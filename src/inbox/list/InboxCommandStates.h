// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pelnoria {

// Which commands of the Inbox Preview window are open, from the busy state and the list. The
// list itself stays open while busy: closing it would take the keyboard focus out of it at
// every check.
struct InboxCommandStates {
    bool startCommands = true;  // Check, Accounts, Settings, "&End whole program"; the tray's and
                                // the notifier's account and settings items follow these
    bool abort = false;         // Abort button and menu item
    bool rowCommands = false;   // Preview, Delete, Details, Reply and the selection items

    static InboxCommandStates forBusy(bool busy, int rowCount) {
        InboxCommandStates s;
        s.startCommands = !busy;
        s.abort = busy;
        s.rowCommands = !busy && rowCount > 0;
        return s;
    }
};

}  // namespace pelnoria
