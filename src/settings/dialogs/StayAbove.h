// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace pelnoria {

// The account dialogs have no parent widget, since several windows open them; before a modal
// showing they are tied to the window they are opened from, so they never end up behind it.
void stayAboveActiveWindow(QWidget &dialog);

}  // namespace pelnoria
