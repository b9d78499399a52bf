// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pelnoria {

// Gives the memory that the process freed back to the system where the C library keeps it
// (glibc keeps freed heap memory for later allocations, in pieces between the ones still in use).
// A check passes tens of megabytes of headers through memory; once it ends, what its rows do not
// keep goes back. Does nothing where the library has no such call.
void returnFreedMemory();

}  // namespace pelnoria
