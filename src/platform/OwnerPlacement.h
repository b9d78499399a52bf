// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace pelnoria {

// A window that has no place of its own yet (none stored, never moved) opens centred on its
// owner when the owner is on the screen, else centred on the screen, and kept within the
// screen. Once shown it keeps the place the user leaves it at. Without this, window managers
// that place new windows at the top left put them under the Inbox Notifier.
void placeOnOwnerWhenFirstShown(QWidget &window, const QWidget &owner);

// A shown window that grows (its texts filled in after it was placed, a larger font) is moved
// back within the screen it is on, so that no part of it ends up beyond the screen's edge. Where
// the window system places windows itself (Wayland), nothing is moved.
void keepOnScreenWhenGrown(QWidget &window);

}  // namespace pelnoria
