// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ads/AdLayout.h"

namespace pelnoria {

int adBannerLeft(int areaWidth, int bannerWidth) { return (areaWidth - bannerWidth) / 2; }

QList<int> adButtonLefts(int areaWidth, int buttonWidth) {
    const int gap = (areaWidth - kAdButtonCount * buttonWidth) / (kAdButtonCount + 1);
    QList<int> lefts{gap};
    while (lefts.size() < kAdButtonCount) lefts.append(lefts.last() + buttonWidth + gap);
    return lefts;
}

}  // namespace pelnoria
