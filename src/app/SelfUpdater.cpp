// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramUpdater.h"
#include "update/ProgramUpdate.h"

namespace pelnoria {

namespace {

// The program's own update component: reads the maker's update page and hands over to a
// downloaded, signed update.
class SelfUpdater final : public ProgramUpdater {
public:
    SelfUpdater(Services &services, ProgramSettings &settings, ConnectionStep &connection, SteadyClock &clock,
                std::function<void()> exitProgram)
        : m_update(services, settings, connection, clock, std::move(exitProgram)) {}

    // The run goes through the command object that m_update owns, with recordOnly handed on
    // unchanged.
    void run(bool recordOnly) override { m_update.command().run(recordOnly); }
    bool remindsOfUpdates() const override { return true; }
    void endWithProgram() override { m_update.endWithProgram(); }
    // The pointer stays owned by this object and is valid only while the updater lives.
    ProgramUpdate *selfUpdate() override { return &m_update; }

private:
    ProgramUpdate m_update;
};

}  // namespace

// The concrete class is local to this file, so callers reach it only through the ProgramUpdater
// interface; the returned pointer owns the updater and, with it, the ProgramUpdate inside.
std::unique_ptr<ProgramUpdater> makeProgramUpdater(Services &services, ProgramSettings &settings,
                                                   ConnectionStep &connection, SteadyClock &clock,
                                                   std::function<void()> exitProgram) {
    return std::make_unique<SelfUpdater>(services, settings, connection, clock, std::move(exitProgram));
}

}  // namespace pelnoria
