// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Colours as skins and the surface's properties write them: 32-bit values with red in the lowest
// byte, green in the next and blue in the third. A value with the top bit set names a system colour
// by its index in the low byte (5 the window background, 8 window text, 15 button face, ...).

#include <QRgb>
#include <QtGlobal>

namespace pelnoria {

using SkinColorValue = quint32;

inline constexpr SkinColorValue kSkinWhite = 0x00FFFFFFu;
inline constexpr SkinColorValue kSkinBlack = 0x00000000u;

// The red-green-blue value of a colour, system colours resolved through the desktop's palette
// (black when no application runs).
QRgb resolveSkinColor(SkinColorValue value);

}  // namespace pelnoria
