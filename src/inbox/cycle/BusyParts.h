// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pelnoria {

// The parts of the Inbox Preview window that can keep it busy: the check cycle (checks and
// deletions) and a running preview. They overlap (a check may start while a preview is open), so
// each command's end clears only its own part; the window is busy while any part is. A dial-up
// connection step is a part of its own, since the check, a deletion and a preview all run it.
enum class BusyPart { Cycle = 1, Preview = 2, Dial = 4 };

class BusyParts {
public:
    // Returns whether the window is busy afterwards.
    bool set(BusyPart part, bool busy) {
        if (busy)
            m_parts |= unsigned(part);
        else
            m_parts &= ~unsigned(part);
        return any();
    }
    bool any() const { return m_parts != 0; }
    bool has(BusyPart part) const { return (m_parts & unsigned(part)) != 0; }

private:
    unsigned m_parts = 0;
};

}  // namespace pelnoria
