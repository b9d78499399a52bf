// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/EndRequests.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

namespace pelnoria {

EndResponse respondTo(EndRequest request, bool windowsExist) {
    switch (request) {
        case EndRequest::SessionCommitData:
            // Qt sends this for every session save, and the session usually goes on. When the
            // session really ends, the session manager's quit follows (or the session's end
            // sends SIGTERM): that is the moment to end, not this one.
            return EndResponse::Ignore;
        case EndRequest::TerminationSignal:
        case EndRequest::SessionQuit:
            break;
    }
    return windowsExist ? EndResponse::OrderlyEnd : EndResponse::EndWithoutSaving;
}

EndRequests::EndRequests(QObject *parent) : QObject(parent) {
    connect(&m_signals, &TerminationSignals::terminationRequested, this,
            [this] { handle(EndRequest::TerminationSignal); });
    if (QCoreApplication *app = QCoreApplication::instance()) {
        app->installEventFilter(this);
        if (auto *gui = qobject_cast<QGuiApplication *>(app))
            connect(gui, &QGuiApplication::commitDataRequest, this,
                    [this](QSessionManager &) { handle(EndRequest::SessionCommitData); });
    }
}

EndRequests::~EndRequests() {
    if (QCoreApplication *app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void EndRequests::handle(EndRequest request) {
    if (m_ending) return;
    const EndResponse response = respondTo(request, m_windowsExist);
    if (response == EndResponse::Ignore) return;
    m_ending = true;
    m_signals.restoreDefaults();
    if (response == EndResponse::EndWithoutSaving)
        emit endWithoutSaving();
    else
        emit orderlyEnd();
}

bool EndRequests::eventFilter(QObject *watched, QEvent *event) {
    // The program never asks Qt to quit by itself (its end leaves the event loop directly), so a
    // Quit event comes from outside: the session manager's end of the session. Qt's own answer
    // would ask every window to close and give up at the first one that only hides; the end
    // command is the program's answer instead.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
        handle(EndRequest::SessionQuit);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace pelnoria
