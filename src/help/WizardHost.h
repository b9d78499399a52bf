// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace pelnoria {

// What the wizard's pages ask of the rest of the program. Each call returns when the window it
// opens has closed. An empty command leaves its button without effect (disabled where the page
// has a button for it).
struct WizardHost {
    // The account window "Email Account Settings", modal.
    std::function<void()> showAccountWindow;
    // The settings window, modal, showing only the page with this object name ("Autodialsheet",
    // "AutoCheckSheet") and no tabs.
    std::function<void(const QString &pageName)> showSettingsPageAlone;
    // Every tab of the settings window visible again.
    std::function<void()> restoreSettingsPages;
    // The settings window's "start when I log in" box takes this state, and the autostart entry
    // is made or removed at once, as the settings window's apply step does it.
    std::function<void(bool)> setStartWithWindows;
    // The update command in its normal mode.
    std::function<void()> runUpdateCommand;
    // The mailing list's subscription mail and the tutorial page.
    std::function<void()> subscribe;
    std::function<void()> openTutorial;
};

// The object names of the settings window's pages that the wizard shows alone.
inline constexpr const char *kAutodialSheet = "Autodialsheet";
inline constexpr const char *kAutoCheckSheet = "AutoCheckSheet";

}  // namespace pelnoria
