// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SteadyClock.h"

#include <QObject>
#include <QTimer>

namespace pelnoria {

// A time-out read from a SteadyClock. start() begins the wait, stop() ends it; the deadline
// belongs to this one wait and is never derived from an earlier one. timeout() fires once the
// clock has passed the deadline: from the event loop on the system clock, or at once when a
// test advances a manual clock past it. A repeating timer starts its next interval when it fires.
class DeadlineTimer : public QObject {
    Q_OBJECT
public:
    explicit DeadlineTimer(QObject *parent = nullptr);
    explicit DeadlineTimer(SteadyClock &clock, QObject *parent = nullptr);

    void setClock(SteadyClock &clock);
    SteadyClock &clock() const { return *m_clock; }
    void setRepeating(bool repeating) { m_repeating = repeating; }

    void start(qint64 intervalMs);  // from now; restarts a running wait
    void stop();
    bool isActive() const { return m_active; }
    qint64 intervalMs() const { return m_interval; }
    qint64 elapsedMs() const;    // since start(); 0 when not active
    qint64 remainingMs() const;  // until the deadline; -1 when not active

signals:
    void timeout();

private:
    void check();
    void arm();

    SteadyClock *m_clock;
    QTimer m_timer;
    QMetaObject::Connection m_advanced;
    bool m_active = false;
    bool m_repeating = false;
    qint64 m_interval = 0;
    qint64 m_started = 0;
};

}  // namespace pelnoria
