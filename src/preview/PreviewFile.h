// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace pelnoria {

// "pelnor" + n + "." + extension: the name of the n-th preview file.
QString previewFileName(int n, const QString &extension);

// An extension that stays inside the messages folder: no path separator, no control character,
// not "." or "..". Anything else is replaced by "eml".
QString safePreviewExtension(const QString &extension);

struct PreviewFileResult {
    QString path;   // the file written; empty on failure
    QString error;  // the user's words for what went wrong; empty on success
    bool ok() const { return error.isEmpty(); }
};

// Writes content to the first pelnor<n>.<extension> (n = 1, 2, ...) that does not exist in
// folder. The folder is created private (0700) and must not be a symbolic link; the file is
// created new with 0600 and never through a link someone placed where it would go (a link, even
// a dangling one, counts as an existing file and is skipped).
PreviewFileResult writePreviewFile(const QString &folder, const QString &extension,
                                   const QByteArray &content);

}  // namespace pelnoria
