// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/EventWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace pelnoria {

void processPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

bool waitUntil(const std::function<bool()> &done, int maxMs) {
    QDeadlineTimer deadline = maxMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(maxMs);
    // processEvents() with a time limit drops WaitForMoreEvents and returns as soon as nothing is
    // pending, which turns a wait into a spin. Without a limit it sleeps until an event comes; the
    // tick wakes it at least every 10 ms, for the deadline and for a condition that another
    // thread changed without posting an event.
    QTimer tick;
    tick.start(10);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace pelnoria
