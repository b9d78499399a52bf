// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pelnoria {

// Formats a number with a picture made only of optional digits and at most one decimal point
// ("#", "##", "#.##"): rounded half away from zero to as many decimals as the picture has '#'
// after its point, with no leading zero and no trailing decimal zeros. Zero comes out empty,
// 0.5 with "#.##" as ".5", 2.5 with "#" as "3".
QString formatOptionalDigits(const QString &picture, double value);

}  // namespace pelnoria
