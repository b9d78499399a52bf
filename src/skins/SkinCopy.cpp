// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/SkinCopy.h"

#include <algorithm>
#include <cstring>

namespace pelnoria {

void copyPixels(QImage &target, qint64 dx, qint64 dy, const QImage &source, qint64 sx, qint64 sy, qint64 w,
                qint64 h) {
    if (w <= 0 || h <= 0 || target.isNull() || source.isNull()) return;
    Q_ASSERT(target.format() == QImage::Format_RGB32 && source.format() == QImage::Format_RGB32);
    // Clip the left and top edges against both pictures, then the right and lower ones.
    qint64 shift = std::max({qint64(0), -dx, -sx});
    dx += shift, sx += shift, w -= shift;
    shift = std::max({qint64(0), -dy, -sy});
    dy += shift, sy += shift, h -= shift;
    w = std::min({w, qint64(target.width()) - dx, qint64(source.width()) - sx});
    h = std::min({h, qint64(target.height()) - dy, qint64(source.height()) - sy});
    if (w <= 0 || h <= 0) return;
    const size_t bytes = size_t(w) * sizeof(QRgb);
    for (qint64 row = 0; row < h; ++row) {
        const uchar *from = source.constScanLine(int(sy + row)) + sx * qint64(sizeof(QRgb));
        uchar *to = target.scanLine(int(dy + row)) + dx * qint64(sizeof(QRgb));
        std::memmove(to, from, bytes);
    }
}

}  // namespace pelnoria
