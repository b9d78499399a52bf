// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/NewMailAlert.h"

#include "platform/EventWait.h"
#include "platform/ProgramFlags.h"
#include "platform/SoundPlayer.h"

#include <QFileInfo>

namespace pelnoria {

NewMailAlert::NewMailAlert(ProgramFlags &flags, AlertTarget &target, SoundPlayer &player, SteadyClock &clock,
                           std::function<AlertSettings()> settings, QObject *parent)
    : QObject(parent),
      PauseTimer(clock),
      m_flags(flags),
      m_target(target),
      m_player(player),
      m_settings(std::move(settings)) {
    PauseTimer.setObjectName(QStringLiteral("PauseTimer"));
    connect(&PauseTimer, &DeadlineTimer::timeout, this, &NewMailAlert::PauseTimerTimer);
    connect(&m_player, &SoundPlayer::OnNotify, this, &NewMailAlert::MediaPlayerNotify);
}

void NewMailAlert::run() {
    if (m_running) endAlert();
    m_running = true;
    m_waiting = false;
    runCycles();
}

void NewMailAlert::acknowledged() {
    // Inside a cycle the loop below sees the flag when the cycle is done.
    if (m_running && m_nesting == 0) endAlert();
}

void NewMailAlert::runCycles() {
    if (m_nesting > 0) return;  // a cycle runs: the loop goes on from there
    ++m_nesting;
    m_deepest = std::max(m_deepest, m_nesting);
    while (m_running) {
        cycle(m_settings());
        if (m_flags.NewMailAcknowledged) {
            endAlert();
            break;
        }
        // Wait for the acknowledgment or, with the sound on, for the pause to run out; a pause
        // that has run out already lets the next cycle follow at once.
        if (!(m_settings().SoundOnNewMail && m_pauseElapsed)) {
            m_waiting = true;
            break;
        }
    }
    --m_nesting;
}

void NewMailAlert::cycle(const AlertSettings &s) {
    const int R = s.Repeat;
    if (s.PopUpNotifier) m_target.showNotifier();
    processPendingEvents();
    if (m_soundCount < R + 1) m_target.setNotifyButton(true);
    if (s.FlashTray) m_target.setTrayFlashing(true);
    if (!s.SoundOnNewMail) return;
    m_soundCount += 1;
    if (m_soundCount > R + 1) {
        m_pauseElapsed = false;
        MediaPlayerNotify();
    }
    // The cycle in which the count reaches R + 1 plays nothing.
    if (m_soundCount < R + 1 && !s.doNotDisturb && !s.soundFile.isEmpty() && QFileInfo::exists(s.soundFile)) {
        m_pauseElapsed = false;
        m_player.play(s.soundFile, true);
    }
}

void NewMailAlert::MediaPlayerNotify() {
    // A play that ends after its alert (the player was closed at the end) has nobody waiting.
    if (!m_running) return;
    const AlertSettings s = m_settings();
    PauseTimer.start(m_soundCount < s.Repeat + 1 ? s.PauseMs : kBlinkMs);
    m_target.setNotifyButton(!m_target.notifyButton());
    if (m_flags.NewMailAcknowledged) m_target.setNotifyButton(false);
}

void NewMailAlert::PauseTimerTimer() {
    PauseTimer.stop();
    m_pauseElapsed = true;
    if (!m_running || !m_waiting || m_nesting > 0) return;
    if (!m_settings().SoundOnNewMail) return;  // without sound only the acknowledgment ends the wait
    m_waiting = false;
    runCycles();
}

void NewMailAlert::endAlert() {
    m_running = false;
    m_waiting = false;
    m_target.setNotifyButton(false);
    m_target.setTrayFlashing(false);
    m_player.close();
    m_soundCount = 0;
    // A pause that is still counting belongs to this alert: left running, it would let the next
    // alert's second play follow before its first has ended.
    PauseTimer.stop();
    m_pauseElapsed = true;
}

}  // namespace pelnoria
