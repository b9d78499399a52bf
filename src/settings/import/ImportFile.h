// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace pelnoria {

// Reads another program's settings file for the importer: only a regular file (a named pipe or
// a device would block or never end) of at most importLimits::kMaxFileBytes; anything else, a
// missing file among them, gives nothing. Why a file that is there was not read (too large, no
// plain file, unreadable) goes to the ImportFileProblems that is collecting.
std::optional<QByteArray> readImportFile(const QString &path);

// Collects, while it lives, why readImportFile left files out, so that the importer window can
// say it; the readers themselves only read. Gathering runs on the window's thread, one at a
// time; a collector made while another lives takes the problems until it ends.
class ImportFileProblems {
public:
    ImportFileProblems();
    ~ImportFileProblems();
    ImportFileProblems(const ImportFileProblems &) = delete;
    ImportFileProblems &operator=(const ImportFileProblems &) = delete;

    const QStringList &messages() const { return m_messages; }
    static void report(const QString &message);  // to the collecting one, if any

private:
    QStringList m_messages;
    ImportFileProblems *m_outer;
};

// The file's text: each line UTF-8, or Latin-1 when that line is not valid UTF-8 (older programs
// and hand-written files); a byte-order mark is dropped.
QString decodeImportText(const QByteArray &bytes);

// readImportFile and decodeImportText together.
std::optional<QString> readImportText(const QString &path);

}  // namespace pelnoria
