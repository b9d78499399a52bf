// SPDX-License-Identifier: GPL-3.0-or-later
// How soon the running program reports mail pushed by an IMAP server: the real program as a
// process, with one IMAP account on a real Dovecot through a loopback link of 20 ms each way
// (40 ms round trip). After a first check has listed the account, a message is delivered into its
// Maildir; the time runs from the delivery to the program's report on the session bus (the check
// it started has ended and its WaitingCount has grown by one, which is when the new-mail alert
// has been raised). Dovecot itself holds its notice of a change back for about half a second.
//
//   cmake --build --preset default --target bench_push_latency pelnoria
//   build/bench/program/bench_push_latency [--runs N] [--messages N]
//
// Needs dovecot, openssl and dbus-daemon (scripts/install-deps). The program runs on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise. Exits 0 whatever the figures, 1 only
// when it cannot run at all, 2 for unknown options.
#include "BenchDovecot.h"
#include "BenchProfile.h"
#include "BuildConfig.h"
#include "DelayedLink.h"
#include "FigureReport.h"
#include "ProgramOnBus.h"
#include "ProgramProcess.h"
#include "support/PrivateSessionBus.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using namespace pelnoria;
using namespace pelnoria::bench;

namespace {

constexpr int kDelayMs = 20;
constexpr double kLatencyBound = 1.0;  // seconds from the delivery to the report
// After the first check, the watching connection logs on and lists the folder (a few round
// trips); mail delivered before it watches is found all the same, but would not be pushed.
constexpr double kWatchSettleSeconds = 2;

QProcessEnvironment programEnvironment(const QString &busAddress) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               platform.isEmpty() ? QStringLiteral("offscreen") : QString::fromLocal8Bit(platform));
    return env;
}

QByteArray pushedMessage(int n) {
    return "From: Pusher <push@example.org>\r\nTo: bench@example.org\r\nSubject: Pushed " +
           QByteArray::number(n) + "\r\nDate: Mon, 1 Jan 2024 10:00:00 +0000\r\nMessage-ID: <pushed-" +
           QByteArray::number(n) + "@example.org>\r\n\r\nPushed while the program watched.\r\n";
}

void waitSeconds(double s) {
    const double until = monotonicSeconds() + s;
    while (monotonicSeconds() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int runs = 5;
    int messages = 200;
    for (qsizetype i = 1; i < args.size(); ++i) {
        bool ok = true;
        if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size())
            runs = args.at(++i).toInt(&ok);
        else if (args.at(i) == QLatin1String("--messages") && i + 1 < args.size())
            messages = args.at(++i).toInt(&ok);
        else
            ok = false;
        if (!ok || runs < 1 || messages < 0) {
            std::fprintf(stderr, "usage: %s [--runs N] [--messages N]\n", argv[0]);
            return 2;
        }
    }
    std::printf(
        "Pushed mail to the program's report: Dovecot IMAPS through a link of %d ms each way, "
        "%d deliveries into a folder of %d messages\n",
        kDelayMs, runs, messages);
    BenchDovecot dovecot;
    if (!dovecot.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(dovecot.error()));
        return 1;
    }
    DelayedLink link(dovecot.server().imapsPort(), kDelayMs);
    if (!link.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(link.error()));
        return 1;
    }
    const BenchDovecot::Mailbox box = dovecot.fillMailbox(messages);
    if (box.user.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(dovecot.error()));
        return 1;
    }
    QTemporaryDir profile;
    QString why;
    if (!writeBenchProfile(profile.path(), box.user, box.password, link.port(),
                           dovecot.server().certificateFile(), &why, QStringLiteral("imap"))) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    test::PrivateSessionBus bus;
    if (!bus.isRunning()) {
        std::fprintf(stderr, "%s\n", qPrintable(bus.errorText()));
        return 1;
    }
    FigureReport report;
    ProgramProcess p;
    if (!p.start(QStringLiteral(PELNORIA_EXECUTABLE), {QStringLiteral("--profile"), profile.path()},
                 programEnvironment(bus.address()), profile.filePath(QStringLiteral("bench-stderr.txt")))) {
        std::fprintf(stderr, "cannot start the program\n");
        return 1;
    }
    ProgramOnBus program(bus.connect(QStringLiteral("pelnoria-bench")),
                         QString::fromLatin1(build::kApplicationId));
    int listed = box.count;
    if (!program.waitForService(60) || !program.check(30) || !program.waitForListing(listed, 120)) {
        report.notMeasured(QStringLiteral("pushed mail"),
                           QStringLiteral("the first check did not list the folder (it listed %1)")
                               .arg(program.waitingCount()));
        report.finish();
        return 1;
    }
    QList<double> latencies;
    for (int i = 0; i < runs; ++i) {
        waitSeconds(kWatchSettleSeconds);
        const double delivered = monotonicSeconds();
        if (dovecot.server().deliver(box.user, pushedMessage(i + 1)).isEmpty()) {
            report.notMeasured(QStringLiteral("pushed mail"), QStringLiteral("the delivery failed"));
            break;
        }
        if (!program.waitForListing(++listed, 30)) {
            report.notMeasured(QStringLiteral("pushed mail"),
                               QStringLiteral("delivery %1 was not reported within 30 s (listed %2)")
                                   .arg(i + 1)
                                   .arg(program.waitingCount()));
            break;
        }
        latencies << monotonicSeconds() - delivered;
        report.info(
            QStringLiteral("delivery %1: reported after %2").arg(i + 1).arg(seconds(latencies.last())));
    }
    program.quit();
    p.finish(60);
    if (!latencies.isEmpty()) {
        const double worst = *std::max_element(latencies.begin(), latencies.end());
        report.figure(QStringLiteral("pushed mail to the report, median"), seconds(median(latencies)),
                      QStringLiteral("worst %1; bound %2").arg(seconds(worst), seconds(kLatencyBound)),
                      median(latencies) <= kLatencyBound);
    }
    report.finish();
    return 0;
}
