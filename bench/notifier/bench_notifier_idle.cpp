// SPDX-License-Identifier: GPL-3.0-or-later
// The idle cost of the whole program with the Inbox Notifier on the screen: its clock ticks every
// 100 ms and repaints what changed, the tray and the timers wait. The program is made as the
// executable makes it (every window, the real desktop seams, a fresh profile without accounts),
// started in the tray, and left alone. Prints, with its bound:
//
//   CPU time of the process over the span, as a share of one core, with the notifier shown and
//   with it hidden (bound 0.3 % each)
//
// measured with getrusage over --seconds (default 60) after a few seconds of settling.
//
//   cmake --build --preset default --target bench_notifier_idle
//   build/bench/notifier/bench_notifier_idle [--seconds N]
//
// Runs on the display the environment names (X11 or Wayland), on the offscreen platform when
// there is none. Exits 0 whatever the figures, 1 when it cannot run, 2 for unknown options.
#include "FigureReport.h"
#include "ProcessStats.h"
#include "app/DesktopDialogs.h"
#include "app/ProgramWindows.h"
#include "app/TMainForm.h"
#include "inbox/window/TInboxPreview.h"
#include "platform/Launchers.h"
#include "platform/ProgramPaths.h"
#include "platform/SteadyClock.h"
#include "skins/TNotifierForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace pelnoria;
using namespace pelnoria::bench;

namespace {

constexpr double kBound = 0.003;  // of one core
constexpr int kSettleMs = 4000;   // the splash (2.5 s) ends and the first paints are done

// Any box during an idle span means something went wrong: it is counted, not waited for.
class CountingMessageBoxes final : public MessageBoxes {
public:
    Answer show(Icon, const QString &caption, const QString &text, Buttons) override {
        shown << caption + QStringLiteral(": ") + text;
        return Answer::Cancel;
    }
    QStringList shown;
};

void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// CPU seconds per wall second while the event loop runs alone.
double idleShare(int seconds) {
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(seconds * 1000);
    return (processCpuSeconds() - cpuBefore) / (double(wall.nsecsElapsed()) / 1e9);
}

QString percent(double share) { return QString::number(share * 100, 'f', 3) + QStringLiteral(" %"); }

}  // namespace

int main(int argc, char **argv) {
    int seconds = 60;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            seconds = qMax(1, QByteArray(argv[++i]).toInt());
        } else {
            std::fprintf(stderr, "usage: bench_notifier_idle [--seconds N]\n");
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QTemporaryDir profile;
    // The build folder is the program folder: the shipped skins lie there.
    const QString programDir = qEnvironmentVariableIsEmpty("PELNORIA_PROGRAM_DIR")
                                   ? QStringLiteral(PELNORIA_BUILD_DIR)
                                   : ProgramPaths::defaultProgramDir();
    const ProgramPaths paths(programDir, profile.path());
    if (!profile.isValid() || !paths.ensureFolders()) {
        std::fprintf(stderr, "bench_notifier_idle: cannot make a profile folder\n");
        return 1;
    }
    CountingMessageBoxes boxes;
    DesktopFileDialogs fileDialogs;
    DesktopUrlOpener urlOpener;
    SystemProcessRunner processRunner;
    SystemClock clock;
    ProgramWindows program({QStringLiteral("/tray")}, paths,
                           {boxes, fileDialogs, urlOpener, processRunner, clock, SteadyClock::system()});
    if (!program.loadStore()) return 1;
    program.createWindows();
    program.start();

    FigureReport report;
    report.info(QStringLiteral("platform %1, %2 s per figure, program folder %3")
                    .arg(QGuiApplication::platformName())
                    .arg(seconds)
                    .arg(paths.programDir()));
    TNotifierForm &notifier = program.notifier();
    if (!notifier.isVisible() || !boxes.shown.isEmpty()) {
        std::fprintf(stderr, "bench_notifier_idle: the notifier did not show (%s)\n",
                     qPrintable(boxes.shown.join(QStringLiteral("; "))));
        return 1;
    }
    runFor(kSettleMs);
    report.info(
        QStringLiteral("the tray is %1; the Inbox Preview window is %2")
            .arg(program.mainForm().hasTray() ? QStringLiteral("there") : QStringLiteral("missing"))
            .arg(program.inboxPreview().isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden")));

    const double shown = idleShare(seconds);
    report.figure(QStringLiteral("idle, notifier shown"), percent(shown),
                  QStringLiteral("of one core; bound %1").arg(percent(kBound)), shown <= kBound);
    notifier.hide();
    runFor(1000);
    const double hidden = idleShare(seconds);
    report.figure(QStringLiteral("idle, notifier hidden"), percent(hidden),
                  QStringLiteral("of one core; bound %1").arg(percent(kBound)), hidden <= kBound);
    if (!boxes.shown.isEmpty())
        report.info(QStringLiteral("boxes shown: ") + boxes.shown.join(QStringLiteral("; ")));
    report.finish();
    program.endProgram();
    return 0;
}
