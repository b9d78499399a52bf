// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <functional>

namespace pelnoria {

// Flushes an open file or folder to the disk; fsync() unless a test hands in another.
using DiskSync = std::function<int(int fd)>;

// Writes data to path so that a power loss leaves either the old file or the new one, whole:
// the data goes to a temporary file beside it and is flushed to the disk, that file then replaces
// the old one, and the folder's new entry is flushed as well. Returns false with the reason in
// errorText when the new file could not be made whole; the old file then stays as it was.
bool writeFileDurably(const QString &path, const QByteArray &data, QFileDevice::Permissions permissions,
                      QString *errorText = nullptr, const DiskSync &sync = {});

}  // namespace pelnoria
