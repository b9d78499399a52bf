// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/DeadlineTimer.h"

#include <QObject>
#include <QString>

#include <functional>

namespace pelnoria {

struct ProgramFlags;
class SoundPlayer;

// The settings an alert reads at each step, as they are at that moment.
struct AlertSettings {
    bool PopUpNotifier = true;
    bool FlashTray = true;
    bool SoundOnNewMail = true;
    int Repeat = 99;    // R: plays of the sound, 1 to 99
    int PauseMs = 10;   // P: milliseconds from the end of a play to the next one
    QString soundFile;  // the own sound file or the skin's alarm.wav
    // The desktop asks not to be disturbed: the alert plays nothing, as with no sound file, and
    // the notifier still blinks.
    bool doNotDisturb = false;
};

// What the alert shows the user: the notifier with its notify switch, and the tray icon.
class AlertTarget {
public:
    virtual ~AlertTarget() = default;
    virtual void showNotifier() = 0;  // shows it and brings it to the front
    virtual void setNotifyButton(bool down) = 0;
    virtual bool notifyButton() const = 0;
    virtual void setTrayFlashing(bool flashing) = 0;
};

// The new-mail alert: cycles that show the notifier, set its notify switch, flash the tray icon
// and play the sound up to R times with a pause of P after each play, then blink the switch every
// 500 ms, until NewMailAcknowledged turns true.
//
// The alert never blocks its caller. run() performs the first cycles and returns; the next cycle
// follows from the pause timer, which the end of each play starts. Cycles that follow one another
// at once (no sound file) run in a loop, so a long alert never nests deeper than one cycle.
class NewMailAlert : public QObject {
    Q_OBJECT
public:
    NewMailAlert(ProgramFlags &flags, AlertTarget &target, SoundPlayer &player, SteadyClock &clock,
                 std::function<AlertSettings()> settings, QObject *parent = nullptr);

    // The alert routine, run after a check that may alert found new mail and cleared
    // NewMailAcknowledged. An alert that still runs ends first.
    void run();
    // NewMailAcknowledged turned true: a running alert ends (at the end of its cycle, when one runs).
    void acknowledged();
    bool isRunning() const { return m_running; }

    // The sound-end step, run when a play that asked for it ends.
    void MediaPlayerNotify();
    // The pause tick.
    void PauseTimerTimer();

    int SoundCount() const { return m_soundCount; }
    // How deep cycles ever ran inside one another (1 in a sound design); for tests.
    int deepestCycleNesting() const { return m_deepest; }

    DeadlineTimer PauseTimer;
    static constexpr qint64 kBlinkMs = 500;

private:
    void runCycles();
    void cycle(const AlertSettings &s);
    void endAlert();

    ProgramFlags &m_flags;
    AlertTarget &m_target;
    SoundPlayer &m_player;
    std::function<AlertSettings()> m_settings;
    int m_soundCount = 0;
    bool m_pauseElapsed = true;
    bool m_running = false;
    bool m_waiting = false;  // between cycles, for the pause or the acknowledgment
    int m_nesting = 0;
    int m_deepest = 0;
};

}  // namespace pelnoria
