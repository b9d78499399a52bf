// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pelnoria {

// The C library's heap gives each thread an arena of its own, up to eight per core: a big check
// then leaves memory spread over arenas that the program never gets back. A few arenas (set before
// any thread starts) keep it together, and returnFreedHeap() hands the free pages of a finished
// check back to the system. One arena alone is no good either: the main thread and the header
// parsers then wait for its lock on every allocation (at 20,000 headers a check took half again as
// long, and held more headers while it waited).
void limitHeapArenas();
void returnFreedHeap();

}  // namespace pelnoria
