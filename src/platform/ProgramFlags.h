// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <utility>

namespace pelnoria {

// A flag that one part of the program waits for while others set it. It reads and assigns like a
// bool; the waiting part learns at once when it turns true, so it waits on events instead of
// polling the flag.
class AcknowledgeFlag {
public:
    AcknowledgeFlag(bool value = true) : m_value(value) {}  // NOLINT: assigned like the bool it stands for
    AcknowledgeFlag(const AcknowledgeFlag &) = delete;
    AcknowledgeFlag &operator=(const AcknowledgeFlag &) = delete;

    AcknowledgeFlag &operator=(bool value) {
        const bool raised = value && !m_value;
        m_value = value;
        if (raised && m_onRaised) m_onRaised();
        return *this;
    }
    operator bool() const { return m_value; }  // NOLINT

    // Runs each time the flag turns from false to true (not when it is set true again).
    void setOnRaised(std::function<void()> onRaised) { m_onRaised = std::move(onRaised); }

private:
    bool m_value;
    std::function<void()> m_onRaised;
};

// Flags that several windows share for the whole run. The application owns the one instance
// and hands it to every window that reads or sets them.
struct ProgramFlags {
    AcknowledgeFlag NewMailAcknowledged{true};  // no new-mail alert is waiting for the user
    bool ProgramEnding = false;                 // the program is ending: the close step saves
    bool AccountsChanged = false;               // the account table changed while the account window was open
    bool WizardOpen = false;                    // the first-start wizard is showing; no second one opens
};

}  // namespace pelnoria
