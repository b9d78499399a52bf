// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/ras/RasControl.h"
#include "settings/DialupEntries.h"

namespace pelnoria {

// The dial-up entries the settings window lists, read from the dial-up control.
class RasDialupEntries final : public DialupEntries {
public:
    explicit RasDialupEntries(RasControl &ras) : m_ras(ras) {}

    bool available() const override { return m_ras.RASAvailable(); }
    QStringList entries() const override {
        QStringList names;
        const int count = m_ras.EntryCount();
        for (int i = 0; i < count; ++i) names << m_ras.EntryNames(i);
        return names;
    }
    // The editor runs on its own; the list is read again now and once more when the control
    // reports that entries changed.
    void newEntry() override {
        m_ras.NewEntry();
        m_ras.Refresh();
    }

private:
    RasControl &m_ras;
};

}  // namespace pelnoria
