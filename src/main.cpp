// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PelnoriaApplication.h"
#include "platform/HeapReturn.h"

int main(int argc, char *argv[]) {
    pelnoria::limitHeapArenas();
    return pelnoria::runPelnoria(argc, argv);
}
