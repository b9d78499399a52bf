// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Launchers.h"
#include "platform/MessageBoxes.h"

namespace pelnoria {

class RegistryHive;

// The outside world as the windows see it. The application fills it with the real desktop;
// tests fill it with recorders and scripted answers.
struct Services {
    MessageBoxes &messageBoxes;
    FileDialogs &fileDialogs;
    UrlOpener &urlOpener;
    ProcessRunner &processRunner;
    Clock &clock;
    RegistryHive &registry;  // the current user's settings hive
};

}  // namespace pelnoria
