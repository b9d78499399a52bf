// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/DeadlineTimer.h"
#include "platform/SoundPlayer.h"

#include <functional>
#include <memory>

class QSoundEffect;

namespace pelnoria {

// The alert's sound player over QSoundEffect, for .wav files. A play that cannot happen (no such
// file, a file that is no playable WAVE, a sound effect that fails to load, no audio output on
// this machine) ends on the event loop's next turn, so the alert goes on as after a short play.
// A play that never reports its end is ended when its length, and a margin, have passed.
class TMediaPlayer final : public SoundPlayer {
    Q_OBJECT
public:
    explicit TMediaPlayer(QObject *parent = nullptr);
    ~TMediaPlayer() override;

    void play(const QString &file, bool notify) override;
    void close() override;
    bool isPlaying() const override { return m_playing; }
    void setVolume(double volume) override;
    double volume() const override { return m_volume; }

    // Where the player learns whether the machine has an audio output; the program asks
    // QMediaDevices. Tests pretend to have none.
    void setOutputProbe(std::function<bool()> probe) { m_hasOutput = std::move(probe); }
    // The clock of the guard against a play that never ends (the system's steady clock).
    void setClock(SteadyClock &clock) { m_guard.setClock(clock); }
    static constexpr qint64 kGuardMarginMs = 2000;

private:
    void endPlay();
    void endSoon();

    std::unique_ptr<QSoundEffect> m_effect;  // made for each play and freed when it ends
    std::function<bool()> m_hasOutput;
    DeadlineTimer m_guard;
    double m_volume = 1.0;
    bool m_playing = false;
    bool m_notify = false;
    quint64 m_play = 0;  // counts plays, so that a late notice of an earlier one is dropped
};

}  // namespace pelnoria
