// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/WizardSteps.h"

namespace pelnoria {

bool WizardSteps::proceed() {
    const int after = m_current + 1;
    m_backEnabled = true;
    if (after < m_count - 1) m_nextEnabled = true;
    if (after == m_count - 1) m_nextCaption = kCloseCaption;
    const bool closes = after >= m_count;
    m_current = after < m_count ? after : 0;
    return closes;
}

void WizardSteps::back() {
    const int before = qMax(0, m_current - 1);
    m_backEnabled = before > 0;
    m_nextCaption = before < m_count - 1 ? kProceedCaption : kCloseCaption;
    m_current = before;
}

}  // namespace pelnoria
