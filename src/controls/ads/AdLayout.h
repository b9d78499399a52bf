// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

namespace pelnoria {

// Advertising slot sizes of the Inbox Preview window.
inline constexpr int kAdBannerWidth = 468;
inline constexpr int kAdBannerHeight = 60;
inline constexpr int kAdButtonWidth = 88;
inline constexpr int kAdButtonHeight = 31;
inline constexpr int kAdButtonCount = 4;
inline constexpr int kAdAreaHeight = 60;
inline constexpr int kLowerAdAreaHeight = 36;

// The banner centred in its area (integer halves; a narrow area gives a negative left).
int adBannerLeft(int areaWidth, int bannerWidth = kAdBannerWidth);

// The four buttons spread with equal gaps: the gap is (area width - 4 x button width) div 5,
// the first button stands one gap from the left edge, each further one a width and a gap on.
QList<int> adButtonLefts(int areaWidth, int buttonWidth = kAdButtonWidth);

}  // namespace pelnoria
