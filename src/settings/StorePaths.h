// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pelnoria {

// The application title; part of every store path.
inline constexpr const char *kApplicationTitle = "Pelnoria";

// "\Software\Quorvane\" + the application title, trimmed, + "\" + subkey.
QString storeKeyPath(const QString &subkey);

}  // namespace pelnoria
