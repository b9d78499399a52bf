// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PelnoriaApplication.h"

int main(int argc, char *argv[]) { return pelnoria::runPelnoria(argc, argv); }
