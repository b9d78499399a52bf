// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QProcessEnvironment>
#include <QString>

namespace pelnoria {

// A second start for a profile that a running copy holds: it asks that copy over the session bus
// to show and raise its Inbox Preview window, handing on the desktop's activation token, and ends.
struct SecondStart {
    // The exit code when the running copy cannot be reached (no session bus, or the bus name
    // belongs to a copy running for another profile).
    static constexpr int kUnreachableExitCode = 3;

    // The token of this start: XDG_ACTIVATION_TOKEN (Wayland), else DESKTOP_STARTUP_ID (X11).
    static QString activationToken(const QProcessEnvironment &environment);

    // Asks the copy whose process is holderPid, on bus under serviceName. A copy that is still
    // starting takes its name once its windows exist: for that it waits up to nameWaitMs. Empty
    // when the copy was asked; otherwise what went wrong, in the user's words.
    static QString showRunningCopy(const QDBusConnection &bus, const QString &serviceName, qint64 holderPid,
                                   const QString &activationToken, int nameWaitMs = 15000,
                                   int callTimeoutMs = 10000);
};

}  // namespace pelnoria
