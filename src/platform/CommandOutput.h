// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SteadyClock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace pelnoria {

// Asks a desktop helper program something and reads its answer, as `xdg-settings get ...` does.
class CommandOutput {
public:
    virtual ~CommandOutput() = default;
    // Runs program with the arguments as they are, never through a shell. Returns what it wrote
    // to standard output when it ended with exit code 0; nothing when it could not start, failed,
    // wrote too much or did not end in time.
    virtual std::optional<QByteArray> run(const QString &program, const QStringList &arguments) = 0;
};

// Real programs through QProcess. The wait for the answer handles timers and sockets but no
// user input, so no command of the program can start while it lasts; its time-out is read from
// clock and begins when the program is started.
class SystemCommandOutput final : public CommandOutput {
public:
    static constexpr qint64 kDefaultTimeoutMs = 5000;
    static constexpr qsizetype kMaxOutputBytes = 64 * 1024;

    explicit SystemCommandOutput(SteadyClock &clock, qint64 timeoutMs = kDefaultTimeoutMs);
    std::optional<QByteArray> run(const QString &program, const QStringList &arguments) override;

private:
    SteadyClock &m_clock;
    qint64 m_timeoutMs;
};

}  // namespace pelnoria
