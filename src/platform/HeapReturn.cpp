// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HeapReturn.h"

#include <cstdlib>  // defines __GLIBC__ on glibc, which the tests below need

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pelnoria {

void useOneHeapArena() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

void returnFreedHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace pelnoria
