#pragma once

namespace pelnoria {

// Makes sure the computer is online before a server is contacted, and hangs up a connection
// the program itself made. On a local network connect() reports "connected" at once.
class ConnectionStep {
public:
    virtual ~ConnectionStep() = default;
    virtual bool connect() = 0;  // may wait, handling events; false: no connection
    virtual void hangUp() = 0;   // only hangs up what the program dialled
};

class LanConnectionStep final : public ConnectionStep {
public:
    bool connect() override { return true; }
    void hangUp() override {}
};

}  // namespace pelnoria
