// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DurableFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace pelnoria {

bool writeFileDurably(const QString &path, const QByteArray &data, QFileDevice::Permissions permissions,
                      QString *errorText, const DiskSync &sync) {
    const DiskSync flush = sync ? sync : DiskSync([](int fd) { return ::fsync(fd); });
    auto fail = [&](const QString &why) {
        if (errorText) *errorText = why;
        return false;
    };

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return fail(out.errorString());
    out.setPermissions(permissions);
    if (out.write(data) != data.size() || !out.flush()) {
        const QString why = out.errorString();
        out.cancelWriting();
        return fail(why);
    }
    // Without this the rename below can reach the disk before the data does, and a power loss
    // then leaves an empty file in place of the old one.
    if (flush(out.handle()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        out.cancelWriting();
        return fail(why);
    }
    if (!out.commit()) return fail(out.errorString());

    // The rename lives in the folder: flush the folder so that the new name survives a power loss.
    // The new file is complete by now, so a folder that cannot be flushed (some file systems
    // refuse it) is no reason to call the save failed.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        flush(fd);
        ::close(fd);
    }
    return true;
}

}  // namespace pelnoria
