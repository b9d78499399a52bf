// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/cycle/CheckProgress.h"

#include <algorithm>

namespace pelnoria {

void CheckProgress::begin(int accounts) {
    *this = CheckProgress();
    m_running = true;
    m_accounts = std::max(0, accounts);
}

void CheckProgress::accountStarted() {
    if (!m_running) return;
    ++m_started;
    m_currentFound = -1;
    m_currentListed = 0;
    settle();
}

void CheckProgress::messagesFound(int count) {
    if (!m_running || m_started == 0) return;
    // A second count for one account (a listing shown after its own connection failed) replaces
    // the first.
    if (m_currentFound > 0) m_found -= m_currentFound;
    m_currentFound = std::max(0, count);
    m_found += m_currentFound;
    settle();
}

void CheckProgress::messageListed() {
    if (!m_running || m_started == 0) return;
    ++m_currentListed;
    ++m_listed;
    settle();
}

void CheckProgress::end() {
    if (!m_running) return;
    m_running = false;
    m_value = kWhole;
}

void CheckProgress::settle() {
    if (m_accounts <= 0) return;
    // The accounts before the current one are done; the current one counts by its headers.
    const int before = std::clamp(m_started - 1, 0, m_accounts);
    double share = 0;
    if (m_currentFound > 0) share = std::min(1.0, double(m_currentListed) / double(m_currentFound));
    const double whole = (double(before) + share) / double(m_accounts);
    const int value = std::clamp(int(whole * kWhole), 0, kWhole);
    m_value = std::max(m_value, value);
}

}  // namespace pelnoria
