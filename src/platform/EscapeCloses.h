// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace pelnoria {

// Esc closes the window, as it closes a dialog: for the program's windows that are no dialogs.
void closeOnEscape(QWidget &window);

}  // namespace pelnoria
