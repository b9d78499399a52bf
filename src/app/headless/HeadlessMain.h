// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pelnoria {

struct CommandLine;

// "pelnoria --check": one check of every active account of the profile, printed on standard
// output, problems on standard error. No window, no single-instance lock, and nothing written
// to the profile. Returns the exit code (0, or 1 when an account failed or was skipped).
int runHeadlessCheck(int argc, char *argv[], const CommandLine &commandLine);

}  // namespace pelnoria
