// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QValidator>

namespace pelnoria {

// Turns every letter the user types or pastes into lower case. Text set by the program is left
// as it is (a line edit validates only what the user enters).
class LowerCaseValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

}  // namespace pelnoria
