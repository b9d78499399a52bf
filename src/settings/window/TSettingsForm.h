// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/ShortcutLink.h"
#include "settings/StartWithDesktop.h"
#include "settings/UpdateReminder.h"
#include "settings/window/SettingsPages.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QPushButton;

namespace pelnoria {

class DialupEntries;
class ProgramPaths;
class SoundPlayer;
struct ProgramFlags;
struct ProgramSettings;
struct Services;

// "Pelnoria Settings": the program's settings on five pages. The window lives from start-up to
// the end. ProgramSettings is what the rest of the program reads; every control writes its
// value into it the moment it changes, and the window shows what ProgramSettings holds whenever
// it is shown. The store is written only by the apply step: at start-up, each time the window
// is shown, on "&Ok" (Enter and Esc alike) and on request. Closing by the close box applies
// nothing to the store, yet the changed values are in effect.
class TSettingsForm : public QDialog {
    Q_OBJECT
public:
    enum class Page { ProgramSettings, EmailPreview, AutoCheck, AutoUpdate, Autodial };

    // What the window asks of the rest of the program. Any of them may be empty.
    struct Hooks {
        // The main form's auto-check timer, at the interval ProgramSettings holds: started (anew:
        // a running one starts counting again; else a running one keeps counting) when
        // AutoCheck is on, or stopped.
        std::function<void(bool anew)> startAutoCheckTimer;
        std::function<void()> stopAutoCheckTimer;
        // The auto-check timer's handler: one automatic check now.
        std::function<void()> autoCheckNow;
        // The update command, run by the start-up reminder.
        UpdateRunner updateCommand;
        // The skin.ini of the Inbox Notifier's current skin.
        std::function<QString()> currentSkinFile;
    };

    TSettingsForm(Services &services, const ProgramPaths &paths, ProgramSettings &settings,
                  ProgramFlags &flags, DialupEntries &dialup, SoundPlayer &player, Hooks hooks,
                  QWidget *parent = nullptr);

    // The start-up load: reads the store into ProgramSettings and the controls, may start one
    // automatic check and show the update reminder, reads the autostart entry, and ends with the
    // show step (which applies and may show the first-start wizard).
    void FormCreate();

    // Shows the window modally, on `page` when one is given, else on the page shown last.
    void execModal(std::optional<Page> page = std::nullopt);
    // The wizard's way of showing one page: every tab hidden and only `page` showing, until
    // restorePages() brings the tabs back. execSinglePage() does all three around a modal showing.
    void showSinglePage(Page page);
    void restorePages();
    void execSinglePage(Page page);

    // The first-start wizard, shown modally by the show step while ShowWizard is on and no
    // wizard is open. It returns whether the wizard was shown; then ShowWizard is stored off.
    void setFirstStartWizard(std::function<bool()> showWizard) { m_showWizard = std::move(showWizard); }
    // The wizard part of the show step: with ShowWizard on and no wizard open, the first-start
    // wizard; once it was shown, ShowWizard is stored off.
    void ShowWizardStep();

    // The apply step: stores every setting the window owns, sets the auto-check timer and
    // rewrites the autostart entry. Errors are reported in a message box.
    void Apply();

    // The sound-file box's text (the notifier puts a new skin's alarm.wav there).
    void setSoundFileText(const QString &text);
    // "Start Pelnoria when I log in" (the wizard sets it from its own box).
    void setStartWithDesktop(bool on);
    // The box takes this state and the autostart entry is made or removed at once, as the apply
    // step does it (the wizard's box).
    void takeStartWithDesktop(bool on);

    const SettingsControls &controls() const { return c; }
    TShortcutLink &shortcut() { return m_shortcut; }

    void FindSoundClick();
    void TestSoundClick();
    void AddEntryClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    void applyStartWithDesktop();
    void buildButtons();
    void connectControls();
    void bindControls();
    void connectRules();
    void showSettings();  // ProgramSettings into the controls
    void fillEntryList(int select);
    void placeFromStore();
    void startUpAutoCheck();
    void startUpSoundFile();
    void startUpUpdateReminder();
    void FormShow();  // the show step
    void loadOwnSound();
    void loadSkinSound();
    void showRepetition(double repeat, double pause);
    void soundRule();
    void modemRule();
    void applyStore();
    void OkBttnClick();
    QWidget *sheet(Page page) const;

    Services &m_services;
    const ProgramPaths &m_paths;
    ProgramSettings &m_settings;
    ProgramFlags &m_flags;
    DialupEntries &m_dialup;
    SoundPlayer &m_player;
    Hooks m_hooks;
    std::function<bool()> m_showWizard;
    TShortcutLink m_shortcut;
    StartWithDesktop m_startWithDesktop;

    struct Binding {
        std::function<void()> show;  // the live value into the control
        std::function<void()> read;  // the control's value into the live settings
    };
    std::vector<Binding> m_bindings;
    SettingsControls c;
    QPushButton *OkBttn = nullptr, *ApplyBttn = nullptr;
    bool m_placed = false;      // the window has a place of its own (stored, or shown once)
    bool m_loadFailed = false;  // the start-up load ended early: a settings key could not be opened
};

}  // namespace pelnoria
