// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PelnoriaApplication.h"

#include "BuildConfig.h"
#include "app/CommandLine.h"
#include "app/DesktopDialogs.h"
#include "app/EndRequests.h"
#include "app/ProgramAutomation.h"
#include "app/ProgramIdentity.h"
#include "app/ProgramTranslations.h"
#include "app/ProgramWindows.h"
#include "app/SecondStart.h"
#include "app/SingleInstance.h"
#include "app/StartupError.h"
#include "app/TMainForm.h"
#include "app/headless/HeadlessMain.h"
#include "app/headless/HeadlessRules.h"
#include "inbox/PreviewSession.h"
#include "inbox/cycle/CheckCycle.h"
#include "platform/Artwork.h"
#include "platform/EventWait.h"
#include "platform/HeapReturn.h"
#include "platform/Launchers.h"
#include "platform/ProgramPaths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>

#include <cstdio>
#include <memory>
#include <optional>

namespace pelnoria {

namespace {

QStringList argumentsOf(int argc, char *argv[]) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return args;
}

// The command line's answers that need no window: a usage error, the version, the help text and
// the checks without a window. Nothing when the program is to start with its windows.
std::optional<int> runWithoutWindows(int argc, char *argv[], const CommandLine &commandLine) {
    if (!commandLine.error.isEmpty()) {
        // A wrong word on the command line is a typing error: the usage shows what was meant.
        std::fprintf(stderr, "pelnoria: %s\n\n%s", qPrintable(commandLine.error),
                     qPrintable(CommandLine::helpText()));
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
    // A check without a window: before any window, lock or profile folder is made.
    if (commandLine.headlessCheck) return runHeadlessCheck(argc, argv, commandLine);
    if (commandLine.rulesDryRun) return runHeadlessRulesDryRun(argc, argv, commandLine);
    return std::nullopt;
}

void prepareApplication(QApplication &app) {
    installProgramTranslations(app);
    // Lets the desktop match the windows to the installed desktop file and its icon.
    applyProgramIdentity();
    QApplication::setWindowIcon(programIcon());
    // Closing the Inbox Preview window only hides it; the program ends through its end command.
    QApplication::setQuitOnLastWindowClosed(false);
}

// The profile folder and the lock that keeps one copy of the program per profile. An exit code
// when this start ends here: the folder cannot be made, the lock cannot be taken, or another copy
// runs (it is asked to show its window).
std::optional<int> takeProfile(const ProgramPaths &paths, TXJustOne &lock, MessageBoxes &messageBoxes) {
    if (!paths.ensureFolders()) {
        reportStartupError(messageBoxes,
                           QCoreApplication::translate("PelnoriaApplication",
                                                       "The profile folder \"%1\" cannot be created, so "
                                                       "Pelnoria cannot keep its settings and ends.")
                               .arg(QDir::toNativeSeparators(paths.profileDir())));
        return 1;
    }
    // Without its skins and sounds the program still runs, as with a skin that cannot be read;
    // the cause of a bare notifier is said where a packager or a user starting it will see it.
    if (!ProgramPaths::holdsShippedFiles(paths.programDir()))
        std::fprintf(stderr, "pelnoria: the program's own files (skins, sounds) are not in \"%s\"\n",
                     qPrintable(QDir::toNativeSeparators(paths.programDir())));
    switch (lock.acquire()) {
        case TXJustOne::Result::Acquired:
            return std::nullopt;
        case TXJustOne::Result::AlreadyRunning: {
            // Another copy runs for this profile: it shows its window, and this one ends.
            const QString failure = SecondStart::showRunningCopy(
                QDBusConnection::sessionBus(), QString::fromLatin1(build::kApplicationId), lock.holderPid(),
                SecondStart::activationToken(QProcessEnvironment::systemEnvironment()));
            if (failure.isEmpty()) return 0;
            std::fprintf(stderr, "pelnoria: %s\n", qPrintable(failure));
            return SecondStart::kUnreachableExitCode;
        }
        case TXJustOne::Result::CannotLock:
            reportStartupError(messageBoxes, lock.errorText() + QCoreApplication::translate(
                                                                    "PelnoriaApplication",
                                                                    " Pelnoria cannot make sure that it runs "
                                                                    "only once for this profile, and ends."));
            return 1;
    }
    return 1;
}

}  // namespace

int runPelnoria(int argc, char *argv[]) {
    const CommandLine commandLine = CommandLine::parse(argumentsOf(argc, argv));
    if (const std::optional<int> code = runWithoutWindows(argc, argv, commandLine)) return *code;

    QApplication app(argc, argv);
    prepareApplication(app);

    // Requests to end are caught from here on. Until every window exists, one ends the program at
    // once without saving: a box waiting for the user is closed, and nothing has changed yet.
    DesktopMessageBoxes messageBoxes;
    EndRequests endRequests;
    bool endedEarly = false;
    RegistryHive *hive = nullptr;
    QObject::connect(&endRequests, &EndRequests::endWithoutSaving, [&] {
        endedEarly = true;
        if (hive) hive->stopSaving();
        messageBoxes.dismissAll();
        QCoreApplication::exit(0);  // leaves any event loop that runs by now
    });

    const ProgramPaths paths(ProgramPaths::defaultProgramDir(), commandLine.profileDir);
    TXJustOne XJustOne1(paths.lockFile());
    if (const std::optional<int> code = takeProfile(paths, XJustOne1, messageBoxes)) return *code;
    if (endedEarly) return 0;

    DesktopFileDialogs fileDialogs;
    DesktopUrlOpener urlOpener;
    SystemProcessRunner processRunner;
    SystemClock clock;
    ProgramWindows program(
        commandLine.arguments, paths,
        {messageBoxes, fileDialogs, urlOpener, processRunner, clock, SteadyClock::system()});
    hive = &program.hive();
    program.setSessionBus(QDBusConnection::sessionBus());
    if (!program.loadStore()) return 1;  // the settings file cannot be read: reported, left alone
    if (endedEarly) return 0;
    std::unique_ptr<ProgramAutomation> automation;
    program.setWindowsMadeHook([&] {
        automation = std::make_unique<ProgramAutomation>(program, QDBusConnection::sessionBus(), [&] {
            endRequests.handle(EndRequest::TerminationSignal);
        });
    });
    program.createWindows();
    if (endedEarly) return 0;
    // What a check held on the way (replies, parsed headers) is free once it ends.
    QObject::connect(&program.previewSession().cycle(), &CheckCycle::checkFinished,
                     [] { returnFreedHeap(); });
    automation->settingsLoaded();

    // From here on a request to end runs the orderly end (close query, save, close).
    endRequests.setWindowsExist(true);
    QObject::connect(&endRequests, &EndRequests::orderlyEnd, [&program] { program.endProgram(); });
    bool closed = false;
    QObject::connect(&program.mainForm(), &TMainForm::programClosed, [&closed] { closed = true; });
    processPendingEvents();
    program.start();
    // An end that came before the event loop runs has nothing to leave: the loop must not start.
    if (closed) return 0;
    return app.exec();
}

}  // namespace pelnoria
