// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/MessageBoxes.h"

#include <QString>

namespace pelnoria {

// A fault that keeps the program from starting: said on standard error first (for a start from
// a terminal or an autostart log), then in an error box for the user at the desktop.
void reportStartupError(MessageBoxes &boxes, const QString &text);

}  // namespace pelnoria
