// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pelnoria {

// The program: reads the command line, creates every window once and runs the event loop.
int runPelnoria(int argc, char *argv[]);

}  // namespace pelnoria
