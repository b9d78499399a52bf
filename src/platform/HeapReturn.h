// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pelnoria {

// The C library's heap keeps what a thread freed in that thread's own arena. The header parser's
// thread allocates what the main thread frees, so with an arena per thread a big check leaves
// memory spread over arenas that the program never gets back. One arena for the whole process
// (called before any thread starts) keeps it in one place; returnFreedHeap() then hands the
// free pages of a finished check back to the system.
void useOneHeapArena();
void returnFreedHeap();

}  // namespace pelnoria
