// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pelnoria {

// The wizard's page book as its two buttons move through it: which page shows, whether
// "< &Back to last step" is enabled and what the forward button reads.
class WizardSteps {
public:
    static inline const QString kProceedCaption = QStringLiteral("&Proceed >");
    static inline const QString kCloseCaption = QStringLiteral("&Close Wizard");

    explicit WizardSteps(int pageCount) : m_count(pageCount) {}

    int current() const { return m_current; }
    bool backEnabled() const { return m_backEnabled; }
    bool nextEnabled() const { return m_nextEnabled; }
    const QString &nextCaption() const { return m_nextCaption; }

    // The first page, as the wizard shows itself.
    void showFirst() { m_current = 0; }
    // The forward button, after the action of the page being left. Returns true when the last
    // page was showing: the wizard closes.
    bool proceed();
    void back();

private:
    int m_count;
    int m_current = 0;
    bool m_backEnabled = false;
    bool m_nextEnabled = true;
    QString m_nextCaption = kProceedCaption;
};

}  // namespace pelnoria
