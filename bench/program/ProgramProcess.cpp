// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramProcess.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace pelnoria::bench {

// Starts a child with fork and execve, reads its memory figures from /proc while it runs and
// collects it with wait4. m_pid ties the steps together: start() sets it, the signalling methods
// act only while it is positive, and finish() resets it to -1 once the child is reaped, because
// the kernel may give that pid to another process. Memory samples must therefore be taken before
// finish(), and a second start() before it would lose the first child.
double monotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

ProgramProcess::~ProgramProcess() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

bool ProgramProcess::start(const QString &program, const QStringList &arguments,
                           const QProcessEnvironment &env, const QString &errorFile) {
    // Everything the child needs is prepared before the fork: it only redirects and execs.
    // PELNORIA_BENCH_PREFIX runs the program under a profiler ("heaptrack -o /tmp/h", "perf
    // record -g"): its figures are then the profiler's too.
    QStringList command =
        qEnvironmentVariable("PELNORIA_BENCH_PREFIX").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    command << program << arguments;
    // execve() does not search PATH, so a bare name is resolved here. With the prefix "perf record
    // -g" that is perf, and the program becomes its fourth word.
    if (!command.first().contains(QLatin1Char('/')))
        command.first() = QStandardPaths::findExecutable(command.first());
    // argv and envp only point into these stores, so the stores must outlive the execve() call.
    std::vector<QByteArray> argStore;
    for (const QString &a : command) argStore.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> envStore;
    for (const QString &kv : env.toStringList()) envStore.push_back(kv.toLocal8Bit());
    std::vector<char *> envp;
    for (QByteArray &e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    // The descriptors close on exec, but the copies that dup2() makes on standard output and error
    // stay open in the program.
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (!errorFile.isEmpty())
        m_errorFd =
            ::open(QFile::encodeName(errorFile).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    m_startedAt = monotonicSeconds();
    m_pid = ::fork();
    // If execve() fails, the child leaves with 127 through _exit(), which skips the exit handlers
    // and stream buffers copied from the bench. start() still returns true then, so the failure
    // shows only in the exit code.
    if (m_pid == 0) {
        ::dup2(devNull, STDOUT_FILENO);
        if (m_errorFd >= 0) ::dup2(m_errorFd, STDERR_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(devNull);
    if (m_errorFd >= 0) ::close(m_errorFd);
    m_errorFd = -1;
    return m_pid > 0;
}

double ProgramProcess::secondsSinceStart() const { return monotonicSeconds() - m_startedAt; }

// The kernel writes lines such as "VmRSS:    5120 kB"; the number is cut out and multiplied by
// 1024, here giving 5242880 bytes. A field that is not listed gives -1.
qint64 ProgramProcess::statusField(const char *name) const {
    QFile status(QStringLiteral("/proc/%1/status").arg(m_pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith(key)) continue;
        return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

qint64 ProgramProcess::currentRssBytes() const { return statusField("VmRSS"); }
qint64 ProgramProcess::peakRssSoFarBytes() const { return statusField("VmHWM"); }

void ProgramProcess::terminate() const {
    if (m_pid > 0) ::kill(m_pid, SIGTERM);
}

ProgramProcess::Result ProgramProcess::finish(double timeoutSeconds) {
    Result r;
    if (m_pid <= 0) {
        r.error = QStringLiteral("the program did not start");
        return r;
    }
    int status = 0;
    rusage usage{};
    const double deadline = monotonicSeconds() + timeoutSeconds;
    pid_t done = 0;
    // With WNOHANG, wait4() returns 0 while the child runs, its pid once it has ended and -1 on an
    // error. The pause of 1 ms between tries is also about how late the wall time can be.
    while ((done = ::wait4(m_pid, &status, WNOHANG, &usage)) == 0) {
        if (monotonicSeconds() > deadline) {
            ::kill(m_pid, SIGKILL);
            ::wait4(m_pid, &status, 0, &usage);
            // The killed child has been reaped by now, so the destructor must not signal this pid
            // again.
            m_pid = -1;
            r.error = QStringLiteral("the program did not end within %1 s").arg(timeoutSeconds);
            return r;
        }
        ::usleep(1000);
    }
    r.wallSeconds = secondsSinceStart();
    m_pid = -1;
    if (done < 0) {
        r.error = QString::fromLocal8Bit(std::strerror(errno));
        return r;
    }
    r.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    // Linux gives ru_maxrss in KiB.
    r.peakRssBytes = qint64(usage.ru_maxrss) * 1024;
    // Death by a signal is shown as a negative number: SIGKILL gives -9, while a plain exit with 3
    // gives 3.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    r.ok = true;
    return r;
}

}  // namespace pelnoria::bench
