// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace pelnoria {

// The wizard's picture beside its pages, 130 x 190 device-independent pixels, drawn at
// devicePixelRatio: a path of steps from a letter to a tick.
inline constexpr int kWizardPictureWidth = 130;
inline constexpr int kWizardPictureHeight = 190;
QImage wizardPicture(qreal devicePixelRatio = 1.0);

}  // namespace pelnoria
