// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pelnoria {

// The dial-up password dialog as the connection step uses it: a password box whose text stays
// for later dials, shown modally when a password is missing. The dialog implements it; tests
// answer it with a scripted one.
class PasswordPrompt {
public:
    virtual ~PasswordPrompt() = default;
    virtual QString text() const = 0;  // the box as typed
    virtual void setText(const QString &text) = 0;
    virtual void ask() = 0;  // modal; returns when the user closed it
};

}  // namespace pelnoria
