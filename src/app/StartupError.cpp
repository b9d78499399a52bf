// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartupError.h"

#include <cstdio>

namespace pelnoria {

void reportStartupError(MessageBoxes &boxes, const QString &text) {
    std::fprintf(stderr, "pelnoria: %s\n", qPrintable(text));
    std::fflush(stderr);
    boxes.show(MessageBoxes::Icon::Error, QStringLiteral("Pelnoria"), text, MessageBoxes::Buttons::Ok);
}

}  // namespace pelnoria
