#include "app/PelnoriaApplication.h"

#include "BuildConfig.h"
#include "app/Artwork.h"
#include "app/CommandLine.h"
#include "app/DesktopDialogs.h"
#include "app/ProgramWindows.h"
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"
#include "platform/EventWait.h"
#include "platform/Launchers.h"
#include "platform/ProgramPaths.h"

#include <QApplication>
#include <QSessionManager>

#include <cstdio>

namespace pelnoria {

namespace {

QStringList argumentsOf(int argc, char *argv[]) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return args;
}

}  // namespace

int runPelnoria(int argc, char *argv[]) {
    const CommandLine commandLine = CommandLine::parse(argumentsOf(argc, argv));
    if (!commandLine.error.isEmpty()) {
        std::fprintf(stderr, "pelnoria: %s\n", qPrintable(commandLine.error));
        return 2;
    }
    if (commandLine.showVersion) {
        std::printf("%s\n", build::kProgramVersion);
        return 0;
    }
    if (commandLine.showHelp) {
        std::printf("%s", qPrintable(CommandLine::helpText()));
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelnoria"));
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(QLatin1String(build::kProgramVersion));
    QApplication::setWindowIcon(programIcon());
    // Closing the Inbox Preview window only hides it; the program ends through its end command.
    QApplication::setQuitOnLastWindowClosed(false);

    const ProgramPaths paths(ProgramPaths::defaultProgramDir(), commandLine.profileDir);
    if (!paths.ensureFolders()) {
        std::fprintf(stderr, "pelnoria: cannot create the profile folder %s\n",
                     qPrintable(paths.profileDir()));
        return 1;
    }
    TXJustOne XJustOne1(paths.lockFile());
    if (!XJustOne1.acquire()) return 0;  // another copy runs for this profile; it is left alone

    DesktopMessageBoxes messageBoxes;
    DesktopFileDialogs fileDialogs;
    DesktopUrlOpener urlOpener;
    SystemProcessRunner processRunner;
    SystemClock clock;
    ProgramWindows program(
        commandLine.arguments, paths,
        {messageBoxes, fileDialogs, urlOpener, processRunner, clock, SteadyClock::system()});
    program.loadStore();
    program.createWindows();
    processPendingEvents();
    program.start();

    // The orderly end needs every window; until they exist a signal ends the program the
    // default way, which loses nothing since nothing has changed yet.
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested,
                     [&program] { program.endProgram(); });
    // A log-off asks the session's programs to save and end: the same orderly end.
    QObject::connect(&app, &QGuiApplication::commitDataRequest,
                     [&program](QSessionManager &) { program.endProgram(); });
    const int code = app.exec();
    return code;
}

}  // namespace pelnoria
