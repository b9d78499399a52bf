// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Plain opaque pixel copies between the 32-bit pictures of a skin.

#include <QImage>

namespace pelnoria {

// Copies the w × h rectangle at (sx, sy) of source to (dx, dy) of target, pixel for pixel. Only the
// part that lies inside both pictures is copied; coordinates may be anything a skin writes (the sums
// are formed in 64 bits). Both pictures must be Format_RGB32.
void copyPixels(QImage &target, qint64 dx, qint64 dy, const QImage &source, qint64 sx, qint64 sy, qint64 w,
                qint64 h);

// The same rectangle of source and target (a look copied onto the surface).
inline void copySameRect(QImage &target, const QImage &source, qint64 x, qint64 y, qint64 w, qint64 h) {
    copyPixels(target, x, y, source, x, y, w, h);
}

}  // namespace pelnoria
