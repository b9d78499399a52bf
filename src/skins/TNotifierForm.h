// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/DeadlineTimer.h"
#include "skins/NotifierClock.h"
#include "skins/SkinEngine.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QMenu;

namespace pelnoria {

class ProgramPaths;
class TSkinForm;
struct ProgramFlags;
struct Services;

// The Inbox Notifier: a small borderless window that stays above the others and takes its shape
// and look from the current skin. It shows the time, the date and the check's status texts,
// blinks its notify switch while a new-mail alert runs, and offers buttons and a context menu for
// the Inbox Preview window, a check, the skins and closing itself. It remembers its place, its
// skin and whether it was shown.
class TNotifierForm : public QWidget {
    Q_OBJECT
public:
    // What the notifier asks of the other windows.
    struct Commands {
        std::function<void()> showInboxPreview;
        std::function<bool()> checkButtonEnabled;  // the Inbox Preview window's Check button
        std::function<void()> checkForMail;        // the check command, with the notifier as starter
        std::function<void()> accountSetup;
        std::function<void()> programSettings;  // the settings window on its page "Auto&Check", modal
        std::function<void()> aboutThisSkin;    // the skin about box, modal
        // A skin chosen with "Other" brought its own alarm.wav: its full path for the settings
        // window's sound-file box, followed by that window's apply step.
        std::function<void(const QString &)> takeSkinSound;
        std::function<void(double)> setAlertVolume;  // the skin's volume control, 0 to 1
    };
    static constexpr int kDesignWidth = 407;
    static constexpr int kDesignHeight = 257;
    static constexpr int kClockIntervalMs = 100;

    // Runs the create step: place, skin (with the fallback to the default skin) and visibility.
    TNotifierForm(Services &services, const ProgramPaths &paths, ProgramFlags &flags, SteadyClock &clock,
                  Commands commands, QWidget *parent = nullptr);
    ~TNotifierForm() override;

    TSkinForm &skinForm() const { return *SkinForm; }
    QMenu &popupMenu() const { return *PopupMenu; }

    // Shows the notifier and brings it to the front.
    void ShowNotifier();
    // The check's busy state: account setup and settings wait until it is over.
    void setBusy(bool busy);
    // The check's status texts, in the display "DISPLAY".
    void setNotifierText(const QString &text);
    // Acts on the element the mouse was released over, whatever the button.
    void SkinFormMouseUpNotify(const QString &id, Qt::MouseButton button, pelnoria::SkinShift shift, int x,
                               int y);
    // The clock: "TIME" and "DATE" from the date-and-time clock of the services.
    void TimerTimer();
    DeadlineTimer Timer;
    // The names and separators the clock uses (the user's, from QLocale(): the system's unless set).
    void setClockFormat(const NotifierClockFormat &format) { m_clockFormat = format; }

    // The orderly end's store of the place; an error is dropped.
    void savePlaceAtProgramEnd() noexcept;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void writePlace();
    void buildMenu();
    QAction *addItem(QMenu *menu, const char *name, const QString &caption, std::function<void()> handler);
    void FormCreate();
    void FormShow();
    void FormDeactivate();
    void SkinFormSkinChanged();
    void PresentSkinClick(const QString &name);
    void LoadSkin1Click();
    void AlwaysontopClick();
    void Downloadnewskins1Click();
    // A load whose error reaches the program's error box.
    bool loadSkinReporting(const QString &file);
    void followVolume();
    void openLink(const QUrl &url);

    Services &m_services;
    const ProgramPaths &m_paths;
    ProgramFlags &m_flags;
    Commands m_commands;
    NotifierClockFormat m_clockFormat;
    // The last notifier text, shown again on a skin loaded after it.
    std::optional<QString> m_notifierText;
    bool m_raiseQueued = false;

    TSkinForm *SkinForm = nullptr;
    QMenu *PopupMenu = nullptr;
    QMenu *LoadSkin2 = nullptr;
    QAction *Alwaysontop = nullptr;
    QAction *AccountSetup1 = nullptr;
    QAction *Settings1 = nullptr;
};

}  // namespace pelnoria
