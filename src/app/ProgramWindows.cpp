#include "app/ProgramWindows.h"

#include "app/Artwork.h"
#include "app/ImporterStandIn.h"
#include "app/PlaceholderWindow.h"
#include "app/StartupError.h"
#include "app/TMainForm.h"
#include "controls/mail/TmMail.h"
#include "inbox/details/ReplyAddress.h"
#include "inbox/details/TMsgDetailFrm.h"
#include "inbox/window/InboxMenus.h"
#include "inbox/window/TInboxPreview.h"
#include "platform/EventWait.h"
#include "preview/TEmailPreviewForm.h"
#include "settings/RegistryErrorBox.h"
#include "settings/StorePaths.h"
#include "settings/dialogs/AccountEditForm.h"
#include "settings/dialogs/PopSettingsForm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace pelnoria {

namespace {

// Runs a command after a window has handled its close event.
class AfterClose final : public QObject {
public:
    AfterClose(QObject *window, std::function<void()> command) : QObject(window), m_command(std::move(command)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Close) QTimer::singleShot(0, this, m_command);
        return false;
    }

private:
    std::function<void()> m_command;
};

}  // namespace

ProgramWindows::ProgramWindows(QStringList arguments, const ProgramPaths &paths, Desktop desktop)
    : m_arguments(std::move(arguments)),
      m_paths(paths),
      m_services{desktop.messageBoxes, desktop.fileDialogs, desktop.urlOpener,
                 desktop.processRunner, desktop.clock,       m_hive} {}

ProgramWindows::~ProgramWindows() = default;

bool ProgramWindows::loadStore() {
    const RegistryHive::LoadResult loaded = m_hive.load(m_paths.registryFile());
    if (loaded.unreadable) {
        reportStartupError(m_services.messageBoxes, loaded.message);
        return false;
    }
    if (!loaded.ok)
        m_services.messageBoxes.show(MessageBoxes::Icon::Warning, QString::fromLatin1(kApplicationTitle),
                            loaded.message, MessageBoxes::Buttons::Ok);
    m_hive.setSaveFailureHandler([this](const QString &why) {
        // At the end nobody is left to read a message; the previous file stays whole anyway.
        if (!m_flags.ProgramEnding)
            m_services.messageBoxes.show(MessageBoxes::Icon::Error, QString::fromLatin1(kApplicationTitle), why,
                                MessageBoxes::Buttons::Ok);
    });
    runRegistryStep(m_services.messageBoxes, [this] { m_settings.load(m_hive); });
    return true;
}

std::unique_ptr<MailControl> ProgramWindows::makeMailControl() const {
    return std::make_unique<TmMail>(nullptr, m_paths.trustedCertificatesFile());
}

std::unique_ptr<QWidget> ProgramWindows::placeholder(const char *className, const char *caption,
                                                     int windowFlags) const {
    auto w = std::make_unique<PlaceholderWindow>(QLatin1String(className), QLatin1String(caption),
                                                 Qt::WindowFlags(windowFlags));
    w->resize(420, 300);
    return w;
}

void ProgramWindows::createWindows() {
    TMainForm::Commands commands;
    commands.showInboxPreview = [this] { showInboxPreview(); };
    commands.accountSetup = [this] { m_inboxPreview->ShowAccountBuilderClick(CheckStarter::MenuItem); };
    commands.inboxCloseStep = [this] {
        // The close step saves accounts, layout and program path: one write of the file for all.
        const RegistryHive::SaveHold oneSave(m_hive);
        m_inboxPreview->FormCloseStep();
    };
    commands.previewFileFolder = m_paths.messagesDir();
    m_mainForm = std::make_unique<TMainForm>(m_flags, commands, m_arguments);
    // exit(), not quit(): quit() first asks every window to close, and the windows that only hide
    // when closed (or a preview that is still connected) would turn the end of the program down.
    QObject::connect(m_mainForm.get(), &TMainForm::programClosed, qApp, [] { QCoreApplication::exit(0); });
    QObject::connect(&m_mainForm->AutoCheckTimer, &QTimer::timeout, [this] { AutoCheckTimerTimer(); });

    m_notifier =
        placeholder("TNotifierForm", "NotifierForm", Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_rasPassword = placeholder("TRASPasswordDlg", "RAS Dial-up password is missing", Qt::Dialog);
    m_inboxPreview = std::make_unique<TInboxPreview>(
        m_services, m_paths, m_accounts, m_flags, m_settings, m_connection,
        [this] { return makeMailControl(); }, m_arguments);
    m_accountEdit = std::make_unique<TAccountEditForm>();
    m_accountWindow = std::make_unique<TPopSettingsForm>(m_services, m_accounts, m_flags, *m_accountEdit);
    m_importer = std::make_unique<ImporterStandIn>();
    m_settingsWindow = placeholder("TSettingsForm", "Pelnoria Settings", Qt::Dialog);
    m_messageDetails = std::make_unique<TMsgDetailFrm>(m_services.messageBoxes, m_settings,
                                                       [this](bool on) { setAutoCheckTimerEnabled(on); });
    m_aboutBox = placeholder("TAboutBoxFrm", "About Quorvane Pelnoria", Qt::Tool);
    m_skinAboutBox = placeholder("TSkinAboutBox", "About the current skin", Qt::Dialog);
    wireInboxPreview();
}

void ProgramWindows::wireInboxPreview() {
    TInboxPreview &inbox = *m_inboxPreview;
    inbox.setAccountWindowCommand([this] { showAccountWindow(); });
    inbox.setAccountEditor([this](Account &account) { return editAccount(*m_accountEdit, account); });
    inbox.setPreviewCommand([this](const InboxRow &row) { startPreview(row); });
    inbox.setDetailsCommand([this](const InboxRow &row) { m_messageDetails->showDetails(row); });
    inbox.setReplyCommand([this](const QList<InboxRow> &rows) {
        runReplyCommand(m_inboxPreview->rowCount(), rows, m_services.urlOpener, m_services.messageBoxes);
    });
    m_accountWindow->setImporter([this] { m_importer->exec(); });
    m_accountWindow->setAutoCheckHooks([this] { setAutoCheckTimerEnabled(false); },
                                       [this] { setAutoCheckTimerEnabled(true); });
    QObject::connect(&inbox, &TInboxPreview::busyChanged, m_mainForm.get(), &TMainForm::setBusy);
    QObject::connect(&inbox, &TInboxPreview::endProgramRequested, m_mainForm.get(), &TMainForm::End1Click);
    // With no tray a hidden window could never be reached again: closing it ends the program,
    // and "Minimize to Tray" minimises. Asked at that moment, since a tray may appear later.
    new AfterClose(&inbox, [this] {
        if (!m_mainForm->hasTray()) endProgram();
    });
    QObject::connect(&inbox, &TInboxPreview::minimizeToTrayRequested, &inbox, [this] {
        if (!m_mainForm->hasTray()) m_inboxPreview->showMinimized();
    });
    QObject::connect(&inbox, &TInboxPreview::autoCheckTimerEnableRequested,
                     [this](bool on) { setAutoCheckTimerEnabled(on); });
}

void ProgramWindows::start() {
    // Without a tray the window is the only way in: say once why it opens although /tray was given.
    if (!m_mainForm->hasTray())
        m_inboxPreview->setStatusText(
            QStringLiteral("No system tray was found, so Pelnoria keeps its window open."));
    m_mainForm->startSplash();
}

void ProgramWindows::endProgram() { m_mainForm->End1Click(); }

void ProgramWindows::showInboxPreview() {
    m_inboxPreview->show();
    m_inboxPreview->raise();
    m_inboxPreview->activateWindow();
}

void ProgramWindows::showAccountWindow() { m_accountWindow->execModal(); }

void ProgramWindows::startPreview(const InboxRow &row) {
    TEmailPreviewForm::Hooks hooks;
    hooks.setStatusText = [this](const QString &text) { m_inboxPreview->setStatusText(text); };
    hooks.setBusy = [this](bool busy) { m_inboxPreview->setBusy(busy); };
    hooks.setAutoCheckTimerEnabled = [this](bool on) { setAutoCheckTimerEnabled(on); };
    // Each preview gets a fresh window; the previous one has finished, since previews are
    // disabled while one runs.
    m_emailPreview.reset();
    m_emailPreview = std::make_unique<TEmailPreviewForm>(
        m_services, m_paths, m_accounts, m_settings, m_connection, [this] { return makeMailControl(); },
        hooks);
    m_emailPreview->startPreview(row);
}

void ProgramWindows::setAutoCheckTimerEnabled(bool enabled) {
    QTimer &timer = m_mainForm->AutoCheckTimer;
    if (enabled && m_settings.AutoCheck) {
        timer.setInterval(std::max(1, m_settings.AutoCheckInterval) * 60000);
        if (!timer.isActive()) timer.start();
    } else {
        timer.stop();
    }
}

void ProgramWindows::AutoCheckTimerTimer() {
    processPendingEvents();
    // A disabled Check button means a check, a deletion or a preview is under way.
    if (!m_inboxPreview->actions().checkButton->isEnabled()) return;
    if (m_settings.DontConnectAutoCheck) return;  // with it the timer never starts a check
    m_inboxPreview->CheckForEmailToolBttnClick(CheckStarter::AutoCheckTimer);
}

}  // namespace pelnoria
