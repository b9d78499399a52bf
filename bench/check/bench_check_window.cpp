// SPDX-License-Identifier: GPL-3.0-or-later
// The check as a user sees it: the Inbox Preview window, shown (offscreen), checks one account on
// a real Dovecot over POP3S through a loopback link of 20 ms each way (40 ms round trip, TCP and
// TLS set-up included), with realistic 1-2 KB headers. Prints each figure with its bound:
//
//   2,000 headers, window shown: time, against the wire limit (8 round trips; bound 2 x)
//   mpop on the same link when it is installed, the faster of headers only (TOP and a filter
//     that skips each message) and whole messages (bound: Pelnoria 5 x faster)
//   20,000 headers, window shown: time (bound 3 s) and the longest event-loop gap while the rows
//     arrive (bound 50 ms)
//   2,000 headers without delay: CPU time of the whole process (bound 0.4 s)
//   resident memory with 20,000 rows listed (bound 80 MB)
//
// and a last line telling whether every bound held. Each time is the median of 3 checks, except
// where one check takes longer than 20 s (then it is one check). The 20,000-header figures and
// the 2,000-header ones are measured in a process each, as a user's program that lists mailboxes
// of that size: the heap that a list of 20,000 rows leaves behind is no part of the smaller
// figures.
//
//   cmake --build --preset default --target bench_check_window
//   build/bench/check/bench_check_window [--runs N] [--small-only | --large-only]
//
// --runs N checks N times per figure; --small-only leaves out the 20,000-header figures,
// --large-only every other one (for profiling the large check alone). Needs
// dovecot and openssl (scripts/install-deps); mpop is optional (apt-get install mpop). Runs on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise. Exits 0 whatever the figures, 1 only
// when it cannot run at all (2 for unknown options).
#include "BenchDovecot.h"
#include "DelayedLink.h"
#include "FigureReport.h"
#include "MpopRun.h"
#include "ProcessStats.h"
#include "WindowRig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>
#include <functional>

using namespace pelnoria;
using namespace pelnoria::bench;

namespace {

constexpr int kSmall = 2000;
constexpr int kLarge = 20000;
constexpr int kDelayMs = 20;
constexpr int kRoundTripMs = 2 * kDelayMs;
// TCP, TLS, greeting, CAPA, log-on, STAT/LIST/UIDL, all TOPs pipelined, QUIT.
constexpr int kWireRoundTrips = 8;
constexpr double kWireLimit = kWireRoundTrips * kRoundTripMs / 1000.0;
constexpr double kWireBound = 2;     // x the wire limit
constexpr double kMpopBound = 5;     // Pelnoria at least this much faster
constexpr double kLargeBound = 3;    // s
constexpr double kGapBound = 50;     // ms
constexpr double kCpuBound = 0.4;    // s
constexpr double kMemoryBound = 80;  // MB
constexpr double kRepeatBelow = 20;  // s: a slower first check is not repeated
constexpr int kCheckTimeout = 1800;  // s

Account account(const BenchDovecot::Mailbox &box, const QString &host, quint16 port) {
    return {QStringLiteral("Bench"),
            box.user,
            box.password,
            host,
            QStringLiteral("yes"),
            QStringLiteral("pop3"),
            QStringLiteral("tls"),
            QString::number(port)};
}

QString runList(const QList<double> &values, const char *unit) {
    QStringList parts;
    for (double v : values) parts << QString::number(v, 'f', v >= 10 ? 1 : 2) + QLatin1String(unit);
    return parts.join(QStringLiteral(", "));
}

// Up to `runs` checks, fewer when the first is slow. Stops at the first failed check.
struct Series {
    QList<WindowRig::CheckRun> runs;
    QString error;
    bool ok() const { return error.isEmpty() && !runs.isEmpty(); }
    QList<double> values(double WindowRig::CheckRun::*field) const {
        QList<double> out;
        for (const auto &r : runs) out << r.*field;
        return out;
    }
};

Series series(int runs, const std::function<WindowRig::CheckRun()> &check,
              const std::function<void(const WindowRig::CheckRun &)> &afterEach = {}) {
    Series s;
    for (int i = 0; i < runs; ++i) {
        WindowRig::CheckRun r = check();
        if (!r.ok) {
            s.error = r.error;
            return s;
        }
        s.runs << r;
        if (afterEach) afterEach(r);
        if (r.seconds > kRepeatBelow) break;
    }
    return s;
}

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    int runs = 3;
    bool smallOnly = false, largeOnly = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        bool ok = true;
        if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size())
            runs = args.at(++i).toInt(&ok);
        else if (args.at(i) == QLatin1String("--small-only"))
            smallOnly = true;
        else if (args.at(i) == QLatin1String("--large-only"))
            largeOnly = true;
        else
            ok = false;
        if (!ok || runs < 1 || (smallOnly && largeOnly)) {
            std::fprintf(stderr, "usage: %s [--runs N] [--small-only | --large-only]\n", argv[0]);
            return 2;
        }
    }
    FigureReport report;

    if (!smallOnly && !largeOnly) {
        for (const char *part : {"--large-only", "--small-only"}) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--runs"), QString::number(runs), QLatin1String(part)});
            if (!child.waitForStarted()) {
                std::fprintf(stderr, "%s\n", qPrintable(child.errorString()));
                return 1;
            }
            const auto relayLines = [&] {
                while (child.canReadLine()) report.relay(QString::fromUtf8(child.readLine()).chopped(1));
            };
            while (child.state() != QProcess::NotRunning) {
                child.waitForReadyRead(-1);
                relayLines();
            }
            relayLines();
            if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
                return child.exitCode() ? child.exitCode() : 1;
        }
        report.finish();
        return 0;
    }

    std::printf(
        "Check benchmark: Dovecot POP3S on loopback through a link of %d ms each way (%d ms round trip)\n",
        kDelayMs, kRoundTripMs);
    BenchDovecot dovecot;
    if (!dovecot.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(dovecot.error()));
        return 1;
    }
    const QString host = dovecot.server().host();
    const BenchDovecot::Mailbox small = largeOnly ? BenchDovecot::Mailbox{} : dovecot.fillMailbox(kSmall);
    const BenchDovecot::Mailbox large = smallOnly ? BenchDovecot::Mailbox{} : dovecot.fillMailbox(kLarge);
    if ((!largeOnly && small.user.isEmpty()) || (!smallOnly && large.user.isEmpty())) {
        std::fprintf(stderr, "%s\n", qPrintable(dovecot.error()));
        return 1;
    }
    for (const BenchDovecot::Mailbox *box : {&small, &large}) {
        if (box->user.isEmpty()) continue;
        report.info(QStringLiteral("set-up: %1 messages (%2 MB; headers %3 to %4 bytes, mean %5) written in "
                                   "%6, first listed by Dovecot in %7")
                        .arg(box->count)
                        .arg(mebibytes(box->bytes), 0, 'f', 1)
                        .arg(box->minHeader)
                        .arg(box->maxHeader)
                        .arg(box->meanHeader, 0, 'f', 0)
                        .arg(seconds(box->writeSeconds), seconds(box->indexSeconds)));
    }
    DelayedLink link(dovecot.server().pop3sPort(), kDelayMs);
    if (!link.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(link.error()));
        return 1;
    }
    report.info(
        QStringLiteral("wire limit: %1 round trips = %2").arg(kWireRoundTrips).arg(seconds(kWireLimit)));

    WindowRig rig(dovecot.server().certificateFile());
    const qint64 emptyRss = processStatusBytes("VmRSS");

    // 20,000 headers first, so that the memory figure is that of a program that has only ever
    // listed them (and the peak is theirs).
    if (!smallOnly) {
        const QString label =
            QStringLiteral("%1 headers, %2 ms RTT, window shown").arg(kLarge).arg(kRoundTripMs);
        const QString gapLabel = QStringLiteral("Largest event-loop gap while %1 rows arrive").arg(kLarge);
        const QString memoryLabel = QStringLiteral("Resident memory, %1 rows listed").arg(kLarge);
        qint64 rssAfterFirst = -1, rssWorst = -1;
        const Series s = series(
            runs, [&] { return rig.check(account(large, host, link.port()), kLarge, true, kCheckTimeout); },
            [&](const WindowRig::CheckRun &) {
                const qint64 rss = processStatusBytes("VmRSS");
                if (rssAfterFirst < 0) rssAfterFirst = rss;
                rssWorst = qMax(rssWorst, rss);
            });
        if (s.ok()) {
            const double t = median(s.values(&WindowRig::CheckRun::seconds));
            report.figure(label, seconds(t), QStringLiteral("bound %1 s").arg(kLargeBound), t <= kLargeBound);
            report.info(QStringLiteral("checks: %1; CPU %2; the list compressed its rows %3 later")
                            .arg(runList(s.values(&WindowRig::CheckRun::seconds), " s"),
                                 runList(s.values(&WindowRig::CheckRun::cpuSeconds), " s"),
                                 runList(s.values(&WindowRig::CheckRun::settleSeconds), " s")));
            const double gap = median(s.values(&WindowRig::CheckRun::largestGapMs));
            report.figure(gapLabel, QStringLiteral("%1 ms").arg(gap, 0, 'f', 0),
                          QStringLiteral("bound %1 ms").arg(kGapBound), gap <= kGapBound);
            report.info(QStringLiteral("checks: %1")
                            .arg(runList(s.values(&WindowRig::CheckRun::largestGapMs), " ms")));
            // The highest of the values after each check: a leak across checks shows here.
            const double worst = mebibytes(rssWorst);
            QString detail;
            if (s.runs.size() > 1)
                detail = QStringLiteral("highest after %1 checks; after the first %2 MB; ")
                             .arg(s.runs.size())
                             .arg(mebibytes(rssAfterFirst), 0, 'f', 1);
            detail += QStringLiteral("peak %1 MB; window empty %2 MB; bound %3 MB")
                          .arg(mebibytes(processStatusBytes("VmHWM")), 0, 'f', 1)
                          .arg(mebibytes(emptyRss), 0, 'f', 1)
                          .arg(kMemoryBound);
            report.figure(memoryLabel, QStringLiteral("%1 MB").arg(worst, 0, 'f', 1), detail,
                          worst <= kMemoryBound);
        } else {
            report.notMeasured(label, s.error);
            report.notMeasured(gapLabel, s.error);
            report.notMeasured(memoryLabel, s.error);
        }
    }

    if (largeOnly) {
        report.finish();
        return 0;
    }

    // 2,000 headers over the link, against the wire limit.
    double pelnoriaSmall = 0;
    {
        const QString label =
            QStringLiteral("%1 headers, %2 ms RTT, window shown").arg(kSmall).arg(kRoundTripMs);
        const Series s = series(
            runs, [&] { return rig.check(account(small, host, link.port()), kSmall, false, kCheckTimeout); });
        if (s.ok()) {
            pelnoriaSmall = median(s.values(&WindowRig::CheckRun::seconds));
            report.figure(label, seconds(pelnoriaSmall),
                          QStringLiteral("%1 x wire limit; bound %2 x")
                              .arg(pelnoriaSmall / kWireLimit, 0, 'f', 1)
                              .arg(kWireBound),
                          pelnoriaSmall <= kWireBound * kWireLimit);
            report.info(
                QStringLiteral("checks: %1").arg(runList(s.values(&WindowRig::CheckRun::seconds), " s")));
        } else {
            report.notMeasured(label, s.error);
        }
    }

    // mpop on the same link, the same mailbox, both ways it can list them; the bound holds
    // against the faster one.
    {
        const QString label = QStringLiteral("mpop, %1 messages, %2 ms RTT").arg(kSmall).arg(kRoundTripMs);
        if (MpopRun::program().isEmpty()) {
            report.notMeasured(label, QStringLiteral("mpop is not installed"));
        } else if (pelnoriaSmall <= 0) {
            report.notMeasured(label, QStringLiteral("there is no Pelnoria time to compare with"));
        } else {
            MpopRun mpop(host, link.port(), small.user, small.password, dovecot.server().certificateFile());
            struct Way {
                MpopRun::Mode mode;
                const char *name;
                QList<double> times;
                QString error;
            };
            Way ways[] = {{MpopRun::Mode::HeadersOnly, "headers only", {}, {}},
                          {MpopRun::Mode::WholeMessages, "whole messages", {}, {}}};
            double fastest = 0;
            QStringList parts;
            for (Way &way : ways) {
                for (int i = 0; i < runs && way.error.isEmpty(); ++i) {
                    const MpopRun::Result r = mpop.run(way.mode, kSmall, kCheckTimeout);
                    if (!r.ok) {
                        way.error = r.error;
                        break;
                    }
                    way.times << r.seconds;
                    if (r.seconds > kRepeatBelow) break;
                }
                if (!way.error.isEmpty()) {
                    report.info(
                        QStringLiteral("mpop, %1: failed: %2").arg(QLatin1String(way.name), way.error));
                    continue;
                }
                const double t = median(way.times);
                if (fastest <= 0 || t < fastest) fastest = t;
                parts << QStringLiteral("%1 %2").arg(QLatin1String(way.name), seconds(t));
                report.info(
                    QStringLiteral("mpop, %1: %2").arg(QLatin1String(way.name), runList(way.times, " s")));
            }
            if (fastest > 0) {
                const double faster = fastest / pelnoriaSmall;
                report.figure(label, seconds(fastest),
                              QStringLiteral("faster of %1; Pelnoria %2 x as fast; bound %3 x")
                                  .arg(parts.join(QStringLiteral(", ")))
                                  .arg(faster, 0, 'f', 2)
                                  .arg(kMpopBound),
                              faster >= kMpopBound);
            } else {
                report.notMeasured(label, ways[0].error);
            }
        }
    }

    // CPU time of the check itself, straight to Dovecot: nothing waits on the link.
    {
        const QString label = QStringLiteral("CPU time, %1 headers, no delay").arg(kSmall);
        const Series s = series(runs, [&] {
            return rig.check(account(small, host, dovecot.server().pop3sPort()), kSmall, false,
                             kCheckTimeout);
        });
        if (s.ok()) {
            const double cpu = median(s.values(&WindowRig::CheckRun::cpuSeconds));
            report.figure(label, seconds(cpu), QStringLiteral("bound %1 s").arg(kCpuBound), cpu <= kCpuBound);
            report.info(QStringLiteral("checks: CPU %1; wall %2")
                            .arg(runList(s.values(&WindowRig::CheckRun::cpuSeconds), " s"),
                                 runList(s.values(&WindowRig::CheckRun::seconds), " s")));
        } else {
            report.notMeasured(label, s.error);
        }
    }

    report.finish();
    return 0;
}
