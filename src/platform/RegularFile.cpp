// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RegularFile.h"

#include "platform/DisplayText.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelnoria {

namespace {

// The path as a message shows it: it may hold anything a skin or a setting put into it.
QString shownPath(const QString &path) { return displayText(path, 300); }

// The bytes stay empty and fileSize 0, so a read that fails halfway hands out no partial data.
RegularFile::Contents failed(RegularFile::Failure failure, QString error) {
    RegularFile::Contents contents;
    contents.failure = failure;
    contents.error = std::move(error);
    return contents;
}

// ENOTDIR means that a part of the path is not a folder, so it counts as missing like ENOENT;
// other codes, such as EACCES, become Unreadable with the system's own text.
RegularFile::Contents failedErrno(const QString &path, int error) {
    if (error == ENOENT || error == ENOTDIR)
        return failed(RegularFile::Failure::Missing,
                      QCoreApplication::translate("RegularFile", "The file \"%1\" does not exist.")
                          .arg(shownPath(path)));
    return failed(RegularFile::Failure::Unreadable,
                  QCoreApplication::translate("RegularFile", "The file \"%1\" cannot be read: %2.")
                      .arg(shownPath(path), QString::fromLocal8Bit(std::strerror(error))));
}

RegularFile::Contents tooLarge(const QString &path, qint64 size, qint64 maxBytes) {
    return failed(RegularFile::Failure::TooLarge,
                  QCoreApplication::translate(
                      "RegularFile",
                      "The file \"%1\" is too large to be read: it has %2 bytes, and at most %3 "
                      "are read.")
                      .arg(shownPath(path))
                      .arg(size)
                      .arg(maxBytes));
}

// Closes the descriptor whichever way the read ends.
class Descriptor {
public:
    // Takes ownership of fd. A negative one from a failed open is accepted and never closed.
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

RegularFile::Contents RegularFile::read(const QString &path, qint64 maxBytes) {
    return readFile(path, maxBytes, true);
}

RegularFile::Contents RegularFile::readStart(const QString &path, qint64 maxBytes) {
    return readFile(path, maxBytes, false);
}

// Opens first and then judges the open descriptor, so the checks and the read concern the same
// file. With whole set, a file over the bound is an error; without it, the read stops at the bound
// and succeeds.
RegularFile::Contents RegularFile::readFile(const QString &path, qint64 maxBytes, bool whole) {
    // A negative bound counts as 0, which lets read() accept only an empty file.
    maxBytes = qMax<qint64>(0, maxBytes);
    if (path.isEmpty())
        return failed(Failure::Missing, QCoreApplication::translate("RegularFile", "No file is named."));
    const QByteArray name = QFile::encodeName(path);
    // open() would stop at the NUL and reach a different, shorter name.
    if (name.contains('\0')) return failedErrno(path, ENOENT);
    // O_NONBLOCK: opening a named pipe returns at once instead of waiting for a writer;
    // O_NOCTTY: a terminal named here never becomes the program's own.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd() < 0) return failedErrno(path, errno);
    struct stat st {};
    if (::fstat(file.fd(), &st) != 0) return failedErrno(path, errno);
    if (!S_ISREG(st.st_mode))
        return failed(Failure::NotRegular,
                      QCoreApplication::translate(
                          "RegularFile",
                          "\"%1\" is not a plain file (it is a folder, a named pipe or a device), "
                          "so it is not read.")
                          .arg(shownPath(path)));
    // Refused before the buffer is allocated, so a huge file costs no memory.
    if (whole && st.st_size > maxBytes) return tooLarge(path, st.st_size, maxBytes);

    // One byte past the bound: a file that grew since fstat() is not taken either.
    const qint64 wanted = whole ? maxBytes + 1 : qMin<qint64>(maxBytes, st.st_size);
    Contents contents;
    contents.fileSize = st.st_size;
    // One byte more than the reported size lets an unchanged file end without growing the buffer.
    // For 1000 bytes and a bound of 5000, wanted is 5001 and the buffer 1001: the first read can
    // bring 1000 bytes, the next asks for one and gets 0.
    contents.bytes.resize(qMin<qint64>(wanted, qint64(st.st_size) + 1));
    qint64 got = 0;
    while (got < wanted) {
        // Reached when the file yields more than fstat() reported. A full buffer of 1001 would
        // grow to 6098, but wanted caps it at 5001.
        if (got == contents.bytes.size()) contents.bytes.resize(qMin<qint64>(wanted, got * 2 + 4096));
        const ssize_t n = ::read(file.fd(), contents.bytes.data() + got, size_t(contents.bytes.size() - got));
        // A signal interrupted the call before any data came, so it is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failedErrno(path, errno);
        // End of file, also when the file shrank after fstat(); what was read so far counts as its
        // contents.
        if (n == 0) break;
        got += n;
    }
    contents.bytes.truncate(got);
    if (whole && got > maxBytes) return tooLarge(path, qMax<qint64>(got, st.st_size), maxBytes);
    // A whole read reports the bytes really read; readStart keeps the size from fstat(), which may
    // exceed what it returns.
    if (whole) contents.fileSize = got;
    return contents;
}

}  // namespace pelnoria
