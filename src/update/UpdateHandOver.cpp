// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/UpdateHandOver.h"

#include <QFile>
#include <QProcess>
#include <QUrl>

namespace pelnoria {

bool isProgramFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(4);
    return head == QByteArray(
                       "\x7f"
                       "ELF",
                       4) ||
           head.startsWith("#!");
}

bool startUpdateFile(const QString &path, const QString &runParams, ProcessRunner &runner,
                     UrlOpener &opener) {
    if (!isProgramFile(path)) return opener.open(QUrl::fromLocalFile(path));
    QFile file(path);
    const QFileDevice::Permissions permissions = file.permissions();
    if (!(permissions & QFileDevice::ExeOwner) && !file.setPermissions(permissions | QFileDevice::ExeOwner))
        return false;
    return runner.startDetached(path, QProcess::splitCommand(runParams), QString());
}

}  // namespace pelnoria
