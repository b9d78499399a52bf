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

}  // namespace pelnoria
