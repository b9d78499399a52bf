// SPDX-License-Identifier: GPL-3.0-or-later
// What a user pays for a check, measured on the real program as a process: `pelnoria --check`
// and the program with its Inbox Preview window, each started fresh, listing one account on a
// real Dovecot over POP3S through a loopback link of 20 ms each way (40 ms round trip), beside
// the ideal client (every TOP in one write) and mpop (headers only, through a skip filter) on
// the same link. Wall time from the fork (for the window: from the Check() call on the session
// bus to the listing's end), CPU of every thread and the peak resident set from wait4(), and for
// the window the resident set a few seconds after the check, when its memory should be back.
//
//   cmake --build --preset default --target bench_program pelnoria
//   build/bench/program/bench_program [--runs N] [--sizes 2000,20000] [--markdown] [--check-only]
//
// --markdown prints the figures as the README's table; --check-only leaves out the window and mpop.
// PELNORIA_BENCH_PREFIX runs the program under a profiler (see ProgramProcess). Needs dovecot, openssl and
// dbus-daemon (scripts/install-deps); mpop is optional. The window runs on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise. Exits 0 whatever the figures, 1 only when it
// cannot run at all, 2 for unknown options.
#include "BenchDovecot.h"
#include "BenchProfile.h"
#include "BuildConfig.h"
#include "DelayedLink.h"
#include "FigureReport.h"
#include "IdealClient.h"
#include "MpopRun.h"
#include "ProcessStats.h"
#include "ProgramOnBus.h"
#include "ProgramProcess.h"
#include "support/PrivateSessionBus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <functional>

using namespace pelnoria;
using namespace pelnoria::bench;

namespace {

constexpr int kDelayMs = 20;
constexpr double kCheckBound = 1.2;       // x the ideal client, --check at 20,000
constexpr double kWindowBound = 1.15;     // x the ideal client, the window
constexpr double kWindowMemoryMb = 80;    // peak with the window, 20,000 rows
constexpr double kHeadlessMemoryMb = 60;  // peak of --check, 20,000 rows
constexpr double kCpuRatioBound = 1.2;    // CPU over the link against CPU with no delay
constexpr double kSettleSeconds = 3;      // after the check, before the resident set is read

QProcessEnvironment programEnvironment(const QString &busAddress) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (busAddress.isEmpty())
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    else
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               platform.isEmpty() ? QStringLiteral("offscreen") : QString::fromLocal8Bit(platform));
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        env.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
    return env;
}

// The program's warnings (the offscreen platform has many) go to the profile, read on failure.
QString errorLog(const QString &profile) { return profile + QStringLiteral("/bench-stderr.txt"); }

QString lastErrorLines(const QString &profile) {
    QFile log(errorLog(profile));
    if (!log.open(QIODevice::ReadOnly)) return {};
    const QStringList lines =
        QString::fromLocal8Bit(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.mid(qMax(0, int(lines.size()) - 5)).join(QStringLiteral("; "));
}

struct Run {
    bool ok = false;
    QString error;
    double seconds = 0, cpu = 0, peakMb = 0, settledMb = 0;
};

Run headlessCheck(const QString &profile) {
    ProgramProcess p;
    Run r;
    if (!p.start(QStringLiteral(PELNORIA_EXECUTABLE),
                 {QStringLiteral("--check"), QStringLiteral("--profile"), profile},
                 programEnvironment(QString()), errorLog(profile))) {
        r.error = QStringLiteral("cannot start the program");
        return r;
    }
    const ProgramProcess::Result done = p.finish(600);
    if (!done.ok || done.exitCode != 0) {
        r.error = (done.ok ? QStringLiteral("--check ended with %1").arg(done.exitCode) : done.error) +
                  QStringLiteral(": ") + lastErrorLines(profile);
        return r;
    }
    r.ok = true;
    r.seconds = done.wallSeconds;
    r.cpu = done.cpuSeconds;
    r.peakMb = mebibytes(done.peakRssBytes);
    return r;
}

Run windowCheck(const QString &profile, int count) {
    Run r;
    test::PrivateSessionBus bus;
    if (!bus.isRunning()) {
        r.error = bus.errorText();
        return r;
    }
    ProgramProcess p;
    if (!p.start(QStringLiteral(PELNORIA_EXECUTABLE), {QStringLiteral("--profile"), profile},
                 programEnvironment(bus.address()), errorLog(profile))) {
        r.error = QStringLiteral("cannot start the program");
        return r;
    }
    ProgramOnBus program(bus.connect(QStringLiteral("pelnoria-bench")),
                         QString::fromLatin1(build::kApplicationId));
    if (!program.waitForService(60)) {
        r.error = QStringLiteral("the program did not come onto the session bus");
        return r;
    }
    const double asked = monotonicSeconds();
    if (!program.check(30) || !program.waitForListing(count, 600)) {
        r.error = QStringLiteral("the check did not list %1 messages (it listed %2)")
                      .arg(count)
                      .arg(program.waitingCount());
        return r;
    }
    r.seconds = monotonicSeconds() - asked;
    const double settleUntil = monotonicSeconds() + kSettleSeconds;
    while (monotonicSeconds() < settleUntil) QThread::msleep(50);
    r.settledMb = mebibytes(p.currentRssBytes());
    program.quit();
    const ProgramProcess::Result done = p.finish(60);
    if (!done.ok) {
        r.error = done.error;
        return r;
    }
    r.ok = true;
    r.cpu = done.cpuSeconds;
    r.peakMb = mebibytes(done.peakRssBytes);
    return r;
}

struct Series {
    QList<double> seconds, cpu, peak, settled;
    QString error;
    void add(const Run &r) {
        seconds << r.seconds;
        cpu << r.cpu;
        peak << r.peakMb;
        settled << r.settledMb;
    }
};

Series repeat(int runs, const std::function<Run()> &run) {
    Series s;
    for (int i = 0; i < runs; ++i) {
        const Run r = run();
        if (!r.ok) {
            s.error = r.error;
            return s;
        }
        s.add(r);
    }
    return s;
}

QString mb(double v) { return QStringLiteral("%1 MB").arg(v, 0, 'f', 0); }
QString times(double v) { return QStringLiteral("%1×").arg(v, 0, 'f', 2); }

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int runs = 3;
    QList<int> sizes{2000, 20000};
    bool markdown = false;
    bool checkOnly = false;  // no window and no mpop: a quicker loop while working on --check
    for (qsizetype i = 1; i < args.size(); ++i) {
        bool ok = true;
        if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size()) {
            runs = args.at(++i).toInt(&ok);
        } else if (args.at(i) == QLatin1String("--sizes") && i + 1 < args.size()) {
            sizes.clear();
            for (const QString &s : args.at(++i).split(QLatin1Char(','))) sizes << s.toInt(&ok);
        } else if (args.at(i) == QLatin1String("--markdown")) {
            markdown = true;
        } else if (args.at(i) == QLatin1String("--check-only")) {
            checkOnly = true;
        } else {
            ok = false;
        }
        if (!ok || runs < 1) {
            std::fprintf(stderr, "usage: %s [--runs N] [--sizes 2000,20000] [--markdown] [--check-only]\n",
                         argv[0]);
            return 2;
        }
    }
    std::printf(
        "The real program as a process: Dovecot POP3S through a link of %d ms each way, medians of %d\n",
        kDelayMs, runs);
    BenchDovecot dovecot;
    if (!dovecot.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(dovecot.error()));
        return 1;
    }
    const QString ca = dovecot.server().certificateFile();
    DelayedLink link(dovecot.server().pop3sPort(), kDelayMs);
    if (!link.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(link.error()));
        return 1;
    }
    FigureReport report;
    QStringList table{QStringLiteral("| | %1 |")
                          .arg(QStringList([&] {
                                   QStringList h;
                                   for (int n : sizes) h << QStringLiteral("%L1 headers").arg(n);
                                   return h;
                               }())
                                   .join(QStringLiteral(" | "))),
                      QStringLiteral("|---|%1").arg(QStringLiteral("---|").repeated(sizes.size()))};
    QStringList idealRow{QStringLiteral("ideal pipelined client")},
        checkRow{QStringLiteral("`pelnoria --check`")},
        windowRow{QStringLiteral("the program, window shown")}, mpopRow{QStringLiteral("mpop, headers only")},
        checkMemRow{QStringLiteral("peak RSS, `--check`")},
        windowMemRow{QStringLiteral("peak RSS, window shown")};

    for (int count : sizes) {
        const BenchDovecot::Mailbox box = dovecot.fillMailbox(count);
        if (box.user.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(dovecot.error()));
            return 1;
        }
        QTemporaryDir profile, directProfile;
        QString why;
        if (!writeBenchProfile(profile.path(), box.user, box.password, link.port(), ca, &why) ||
            !writeBenchProfile(directProfile.path(), box.user, box.password, dovecot.server().pop3sPort(), ca,
                               &why)) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            return 1;
        }
        const QString size = QStringLiteral("%L1 headers").arg(count);
        QList<double> ideal;
        for (int i = 0; i < runs; ++i) {
            const IdealListing l =
                listIdeally(QStringLiteral("127.0.0.1"), link.port(), ca, box.user, box.password);
            if (!l.ok || l.messages != count) {
                std::fprintf(stderr, "ideal client: %s\n", qPrintable(l.error));
                return 1;
            }
            ideal << l.seconds;
        }
        const double idealSeconds = median(ideal);
        report.info(QStringLiteral("%1, ideal pipelined client: %2").arg(size, seconds(idealSeconds)));
        idealRow << seconds(idealSeconds);

        const Series check = repeat(runs, [&] { return headlessCheck(profile.path()); });
        const Series direct = repeat(runs, [&] { return headlessCheck(directProfile.path()); });
        if (!check.error.isEmpty() || !direct.error.isEmpty()) {
            report.notMeasured(size + QStringLiteral(", --check"), check.error + direct.error);
            checkRow << QStringLiteral("—");
            checkMemRow << QStringLiteral("—");
        } else {
            const double ratio = median(check.seconds) / idealSeconds;
            report.figure(
                size + QStringLiteral(", --check"), seconds(median(check.seconds)),
                QStringLiteral("%1 the ideal client, bound %2").arg(times(ratio), times(kCheckBound)),
                ratio <= kCheckBound);
            const double cpuRatio = median(check.cpu) / median(direct.cpu);
            report.figure(size + QStringLiteral(", --check CPU over the link"), seconds(median(check.cpu)),
                          QStringLiteral("%1 with no delay (%2 CPU in %3), bound %4")
                              .arg(times(cpuRatio), seconds(median(direct.cpu)),
                                   seconds(median(direct.seconds)), times(kCpuRatioBound)),
                          cpuRatio <= kCpuRatioBound);
            report.figure(size + QStringLiteral(", --check peak RSS"), mb(median(check.peak)),
                          QStringLiteral("bound %1").arg(mb(kHeadlessMemoryMb)),
                          count < 20000 || median(check.peak) <= kHeadlessMemoryMb);
            checkRow << QStringLiteral("%1 (%2 ideal)").arg(seconds(median(check.seconds)), times(ratio));
            checkMemRow << mb(median(check.peak));
        }

        if (checkOnly) continue;
        const Series window = repeat(runs, [&] { return windowCheck(profile.path(), count); });
        if (!window.error.isEmpty()) {
            report.notMeasured(size + QStringLiteral(", window"), window.error);
            windowRow << QStringLiteral("—");
            windowMemRow << QStringLiteral("—");
        } else {
            const double ratio = median(window.seconds) / idealSeconds;
            report.figure(
                size + QStringLiteral(", window shown"), seconds(median(window.seconds)),
                QStringLiteral("%1 the ideal client, bound %2").arg(times(ratio), times(kWindowBound)),
                ratio <= kWindowBound);
            report.figure(size + QStringLiteral(", window peak RSS"), mb(median(window.peak)),
                          QStringLiteral("%1 s after the check %2; bound %3")
                              .arg(kSettleSeconds)
                              .arg(mb(median(window.settled)), mb(kWindowMemoryMb)),
                          count < 20000 || (median(window.peak) <= kWindowMemoryMb &&
                                            median(window.settled) <= kWindowMemoryMb));
            report.info(size + QStringLiteral(", window CPU of the whole run: ") +
                        seconds(median(window.cpu)));
            windowRow << QStringLiteral("%1 (%2 ideal)").arg(seconds(median(window.seconds)), times(ratio));
            windowMemRow << mb(median(window.peak));
        }

        if (MpopRun::program().isEmpty()) {
            mpopRow << QStringLiteral("not installed");
        } else {
            MpopRun mpop(QStringLiteral("127.0.0.1"), link.port(), box.user, box.password, ca);
            const MpopRun::Result m = mpop.run(MpopRun::Mode::HeadersOnly, count, 600);
            mpopRow << (m.ok ? seconds(m.seconds) : QStringLiteral("—"));
            if (m.ok) report.info(size + QStringLiteral(", mpop headers only: ") + seconds(m.seconds));
        }
    }
    const bool held = report.finish();
    if (markdown) {
        for (const QStringList *row :
             {&idealRow, &checkRow, &windowRow, &mpopRow, &checkMemRow, &windowMemRow})
            table << QStringLiteral("| %1 |").arg(row->join(QStringLiteral(" | ")));
        std::printf("\n%s\n", qPrintable(table.join(QLatin1Char('\n'))));
    }
    Q_UNUSED(held);
    return 0;
}
