// SPDX-License-Identifier: GPL-3.0-or-later
// The CPU that each header costs once it has arrived: parsing it into its fields, building its
// inbox row, and what the listed row then keeps in memory. No server and no window: 20,000 headers
// of the realistic corpus (bench/support/MessageCorpus.h), each step timed on its own.
//
//   cmake --build --preset default --target bench_header_rows
//   build/bench/mail/bench_header_rows [--count N]
//
// Prints the times per header and the heap that the listed rows hold; exits 0 whatever the figures.
#include "FigureReport.h"
#include "MessageCorpus.h"
#include "ProcessStats.h"
#include "controls/mail/MailHeaderParser.h"
#include "inbox/InboxRow.h"
#include "inbox/list/InboxRowBudget.h"
#include "inbox/list/PackedText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>

#include <cstdio>
#include <malloc.h>

using namespace pelnoria;
using namespace pelnoria::bench;

namespace {

qint64 heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
}

QString perHeader(qint64 nanoseconds, int count) {
    return QStringLiteral("%1 µs").arg(double(nanoseconds) / 1000.0 / count, 0, 'f', 1);
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    int count = 20000;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        bool ok = false;
        if (args.at(i) == QLatin1String("--count") && i + 1 < args.size()) count = args.at(++i).toInt(&ok);
        if (!ok || count < 1) {
            std::fprintf(stderr, "usage: %s [--count N]\n", argv[0]);
            return 2;
        }
    }
    FigureReport report;
    QList<QByteArray> headers;
    headers.reserve(count);
    qint64 headerBytes = 0;
    for (int n = 1; n <= count; ++n) {
        const QByteArray message = corpusMessage(n);
        // As the mail control collects it: without the empty line that ends the header.
        headers.append(message.left(headerLength(message) - 2));
        headerBytes += headers.last().size();
    }
    report.info(
        QStringLiteral("%1 headers, mean %2 bytes").arg(count).arg(double(headerBytes) / count, 0, 'f', 0));
    parseMailHeader(headers.first());  // the MIME library's start-up is no header's cost

    const qint64 heapBefore = heapInUse();
    QList<MailHeaderFields> fields;
    fields.reserve(count);
    QElapsedTimer clock;
    clock.start();
    for (const QByteArray &header : headers) fields.append(parseMailHeader(header));
    const qint64 parse = clock.nsecsElapsed();
    report.info(QStringLiteral("parse: %1 a header").arg(perHeader(parse, count)));

    clock.restart();
    qint64 packedBytes = 0;
    for (const MailHeaderFields &f : fields) packedBytes += packText(f.HeaderText).size();
    report.info(QStringLiteral("packing the header text alone: %1 a header, %2 bytes on average")
                    .arg(perHeader(clock.nsecsElapsed(), count))
                    .arg(packedBytes / count));

    const QString account = QStringLiteral("Bench");
    const QString key = QStringLiteral("bench.example.org\nuser");
    QList<PackedInboxRow> rows;
    rows.reserve(count);
    InboxRowBudget budget;
    clock.restart();
    for (int i = 0; i < count; ++i) {
        InboxRow row = buildInboxRow(fields.at(i), 4096, QStringLiteral("%1").arg(i, 8, 16, QLatin1Char('0')),
                                     account, 0, i + 1);
        row.accountKey = key;
        rows.append(budget.keep(std::move(row)));
    }
    const qint64 build = clock.nsecsElapsed();
    report.info(QStringLiteral("row building and packing: %1 a header").arg(perHeader(build, count)));
    qint64 counted = 0;
    for (const PackedInboxRow &row : rows) counted += InboxRowBudget::costOf(row);
    report.info(QStringLiteral("the budget counts %1 bytes a row").arg(counted / count));
    fields = {};  // what the rows share of the fields stays theirs
    const qint64 held = heapInUse() - heapBefore;
    report.info(QStringLiteral("heap held by the rows: %1 MB, %2 bytes a row")
                    .arg(mebibytes(held), 0, 'f', 1)
                    .arg(held / count));
    report.info(QStringLiteral("parse and row: %1 a header").arg(perHeader(parse + build, count)));
    clock.restart();
    qint64 unpackedChars = 0;
    for (const PackedInboxRow &row : rows)
        unpackedChars += row.unpack().values.at(InboxRow::HeaderText).size();
    report.info(QStringLiteral("unpacking a whole row again: %1 (%2 characters of header text)")
                    .arg(perHeader(clock.nsecsElapsed(), count))
                    .arg(unpackedChars));
    return 0;
}
