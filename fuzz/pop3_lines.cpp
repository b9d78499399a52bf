// SPDX-License-Identifier: GPL-3.0-or-later
// The POP3 line buffer and the reply parsers, on any bytes a server sends.
//
// Input: one byte that picks how the bytes arrive (chunk sizes) and the line length limit, then
// the bytes themselves. The line buffer is checked against a plain model of the same stream:
// every line it gives is the model's next one, and it says "too long" exactly when the model
// does. Each line then goes through every reply parser, whose results must stay in their bounds.
#include "FuzzSupport.h"
#include "controls/mail/Pop3Protocol.h"

#include <QByteArray>

using namespace pelnoria;
using namespace pelnoria::fuzz;

namespace {

void parseEveryWay(const QByteArray &line, qsizetype lineNumber, pop3::Capabilities &caps) {
    const pop3::Status status = pop3::parseStatus(line);
    if (status.kind == pop3::Status::Ok) check(line.startsWith("+OK"), "+OK status from another line");
    if (status.kind == pop3::Status::Err) check(line.startsWith("-ERR"), "-ERR status from another line");
    if (status.kind == pop3::Status::Continue) check(line.startsWith('+'), "continuation from another line");
    check(status.text == status.text.trimmed(), "status text not trimmed");

    qint64 count = -1;
    if (pop3::parseStat(status.text, &count))
        check(count >= 0 && count <= pop3::kMaxMessageCount, "STAT count");

    qint64 number = -1, size = -1;
    if (pop3::parseListEntry(line, &number, &size))
        check(number >= 1 && size >= 0 && size <= pop3::kMaxMessageSize, "LIST entry out of bounds");

    QByteArray id;
    if (pop3::parseUidlEntry(line, &number, &id))
        check(number >= 1 && pop3::isValidUniqueId(id) && id.size() <= pop3::kMaxUniqueIdLength,
              "UIDL entry out of bounds");

    caps.add(line);
    // One limit a line, in turn: every limit is reached over the lines of an input, at a quarter
    // of the allocations that made this target slow.
    static constexpr qsizetype kPrintLimits[] = {0, 1, 40, 200};
    const qsizetype limit = kPrintLimits[lineNumber % 4];
    checkDisplaySafe(pop3::printable(line, limit), limit, "printable server text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    const QByteArray stream = inputBytes(data + 1, size - 1);
    // Small limits reach the "too long" paths with short inputs; the real ones keep their meaning.
    static constexpr qsizetype kLimits[] = {0, 1, 2, 7, 64, pop3::kMaxStatusLine, pop3::kMaxDataLine, 3};
    const qsizetype limit = kLimits[mode & 7];
    const qsizetype chunk = (mode >> 3) == 0 ? stream.size() + 1 : (mode >> 3);

    // The model is the stream itself: the bytes from `taken` to `fed` are received and not yet
    // taken as a line. Nothing is copied for it, so that the target's own cost stays small
    // beside the line buffer's (a copy per byte made the target the slowest part of a run).
    pop3::LineBuffer buffer;
    pop3::Capabilities caps;
    qsizetype taken = 0, fed = 0;
    qsizetype scanned = 0;  // no line feed in stream[taken, scanned)
    qsizetype lines = 0;
    QByteArray piece, line;
    while (fed < stream.size()) {
        const qsizetype size = qMin(chunk, stream.size() - fed);
        piece.setRawData(stream.constData() + fed, size);  // borrowed, as a socket's read would hand it
        fed += size;
        buffer.append(piece);
        for (;;) {
            check(buffer.pending() == fed - taken, "pending bytes differ from what was received");
            line = QByteArrayLiteral("unset");
            const pop3::LineBuffer::Result result = buffer.next(limit, &line);
            qsizetype lf = stream.indexOf('\n', qMax(scanned, taken));
            if (lf >= fed) lf = -1;  // not received yet
            scanned = lf < 0 ? fed : lf;
            qsizetype end = lf;
            if (lf > taken && stream.at(lf - 1) == '\r') --end;
            const bool tooLong = lf < 0 ? fed - taken > limit + 1 : end - taken > limit;
            if (result == pop3::LineBuffer::Result::TooLong) {
                check(tooLong, "a line within the limit was called too long");
                buffer.clear();  // the connection ends here; a fresh one starts empty
                taken = scanned = fed;
                check(buffer.pending() == 0, "cleared buffer not empty");
                break;
            }
            check(!tooLong, "a line past the limit was given out");
            if (result == pop3::LineBuffer::Result::NeedMore) {
                check(lf < 0, "a complete line was held back");
                break;
            }
            check(line == QByteArray::fromRawData(stream.constData() + taken, end - taken),
                  "the line differs from the bytes received", QString::fromLatin1(line));
            taken = scanned = lf + 1;
            parseEveryWay(line, lines++, caps);
        }
    }
    return 0;
}
