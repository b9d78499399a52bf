// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Launchers.h"
#include "platform/MessageBoxes.h"

namespace pelnoria {

class RegistryHive;
class SteadyClock;

// The desktop as the program reaches it: message boxes, file dialogs, opening addresses,
// starting programs and the clocks. The application hands in the real ones; tests hand in
// recorders and scripted answers.
struct Desktop {
    MessageBoxes &messageBoxes;
    FileDialogs &fileDialogs;
    UrlOpener &urlOpener;
    ProcessRunner &processRunner;
    Clock &clock;              // the date and time of day
    SteadyClock &steadyClock;  // every interval and time-out: SteadyClock::system() in the program
};

// The outside world as the windows see it: the desktop, and the current user's settings hive
// that the program loads from its profile.
struct Services : Desktop {
    RegistryHive &registry;
};

}  // namespace pelnoria
