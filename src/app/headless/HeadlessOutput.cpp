// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/headless/HeadlessOutput.h"

#include "app/headless/HeadlessCheck.h"
#include "controls/mail/Pop3Protocol.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <array>
#include <future>
#include <vector>

namespace pelnoria {

namespace {

// Widest a column grows; longer texts are cut. The subject comes last and is not padded.
constexpr int kAccountWidth = 24;
constexpr int kUidWidth = 70;  // a UIDL is at most 70 characters
constexpr int kDateWidth = 40;
constexpr int kFromWidth = 40;
constexpr int kSubjectWidth = 200;
constexpr int kDescriptionWidth = 80;
constexpr int kReasonWidth = 300;

constexpr int kColumns = 7;
using Line = std::array<QString, kColumns>;
constexpr std::array<bool, kColumns> kRightAligned{false, true, false, true, false, false, false};

Line lineOf(const InboxRow &row) {
    return {terminalText(row.values.value(InboxRow::Account), kAccountWidth),
            QString::number(row.messageNumber()),
            terminalText(row.uniqueId, kUidWidth),
            QString::number(row.sizeBytes),
            terminalText(row.values.value(InboxRow::Date), kDateWidth),
            terminalText(row.values.value(InboxRow::From), kFromWidth),
            terminalText(row.caption, kSubjectWidth)};
}

QString plural(int n, const char *one, const char *many) {
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

QString accountName(const AccountOutcome &a) {
    const QString name = terminalText(a.description, kDescriptionWidth);
    return name.isEmpty() ? QStringLiteral("#%1").arg(a.row + 1) : name;
}

}  // namespace

QString terminalText(const QString &text, int maxChars) {
    // Most texts are short printable ASCII, which nothing below would change.
    if (text.size() <= maxChars && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
            return c.unicode() >= 0x20 && c.unicode() < 0x7f;
        }))
        return text;
    QString flat = text;
    for (QChar &c : flat)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    // printable() keeps `limit` characters and then appends its "…".
    return pop3::printable(flat, flat.size() <= maxChars ? maxChars : qMax(1, maxChars - 1));
}

QString summaryText(const HeadlessReport &report) {
    QString text = plural(report.rows.size(), "message", "messages") + QStringLiteral(" in ") +
                   plural(report.count(AccountOutcome::Listed), "account", "accounts") +
                   QStringLiteral(", %1 failed").arg(report.count(AccountOutcome::Failed));
    const int skipped = report.count(AccountOutcome::Skipped);
    if (skipped > 0) text += QStringLiteral(", %1 skipped").arg(skipped);
    return text;
}

namespace {

// The printed cells of lines, each cell's UTF-8 one after the other.
struct Cells {
    struct Size {
        quint32 bytes = 0;   // of its UTF-8 (a cell is cut to a few hundred characters)
        quint32 length = 0;  // in characters, as the padding counts them
    };
    QByteArray bytes;
    QList<Size> sizes;  // kColumns a line
    std::array<qsizetype, kColumns> widths{};

    void add(const Line &line) {
        for (int c = 0; c < kColumns; ++c) {
            widths[c] = qMax(widths[c], line[c].size());
            const qsizetype before = bytes.size();
            bytes += line[c].toUtf8();
            sizes.append({quint32(bytes.size() - before), quint32(line[c].size())});
        }
    }
};

Cells cellsOf(const QList<InboxRow> &rows, qsizetype from, qsizetype to) {
    Cells cells;
    cells.sizes.reserve((to - from) * kColumns);
    for (qsizetype i = from; i < to; ++i) cells.add(lineOf(rows.at(i)));
    return cells;
}

// The cells of every line are made once, in the pass that finds the column widths, and kept as
// UTF-8 (their printed texts take the time, not their bytes); the second pass pads them into the
// output. A long report makes its cells in two halves at once, the second on a thread of its own
// (the report is what a check waits for at its end; more parts would hold more memory at once).
QList<Cells> cellsOf(const QList<InboxRow> &rows) {
    constexpr qsizetype kRowsAPart = 2500;
    constexpr qsizetype kParts = 2;
    const qsizetype parts = qBound<qsizetype>(1, rows.size() / kRowsAPart, kParts);
    std::vector<std::future<Cells>> made;
    for (qsizetype part = 1; part < parts; ++part)
        made.push_back(std::async(std::launch::async, [&rows, part, parts] {
            return cellsOf(rows, rows.size() * part / parts, rows.size() * (part + 1) / parts);
        }));
    QList<Cells> cells{cellsOf(rows, 0, rows.size() / parts)};
    for (auto &part : made) cells.append(part.get());
    return cells;
}

}  // namespace

QByteArray reportAsText(const HeadlessReport &report) {
    QByteArray all;
    writeReportAsText(report, [&all](const QByteArray &piece) { all += piece; });
    return all;
}

void writeReportAsText(const HeadlessReport &report, const std::function<void(const QByteArray &)> &write) {
    constexpr qsizetype kPieceBytes = 64 * 1024;
    QByteArray out;
    if (!report.rows.isEmpty()) {
        QList<Cells> parts{Cells()};
        parts.first().add({QStringLiteral("Account"), QStringLiteral("No."), QStringLiteral("UID"),
                           QStringLiteral("Size"), QStringLiteral("Date"), QStringLiteral("From"),
                           QStringLiteral("Subject")});
        parts += cellsOf(report.rows);
        std::array<qsizetype, kColumns> widths{};
        for (const Cells &part : parts)
            for (int c = 0; c < kColumns; ++c) widths[c] = qMax(widths[c], part.widths[c]);
        qsizetype lineBytes = 2 * (kColumns - 1) + 1;
        for (const qsizetype width : widths) lineBytes += width;
        out.reserve(kPieceBytes + 4 * lineBytes);
        for (const Cells &part : parts) {
            qsizetype at = 0;
            for (qsizetype i = 0; i < part.sizes.size(); i += kColumns) {
                for (int c = 0; c < kColumns; ++c) {
                    const Cells::Size cell = part.sizes.at(i + c);
                    const QByteArrayView text = QByteArrayView(part.bytes).sliced(at, cell.bytes);
                    at += cell.bytes;
                    if (c > 0) out += "  ";
                    const qsizetype padding = c == kColumns - 1 ? 0 : widths[c] - cell.length;
                    if (kRightAligned[c]) out.append(padding, ' ');
                    out += text;
                    if (!kRightAligned[c]) out.append(padding, ' ');
                }
                // An empty subject would leave the padding of the column before it.
                while (out.endsWith(' ')) out.chop(1);
                out += '\n';
                if (out.size() >= kPieceBytes) {
                    write(out);
                    out.resize(0);  // keeps its block for the next piece
                }
            }
        }
    }
    out += summaryText(report).toUtf8() + '\n';
    write(out);
}

QByteArray reportAsJson(const HeadlessReport &report) {
    QByteArray out;
    for (const InboxRow &row : report.rows) {
        const QJsonObject object{
            {QStringLiteral("account"), row.values.value(InboxRow::Account)},
            {QStringLiteral("number"), row.messageNumber()},
            {QStringLiteral("uid"), row.uniqueId},
            {QStringLiteral("size"), double(row.sizeBytes)},
            {QStringLiteral("date"), row.values.value(InboxRow::Date)},
            {QStringLiteral("from"), row.values.value(InboxRow::From)},
            {QStringLiteral("subject"), row.caption},
        };
        out += QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    }
    return out + summaryLine(summaryJson(report));
}

QJsonObject summaryJson(const HeadlessReport &report) {
    return {
        {QStringLiteral("messages"), int(report.rows.size())},
        {QStringLiteral("accounts"), report.count(AccountOutcome::Listed)},
        {QStringLiteral("failed"), report.count(AccountOutcome::Failed)},
        {QStringLiteral("skipped"), report.count(AccountOutcome::Skipped)},
    };
}

QByteArray summaryLine(const QJsonObject &summary) {
    return QJsonDocument(QJsonObject{{QStringLiteral("summary"), summary}}).toJson(QJsonDocument::Compact) +
           '\n';
}

QByteArray problemsText(const HeadlessReport &report) {
    QString out;
    for (const AccountOutcome &a : report.accounts) {
        if (a.kind == AccountOutcome::Failed)
            out +=
                QStringLiteral("account %1: %2\n").arg(accountName(a), terminalText(a.reason, kReasonWidth));
        else if (a.kind == AccountOutcome::Skipped)
            out += QStringLiteral("account %1: skipped: %2\n")
                       .arg(accountName(a), terminalText(a.reason, kReasonWidth));
    }
    for (const QString &note : report.notes) out += terminalText(note, kReasonWidth) + QLatin1Char('\n');
    return out.toUtf8();
}

int exitCodeOf(const HeadlessReport &report) {
    if (!report.hadActiveAccount) return 1;
    return report.count(AccountOutcome::Listed) == report.accounts.size() ? 0 : 1;
}

}  // namespace pelnoria
