// SPDX-License-Identifier: GPL-3.0-or-later
// The IMAP response parser and the session above it, on any bytes a server sends.
//
// Input: one byte that picks how the bytes arrive (chunk size) and the literal bound, then the
// bytes themselves. The parser must give the same responses (and fail at the same point) whether
// the bytes come at once or in pieces, and never hold more than one response's bounds. The same
// bytes then drive a session that has just connected; every command it writes must be one line.
#include "FuzzSupport.h"
#include "controls/imap/ImapParser.h"
#include "controls/imap/ImapSession.h"

#include <QByteArray>
#include <QByteArrayList>

using namespace pelnoria;
using namespace pelnoria::fuzz;

namespace {

QByteArray describe(const imap::Response &r) {
    QByteArray s = QByteArray::number(int(r.kind)) + '/' + QByteArray::number(int(r.status)) + '/' +
                   QByteArray::number(int(r.data)) + '/' + r.tag + '/' + r.code + '/' +
                   QByteArray::number(r.number) + '/' + QByteArray::number(r.fetch.uid) + '/' +
                   QByteArray::number(r.fetch.bodies.size());
    for (const imap::BodySection &b : r.fetch.bodies) s += '/' + QByteArray::number(b.data.size());
    return s;
}

QByteArrayList parseAll(const QByteArray &stream, qsizetype chunk, qint64 maxLiteral) {
    imap::Parser parser;
    parser.setMaxLiteral(maxLiteral);
    // One response's bytes at most, and what came with the last piece.
    const qsizetype bound = (imap::kMaxLineLength + 2) * (imap::kMaxLiteralsPerResponse + 1) +
                            qsizetype(maxLiteral) * imap::kMaxLiteralsPerResponse + chunk;
    QByteArrayList out;
    imap::Response r;
    for (qsizetype fed = 0; fed < stream.size(); fed += chunk) {
        parser.append(QByteArray::fromRawData(stream.constData() + fed, qMin(chunk, stream.size() - fed)));
        for (;;) {
            const imap::Parser::Result result = parser.next(&r);
            check(parser.pending() <= bound, "the parser holds more than one response's bounds");
            if (result == imap::Parser::Result::NeedMore) break;
            if (result == imap::Parser::Result::Error) {
                check(parser.pending() == 0 && !parser.error().isEmpty(),
                      "an error kept bytes or gave no reason");
                out << "error";
                return out;
            }
            check(r.fetch.bodies.size() <= imap::kMaxLiteralsPerResponse, "too many sections");
            for (const imap::BodySection &b : r.fetch.bodies)
                check(b.data.size() <= qMax<qint64>(maxLiteral, imap::kMaxLineLength),
                      "a body past its bound");
            out << describe(r);
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    startCoreApplication();
    const uint8_t mode = data[0];
    const QByteArray stream = inputBytes(data + 1, size - 1);
    static constexpr qint64 kLiterals[] = {0, 1, 16, 4096};
    const qint64 maxLiteral = kLiterals[mode & 3];
    const qsizetype chunk = (mode >> 2) == 0 ? stream.size() + 1 : (mode >> 2);

    const QByteArrayList whole = parseAll(stream, stream.size() + 1, maxLiteral);
    if (chunk <= stream.size()) {
        const QByteArrayList pieces = parseAll(stream, chunk, maxLiteral);
        // A response cut off at the end of the input is simply not complete yet either way.
        check(pieces == whole, "the responses depend on how the bytes arrive");
    }

    ManualSteadyClock clock;
    imap::ImapSession session(clock);
    imap::SessionSettings settings;
    settings.security =
        (mode & 1) ? imap::SessionSettings::Security::StartTls : imap::SessionSettings::Security::Tls;
    settings.login = QStringLiteral("user");
    settings.secret = QStringLiteral("secret");
    if (mode & 0x80) {  // resynchronised from an earlier listing (QRESYNC)
        settings.knownUidValidity = 7;
        settings.knownModSeq = 90;
        settings.knownUids = {10, 11, 12};
    }
    QObject::connect(&session, &imap::ImapSession::send, [](const QByteArray &b) {
        check(b.endsWith("\r\n") && b.count('\n') == 1 && b.count('\r') == 1, "a command is not one line",
              QString::fromLatin1(b));
    });
    QObject::connect(&session, &imap::ImapSession::startTlsRequested,
                     [&session] { session.tlsEstablished(); });
    QObject::connect(&session, &imap::ImapSession::listed, [&session](const QList<imap::ImapMessage> &m) {
        if (!m.isEmpty()) {
            session.preview(m.first().uid, 64);
            session.deleteMessages({m.last().uid}, m.size() % 2 == 0);
        }
        session.watch();
    });
    QObject::connect(&session, &imap::ImapSession::resynced,
                     [&session](const QList<quint32> &uids, const auto &, const auto &) {
                         if (!uids.isEmpty()) session.deleteMessages({uids.last()}, false);
                         session.watch();
                     });
    session.start(settings);
    for (qsizetype fed = 0; fed < stream.size() && session.state() != imap::ImapSession::State::Closed;
         fed += chunk)
        session.receive(stream.mid(fed, chunk));
    clock.advance(30 * 60'000);
    session.connectionLost();
    check(session.state() == imap::ImapSession::State::Closed, "the session outlived its connection");
    return 0;
}
