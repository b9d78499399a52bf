// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading a skin.ini and everything it names into a new SkinModel. The steps follow the order in
// which the surface has always loaded a skin; the first failing step ends the load with a reason
// that names the skin and the offending value. Nothing is changed on failure: the caller keeps the
// skin it shows until a load succeeds.

#include "skins/SkinColor.h"
#include "skins/SkinModel.h"
#include "skins/SkinRegion.h"

#include <QString>

namespace pelnoria {

// Bounds against a hostile skin.
inline constexpr int kMaxSkinEntries = 10000;                               // per section's Count
inline constexpr qint64 kMaxSkinPicturesBytes = qint64(128) * 1024 * 1024;  // all pictures decoded

struct SkinLoadLimits {
    qint64 picturesBytes = kMaxSkinPicturesBytes;
    qint64 outlineRectangles = kMaxMaskRectangles;
};

// Loads fileName into *model. previous supplies the numbers and text pictures when the new skin
// names none (they keep what they held). keyColor and tolerance shape the outline. On failure
// *model is unspecified and *errorText says why in the user's words.
bool loadSkinModel(const QString &fileName, SkinColorValue keyColor, SkinColorValue tolerance,
                   const SkinModel &previous, SkinModel *model, QString *errorText,
                   const SkinLoadLimits &limits = SkinLoadLimits());

}  // namespace pelnoria
