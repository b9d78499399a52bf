// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QProcess;

namespace pelnoria {

// A helper the program starts leads a process group of its own, so that ending it ends whatever
// it started as well: a shell's background child would otherwise outlive it, go on running and
// hold its output pipe open.

// Before QProcess::start(): the child makes itself the leader of a new group.
void runInOwnProcessGroup(QProcess &process);

// Ends a running helper with its whole group: SIGTERM to all of it, a short grace for the
// helper to go, SIGKILL to whatever is left, and the helper reaped. Returns at once when it is
// not running.
void endProcessGroup(QProcess &process);

}  // namespace pelnoria
