// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>

namespace pelnoria {

// Monotonic milliseconds: the one time base of every time-out, interval and "since" of the
// program. The program runs on the system's monotonic clock; tests hand in a ManualSteadyClock and
// move it across long idle spans without waiting.
class SteadyClock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual qint64 nowMs() const = 0;

    // The process's monotonic clock.
    static SteadyClock &system();

signals:
    // The clock jumped forward (a test advanced it): timers check their deadlines at once.
    void advanced();
};

class SystemSteadyClock final : public SteadyClock {
    Q_OBJECT
public:
    explicit SystemSteadyClock(QObject *parent = nullptr);
    qint64 nowMs() const override { return m_started.elapsed(); }

private:
    QElapsedTimer m_started;
};

// A clock that moves only when told to.
class ManualSteadyClock final : public SteadyClock {
    Q_OBJECT
public:
    using SteadyClock::SteadyClock;
    qint64 nowMs() const override { return m_now; }
    void advance(qint64 ms) {
        m_now += ms;
        emit advanced();
    }

private:
    qint64 m_now = 1'000'000;  // far from zero, so a deadline taken from an unset start shows
};

}  // namespace pelnoria
