// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "help/HelpLinks.h"
#include "help/TpvlUrl.h"
#include "help/WizardHost.h"

#include <QString>

#include <functional>
#include <memory>

namespace pelnoria {

class CommandOutput;
class SteadyClock;
class TAboutBoxFrm;
class TWizard;
struct ProgramFlags;
struct Services;

// The small services behind the Help menu, the tray menu and the wizard: the maker's pages in the
// default browser, the description file and the mailing-list mails through the desktop, the
// about box and the wizard.
class ProgramHelp {
public:
    // setAutoCheckTimerEnabled is the main form's auto-check timer, stopped while the about box
    // is open; wizardHost is what the wizard's pages open (the mailing list and the tutorial are
    // added here).
    ProgramHelp(Services &services, QString programDir, ProgramFlags &flags, SteadyClock &clock,
                std::function<void(bool)> setAutoCheckTimerEnabled, WizardHost wizardHost);
    ~ProgramHelp();

    // Whether a Help menu command (its help_command name) is one of these.
    bool offers(const QString &command) const;
    void run(const QString &command);

    void openProductPage();
    void openMakerHomepage();
    void openTutorial();
    void openDescription();
    void subscribe();
    void unsubscribe();
    void showAbout();
    // The about box, made when first asked for.
    TAboutBoxFrm &aboutBox();

    // The wizard with its pages' commands; null when the description cannot be read (the error
    // box has said so).
    std::unique_ptr<TWizard> makeWizard();
    // Shows it modally with the wizard-open flag set, and returns when it has closed.
    void runWizard(TWizard &wizard);
    // "&Show Wizard": both of the above.
    void showWizard();

    TpvlUrl &url() { return m_url; }
    const HelpLinks &links() const { return m_links; }
    QString descriptionFile() const { return descriptionFilePath(m_programDir); }

private:
    void openInBrowser(const QString &address);

    Services &m_services;
    QString m_programDir;
    ProgramFlags &m_flags;
    HelpLinks m_links = HelpLinks::ofBuild();
    std::unique_ptr<CommandOutput> m_desktopHelpers;
    TpvlUrl m_url;
    WizardHost m_wizardHost;
    std::function<void(bool)> m_setAutoCheckTimerEnabled;
    std::unique_ptr<TAboutBoxFrm> m_aboutBox;  // made on first use
};

}  // namespace pelnoria
