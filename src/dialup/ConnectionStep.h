// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pelnoria {

// Makes sure the computer is online before a server is contacted, and hangs up a connection
// the program itself made. On a local network connect() reports "connected" at once.
class ConnectionStep {
public:
    virtual ~ConnectionStep() = default;
    virtual bool connect() = 0;  // may wait, handling events; false: no connection
    virtual void hangUp() = 0;   // only hangs up what the program dialled
    // The user's abort: a wait of connect() for a dial ends (the dial itself is not undone).
    virtual void abortWait() {}
    // Whether connect() may dial and so wait or ask the user: a check then contacts one account
    // at a time. Unknown steps are taken to dial.
    virtual bool needsDial() const { return true; }
};

class LanConnectionStep final : public ConnectionStep {
public:
    bool connect() override { return true; }
    void hangUp() override {}
    bool needsDial() const override { return false; }
};

}  // namespace pelnoria
