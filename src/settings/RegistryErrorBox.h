// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/MessageBoxes.h"
#include "platform/Registry.h"

#include <QString>

#include <utility>

namespace pelnoria {

// The standard error box for a settings step that failed: error icon, caption "Pelnoria",
// the exception's text.
void showRegistryError(MessageBoxes &boxes, const ERegistryException &error);

// Runs one loading or saving step. A registry error ends the step, is shown in the standard
// error box and returns false; the program goes on.
template <typename Step>
bool runRegistryStep(MessageBoxes &boxes, Step &&step) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const ERegistryException &e) {
        showRegistryError(boxes, e);
        return false;
    }
}

}  // namespace pelnoria
