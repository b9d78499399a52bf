// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/NewMailAlert.h"
#include "controls/ras/TmRAS.h"
#include "dialup/ConnectionStep.h"
#include "help/WizardHost.h"
#include "platform/Launchers.h"
#include "platform/ProgramFlags.h"
#include "platform/ProgramPaths.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "platform/SteadyClock.h"
#include "settings/AccountTable.h"
#include "settings/DialupEntries.h"
#include "settings/ProgramSettings.h"
#include "settings/UpdateReminder.h"

#include <QDBusConnection>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace pelnoria {

class DialUpConnectionStep;
class Environment;
class AlertTarget;
class MailControl;
class PasswordKeyring;
class ProgramHelp;
class TAccountEditForm;
class TEmailPreviewForm;
class TImportESettForm;
class PreviewSession;
class PushService;
class TInboxPreview;
class TMainForm;
class TMsgDetailFrm;
class TNotifierForm;
class TPopSettingsForm;
class TSettingsForm;
class ProgramUpdate;
class ProgramUpdater;
class TRASPasswordDlg;
class TRulesForm;
class TMailboxSizeForm;
class TSkinAboutBox;
struct InboxRow;

// The settings window as the notifier and the new-mail alert reach it. createWindows() fills it
// with stand-ins that work on ProgramSettings; the settings window puts in its own when it is made.
struct SettingsWindowAccess {
    // Shows the settings window modally on the page with this caption (the notifier asks for
    // "Auto&Check").
    std::function<void(const QString &pageCaption)> showOnPage;
    // Puts a sound file (a skin's alarm.wav) into the sound-file box and runs the apply step.
    std::function<void(const QString &soundFile)> takeSoundFile;
    // The alert's settings as the window holds them at this moment.
    std::function<AlertSettings()> alertSettings;
};

// Everything the program is made of: the shared state and every window, created once in a fixed
// order and owned here until the end.
class ProgramWindows {
public:
    using MailControlFactory = std::function<std::unique_ptr<MailControl>()>;

    ProgramWindows(QStringList arguments, const ProgramPaths &paths, Desktop desktop);
    ~ProgramWindows();

    // The mail controls of the Inbox Preview and Email Preview windows; set before
    // createWindows(). Without one the program makes its own POP3 controls.
    void setMailControlFactory(MailControlFactory factory) { m_mailFactory = std::move(factory); }
    // A stand-in for the update command, for tests; set before createWindows(). Without one the
    // program's own update command runs.
    void setUpdateRunner(UpdateRunner runner) { m_updateRunner = std::move(runner); }
    // How the dial-up control reaches NetworkManager; set before createWindows(). Without it
    // the system bus is used.
    void setDialUpOptions(TmRASOptions options) { m_rasOptions = std::move(options); }
    // Where the importer looks for other programs' settings (HOME, XDG_CONFIG_HOME); set before
    // createWindows(). Without one it is this process's environment.
    void setEnvironment(const Environment &environment) { m_environment = &environment; }
    // Runs once every window exists, before the settings window's create step, whose start-up
    // check may wait for servers and boxes: the program is reachable over D-Bus by then.
    void setWindowsMadeHook(std::function<void()> hook) { m_windowsMadeHook = std::move(hook); }
    // The keyring account passwords are kept in; set before createWindows(). Without one the
    // desktop session's Secret Service is used.
    void setPasswordKeyring(PasswordKeyring *keyring) {
        m_keyring = keyring;
        m_keyringSet = true;
    }
    // Whether the desktop asks not to be disturbed just now (the new-mail alert then plays no
    // sound). Unset: never.
    void setDoNotDisturb(std::function<bool()> doNotDisturb) { m_doNotDisturb = std::move(doNotDisturb); }
    // The session bus, where a StatusNotifierItem panel may show the tray icon; set before
    // createWindows(). Without it the icon goes to Qt's tray icon alone.
    void setSessionBus(const QDBusConnection &bus) { m_sessionBus = bus; }

    // Loads the settings hive (a damaged file is moved aside and reported); the settings window
    // reads the settings from it when it is made. Returns false when the settings file exists but cannot be
    // read: that is reported, the file is left alone, and the program must end.
    bool loadStore();
    void createWindows();
    // Shows the splash; afterwards the Inbox Preview window or only the tray.
    void start();
    // The end command, also run for a termination signal or a log-off.
    void endProgram();

    TMainForm &mainForm() { return *m_mainForm; }
    // The check and its rows, which the Inbox Preview window shows and the rules and mailbox-size
    // windows work on.
    PreviewSession &previewSession() { return *m_previewSession; }
    TInboxPreview &inboxPreview() { return *m_inboxPreview; }
    TSettingsForm &settingsWindow() { return *m_settingsWindow; }
    // The window of the last preview; null before the first.
    TEmailPreviewForm *emailPreview() { return m_emailPreview.get(); }
    TNotifierForm &notifier() { return *m_notifier; }
    // Windows few runs open, made when first asked for: a start builds only what it shows.
    TPopSettingsForm &accountWindow();
    TAccountEditForm &accountEditor();
    TSkinAboutBox &skinAboutBox();
    TImportESettForm &importer();
    TMsgDetailFrm &messageDetails();
    NewMailAlert &newMailAlert() { return *m_alert; }
    SettingsWindowAccess &settingsAccess() { return m_settingsAccess; }
    ProgramSettings &settings() { return m_settings; }
    // The dial-up control: its entries and availability for the settings window.
    RasControl &ras() { return *m_ras; }
    // The connection and hang-up steps, run around every server connection.
    ConnectionStep &connection();
    ProgramFlags &flags() { return m_flags; }
    RegistryHive &hive() { return m_hive; }
    // The update command of the tray and Help menus, the wizard and the start-up reminder:
    // updater().run() checks; run(true) only records the time (the reminder's No).
    ProgramUpdater &updater() { return *m_update; }
    // The self-updater's component, for its tests; null in a build without it.
    ProgramUpdate *selfUpdate();
    // The auto-check timer runs only while AutoCheck is on, at AutoCheckInterval minutes. A
    // running timer keeps counting, unless `anew` asks it to count its interval from now.
    void setAutoCheckTimerEnabled(bool enabled, bool anew = false);
    void AutoCheckTimerTimer();
    ProgramHelp &help() { return *m_help; }
    // The settings window's wizard step, run again once every window exists.
    void SettingsFormShowWizard();
    // The commands the desktop (D-Bus, notifications) runs as the windows' own buttons run them.
    // activationToken: the desktop's token of the start that asked for the window (a second
    // start), which lets a Wayland compositor bring it to the front; may be empty.
    void showInboxPreview(const QString &activationToken = {});
    void startPreview(const InboxRow &row);

private:
    std::unique_ptr<MailControl> makeMailControl() const;
    void wireInboxPreview();
    void createMainForm();
    void createNotifier();
    void createConnection();
    void createInbox();
    void createSettingsWindow();
    void createAlert();
    void showAccountWindow();
    void showSettingsWindow();
    QString currentSkinFile();
    WizardHost wizardHost();
    // The first-start wizard, when the settings window's show step asks for it: the splash is
    // cut short and the wizard shown; true once the user has closed it.
    bool showFirstStartWizard();
    bool m_windowsMade = false;
    // The program is ending: the check cycle and a running preview stop where they are.
    void stopActivities();

    QStringList m_arguments;
    ProgramPaths m_paths;
    SteadyClock &m_steadyClock;
    MailControlFactory m_mailFactory;
    const Environment *m_environment = nullptr;
    RegistryHive m_hive;
    Services m_services;
    ProgramFlags m_flags;
    ProgramSettings m_settings;
    AccountTable m_accounts;
    TmRASOptions m_rasOptions;
    std::unique_ptr<TmRAS> m_ras;                        // the main form's dial-up control
    std::unique_ptr<DialUpConnectionStep> m_connection;  // made once the password dialog is there

    SettingsWindowAccess m_settingsAccess;

    std::unique_ptr<TMainForm> m_mainForm;
    std::unique_ptr<ProgramUpdater> m_update;
    std::unique_ptr<TNotifierForm> m_notifier;
    std::unique_ptr<TRASPasswordDlg> m_rasPassword;
    std::unique_ptr<PreviewSession> m_previewSession;  // outlives the windows that show it
    std::unique_ptr<PushService> m_push;               // new mail the IMAP servers tell of
    std::unique_ptr<TInboxPreview> m_inboxPreview;
    std::unique_ptr<TAccountEditForm> m_accountEdit;
    std::unique_ptr<TPopSettingsForm> m_accountWindow;
    std::unique_ptr<TImportESettForm> m_importer;
    std::unique_ptr<DialupEntries> m_dialupEntries;
    UpdateRunner m_updateRunner;  // a test's stand-in for the update command
    std::function<void()> m_windowsMadeHook;
    std::function<bool()> m_doNotDisturb;
    PasswordKeyring *m_keyring = nullptr;
    bool m_keyringSet = false;
    QDBusConnection m_sessionBus{QString()};
    std::unique_ptr<TSettingsForm> m_settingsWindow;
    std::unique_ptr<TEmailPreviewForm> m_emailPreview;  // made anew for every preview
    std::unique_ptr<TMsgDetailFrm> m_messageDetails;
    std::unique_ptr<ProgramHelp> m_help;  // the about box, the help links and the wizard
    std::unique_ptr<TSkinAboutBox> m_skinAboutBox;
    std::unique_ptr<AlertTarget> m_alertTarget;
    std::unique_ptr<NewMailAlert> m_alert;
    std::unique_ptr<TRulesForm> m_rules;  // these two end before the Inbox Preview window they work on
    std::unique_ptr<TMailboxSizeForm> m_mailboxSize;
};

}  // namespace pelnoria
