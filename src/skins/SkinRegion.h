// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window outline of a skin: every pixel of the mask that is not of the key colour belongs to it.

#include "skins/SkinColor.h"

#include <QImage>
#include <QRegion>
#include <QString>

namespace pelnoria {

// An outline of more rectangles than this (a mask of fine noise) is refused instead of being built.
inline constexpr qint64 kMaxMaskRectangles = qint64(4) * 1024 * 1024;

// A pixel is cut out when each of its red, green and blue lies between the key colour's channel and
// that channel plus the tolerance's (capped at 255), both ends included. The outline is the union of
// the opaque runs of every row; rows with the same runs are joined into one band, so the region
// holds the fewest rectangles for that outline. A null mask gives an empty region. Fails, with the
// reason, when the outline would need more than maxRectangles rectangles.
bool RegionFromMask(const QImage &mask, SkinColorValue keyColor, SkinColorValue tolerance, QRegion *region,
                    QString *reason = nullptr, qint64 maxRectangles = kMaxMaskRectangles);

// The area of picture with every pixel outside outline fully transparent (premultiplied ARGB), so
// that a window with per-pixel alpha shows exactly the outline's pixels at any display scale: the
// transparency is scaled with the picture instead of being a region rounded to device pixels.
QImage OutlinedPicture(const QImage &picture, const QRegion &outline, const QRect &area);

}  // namespace pelnoria
