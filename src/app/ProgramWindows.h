#pragma once

#include "app/NewMailAlert.h"
#include "app/ProgramFlags.h"
#include "dialup/ConnectionStep.h"
#include "platform/Launchers.h"
#include "platform/ProgramPaths.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/SteadyClock.h"
#include "settings/AccountTable.h"
#include "settings/ProgramSettings.h"

#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace pelnoria {

class ImporterStandIn;
class AlertTarget;
class MailControl;
class TAccountEditForm;
class TEmailPreviewForm;
class TInboxPreview;
class TMainForm;
class TMsgDetailFrm;
class TNotifierForm;
class TPopSettingsForm;
class TSkinAboutBox;
struct InboxRow;

// The desktop as the program reaches it: message boxes, file dialogs, opening addresses,
// starting programs and the clocks. The program hands in the real ones; tests hand in recorders.
struct Desktop {
    MessageBoxes &messageBoxes;
    FileDialogs &fileDialogs;
    UrlOpener &urlOpener;
    ProcessRunner &processRunner;
    Clock &clock;              // the date and time of day
    SteadyClock &steadyClock;  // every interval and time-out: SteadyClock::system() in the program
};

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

    // Loads the settings hive (a damaged file is moved aside and reported) and the settings.
    // Returns false when the settings file exists but cannot be read: that is reported, the file
    // is left alone, and the program must end.
    bool loadStore();
    void createWindows();
    // Shows the splash; afterwards the Inbox Preview window or only the tray.
    void start();
    // The end command, also run for a termination signal or a log-off.
    void endProgram();

    TMainForm &mainForm() { return *m_mainForm; }
    TInboxPreview &inboxPreview() { return *m_inboxPreview; }
    TPopSettingsForm &accountWindow() { return *m_accountWindow; }
    // The window of the last preview; null before the first.
    TEmailPreviewForm *emailPreview() { return m_emailPreview.get(); }
    TNotifierForm &notifier() { return *m_notifier; }
    TSkinAboutBox &skinAboutBox() { return *m_skinAboutBox; }
    NewMailAlert &newMailAlert() { return *m_alert; }
    SettingsWindowAccess &settingsAccess() { return m_settingsAccess; }
    ProgramSettings &settings() { return m_settings; }
    ProgramFlags &flags() { return m_flags; }
    RegistryHive &hive() { return m_hive; }
    // The auto-check timer runs only while AutoCheck is on, at AutoCheckInterval minutes.
    void setAutoCheckTimerEnabled(bool enabled);
    void AutoCheckTimerTimer();
    // The auto-check part of the settings window's start-up load and of the apply step that ends
    // it: a stored AutoCheck of true starts the timer and checks at once; with none stored the
    // timer starts without a check; false leaves it stopped. It belongs to the settings window
    // and moves there once that window exists.
    void SettingsFormStartUpAutoCheck();

private:
    std::unique_ptr<MailControl> makeMailControl() const;
    std::unique_ptr<QWidget> placeholder(const char *className, const char *caption, int windowFlags) const;
    void wireInboxPreview();
    void showInboxPreview();
    void createNotifier();
    void createAlert();
    void showAccountWindow();
    void startPreview(const InboxRow &row);
    // The program is ending: the check cycle and a running preview stop where they are.
    void stopActivities();

    QStringList m_arguments;
    ProgramPaths m_paths;
    SteadyClock &m_steadyClock;
    MailControlFactory m_mailFactory;
    RegistryHive m_hive;
    Services m_services;
    ProgramFlags m_flags;
    ProgramSettings m_settings;
    AccountTable m_accounts;
    LanConnectionStep m_connection;

    SettingsWindowAccess m_settingsAccess;

    std::unique_ptr<TMainForm> m_mainForm;
    std::unique_ptr<TNotifierForm> m_notifier;
    std::unique_ptr<QWidget> m_rasPassword;
    std::unique_ptr<TInboxPreview> m_inboxPreview;
    std::unique_ptr<TAccountEditForm> m_accountEdit;
    std::unique_ptr<TPopSettingsForm> m_accountWindow;
    std::unique_ptr<ImporterStandIn> m_importer;
    std::unique_ptr<QWidget> m_settingsWindow;
    std::unique_ptr<TEmailPreviewForm> m_emailPreview;  // made anew for every preview
    std::unique_ptr<TMsgDetailFrm> m_messageDetails;
    std::unique_ptr<QWidget> m_aboutBox;
    std::unique_ptr<TSkinAboutBox> m_skinAboutBox;
    std::unique_ptr<AlertTarget> m_alertTarget;
    std::unique_ptr<NewMailAlert> m_alert;
};

}  // namespace pelnoria
