// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/EventWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

namespace pelnoria {

void processPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

bool waitUntil(const std::function<bool()> &done, int maxMs) {
    QDeadlineTimer deadline = maxMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(maxMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        // Sleeps until an event arrives (at most 10 ms), so a wait costs no processor time.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

}  // namespace pelnoria
