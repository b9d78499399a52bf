// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandOutput.h"

#include "platform/DeadlineTimer.h"
#include "platform/ProcessGroup.h"

#include <QEventLoop>
#include <QProcess>

namespace pelnoria {

SystemCommandOutput::SystemCommandOutput(SteadyClock &clock, qint64 timeoutMs)
    : m_clock(clock), m_timeoutMs(timeoutMs) {}

std::optional<QByteArray> SystemCommandOutput::run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    runInOwnProcessGroup(process);
    QByteArray output;
    bool tooMuch = false;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        output += process.readAllStandardOutput();
        if (output.size() > kMaxOutputBytes && !tooMuch) {
            tooMuch = true;
            loop.quit();  // reading stops here; the helper is ended below
        }
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) loop.quit();
    });
    DeadlineTimer deadline(m_clock);
    QObject::connect(&deadline, &DeadlineTimer::timeout, &loop, &QEventLoop::quit);

    process.start(program, arguments, QIODevice::ReadOnly);
    deadline.start(m_timeoutMs);
    if (process.state() != QProcess::NotRunning) loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    if (process.state() != QProcess::NotRunning) {
        // Out of time or too talkative: the helper is ended with all it started, so it leaves
        // nothing behind.
        process.disconnect(&loop);
        endProcessGroup(process);
        return std::nullopt;
    }
    output += process.readAllStandardOutput();
    if (tooMuch || output.size() > kMaxOutputBytes) return std::nullopt;
    if (process.error() == QProcess::FailedToStart || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return output;
}

}  // namespace pelnoria
