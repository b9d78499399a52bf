// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace pelnoria {

// Reading a file whose name comes from outside: a skin and its pictures, a sound, the program
// description, another mail program's settings. Such a name may lead to a named pipe, which
// blocks the reader until a writer comes (forever, for one nobody writes), or to a device that
// never ends. Only regular files are read: the file is opened without blocking, checked with
// fstat() on the open descriptor (so a swap of the name in between changes nothing), and its size
// is compared with the bound before a byte of it is read.
class RegularFile {
public:
    enum class Failure {
        None,
        Missing,     // no such file (or a folder on its way is missing)
        NotRegular,  // a folder, pipe, socket or device
        TooLarge,    // larger than the bound, or it grew past it while it was read
        Unreadable,  // no permission, an I/O error
    };

    struct Contents {
        QByteArray bytes;
        qint64 fileSize = 0;  // the whole file's size (readStart may read less)
        Failure failure = Failure::None;
        QString error;  // in the user's words, naming the file; empty when read
        bool ok() const { return failure == Failure::None; }
    };

    // The whole file, when it is a regular file of at most maxBytes.
    static Contents read(const QString &path, qint64 maxBytes);
    // At most the first maxBytes of a regular file of any size, for readers of a header.
    static Contents readStart(const QString &path, qint64 maxBytes);

private:
    static Contents readFile(const QString &path, qint64 maxBytes, bool whole);
};

}  // namespace pelnoria
