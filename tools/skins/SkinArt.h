// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>

namespace pelnoria::art {

// Each writes one complete skin (skin.ini, pictures, alarm.wav) into dir.
void writeDefaultSkin(const QDir &dir);
void writeCompactSkin(const QDir &dir);

}  // namespace pelnoria::art
