// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialup/ConnectionStep.h"

#include <QObject>
#include <QString>

#include <functional>

namespace pelnoria {

class MessageBoxes;
class PasswordPrompt;
class RasControl;
class SteadyClock;
struct ProgramSettings;

// What the dial-up steps need of the windows around them.
struct DialUpHooks {
    std::function<void(bool)> setBusy;                   // the Inbox Preview window's busy state
    std::function<void(const QString &)> setStatusText;  // its status text
    // The check cycle's AbortRequested, or the end of the program: the dial wait returns.
    std::function<bool()> stopWaiting;
};

// The connection step and the hang-up step of modem mode, with the connected-entry search and
// the handlers of the dial-up control's events. In LAN mode the connection step reports
// "connected" at once and nothing is dialled.
class DialUpConnectionStep final : public ConnectionStep {
public:
    // The longest the hang-up step waits for the entries to go down.
    static constexpr qint64 kHangUpWaitMs = 30000;

    DialUpConnectionStep(RasControl &ras, const ProgramSettings &settings, PasswordPrompt &prompt,
                         MessageBoxes &boxes, SteadyClock &clock, DialUpHooks hooks);
    ~DialUpConnectionStep() override;

    // The connection step: dials the chosen entry when modem mode is on and no entry is
    // connected; true when the computer counts as online afterwards.
    bool connect() override;
    // The hang-up step: ends the connection this program dialled and waits, at most
    // kHangUpWaitMs, until no entry is connected.
    void hangUp() override;
    void abortWait() override;
    bool needsDial() const override;
    // The connected-entry search: the last connected entry's index, or -1. Leaves the control's
    // EntryName at the last entry.
    int connectedEntry();

    // Handlers of the control's events.
    void RASDone();
    void RASProgress(int connectState);
    void RASAsyncError(int errorCode);

    bool RasDone = false;
    int LastRasState = -1;
    bool dialWaiting() const { return m_waiting; }

private:
    // Loads and dials the chosen entry and waits for the dial. False: not connected, without a dial.
    bool dial();
    void busy(bool on);
    void status(const QString &text);

    RasControl &m_ras;
    const ProgramSettings &m_settings;
    PasswordPrompt &m_prompt;
    MessageBoxes &m_boxes;
    SteadyClock &m_clock;
    DialUpHooks m_hooks;
    QObject m_context;  // owns the connections to the control's events
    bool m_waiting = false;
    bool m_waitAborted = false;
};

}  // namespace pelnoria
