// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/SurfaceChange.h"

#include <cstring>

namespace pelnoria {

QRect changedArea(const QImage &before, const QImage &after) {
    if (before.size() != after.size() || before.format() != after.format() || before.depth() != 32)
        return after.rect();
    const int width = after.width(), height = after.height();
    const size_t rowBytes = size_t(width) * 4;
    int top = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        if (std::memcmp(before.constScanLine(y), after.constScanLine(y), rowBytes) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
    }
    if (top < 0) return QRect();
    int left = width, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const auto *a = reinterpret_cast<const quint32 *>(before.constScanLine(y));
        const auto *b = reinterpret_cast<const quint32 *>(after.constScanLine(y));
        for (int x = 0; x < left; ++x)
            if (a[x] != b[x]) {
                left = x;
                break;
            }
        for (int x = width - 1; x > right; --x)
            if (a[x] != b[x]) {
                right = x;
                break;
            }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void copyArea(QImage &into, const QImage &from, const QRect &area) {
    const QRect r = area & from.rect();
    if (r.isEmpty() || into.size() != from.size() || into.format() != from.format() || from.depth() != 32) {
        into = from.copy();
        return;
    }
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(into.scanLine(y) + size_t(r.left()) * 4, from.constScanLine(y) + size_t(r.left()) * 4,
                    size_t(r.width()) * 4);
}

}  // namespace pelnoria
