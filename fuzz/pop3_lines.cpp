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

void parseEveryWay(const QByteArray &line, pop3::Capabilities &caps) {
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
    for (const qsizetype limit : {qsizetype(0), qsizetype(1), qsizetype(40), qsizetype(200)})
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

    pop3::LineBuffer buffer;
    pop3::Capabilities caps;
    QByteArray model;  // received and not yet taken as a line
    qsizetype fed = 0;
    while (fed < stream.size()) {
        const QByteArray piece = stream.mid(fed, chunk);
        fed += piece.size();
        buffer.append(piece);
        model.append(piece);
        for (;;) {
            check(buffer.pending() == model.size(), "pending bytes differ from what was received");
            QByteArray line = "unset";
            const pop3::LineBuffer::Result result = buffer.next(limit, &line);
            const qsizetype lf = model.indexOf('\n');
            qsizetype end = lf;
            if (lf > 0 && model.at(lf - 1) == '\r') --end;
            const bool tooLong = lf < 0 ? model.size() > limit + 1 : end > limit;
            if (result == pop3::LineBuffer::Result::TooLong) {
                check(tooLong, "a line within the limit was called too long");
                buffer.clear();  // the connection ends here; a fresh one starts empty
                model.clear();
                check(buffer.pending() == 0, "cleared buffer not empty");
                break;
            }
            check(!tooLong, "a line past the limit was given out");
            if (result == pop3::LineBuffer::Result::NeedMore) {
                check(lf < 0, "a complete line was held back");
                break;
            }
            check(line == model.left(end), "the line differs from the bytes received",
                  QString::fromLatin1(line));
            model.remove(0, lf + 1);
            parseEveryWay(line, caps);
        }
    }
    return 0;
}
