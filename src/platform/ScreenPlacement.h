// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>

namespace pelnoria {

// A window's stored rectangle brought onto the screens there are now (the stored place may be on
// a monitor that is gone, or from another resolution or scale). The screen it overlaps most keeps
// it, or, off every screen, the nearest one; there it is moved, and shrunk where it is larger, to
// lie within that screen's available area. With no screens, or an empty rectangle, it stays.
QRect keepOnScreens(const QRect &stored, const QList<QRect> &availableAreas);

// The same over the desktop's screens now (their available geometries).
QRect keepOnScreen(const QRect &stored);

// Whether the window system tells the program where its windows are. Wayland does not: there the
// compositor places every window, and the place a window reports is none on the screen (0, 0
// once shown). A window's place is then not stored, so the one kept from an X11 session stays
// for the next.
bool windowPlacesAreKnown();

}  // namespace pelnoria
