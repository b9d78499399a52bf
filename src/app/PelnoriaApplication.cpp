#include "app/PelnoriaApplication.h"

#include <QApplication>
#include <QSessionManager>
#include <cstdio>

#include "BuildConfig.h"
#include "app/Artwork.h"
#include "app/CommandLine.h"
#include "app/DesktopDialogs.h"
#include "app/PlaceholderWindow.h"
#include "app/ProgramFlags.h"
#include "app/SingleInstance.h"
#include "app/TMainForm.h"
#include "app/TerminationSignals.h"
#include "dialup/ConnectionStep.h"
#include "platform/EventWait.h"
#include "platform/Launchers.h"
#include "platform/ProgramPaths.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "settings/AccountTable.h"
#include "settings/ProgramSettings.h"

namespace pelnoria {

namespace {

// Everything the program is made of, created once in a fixed order and owned here until the end.
class Program {
public:
    Program(const CommandLine &commandLine, const ProgramPaths &paths)
        : m_commandLine(commandLine),
          m_paths(paths),
          m_services{m_messageBoxes, m_fileDialogs, m_urlOpener, m_processRunner, m_clock, m_hive} {}

    void loadStore() {
        const RegistryHive::LoadResult loaded = m_hive.load(m_paths.registryFile());
        if (!loaded.ok)
            m_services.messageBoxes.show(MessageBoxes::Icon::Warning, QStringLiteral("Pelnoria"), loaded.message);
        m_hive.setSaveFailureHandler([this](const QString &why) {
            if (!m_flags.ProgramEnding)
                m_services.messageBoxes.show(MessageBoxes::Icon::Error, QStringLiteral("Pelnoria"), why);
        });
    }

    void createWindows() {
        TMainForm::Commands commands;
        commands.showInboxPreview = [this] { showInboxPreview(); };
        commands.inboxCloseStep = [this] { inboxCloseStep(); };
        commands.previewFileFolder = m_paths.messagesDir();
        m_mainForm = std::make_unique<TMainForm>(m_flags, commands, m_commandLine.arguments);
        m_notifier = placeholder("TNotifierForm", "NotifierForm", Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_rasPassword = placeholder("TRASPasswordDlg", "RAS Dial-up password is missing", Qt::Dialog);
        m_inboxPreview = placeholder("TInboxPreview", "Inbox Preview", Qt::Window);
        m_accountEdit = placeholder("TAccountEditForm", "Edit Account", Qt::Tool);
        m_accountWindow = placeholder("TPopSettingsForm", "Email Account Settings", Qt::Tool);
        m_importer = placeholder("TImportESettForm", "Email Settings Importer", Qt::Tool);
        m_settingsWindow = placeholder("TSettingsForm", "Pelnoria Settings", Qt::Dialog);
        m_messageDetails = placeholder("TMsgDetailFrm", "Message Details", Qt::Tool);
        m_aboutBox = placeholder("TAboutBoxFrm", "About Quorvane Pelnoria", Qt::Tool);
        m_skinAboutBox = placeholder("TSkinAboutBox", "About the current skin", Qt::Dialog);
        QObject::connect(m_mainForm.get(), &TMainForm::programClosed, qApp, &QCoreApplication::quit);
    }

    void start() {
        // Without a tray the window is the only way in: say why it shows although /tray was given.
        if (!m_mainForm->hasTray())
            m_noTrayNote = QStringLiteral("No system tray was found, so Pelnoria keeps its window open.");
        m_mainForm->startSplash();
    }

    void endProgram() { m_mainForm->End1Click(); }
    TMainForm &mainForm() { return *m_mainForm; }

private:
    std::unique_ptr<PlaceholderWindow> placeholder(const char *className, const char *caption,
                                                   Qt::WindowFlags flags) {
        auto w = std::make_unique<PlaceholderWindow>(QLatin1String(className), QLatin1String(caption), flags);
        w->setWindowIcon(programIcon());
        w->resize(420, 300);
        return w;
    }

    void showInboxPreview() {
        m_inboxPreview->show();
        m_inboxPreview->raise();
        m_inboxPreview->activateWindow();
        m_flags.NewMailAcknowledged = true;
    }

    void inboxCloseStep() {
        m_connection.hangUp();
        if (!m_flags.ProgramEnding) return;
        TRegistry reg(m_hive);
        reg.OpenKey(QStringLiteral("\\Software\\Quorvane\\Pelnoria\\Settings"), true);
        reg.WriteString(QStringLiteral("AppExename"), QCoreApplication::applicationFilePath());
    }

    const CommandLine &m_commandLine;
    ProgramPaths m_paths;
    RegistryHive m_hive;
    DesktopMessageBoxes m_messageBoxes;
    DesktopFileDialogs m_fileDialogs;
    DesktopUrlOpener m_urlOpener;
    SystemProcessRunner m_processRunner;
    SystemClock m_clock;
    Services m_services;
    ProgramFlags m_flags;
    ProgramSettings m_settings;
    AccountTable m_accounts;
    LanConnectionStep m_connection;
    QString m_noTrayNote;

    std::unique_ptr<TMainForm> m_mainForm;
    std::unique_ptr<QWidget> m_notifier, m_rasPassword, m_inboxPreview, m_accountEdit, m_accountWindow,
        m_importer, m_settingsWindow, m_messageDetails, m_aboutBox, m_skinAboutBox;
};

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
        std::fprintf(stderr, "pelnoria: cannot create the profile folder %s\n", qPrintable(paths.profileDir()));
        return 1;
    }
    TXJustOne XJustOne1(paths.lockFile());
    if (!XJustOne1.acquire()) return 0;  // another copy runs for this profile; it is left alone

    Program program(commandLine, paths);
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, [&program] { program.endProgram(); });
    // A log-off asks the session's programs to save and end: the same orderly end.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, [&program](QSessionManager &) {
        program.endProgram();
    });

    program.loadStore();
    program.createWindows();
    processPendingEvents();
    program.start();
    const int code = app.exec();
    return code;
}

}  // namespace pelnoria
