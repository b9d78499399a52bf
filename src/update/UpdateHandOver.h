// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Launchers.h"

#include <QString>

namespace pelnoria {

// Whether a downloaded file is a program of this system: an ELF executable or a script that names
// its interpreter ("#!"). Anything else is a document for the desktop to open.
bool isProgramFile(const QString &path);

// Starts a downloaded update that has passed its check. A program is made executable for its owner
// and run with runParams split into an argument vector the way a command line is (quotes group,
// nothing is expanded: no shell is involved); any other file is opened by the desktop, which takes
// no parameters. Returns whether it started.
bool startUpdateFile(const QString &path, const QString &runParams, ProcessRunner &runner, UrlOpener &opener);

}  // namespace pelnoria
