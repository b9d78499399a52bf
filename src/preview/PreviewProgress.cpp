// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/PreviewProgress.h"

#include "platform/SteadyClock.h"
#include "preview/PreviewTexts.h"

#include <algorithm>
#include <limits>

namespace pelnoria {

PreviewProgress::PreviewProgress(const SteadyClock &clock) : m_clock(&clock) {}

void PreviewProgress::start() {
    m_started = true;
    m_since = m_clock->nowMs();
    m_stoppedAt = -1;
}

void PreviewProgress::serverReached() {
    if (!m_started) start();
    m_since = m_clock->nowMs();
}

void PreviewProgress::stop() {
    if (m_started && m_stoppedAt < 0) m_stoppedAt = m_clock->nowMs();
}

int PreviewProgress::elapsedSeconds() const {
    if (!m_started) return 0;
    const qint64 until = m_stoppedAt >= 0 ? m_stoppedAt : m_clock->nowMs();
    return int(std::clamp<qint64>((until - m_since) / 1000, 0, std::numeric_limits<int>::max()));
}

void PreviewProgress::update(qint64 received, qint64 total) {
    total = std::max<qint64>(0, total);
    received = std::max<qint64>(0, received);
    if (total > 0) received = std::min(received, total);
    // A new total (a message of another size) starts over; within one, the count only grows.
    if (total != m_total) {
        m_total = total;
        m_received = received;
    } else {
        m_received = std::max(m_received, received);
    }
    constexpr qint64 kBarLimit = std::numeric_limits<int>::max();
    const qint64 step = m_total > kBarLimit ? m_total / kBarLimit + 1 : 1;
    m_barMaximum = int(m_total / step);
    m_barValue = int(std::min(m_received, m_total) / step);
}

QString PreviewProgress::text() const {
    if (m_received == 0 || m_total == 0) return {};
    return previewProgressText(m_received, m_total);
}

QString PreviewProgress::speedText() const {
    const int seconds = elapsedSeconds();
    return seconds > 0 ? previewSpeedText(m_received, seconds) : QString();
}

}  // namespace pelnoria
