// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RegistryErrorBox.h"

namespace pelnoria {

void showRegistryError(MessageBoxes &boxes, const ERegistryException &error) {
    boxes.show(MessageBoxes::Icon::Error, QStringLiteral("Pelnoria"), error.message());
}

}  // namespace pelnoria
