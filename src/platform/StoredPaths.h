// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pelnoria {

// Paths kept in the settings store that point at the program's own shipped files (a skin's
// skin.ini, a sound) are kept relative to the program folder, "skins/default/skin.ini": an
// installed program then never names the build tree it was made in, and an installation that is
// moved keeps its settings. Only the shipped folders "skins" and "Sounds" are treated so; every
// other path is kept as it is, absolute. A relative value is still an ordinary string value.

// What to store for path: relative to programDir when it lies in one of the shipped folders
// there (also when a symbolic link on the way names the folder otherwise), else path unchanged.
QString storablePath(const QString &path, const QString &programDir);

// The path a stored value names: one relative to a shipped folder is resolved in programDir; an
// absolute one as it is, unless no such file exists and it points into a shipped folder of
// another program folder (one that was moved or removed): then the same file in programDir,
// when that exists. Anything else, an empty value included, is returned unchanged.
QString resolveStoredPath(const QString &stored, const QString &programDir);

}  // namespace pelnoria
