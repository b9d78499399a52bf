// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pelnoria {

class SteadyClock;

// What the Email Preview window shows of a download while it comes: the bar, the "Downloaded:"
// text and the speed, from the bytes received against the size the server listed for the
// message. More may come over the line than the server counted (its count is of the message as
// stored; line ends and dot-stuffing add to it): the display stops at the whole, never past it,
// and never goes back. The speed counts whole seconds on the clock since the server was reached.
class PreviewProgress {
public:
    explicit PreviewProgress(const SteadyClock &clock);
    void setClock(const SteadyClock &clock) { m_clock = &clock; }

    // The connection is being made: the seconds count from now until the server is reached,
    // and from then on anew.
    void start();
    void serverReached();
    // The download is over: the seconds stand still.
    void stop();

    // The control reports so many bytes received of total.
    void update(qint64 received, qint64 total);

    // The bar: its range and position. Both stay within what a progress bar holds, so a message
    // of more than 2 GiB is shown at a coarser step.
    int barMaximum() const { return m_barMaximum; }
    int barValue() const { return m_barValue; }
    // "25% (1 kbytes) of 4 kbytes received"; empty while nothing (or a total of nothing) came.
    QString text() const;
    // "2.5kb/sec"; empty before the first whole second.
    QString speedText() const;
    qint64 received() const { return m_received; }
    qint64 total() const { return m_total; }
    int elapsedSeconds() const;

private:
    const SteadyClock *m_clock;
    qint64 m_since = 0;
    qint64 m_stoppedAt = -1;  // -1: running
    bool m_started = false;
    qint64 m_received = 0;
    qint64 m_total = 0;
    int m_barMaximum = 100;
    int m_barValue = 0;
};

}  // namespace pelnoria
