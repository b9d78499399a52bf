// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up as a user pays it: the program started fresh on a profile with one account, from the
// fork to the X server mapping its first window (the splash or the Inbox Notifier, whichever
// comes first) and the Inbox Preview window, against a bare Qt program that shows one label, the
// two in turn. The splash stands for 2500 ms by design before the Inbox Preview window replaces
// it, so the bound is on the first window; the Inbox Preview figure is printed beside it. CPU and peak
// resident set of each run come from wait4() after the program is ended (SIGTERM) once its window is up.
//
//   cmake --build --preset default --target bench_startup
//   build/bench/program/bench_startup [--runs N]
//
// Starts an Xvfb of its own with no window manager (xvfb, scripts/install-deps), so that each
// window's own map is seen. Exits 0 whatever the figures, 1 when it cannot run, 2 for unknown
// options.
#include "BenchProfile.h"
#include "FigureReport.h"
#include "MapWatch.h"
#include "ProcessStats.h"
#include "ProgramProcess.h"
#include "support/PrivateSessionBus.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using namespace pelnoria;
using namespace pelnoria::bench;

namespace {

constexpr double kBound = 2;            // x the bare program, to the first window
constexpr double kSplashSeconds = 2.5;  // the splash's own time before the Inbox Preview window

// A private X server for the bench.
class OwnDisplay {
public:
    OwnDisplay() {
        for (int n = 70; n < 90; ++n) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
                QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            // Without -noreset the server resets whenever its last client leaves, and refuses
            // the next one meanwhile.
            m_server.start(QStringLiteral("Xvfb"),
                           {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                            QStringLiteral("-noreset")});
            if (!m_server.waitForStarted(5000)) return;
            // Ready once it takes a connection, which on a busy machine can be seconds.
            const QString display = QStringLiteral(":%1").arg(n);
            for (int i = 0; i < 1000 && m_server.state() == QProcess::Running; ++i) {
                if (MapWatch(display).ok()) {
                    m_display = display;
                    return;
                }
                QThread::msleep(20);
            }
            return;
        }
    }
    ~OwnDisplay() {
        m_server.terminate();
        m_server.waitForFinished(3000);
    }
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

struct Start {
    bool ok = false;
    double firstMap = 0, inboxMap = 0, cpu = 0, peakMb = 0;
};

Start startOnce(const QString &program, const QStringList &args, const QString &display,
                const QString &busAddress, const QStringList &titles) {
    Start s;
    MapWatch watch(display);
    if (!watch.ok()) {
        std::fprintf(stderr, "cannot watch the display %s\n", qPrintable(display));
        return s;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    ProgramProcess p;
    if (!p.start(program, args, env, QStringLiteral("/dev/null"))) return s;
    for (int i = 0; i < titles.size(); ++i) {
        if (!watch.waitForMap(titles.at(i), 30)) {
            std::fprintf(stderr, "no window \"%s\" came; mapped: %s\n", qPrintable(titles.at(i)),
                         qPrintable(watch.seen().join(QStringLiteral(", "))));
            return s;
        }
        (i == 0 ? s.firstMap : s.inboxMap) = p.secondsSinceStart();
    }
    if (titles.size() == 1) s.inboxMap = s.firstMap;
    p.terminate();
    const ProgramProcess::Result done = p.finish(30);
    s.ok = done.ok;
    if (!done.ok) std::fprintf(stderr, "%s\n", qPrintable(done.error));
    s.cpu = done.cpuSeconds;
    s.peakMb = mebibytes(done.peakRssBytes);
    return s;
}

QString ms(double s) { return QStringLiteral("%1 ms").arg(s * 1000, 0, 'f', 0); }

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    int runs = 11;
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--runs")) {
        runs = args.at(2).toInt();
    } else if (args.size() != 1) {
        std::fprintf(stderr, "usage: %s [--runs N]\n", argv[0]);
        return 2;
    }
    if (runs < 1) return 2;
    OwnDisplay own;
    const QString display = own.display();
    if (display.isEmpty()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    test::PrivateSessionBus bus;
    QTemporaryDir profile;
    QString why;
    if (!bus.isRunning() || !writeBenchProfile(profile.path(), QStringLiteral("someone"),
                                               QStringLiteral("secret"), 0, {}, &why)) {
        std::fprintf(stderr, "cannot set up: %s\n", qPrintable(bus.errorText() + why));
        return 1;
    }
    std::printf("Start-up to the first window, fork to map on Xvfb %s, medians of %d\n", qPrintable(display),
                runs);
    QList<double> bareMap, bareCpu, bareMb, notifierMap, inboxMap, cpu, mb;
    for (int i = 0; i < runs; ++i) {
        const Start bare = startOnce(QStringLiteral(PELNORIA_BARE_WINDOW), {}, display, bus.address(),
                                     {QStringLiteral("Bare window")});
        const Start ours =
            startOnce(QStringLiteral(PELNORIA_EXECUTABLE), {QStringLiteral("--profile"), profile.path()},
                      display, bus.address(), {QString(), QStringLiteral("Inbox Preview")});
        if (!bare.ok || !ours.ok) {
            std::fprintf(stderr, "a start did not show its window\n");
            return 1;
        }
        bareMap << bare.firstMap;
        bareCpu << bare.cpu;
        bareMb << bare.peakMb;
        notifierMap << ours.firstMap;
        inboxMap << ours.inboxMap;
        cpu << ours.cpu;
        mb << ours.peakMb;
    }
    FigureReport report;
    report.info(QStringLiteral("bare Qt window: mapped after %1, %2 of CPU, %3 MB")
                    .arg(ms(median(bareMap)), seconds(median(bareCpu)))
                    .arg(median(bareMb), 0, 'f', 0));
    const double ratio = median(notifierMap) / median(bareMap);
    report.figure(QStringLiteral("First window mapped"), ms(median(notifierMap)),
                  QStringLiteral("%1× the bare window, bound %2×").arg(ratio, 0, 'f', 2).arg(kBound),
                  ratio <= kBound);
    report.info(
        QStringLiteral("Inbox Preview window mapped after %1, when the splash's %2 s end; whole run %3 of "
                       "CPU, %4 MB")
            .arg(ms(median(inboxMap)))
            .arg(kSplashSeconds)
            .arg(seconds(median(cpu)))
            .arg(median(mb), 0, 'f', 0));
    report.finish();
    return 0;
}
