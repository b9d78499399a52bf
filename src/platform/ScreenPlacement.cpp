// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace pelnoria {

namespace {

qint64 overlapArea(const QRect &a, const QRect &b) {
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

// Squared distance between two rectangles that do not overlap (0 when they touch or overlap).
qint64 gapSquared(const QRect &a, const QRect &b) {
    const qint64 dx =
        std::max<qint64>({0, qint64(b.left()) - a.right() - 1, qint64(a.left()) - b.right() - 1});
    const qint64 dy =
        std::max<qint64>({0, qint64(b.top()) - a.bottom() - 1, qint64(a.top()) - b.bottom() - 1});
    return dx * dx + dy * dy;
}

}  // namespace

QRect keepOnScreens(const QRect &stored, const QList<QRect> &availableAreas) {
    if (stored.isEmpty()) return stored;
    const QRect *best = nullptr;
    qint64 bestOverlap = 0;
    qint64 bestGap = std::numeric_limits<qint64>::max();
    for (const QRect &area : availableAreas) {
        if (area.isEmpty()) continue;
        const qint64 overlap = overlapArea(stored, area);
        const qint64 gap = overlap > 0 ? 0 : gapSquared(stored, area);
        if (overlap > bestOverlap || (bestOverlap == 0 && overlap == 0 && gap < bestGap)) {
            best = &area;
            bestOverlap = overlap;
            bestGap = gap;
        }
    }
    if (!best) return stored;

    const int width = std::min(stored.width(), best->width());
    const int height = std::min(stored.height(), best->height());
    const int left = std::clamp(stored.left(), best->left(), best->left() + best->width() - width);
    const int top = std::clamp(stored.top(), best->top(), best->top() + best->height() - height);
    return QRect(left, top, width, height);
}

QRect keepOnScreen(const QRect &stored) {
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens()) areas.append(screen->availableGeometry());
    return keepOnScreens(stored, areas);
}

bool windowPlacesAreKnown() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"), Qt::CaseInsensitive);
}

}  // namespace pelnoria
