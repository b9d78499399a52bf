// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/ProgramHelp.h"

#include "help/TAboutBoxFrm.h"
#include "help/TWizard.h"
#include "inbox/window/InboxMenus.h"
#include "platform/CommandOutput.h"
#include "platform/ProgramFlags.h"
#include "platform/Services.h"

#include <QUrl>

namespace pelnoria {

ProgramHelp::ProgramHelp(Services &services, QString programDir, ProgramFlags &flags, SteadyClock &clock,
                         std::function<void(bool)> setAutoCheckTimerEnabled, WizardHost wizardHost)
    : m_services(services),
      m_programDir(std::move(programDir)),
      m_flags(flags),
      m_desktopHelpers(std::make_unique<SystemCommandOutput>(clock)),
      m_url(*m_desktopHelpers, services.processRunner, services.messageBoxes),
      m_wizardHost(std::move(wizardHost)),
      m_setAutoCheckTimerEnabled(std::move(setAutoCheckTimerEnabled)) {
    m_wizardHost.subscribe = [this] { subscribe(); };
    m_wizardHost.openTutorial = [this] { openTutorial(); };
}

ProgramHelp::~ProgramHelp() = default;

bool ProgramHelp::offers(const QString &command) const {
    namespace hc = help_command;
    for (const char *offered : {hc::kHomepage, hc::kMakerHomepage, hc::kTutorial, hc::kDescription,
                                hc::kSubscribe, hc::kUnsubscribe, hc::kWizard, hc::kAbout})
        if (command == QLatin1String(offered)) return true;
    return false;
}

void ProgramHelp::run(const QString &command) {
    namespace hc = help_command;
    const std::pair<const char *, void (ProgramHelp::*)()> commands[] = {
        {hc::kHomepage, &ProgramHelp::openProductPage}, {hc::kMakerHomepage, &ProgramHelp::openMakerHomepage},
        {hc::kTutorial, &ProgramHelp::openTutorial},    {hc::kDescription, &ProgramHelp::openDescription},
        {hc::kSubscribe, &ProgramHelp::subscribe},      {hc::kUnsubscribe, &ProgramHelp::unsubscribe},
        {hc::kWizard, &ProgramHelp::showWizard},        {hc::kAbout, &ProgramHelp::showAbout},
    };
    for (const auto &[name, handler] : commands)
        if (command == QLatin1String(name)) (this->*handler)();
}

void ProgramHelp::openInBrowser(const QString &address) {
    m_url.Url = address;
    m_url.Open();  // a failure to start the browser is said by the launcher itself
}

void ProgramHelp::openProductPage() { openInBrowser(m_links.productPage()); }
void ProgramHelp::openMakerHomepage() { openInBrowser(m_links.makerHomepage()); }
void ProgramHelp::openTutorial() { openInBrowser(m_links.tutorialPage()); }

// The desktop opens these with the programs it has for them; as with any file the user opens
// there, a missing file or mail program is the desktop's to say, so the result is not looked at.
void ProgramHelp::openDescription() { m_services.urlOpener.open(QUrl::fromLocalFile(descriptionFile())); }
void ProgramHelp::subscribe() { m_services.urlOpener.open(m_links.subscribeMail()); }
void ProgramHelp::unsubscribe() { m_services.urlOpener.open(m_links.unsubscribeMail()); }

void ProgramHelp::showAbout() { aboutBox().execModal(); }

// Made when first asked for: few runs open it, and its picture is drawn as it is made.
TAboutBoxFrm &ProgramHelp::aboutBox() {
    if (!m_aboutBox)
        m_aboutBox = std::make_unique<TAboutBoxFrm>(
            TAboutBoxFrm::Hooks{m_setAutoCheckTimerEnabled, [this] { openDescription(); }});
    return *m_aboutBox;
}

std::unique_ptr<TWizard> ProgramHelp::makeWizard() {
    return TWizard::create(descriptionFile(), m_services.messageBoxes, m_wizardHost,
                           m_links.subscribeAddress);
}

void ProgramHelp::runWizard(TWizard &wizard) {
    m_flags.WizardOpen = true;
    wizard.exec();
    m_flags.WizardOpen = false;
}

void ProgramHelp::showWizard() {
    if (m_flags.WizardOpen) return;
    if (std::unique_ptr<TWizard> wizard = makeWizard()) runWizard(*wizard);
}

}  // namespace pelnoria
