// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Launchers.h"

#include <QDesktopServices>
#include <QProcess>

namespace pelnoria {

bool DesktopUrlOpener::open(const QUrl &url) { return QDesktopServices::openUrl(url); }

bool SystemProcessRunner::startDetached(const QString &program, const QStringList &arguments,
                                        const QString &workingDirectory) {
    return QProcess::startDetached(program, arguments, workingDirectory);
}

}  // namespace pelnoria
