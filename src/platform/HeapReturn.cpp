// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HeapReturn.h"

#include <cstdlib>  // defines __GLIBC__ on glibc, which the tests below need

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pelnoria {

void limitHeapArenas() {
#if defined(__GLIBC__)
    // The main thread, two header parsers and the rest: measured best for time and peak memory.
    mallopt(M_ARENA_MAX, 4);
#endif
}

void returnFreedHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace pelnoria
