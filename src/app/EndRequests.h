// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/TerminationSignals.h"

#include <QObject>

namespace pelnoria {

// The ways the program is asked from outside to end.
enum class EndRequest {
    TerminationSignal,  // SIGTERM, SIGINT or SIGHUP
    SessionCommitData,  // the session manager asks to save: at a log-off, but also for a mere
                        // session save, after which the session goes on
    SessionQuit,        // the session manager ends the session (its "die" message)
};

enum class EndResponse {
    Ignore,            // the program goes on
    EndWithoutSaving,  // start-up has not finished: leave at once, write nothing
    OrderlyEnd,        // the end command: close query, save, close
};

// What the program does with a request. Saving is only for a program whose windows all exist:
// before that nothing has changed, and a half-made program cannot run the close query.
EndResponse respondTo(EndRequest request, bool windowsExist);

// Watches for every request to end from the first moment of the run: the termination signals,
// and the session manager's quit, which Qt delivers as a Quit event to the application. Each
// request is answered by respondTo(); only the first one that ends the program counts, and after
// it a further termination signal ends the process the default way (a second Ctrl+C is meant).
class EndRequests : public QObject {
    Q_OBJECT
public:
    explicit EndRequests(QObject *parent = nullptr);
    ~EndRequests() override;

    void setWindowsExist(bool exist) { m_windowsExist = exist; }
    // Answers a request as if it had come from outside.
    void handle(EndRequest request);

signals:
    void endWithoutSaving();
    void orderlyEnd();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TerminationSignals m_signals;
    bool m_windowsExist = false;
    bool m_ending = false;
};

}  // namespace pelnoria
