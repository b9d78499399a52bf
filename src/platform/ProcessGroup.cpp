// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProcessGroup.h"

#include <QProcess>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace pelnoria {

namespace {

// How long a helper may take to end on SIGTERM before everything of it is killed.
constexpr int kGraceMs = 200;
// SIGKILL cannot be ignored; this wait only reaps the helper.
constexpr int kReapMs = 1000;

}  // namespace

void runInOwnProcessGroup(QProcess &process) {
    // Runs in the child between fork and exec, where only async-signal-safe calls belong.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
}

void endProcessGroup(QProcess &process) {
    if (process.state() == QProcess::NotRunning) return;
    const pid_t leader = pid_t(process.processId());
    // Never a signal to "group 0" or "-1": those would reach this program or every process.
    if (leader <= 1) {
        process.kill();
        process.waitForFinished(kReapMs);
        return;
    }
    // The child may not have made its group yet; this does it from here. Once the child runs
    // the helper it fails harmlessly, the group being there already.
    ::setpgid(leader, leader);
    ::kill(-leader, SIGTERM);
    process.waitForFinished(kGraceMs);
    // The group outlives its leader while any member runs; what ignored SIGTERM ends here.
    ::kill(-leader, SIGKILL);
    if (process.state() != QProcess::NotRunning) process.waitForFinished(kReapMs);
}

}  // namespace pelnoria
