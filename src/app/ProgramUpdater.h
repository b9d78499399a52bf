// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

namespace pelnoria {

class ConnectionStep;
class ProgramUpdate;
class SteadyClock;
struct ProgramSettings;
struct Services;

// What the update items of the tray and Help menus, the wizard's update button and the settings
// window's reminder run. A build with the self-updater (PELNORIA_SELF_UPDATE) checks the maker's
// page; a build without it, made for a distribution, says who updates the program instead.
class ProgramUpdater {
public:
    virtual ~ProgramUpdater() = default;
    // Checks for an update; with recordOnly (the reminder answered No) only records the moment.
    virtual void run(bool recordOnly = false) = 0;
    // Whether the start-up reminder to look for an update makes sense in this build.
    virtual bool remindsOfUpdates() const = 0;
    // The program is ending: a running request stops and its window closes.
    virtual void endWithProgram() = 0;
    // The self-updater's component, for its tests; null in a build without it.
    virtual ProgramUpdate *selfUpdate() { return nullptr; }
};

// exitProgram: ends the program after an update was started.
std::unique_ptr<ProgramUpdater> makeProgramUpdater(Services &services, ProgramSettings &settings,
                                                   ConnectionStep &connection, SteadyClock &clock,
                                                   std::function<void()> exitProgram);

}  // namespace pelnoria
