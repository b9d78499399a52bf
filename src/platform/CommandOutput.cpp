// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandOutput.h"

#include "platform/DeadlineTimer.h"

#include <QEventLoop>
#include <QProcess>

namespace pelnoria {

SystemCommandOutput::SystemCommandOutput(SteadyClock &clock, qint64 timeoutMs)
    : m_clock(clock), m_timeoutMs(timeoutMs) {}

std::optional<QByteArray> SystemCommandOutput::run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QByteArray output;
    bool tooMuch = false;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        output += process.readAllStandardOutput();
        if (output.size() > kMaxOutputBytes && !tooMuch) {
            tooMuch = true;
            process.kill();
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
        // Out of time: the helper hangs and is ended, so it leaves nothing behind.
        process.kill();
        process.waitForFinished(1000);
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
