// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace pelnoria {

// The system's dial-up entries, as the settings window lists them for the user to choose from.
class DialupEntries {
public:
    virtual ~DialupEntries() = default;
    // Whether dial-up networking exists on this system at all.
    virtual bool available() const = 0;
    // The entries' names, in the system's order.
    virtual QStringList entries() const = 0;
    // Lets the user create a new entry, then reads the entries anew.
    virtual void newEntry() = 0;
};

// A system without dial-up networking.
class NoDialupEntries final : public DialupEntries {
public:
    bool available() const override { return false; }
    QStringList entries() const override { return {}; }
    void newEntry() override {}
};

}  // namespace pelnoria
