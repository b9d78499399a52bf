// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace pelnoria::bench {

// A program started as a user starts it, measured as the kernel accounts for it: wall time from
// the fork, CPU of every thread and the peak resident set, both from wait4().
class ProgramProcess {
public:
    struct Result {
        bool ok = false;
        QString error;
        int exitCode = -1;
        double wallSeconds = 0;
        double cpuSeconds = 0;
        qint64 peakRssBytes = 0;
    };

    ProgramProcess() = default;
    ~ProgramProcess();  // kills a program that still runs
    ProgramProcess(const ProgramProcess &) = delete;
    ProgramProcess &operator=(const ProgramProcess &) = delete;

    // Standard output goes to /dev/null, standard error to errorFile (empty: the bench's own).
    bool start(const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
               const QString &errorFile = {});
    pid_t pid() const { return m_pid; }
    double secondsSinceStart() const;
    // The kernel's figures for the running program from /proc (bytes; -1 when unreadable).
    qint64 currentRssBytes() const;
    qint64 peakRssSoFarBytes() const;
    // Waits for the end (at most timeoutSeconds, then kills it and says so).
    Result finish(double timeoutSeconds);
    void terminate() const;

private:
    qint64 statusField(const char *name) const;

    pid_t m_pid = -1;
    int m_errorFd = -1;
    double m_startedAt = 0;
};

// Seconds on the monotonic clock.
double monotonicSeconds();

}  // namespace pelnoria::bench
