// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/DeadlineTimer.h"
#include "platform/SteadyClock.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QProcess;

namespace pelnoria {

// Runs an account's password command: a command line split into program and arguments
// (QProcess::splitCommand, never a shell: double quotes group a word, single quotes are plain
// text) whose first line of standard output is the password,
// or with an OAuth log-on the access token. Standard input is closed; standard error goes to the
// program's own. The time-out is read from the clock and starts when the command starts.
//
// The secret never reaches an error text: a failure says what went wrong, not what was written.
class PasswordCommand : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDefaultTimeoutMs = 30000;
    static constexpr qsizetype kMaxOutputBytes = 64 * 1024;

    struct Result {
        bool ok = false;
        QString secret;  // the first output line without its line end
        QString error;   // in the user's words, when !ok
    };

    explicit PasswordCommand(SteadyClock &clock = SteadyClock::system(), QObject *parent = nullptr);
    ~PasswordCommand() override;

    void setClock(SteadyClock &clock) { m_timer.setClock(clock); }
    void setTimeoutMs(qint64 ms) { m_timeoutMs = ms; }
    qint64 timeoutMs() const { return m_timeoutMs; }

    // Starts the command; finished() follows on a later turn of the event loop (also when it
    // cannot start). A command still running is stopped first, and reports nothing.
    void start(const QString &commandLine);
    // Stops a running command; it finishes with "stopped".
    void abort();
    bool isRunning() const { return m_running; }
    const Result &result() const { return m_result; }

    // start() and a wait that handles events until the command has finished, or until giveUp()
    // is true (checked as events come), which stops it.
    Result run(const QString &commandLine, const std::function<bool()> &giveUp = {});

signals:
    void finished();

private:
    void processEnded();
    void finish(bool ok, const QString &secretOrError);
    void stopProcess();

    DeadlineTimer m_timer;
    qint64 m_timeoutMs = kDefaultTimeoutMs;
    std::unique_ptr<QProcess> m_process;
    bool m_running = false;
    quint64 m_serial = 0;
    Result m_result;
};

}  // namespace pelnoria
