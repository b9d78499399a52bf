#include "app/ProgramWindows.h"

#include "app/AlertSound.h"
#include "app/Artwork.h"
#include "app/ImporterStandIn.h"
#include "app/PlaceholderWindow.h"
#include "app/StartupError.h"
#include "app/TMainForm.h"
#include "controls/mail/TmMail.h"
#include "inbox/cycle/CheckCycle.h"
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
#include "skins/TNotifierForm.h"
#include "skins/TSkinAboutBox.h"
#include "skins/TSkinForm.h"

#include <QCoreApplication>
#include <QEvent>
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
      m_services{desktop.messageBoxes,  desktop.fileDialogs, desktop.urlOpener,
                 desktop.processRunner, desktop.clock,       m_hive} {}

ProgramWindows::~ProgramWindows() {
    // Windows that go away may still acknowledge; the alert is gone before them.
    m_flags.NewMailAcknowledged.setOnRaised({});
}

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
    runRegistryStep(m_services.messageBoxes, [this] { m_settings.load(m_hive); });
    return true;
}

std::unique_ptr<MailControl> ProgramWindows::makeMailControl() const {
    if (m_mailFactory) return m_mailFactory();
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
    commands.showInboxNotifier = [this] { m_notifier->ShowNotifier(); };
    commands.accountSetup = [this] { m_inboxPreview->ShowAccountBuilderClick(CheckStarter::MenuItem); };
    commands.inboxCloseStep = [this] {
        stopActivities();
        // The close step saves accounts, layout and program path: one write of the file for all.
        const RegistryHive::SaveHold oneSave(m_hive);
        m_inboxPreview->FormCloseStep();
    };
    commands.previewFileFolder = m_paths.messagesDir();
    m_mainForm = std::make_unique<TMainForm>(m_flags, commands, m_arguments);
    // exit(), not quit(): quit() first asks every window to close, and the windows that only hide
    // when closed (or a preview that is still connected) would turn the end of the program down.
    QObject::connect(m_mainForm.get(), &TMainForm::programClosed, qApp, [] { QCoreApplication::exit(0); });
    m_mainForm->AutoCheckTimer.setClock(m_steadyClock);
    QObject::connect(&m_mainForm->AutoCheckTimer, &DeadlineTimer::timeout, [this] { AutoCheckTimerTimer(); });
    m_mainForm->TrayFlashTimer.setClock(m_steadyClock);
    m_mainForm->MediaPlayer.setClock(m_steadyClock);

    createNotifier();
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
    m_skinAboutBox = std::make_unique<TSkinAboutBox>(
        m_services, m_settings,
        TSkinAboutBox::Hooks{[this] { return m_notifier->skinForm().SkinFile(); },
                             [this](bool on) { setAutoCheckTimerEnabled(on); }});
    createAlert();
    wireInboxPreview();
    // The settings window's create step, in its place in the order; it runs last here because
    // the check it may start needs the Inbox Preview window wired to the windows after it.
    SettingsFormStartUpAutoCheck();
}

void ProgramWindows::createNotifier() {
    // Stand-ins until the settings window is made: its page cannot be chosen yet, and the sound
    // file and the alert's settings are those of ProgramSettings, own.ini and the skin.
    m_settingsAccess.showOnPage = [this](const QString &) {
        m_settingsWindow->setWindowModality(Qt::ApplicationModal);
        m_settingsWindow->show();
    };
    m_settingsAccess.takeSoundFile = [this](const QString &file) {
        m_settings.SoundFile = file;
        m_mainForm->MediaPlayer.close();
    };
    m_settingsAccess.alertSettings = [this] {
        return alertSettingsFrom(m_settings, m_paths.ownIniFile(), m_notifier->skinForm().SkinFile());
    };

    TNotifierForm::Commands c;
    c.showInboxPreview = [this] { showInboxPreview(); };
    c.checkButtonEnabled = [this] { return m_inboxPreview->actions().checkButton->isEnabled(); };
    c.checkForMail = [this] { m_inboxPreview->CheckForEmailToolBttnClick(CheckStarter::Notifier); };
    c.accountSetup = [this] { m_inboxPreview->ShowAccountBuilderClick(CheckStarter::Notifier); };
    c.programSettings = [this] { m_settingsAccess.showOnPage(QStringLiteral("Auto&Check")); };
    c.aboutThisSkin = [this] { m_skinAboutBox->showModal(); };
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
    QObject::connect(&inbox.cycle(), &CheckCycle::failuresChanged, m_mainForm.get(), [this] {
        m_mainForm->setAccountFailures(m_inboxPreview->cycle().accountFailures().lines());
    });
}

void ProgramWindows::start() {
    // Without a tray the window is the only way in: say once why it opens although /tray was given.
    if (!m_mainForm->hasTray())
        m_inboxPreview->setStatusText(
            QStringLiteral("No system tray was found, so Pelnoria keeps its window open."));
    m_mainForm->startSplash();
}

void ProgramWindows::endProgram() { m_mainForm->End1Click(); }

void ProgramWindows::stopActivities() {
    m_inboxPreview->cycle().stop();
    if (m_emailPreview) m_emailPreview->endWithProgram();
}

void ProgramWindows::showInboxPreview() {
    m_inboxPreview->show();
    m_inboxPreview->raise();
    m_inboxPreview->activateWindow();
}

void ProgramWindows::showAccountWindow() { m_accountWindow->execModal(); }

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
        m_services, m_paths, m_accounts, m_settings, m_connection, [this] { return makeMailControl(); },
        hooks, m_inboxPreview.get());
    m_emailPreview->startPreview(row);
}

void ProgramWindows::setAutoCheckTimerEnabled(bool enabled) {
    DeadlineTimer &timer = m_mainForm->AutoCheckTimer;
    const qint64 interval = qint64(std::max(1, m_settings.AutoCheckInterval)) * 60000;
    // A running timer keeps counting; one that starts counts its interval from now.
    if (enabled && m_settings.AutoCheck) {
        if (!timer.isActive() || timer.intervalMs() != interval) timer.start(interval);
    } else {
        timer.stop();
    }
}

void ProgramWindows::SettingsFormStartUpAutoCheck() {
    const bool stored = m_settings.stored.contains(QStringLiteral("AutoCheck"));
    m_mainForm->AutoCheckTimer.stop();
    setAutoCheckTimerEnabled(true);  // only when AutoCheck is on, stored or by default
    if (stored && m_settings.AutoCheck) AutoCheckTimerTimer();
}

void ProgramWindows::AutoCheckTimerTimer() {
    processPendingEvents();
    // A disabled Check button means a check, a deletion or a preview is under way.
    if (!m_inboxPreview->actions().checkButton->isEnabled()) return;
    if (m_settings.DontConnectAutoCheck) return;  // with it the timer never starts a check
    m_inboxPreview->CheckForEmailToolBttnClick(CheckStarter::AutoCheckTimer);
}

}  // namespace pelnoria
