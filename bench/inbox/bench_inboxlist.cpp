// SPDX-License-Identifier: GPL-3.0-or-later
// Fills the inbox list with 20,000 rows, as a check of a large mailbox would, and sorts it by
// every column, with the report view attached as in the window. Prints the times.
#include "inbox/InboxRow.h"
#include "inbox/list/InboxListModel.h"
#include "inbox/list/InboxSort.h"
#include "inbox/window/InboxListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTreeView>

#include <algorithm>
#include <cstdio>

using namespace pelnoria;

namespace {

constexpr int kRows = 20000;

QString word(QRandomGenerator &random, int length) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ  ";
    QString text;
    for (int i = 0; i < length; ++i) text += QLatin1Char(kLetters[random.bounded(int(sizeof kLetters) - 1)]);
    return text;
}

InboxRow makeRow(QRandomGenerator &random, int number) {
    MailHeaderFields h;
    h.Subject = word(random, 12 + random.bounded(30));
    h.From = QStringLiteral("\"%1\" <%2@example.org>").arg(word(random, 10), word(random, 6));
    h.To = word(random, 8) + QStringLiteral("@example.net");
    h.Date = QStringLiteral("Mon, %1 Dec 2026 %2:%3:00 +0000")
                 .arg(1 + random.bounded(28))
                 .arg(random.bounded(24), 2, 10, QLatin1Char('0'))
                 .arg(random.bounded(60), 2, 10, QLatin1Char('0'));
    h.HeaderText =
        QStringLiteral("X-Priority: %1\r\nSubject: %2\r\n").arg(1 + random.bounded(5)).arg(h.Subject);
    h.ContentType = random.bounded(3) ? QStringLiteral("text") : QStringLiteral("multipart");
    h.ContentSubtype = random.bounded(2) ? QStringLiteral("mixed") : QStringLiteral("plain");
    const qint64 size = random.bounded(5 * 1024 * 1024);
    return buildInboxRow(h, size, QString::number(number), QStringLiteral("Account %1").arg(number % 3),
                         number % 3, number);
}

double ms(const QElapsedTimer &timer) { return timer.nsecsElapsed() / 1e6; }

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QRandomGenerator random(20261221);
    QList<InboxRow> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) rows.append(makeRow(random, i + 1));

    InboxListModel model;
    InboxListView list(model);
    list.resize(800, 600);
    list.show();

    // Rows arrive one by one, each from its own completion event; the window handles events
    // between them. The view lays out and paints at most once per turn of the event loop.
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRows; ++i) model.addRow(rows.at(i));
    const double addMs = ms(timer);
    QCoreApplication::processEvents();
    std::printf("fill %d rows one by one: %.1f ms adding, %.1f ms until laid out and painted\n", kRows, addMs,
                ms(timer));

    // One more row per turn of the event loop with the list full: what each arriving header
    // costs the window, painting included.
    constexpr int kTurns = 200;
    double worst = 0;
    timer.restart();
    for (int i = 0; i < kTurns; ++i) {
        QElapsedTimer one;
        one.start();
        model.addRow(rows.at(i));
        QCoreApplication::processEvents();
        worst = std::max(worst, ms(one));
    }
    std::printf("one row per event-loop turn at %d rows: %.2f ms a turn on average, %.2f ms at worst\n",
                kRows, ms(timer) / kTurns, worst);

    list.selection().select(model.index(kRows / 2, 0),
                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    InboxSortState state;
    static const char *const kNames[] = {"Subject", "From", "Priority", "Attachment",
                                         "Size",    "Date", "To",       "Account"};
    for (int column = 0; column < InboxListModel::kColumnCount; ++column) {
        for (int click = 0; click < 2; ++click) {
            state.columnClicked(column);
            timer.restart();
            model.sortRows(state.key, state.direction);
            const double sortMs = ms(timer);
            QCoreApplication::processEvents();
            std::printf("sort by %-10s %s: %7.1f ms (with repaint %7.1f ms)\n", kNames[column],
                        state.direction > 0 ? "descending" : "ascending ", sortMs, ms(timer));
        }
    }

    // For comparison: the same sort comparing with the collator on every comparison.
    const QCollator collator = inboxCollator();
    QList<InboxRow> copy;
    for (int r = 0; r < model.rowCount(); ++r) copy.append(*model.rowAt(r));
    timer.restart();
    std::stable_sort(copy.begin(), copy.end(), [&](const InboxRow &a, const InboxRow &b) {
        return InboxRowComparison(-1, 1, collator)(a, b) < 0;
    });
    std::printf("for comparison, Subject sorted with compare() in every comparison: %.1f ms\n", ms(timer));
    return 0;
}
