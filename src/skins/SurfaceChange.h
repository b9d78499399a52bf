// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>

namespace pelnoria {

// The smallest rectangle that holds every pixel in which two pictures of the same size and format
// differ; the whole picture when their sizes or formats differ; empty when they are equal.
QRect changedArea(const QImage &before, const QImage &after);

// Copies the rectangle of `from` into `into` (same size and format), so that `into` is `from`
// again after changedArea() gave that rectangle.
void copyArea(QImage &into, const QImage &from, const QRect &area);

}  // namespace pelnoria
