// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DeadlineTimer.h"

#include <limits>

namespace pelnoria {

SteadyClock &SteadyClock::system() {
    static SystemSteadyClock clock;
    return clock;
}

SystemSteadyClock::SystemSteadyClock(QObject *parent) : SteadyClock(parent) { m_started.start(); }

DeadlineTimer::DeadlineTimer(QObject *parent) : DeadlineTimer(SteadyClock::system(), parent) {}

DeadlineTimer::DeadlineTimer(SteadyClock &clock, QObject *parent) : QObject(parent), m_clock(&clock) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DeadlineTimer::check);
    m_advanced = connect(m_clock, &SteadyClock::advanced, this, &DeadlineTimer::check);
}

void DeadlineTimer::setClock(SteadyClock &clock) {
    disconnect(m_advanced);
    m_clock = &clock;
    m_advanced = connect(m_clock, &SteadyClock::advanced, this, &DeadlineTimer::check);
    if (m_active) start(m_interval);
}

void DeadlineTimer::start(qint64 intervalMs) {
    m_interval = qMax<qint64>(0, intervalMs);
    m_started = m_clock->nowMs();
    m_active = true;
    arm();
}

void DeadlineTimer::stop() {
    m_active = false;
    m_timer.stop();
}

qint64 DeadlineTimer::elapsedMs() const { return m_active ? m_clock->nowMs() - m_started : 0; }

qint64 DeadlineTimer::remainingMs() const {
    if (!m_active) return -1;
    return qMax<qint64>(0, m_started + m_interval - m_clock->nowMs());
}

void DeadlineTimer::arm() {
    // QTimer takes an int; a long wait is re-armed from check() until the clock gets there.
    const qint64 left = remainingMs();
    m_timer.start(int(qMin<qint64>(left, std::numeric_limits<int>::max())));
}

void DeadlineTimer::check() {
    if (!m_active) return;
    if (remainingMs() > 0) {
        arm();
        return;
    }
    if (m_repeating) {
        m_started = m_clock->nowMs();
        arm();
    } else {
        m_active = false;
        m_timer.stop();
    }
    emit timeout();
}

}  // namespace pelnoria
