// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramUpdater.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"

#include <QCoreApplication>

namespace pelnoria {

namespace {

// A build without the self-updater: the distribution's package manager updates the program,
// so the update items say so instead of downloading anything.
class DistributionUpdates final : public ProgramUpdater {
public:
    explicit DistributionUpdates(MessageBoxes &boxes) : m_boxes(boxes) {}

    void run(bool recordOnly) override {
        if (recordOnly) return;
        m_boxes.show(
            MessageBoxes::Icon::Information,
            QCoreApplication::translate("DistributionUpdates", "Pelnoria AutoUpdate"),
            QCoreApplication::translate("DistributionUpdates",
                                        "Pelnoria is updated by your distribution's package manager."));
    }
    bool remindsOfUpdates() const override { return false; }
    void endWithProgram() override {}

private:
    MessageBoxes &m_boxes;
};

}  // namespace

std::unique_ptr<ProgramUpdater> makeProgramUpdater(Services &services, ProgramSettings &, ConnectionStep &,
                                                   SteadyClock &, std::function<void()>) {
    return std::make_unique<DistributionUpdates>(services.messageBoxes);
}

}  // namespace pelnoria
