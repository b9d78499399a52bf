// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/dialogs/LowerCaseValidator.h"

namespace pelnoria {

QValidator::State LowerCaseValidator::validate(QString &input, int &) const {
    // Lower-casing keeps the length of host names, so the cursor position stays right.
    input = input.toLower();
    return Acceptable;
}

}  // namespace pelnoria
