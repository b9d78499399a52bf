// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace pelnoria {

// Reads another program's settings file for the importer: only a regular file (a named pipe or
// a device would block or never end) of at most importLimits::kMaxFileBytes; anything else, a
// missing file among them, gives nothing.
std::optional<QByteArray> readImportFile(const QString &path);

// The file's text: each line UTF-8, or Latin-1 when that line is not valid UTF-8 (older programs
// and hand-written files); a byte-order mark is dropped.
QString decodeImportText(const QByteArray &bytes);

// readImportFile and decodeImportText together.
std::optional<QString> readImportText(const QString &path);

}  // namespace pelnoria
