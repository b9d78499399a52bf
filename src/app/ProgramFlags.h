#pragma once

namespace pelnoria {

// Flags that several windows share for the whole run. The application owns the one instance
// and hands it to every window that reads or sets them.
struct ProgramFlags {
    bool NewMailAcknowledged = true;  // no new-mail alert is waiting for the user
    bool ProgramEnding = false;       // the program is ending: the close step saves
    bool AccountsChanged = false;     // the account table changed while the account window was open
    bool WizardOpen = false;          // the first-start wizard is showing: no second one opens
};

}  // namespace pelnoria
