// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramWindows.h"

#include "app/AlertSound.h"
#include "app/ProgramUpdater.h"
#include "app/StartupError.h"
#include "app/TMainForm.h"
#include "controls/imap/ProtocolMail.h"
#include "dialup/DialUpConnectionStep.h"
#include "dialup/RasDialupEntries.h"
#include "dialup/TRASPasswordDlg.h"
#include "help/ProgramHelp.h"
#include "help/TWizard.h"
#include "inbox/PreviewSession.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/details/ReplyAddress.h"
#include "inbox/details/TMsgDetailFrm.h"
#include "inbox/push/ImapPushWatcher.h"
#include "inbox/push/PushService.h"
#include "inbox/rules/TRulesForm.h"
#include "inbox/sizes/TMailboxSizeForm.h"
#include "inbox/window/InboxMenus.h"
#include "inbox/window/TInboxPreview.h"
#include "platform/Artwork.h"
#include "platform/Environment.h"
#include "platform/EventWait.h"
#include "platform/OwnerPlacement.h"
#include "platform/StoredPaths.h"
#include "preview/TEmailPreviewForm.h"
#include "settings/KeyringSecrets.h"
#include "settings/RegistryErrorBox.h"
#include "settings/StorePaths.h"
#include "settings/dialogs/AccountEditForm.h"
#include "settings/dialogs/PopSettingsForm.h"
#include "settings/import/ImportESettForm.h"
#include "settings/window/TSettingsForm.h"
#include "skins/TNotifierForm.h"
#include "skins/TSkinAboutBox.h"
#include "skins/TSkinForm.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

namespace pelnoria {

namespace {

// Runs a command after a window has handled its close event.
class AfterClose final : public QObject {
public:
    AfterClose(QObject *window, std::function<void()> command)
        : QObject(window), m_command(std::move(command)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Close) QTimer::singleShot(0, this, m_command);
        return false;
    }

private:
    std::function<void()> m_command;
};

// The alert shows itself on the notifier and in the tray.
class NotifierAlertTarget final : public AlertTarget {
public:
    NotifierAlertTarget(TNotifierForm &notifier, TMainForm &mainForm)
        : m_notifier(notifier), m_main(mainForm) {}
    void showNotifier() override { m_notifier.ShowNotifier(); }
    void setNotifyButton(bool down) override {
        m_notifier.skinForm().SetButtonState(QStringLiteral("BUTTON_NOTIFY"), down);
    }
    bool notifyButton() const override {
        return m_notifier.skinForm().GetButtonState(QStringLiteral("BUTTON_NOTIFY"));
    }
    void setTrayFlashing(bool flashing) override { m_main.setTrayFlashing(flashing); }

private:
    TNotifierForm &m_notifier;
    TMainForm &m_main;
};

}  // namespace

ProgramWindows::ProgramWindows(QStringList arguments, const ProgramPaths &paths, Desktop desktop)
    : m_arguments(std::move(arguments)),
      m_paths(paths),
      m_steadyClock(desktop.steadyClock),
      m_services{desktop, m_hive} {}

ProgramWindows::~ProgramWindows() {
    // Windows that go away may still acknowledge; the alert is gone before them.
    m_flags.NewMailAcknowledged.setOnRaised({});
}

ConnectionStep &ProgramWindows::connection() { return *m_connection; }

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
            m_services.messageBoxes.show(MessageBoxes::Icon::Error, QString::fromLatin1(kApplicationTitle),
                                         why, MessageBoxes::Buttons::Ok);
    });
    return true;
}

std::unique_ptr<MailControl> ProgramWindows::makeMailControl() const {
    if (m_mailFactory) return m_mailFactory();
    return std::make_unique<imap::ProtocolMail>(nullptr, m_paths.trustedCertificatesFile());
}

void ProgramWindows::createWindows() {
    createMainForm();
    createNotifier();
    createConnection();
    createInbox();
    createSettingsWindow();
    createAlert();
    wireInboxPreview();
    // The dialogs without a stored place of their own open over the Inbox Preview window.
    for (QWidget *dialog :
         std::initializer_list<QWidget *>{m_settingsWindow.get(), m_rules.get(), m_mailboxSize.get()})
        placeOnOwnerWhenFirstShown(*dialog, *m_inboxPreview);
    if (m_windowsMadeHook) m_windowsMadeHook();
    // The settings window's create step, in its place in the order; it runs last here because
    // the check it may start needs the Inbox Preview window wired to the windows after it, and
    // the first-start wizard it may show opens the windows after it.
    m_settingsWindow->FormCreate();
    m_windowsMade = true;
}

// The hidden main form: the tray, the splash and the timers of the program's shell.
void ProgramWindows::createMainForm() {
    TMainForm::Commands commands;
    commands.showInboxPreview = [this] { showInboxPreview(); };
    commands.showInboxNotifier = [this] { m_notifier->ShowNotifier(); };
    commands.accountSetup = [this] { m_inboxPreview->ShowAccountBuilderClick(CheckStarter::MenuItem); };
    commands.inboxCloseStep = [this] {
        stopActivities();
        // The close step saves accounts, layout and program path: one write of the file for all.
        const RegistryHive::SaveHold oneSave(m_hive);
        m_inboxPreview->FormCloseStep();
        if (m_flags.ProgramEnding) m_notifier->savePlaceAtProgramEnd();
    };
    commands.programSettings = [this] { showSettingsWindow(); };
    commands.previewFileFolder = m_paths.messagesDir();
    commands.autoUpdate = [this] { m_update->run(); };
    commands.homepage = [this] { m_help->openProductPage(); };
    // The tray's middle click (a panel's secondary activation) checks as the notifier's button does.
    commands.checkForMail = [this] {
        if (!m_flags.ProgramEnding && m_inboxPreview->actions().checkButton->isEnabled())
            m_inboxPreview->CheckForEmailToolBttnClick(CheckStarter::Notifier);
    };
    m_ras = std::make_unique<TmRAS>(m_services.processRunner, m_rasOptions);
    m_mainForm = std::make_unique<TMainForm>(m_flags, commands, m_arguments);
    // exit(), not quit(): quit() first asks every window to close, and the windows that only hide
    // when closed (or a preview that is still connected) would turn the end of the program down.
    QObject::connect(m_mainForm.get(), &TMainForm::programClosed, qApp, [] { QCoreApplication::exit(0); });
    m_mainForm->AutoCheckTimer.setClock(m_steadyClock);
    QObject::connect(&m_mainForm->AutoCheckTimer, &DeadlineTimer::timeout, [this] { AutoCheckTimerTimer(); });
    m_mainForm->TrayFlashTimer.setClock(m_steadyClock);
    m_mainForm->MediaPlayer.setClock(m_steadyClock);
    m_mainForm->setStatusNotifierBus(m_sessionBus);
}

// The dial-up step every connection goes through, and the updater that uses it too.
void ProgramWindows::createConnection() {
    m_rasPassword = std::make_unique<TRASPasswordDlg>();
    DialUpHooks dialUp;
    dialUp.setBusy = [this](bool on) {
        if (m_inboxPreview) m_inboxPreview->setBusy(on, BusyPart::Dial);
    };
    dialUp.setStatusText = [this](const QString &text) {
        if (m_inboxPreview) m_inboxPreview->setStatusText(text);
    };
    dialUp.stopWaiting = [this] {
        return m_flags.ProgramEnding || (m_previewSession && m_previewSession->cycle().abortRequested());
    };
    m_connection = std::make_unique<DialUpConnectionStep>(
        *m_ras, m_settings, *m_rasPassword, m_services.messageBoxes, m_steadyClock, std::move(dialUp));
    // After starting an update the program ends as the end command ends it, once the update
    // command has finished (its hang-up step included).
    m_update = makeProgramUpdater(m_services, m_settings, *m_connection, m_steadyClock, [this] {
        QTimer::singleShot(0, m_mainForm.get(), [this] { endProgram(); });
    });
}

// The check's session and the Inbox Preview window that shows it.
void ProgramWindows::createInbox() {
    m_previewSession =
        std::make_unique<PreviewSession>([this] { return makeMailControl(); }, m_accounts, m_flags,
                                         m_settings, *m_connection, m_services.messageBoxes);
    m_inboxPreview = std::make_unique<TInboxPreview>(m_services, m_paths, m_accounts, m_flags, *m_connection,
                                                     *m_previewSession, m_arguments);
    if (m_keyringSet) m_inboxPreview->setPasswordKeyring(m_keyring);
    // A check lists a few accounts at a time, each on a control made as the window's own (the same
    // trusted certificates, clock and time-outs). Controls handed in from outside stay one.
    if (!m_mailFactory) m_previewSession->cycle().setListingAhead([this] { return makeMailControl(); });
    // The check waits for a password from the keyring on the program's clock.
    m_previewSession->cycle().setKeyringSecrets(&m_inboxPreview->keyringSecrets(), m_steadyClock);
    // IMAP accounts a check listed stay watched; new mail checks as the auto-check timer would,
    // when the Check button could and no dialog waits for the user (it waits until then).
    m_push = std::make_unique<PushService>(*m_previewSession, m_accounts, m_steadyClock, [this] {
        return std::make_unique<ImapPushWatcher>(m_paths.trustedCertificatesFile(), m_steadyClock);
    });
    m_push->setCheckGate([this] {
        return !m_flags.ProgramEnding && !QApplication::activeModalWidget() &&
               m_inboxPreview->actions().checkButton->isEnabled();
    });
    m_push->followSystem(QDBusConnection::systemBus());
}

// The settings window with its hooks into the shell, the first-start wizard and the help.
void ProgramWindows::createSettingsWindow() {
    m_dialupEntries = std::make_unique<RasDialupEntries>(*m_ras);
    TSettingsForm::Hooks settingsHooks;
    settingsHooks.startAutoCheckTimer = [this](bool anew) { setAutoCheckTimerEnabled(true, anew); };
    settingsHooks.stopAutoCheckTimer = [this] { setAutoCheckTimerEnabled(false); };
    settingsHooks.autoCheckNow = [this] { AutoCheckTimerTimer(); };
    // Without the self-updater there is nothing to remind of: the hook stays empty.
    if (m_updateRunner || m_update->remindsOfUpdates())
        settingsHooks.updateCommand = [this](UpdateMode mode) {
            if (m_updateRunner)
                m_updateRunner(mode);
            else
                m_update->run(mode == UpdateMode::RecordOnly);
        };
    settingsHooks.currentSkinFile = [this] { return currentSkinFile(); };
    m_settingsWindow = std::make_unique<TSettingsForm>(
        m_services, m_paths, m_settings, m_flags, *m_dialupEntries, m_mainForm->MediaPlayer, settingsHooks);
    // The wizard opens windows made after this one, and a signal while it is open must find
    // every window: during the start-up load it waits for start().
    m_settingsWindow->setFirstStartWizard([this] { return m_windowsMade && showFirstStartWizard(); });
    m_help = std::make_unique<ProgramHelp>(
        m_services, m_paths.programDir(), m_flags, m_steadyClock,
        [this](bool on) { setAutoCheckTimerEnabled(on); }, wizardHost());
}

void ProgramWindows::createNotifier() {
    // The notifier's "Program Settings..." opens the settings window on its AutoCheck page, and
    // a skin chosen with "Other" hands its alarm.wav over to it, which applies it.
    m_settingsAccess.showOnPage = [this](const QString &) {
        m_settingsWindow->execModal(TSettingsForm::Page::AutoCheck);
    };
    m_settingsAccess.takeSoundFile = [this](const QString &file) {
        m_settingsWindow->setSoundFileText(file);
        m_settingsWindow->Apply();
    };
    m_settingsAccess.alertSettings = [this] {
        AlertSettings s =
            alertSettingsFrom(m_settings, m_paths.ownIniFile(), m_notifier->skinForm().SkinFile());
        s.doNotDisturb = m_doNotDisturb && m_doNotDisturb();
        return s;
    };

    TNotifierForm::Commands c;
    c.showInboxPreview = [this] { showInboxPreview(); };
    c.checkButtonEnabled = [this] { return m_inboxPreview->actions().checkButton->isEnabled(); };
    c.checkForMail = [this] { m_inboxPreview->CheckForEmailToolBttnClick(CheckStarter::Notifier); };
    c.accountSetup = [this] { m_inboxPreview->ShowAccountBuilderClick(CheckStarter::Notifier); };
    c.programSettings = [this] { m_settingsAccess.showOnPage(QStringLiteral("Auto&Check")); };
    c.aboutThisSkin = [this] { skinAboutBox().showModal(); };
    c.takeSkinSound = [this](const QString &file) { m_settingsAccess.takeSoundFile(file); };
    c.setAlertVolume = [this](double volume) { m_mainForm->MediaPlayer.setVolume(volume); };
    m_notifier = std::make_unique<TNotifierForm>(m_services, m_paths, m_flags, m_steadyClock, std::move(c));
}

void ProgramWindows::createAlert() {
    m_alertTarget = std::make_unique<NotifierAlertTarget>(*m_notifier, *m_mainForm);
    m_alert = std::make_unique<NewMailAlert>(m_flags, *m_alertTarget, m_mainForm->MediaPlayer, m_steadyClock,
                                             [this] { return m_settingsAccess.alertSettings(); });
    m_flags.NewMailAcknowledged.setOnRaised([this] { m_alert->acknowledged(); });
}

void ProgramWindows::wireInboxPreview() {
    TInboxPreview &inbox = *m_inboxPreview;
    PreviewSession &session = *m_previewSession;
    m_rules = std::make_unique<TRulesForm>(m_hive, session, inbox.actions().rulesItem);
    m_mailboxSize = std::make_unique<TMailboxSizeForm>(session, inbox.actions().mailboxSizeItem);
    inbox.setAccountWindowCommand([this] { showAccountWindow(); });
    inbox.setSettingsCommand([this] { showSettingsWindow(); });
    inbox.setAccountEditor([this](Account &account) { return editAccount(accountEditor(), account); });
    inbox.setPreviewCommand([this](const InboxRow &row) { startPreview(row); });
    inbox.setDetailsCommand([this](const InboxRow &row) { messageDetails().showDetails(row); });
    inbox.setReplyCommand([this](const QList<InboxRow> &rows) {
        runReplyCommand(m_inboxPreview->rowCount(), rows, m_services.urlOpener, m_services.messageBoxes);
    });
    QObject::connect(&inbox, &TInboxPreview::busyChanged, m_mainForm.get(), &TMainForm::setBusy);
    QObject::connect(&inbox, &TInboxPreview::busyChanged, m_notifier.get(), &TNotifierForm::setBusy);
    QObject::connect(&inbox, &TInboxPreview::notifierTextChanged, m_notifier.get(),
                     &TNotifierForm::setNotifierText);
    QObject::connect(&inbox, &TInboxPreview::showNotifierRequested, m_notifier.get(),
                     &TNotifierForm::ShowNotifier);
    QObject::connect(&inbox, &TInboxPreview::newMailAlert, m_alert.get(), &NewMailAlert::run);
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
    // The Help menu: the update command is the update component's, every other item the help's.
    const auto isUpdate = [](const QString &command) {
        return command == QLatin1String(help_command::kAutoUpdate);
    };
    for (QAction *item : inbox.actions().helpItems) {
        const QString command = item->data().toString();
        item->setEnabled(isUpdate(command) || m_help->offers(command));
    }
    QObject::connect(&inbox, &TInboxPreview::helpCommandRequested, &inbox,
                     [this, isUpdate](const QString &command) {
                         if (isUpdate(command))
                             m_update->run();
                         else
                             m_help->run(command);
                     });
    QObject::connect(&session, &PreviewSession::checkFinished, m_mainForm.get(),
                     [this] { m_mainForm->setWaitingCount(m_previewSession->rowCount()); });
    QObject::connect(&session.cycle(), &CheckCycle::failuresChanged, m_mainForm.get(), [this] {
        m_mainForm->setAccountFailures(m_previewSession->cycle().accountFailures().lines());
    });
}

void ProgramWindows::start() {
    // Without a tray the window is the only way in: say once why it opens although /tray was given.
    if (!m_mainForm->hasTray())
        m_inboxPreview->setStatusText(QCoreApplication::translate(
            "ProgramWindows", "No system tray was found, so Pelnoria keeps its window open."));
    SettingsFormShowWizard();
    if (m_flags.ProgramEnding) return;  // ended during the first-start wizard
    m_mainForm->startSplash();
}

void ProgramWindows::endProgram() { m_mainForm->End1Click(); }

ProgramUpdate *ProgramWindows::selfUpdate() { return m_update->selfUpdate(); }

void ProgramWindows::stopActivities() {
    m_previewSession->cycle().stop();
    if (m_push) m_push->end();  // the log-outs may take a moment: nothing else starts meanwhile
    if (m_update) m_update->endWithProgram();
    if (m_emailPreview) m_emailPreview->endWithProgram();
}

void ProgramWindows::showInboxPreview(const QString &activationToken) {
    // Qt's Wayland windows hand this variable to the compositor when they ask to be activated
    // and then clear it. Under X11 Qt reads its startup id only once, when it starts, so there
    // the token cannot be handed on and the window manager decides alone.
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (wayland && !activationToken.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", activationToken.toLatin1());
    // Shown also means not minimised: a window left on the task bar would stay out of sight.
    if (m_inboxPreview->isMinimized())
        m_inboxPreview->setWindowState(m_inboxPreview->windowState() & ~Qt::WindowMinimized);
    m_inboxPreview->show();
    m_inboxPreview->raise();
    m_inboxPreview->activateWindow();
    // A token is good for one activation: programs started later must not inherit it.
    if (wayland) qunsetenv("XDG_ACTIVATION_TOKEN");
}

TImportESettForm &ProgramWindows::importer() {
    if (!m_importer) {
        m_importer = std::make_unique<TImportESettForm>(
            m_services, m_accounts, m_flags, m_environment ? *m_environment : Environment::system(),
            [this](int row) { m_previewSession->cycle().connectStep(row); });
        placeOnOwnerWhenFirstShown(*m_importer, accountWindow());
    }
    return *m_importer;
}

TMsgDetailFrm &ProgramWindows::messageDetails() {
    if (!m_messageDetails) {
        m_messageDetails = std::make_unique<TMsgDetailFrm>(m_services.messageBoxes, m_settings,
                                                           [this](bool on) { setAutoCheckTimerEnabled(on); });
        placeOnOwnerWhenFirstShown(*m_messageDetails, *m_inboxPreview);
    }
    return *m_messageDetails;
}

TSkinAboutBox &ProgramWindows::skinAboutBox() {
    if (!m_skinAboutBox)
        m_skinAboutBox = std::make_unique<TSkinAboutBox>(
            m_services, m_settings,
            TSkinAboutBox::Hooks{[this] { return m_notifier->skinForm().SkinFile(); },
                                 [this](bool on) { setAutoCheckTimerEnabled(on); }});
    return *m_skinAboutBox;
}

// The account window and its editor are made together when either is first asked for: the
// editor opens over the account window, also when a check opens it alone.
TPopSettingsForm &ProgramWindows::accountWindow() {
    if (!m_accountWindow) {
        m_accountEdit = std::make_unique<TAccountEditForm>();
        m_accountWindow = std::make_unique<TPopSettingsForm>(m_services, m_accounts, m_flags, *m_accountEdit);
        placeOnOwnerWhenFirstShown(*m_accountWindow, *m_inboxPreview);
        placeOnOwnerWhenFirstShown(*m_accountEdit, *m_accountWindow);
        m_accountWindow->setImporter([this] { importer().execModal(); });
        m_accountWindow->setAutoCheckHooks([this] { setAutoCheckTimerEnabled(false); },
                                           [this] { setAutoCheckTimerEnabled(true); });
    }
    return *m_accountWindow;
}

TAccountEditForm &ProgramWindows::accountEditor() {
    accountWindow();
    return *m_accountEdit;
}

void ProgramWindows::showAccountWindow() {
    accountWindow().execModal();
    // Passwords typed there go to the keyring now, so that a failure is told while the user is here.
    m_inboxPreview->keyringSecrets().storeChanges();
}

// From the tray and the Inbox Preview window the settings window opens on the page shown last.
void ProgramWindows::showSettingsWindow() { m_settingsWindow->execModal(); }

QString ProgramWindows::currentSkinFile() {
    // The Inbox Notifier keeps its current skin in the store; without one it uses the default.
    QString file = m_paths.programDir() + QStringLiteral("/skins/default/skin.ini");
    runRegistryStep(m_services.messageBoxes, [&] {
        TRegistry reg(m_hive);
        if (reg.OpenKey(storeKeyPath(QStringLiteral("NotifierForm")), false) &&
            reg.ValueExists(QStringLiteral("CurrentSkin")))
            file = resolveStoredPath(reg.ReadString(QStringLiteral("CurrentSkin")), m_paths.programDir());
    });
    return file;
}

WizardHost ProgramWindows::wizardHost() {
    WizardHost host;
    host.showAccountWindow = [this] { showAccountWindow(); };
    host.showSettingsPageAlone = [this](const QString &pageName) {
        m_settingsWindow->execSinglePage(pageName == QLatin1String(kAutodialSheet)
                                             ? TSettingsForm::Page::Autodial
                                             : TSettingsForm::Page::AutoCheck);
    };
    host.restoreSettingsPages = [this] { m_settingsWindow->restorePages(); };
    host.setStartWithWindows = [this](bool on) { m_settingsWindow->takeStartWithDesktop(on); };
    host.runUpdateCommand = [this] { m_update->run(); };
    return host;
}

void ProgramWindows::SettingsFormShowWizard() { m_settingsWindow->ShowWizardStep(); }

bool ProgramWindows::showFirstStartWizard() {
    const std::unique_ptr<TWizard> wizard = m_help->makeWizard();
    if (!wizard) return false;  // said in the error box; the next start tries again
    m_mainForm->setSplashInterval(1);
    m_help->runWizard(*wizard);
    return !m_flags.ProgramEnding;  // ended from outside, not closed by the user: shown again next time
}
void ProgramWindows::startPreview(const InboxRow &row) {
    TEmailPreviewForm::Hooks hooks;
    hooks.setStatusText = [this](const QString &text) { m_inboxPreview->setStatusText(text); };
    hooks.setBusy = [this](bool busy) { m_inboxPreview->setBusy(busy, BusyPart::Preview); };
    hooks.setAutoCheckTimerEnabled = [this](bool on) { setAutoCheckTimerEnabled(on); };
    if (m_flags.ProgramEnding) return;
    // Previews are disabled while a preview window is open; should a command get through all the
    // same, the open one is kept, since its download may still run.
    if (m_emailPreview && m_emailPreview->isVisible()) {
        m_emailPreview->raise();
        m_emailPreview->activateWindow();
        return;
    }
    // Each preview gets a fresh window, a window of its own that stays above the Inbox Preview.
    m_emailPreview.reset();
    m_emailPreview = std::make_unique<TEmailPreviewForm>(
        m_services, m_paths, m_accounts, m_settings, *m_connection, [this] { return makeMailControl(); },
        hooks, m_inboxPreview.get());
    m_emailPreview->startPreview(row);
}

void ProgramWindows::setAutoCheckTimerEnabled(bool enabled, bool anew) {
    DeadlineTimer &timer = m_mainForm->AutoCheckTimer;
    const qint64 interval = qint64(std::max(1, m_settings.AutoCheckInterval)) * 60000;
    // A running timer keeps counting; one that starts counts its interval from now.
    if (enabled && m_settings.AutoCheck) {
        if (anew || !timer.isActive() || timer.intervalMs() != interval) timer.start(interval);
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
