// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pelnoria {

enum class TWfiVersionFormat { wfivBuildNumber, wfivSimpleString };

// Whether an offered version is newer than the current one.
// wfivSimpleString: the offered text sorts after the current one by character codes.
// wfivBuildNumber: both are split at "." and compared part by part from the left as whole numbers
// (a part that is no number counts as 0, and so does a part the shorter version lacks); the first
// pair that differs decides. So 2000 is not newer than 2000.401, and 2000.401.1 is newer than 2000.401.
bool isNewerVersion(const QString &offered, const QString &current, TWfiVersionFormat format);

}  // namespace pelnoria
