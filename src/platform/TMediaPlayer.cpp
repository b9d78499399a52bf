// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TMediaPlayer.h"

#include "platform/WaveFile.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace pelnoria {

TMediaPlayer::TMediaPlayer(QObject *parent) : SoundPlayer(parent) {
    setObjectName(QStringLiteral("MediaPlayer"));
    m_hasOutput = [] { return !QMediaDevices::audioOutputs().isEmpty(); };
    connect(&m_guard, &DeadlineTimer::timeout, this, [this] { endPlay(); });
}

TMediaPlayer::~TMediaPlayer() {
    // Nobody is left to hear of the end of a play that still runs.
    m_notify = false;
    m_playing = false;
    m_effect.reset();
}

void TMediaPlayer::setVolume(double volume) {
    m_volume = qBound(0.0, volume, 1.0);
    if (m_effect) m_effect->setVolume(float(m_volume));
}

void TMediaPlayer::play(const QString &file, bool notify) {
    close();  // a play that still runs ends here and reports it
    m_playing = true;
    m_notify = notify;
    const quint64 play = ++m_play;
    const std::optional<WaveInfo> wave = readWaveInfo(file);
    if (!wave || !m_hasOutput()) {
        endSoon();
        return;
    }
    m_effect = std::make_unique<QSoundEffect>();
    m_effect->setVolume(float(m_volume));
    connect(m_effect.get(), &QSoundEffect::statusChanged, this, [this, play] {
        if (play == m_play && m_effect && m_effect->status() == QSoundEffect::Error) endPlay();
    });
    connect(m_effect.get(), &QSoundEffect::playingChanged, this, [this, play] {
        if (play == m_play && m_effect && !m_effect->isPlaying() &&
            m_effect->status() != QSoundEffect::Loading)
            endPlay();
    });
    m_effect->setSource(QUrl::fromLocalFile(file));
    m_effect->play();  // waits for the load when the file is not loaded yet
    m_guard.start(wave->durationMs + kGuardMarginMs);
}

void TMediaPlayer::endSoon() {
    const quint64 play = m_play;
    QMetaObject::invokeMethod(
        this,
        [this, play] {
            if (play == m_play && m_playing) endPlay();
        },
        Qt::QueuedConnection);
}

void TMediaPlayer::endPlay() {
    if (!m_playing) return;
    m_playing = false;
    m_guard.stop();
    // Freed later: this may run inside one of the effect's own signals.
    if (m_effect) m_effect.release()->deleteLater();
    if (std::exchange(m_notify, false)) emit OnNotify();
}

void TMediaPlayer::close() {
    if (m_effect) m_effect->stop();
    endPlay();
}

}  // namespace pelnoria
