// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/DeadlineTimer.h"
#include "platform/TMediaPlayer.h"

#include <QDBusConnection>
#include <QIcon>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QAction;
class QSystemTrayIcon;

namespace pelnoria {

struct ProgramFlags;
class StatusNotifierItem;

// The hidden main form: the splash at start-up, then only the tray icon with its menu, the
// shell's timers and the orderly end of the program.
class TMainForm : public QWidget {
    Q_OBJECT
public:
    // What the main form asks of the other windows. An empty command leaves its menu item disabled.
    struct Commands {
        std::function<void()> showInboxPreview;
        std::function<void()> showInboxNotifier;
        std::function<void()> accountSetup;
        std::function<void()> programSettings;
        std::function<void()> homepage;
        std::function<void()> autoUpdate;
        std::function<void()> checkForMail;    // a check, as the notifier's check button starts one
        std::function<void()> inboxCloseStep;  // the Inbox Preview window's close step
        QString previewFileFolder;             // where the preview's temporary files lie
    };

    TMainForm(ProgramFlags &flags, Commands commands, QStringList arguments, QWidget *parent = nullptr);
    ~TMainForm() override;

    // The session bus on which a StatusNotifierItem panel may run; set before startSplash().
    // Where one runs the icon is a StatusNotifierItem of the program's own instead of Qt's tray
    // icon, also when the panel comes up later.
    void setStatusNotifierBus(const QDBusConnection &bus);
    // The icon in a StatusNotifierItem panel; null while the tray is another kind or none.
    StatusNotifierItem *statusNotifierItem() const { return m_sni.get(); }

    // Starts the splash: shown now, ended by SplashTimer or a click.
    void startSplash();
    void setSplashInterval(int ms) { SplashTimer.setInterval(ms); }

    // The end command: acknowledge a waiting alert, let it finish, then close.
    void End1Click();
    // Enables or disables the items a running check must not start.
    void setBusy(bool busy);
    // Whether a system tray is there. Without one at start-up the form keeps asking, since a
    // desktop panel may come up after the program; once one appears the icon shows in it.
    bool hasTray() const { return m_hasTray; }
    // Where the form learns whether a tray is there, and the clock of its asking; set before
    // startSplash(). The program uses QSystemTrayIcon::isSystemTrayAvailable() and the system clock.
    void setTrayProbe(std::function<bool()> probe, SteadyClock &clock);
    static constexpr int kTrayProbeIntervalMs = 3000;
    // The tray's tool tip names the accounts the checks could not list (one display-ready line
    // each); with none it is the program's name alone.
    void setAccountFailures(const QStringList &lines);
    // The tray's tool tip names how many messages the last check listed (-1: no check yet).
    void setWaitingCount(int count);
    QString trayToolTip() const;

    // The new-mail alert flashes the tray icon: it alternates the two animation icons every
    // kTrayFlashMs until the flashing stops, and then shows the program icon again. A
    // StatusNotifierItem instead needs attention, and its panel shows the attention icon.
    void setTrayFlashing(bool flashing);
    bool trayFlashing() const { return TrayFlashTimer.isActive() || m_sniAttention; }
    int trayFrame() const { return m_trayFrame; }  // the animation icon shown: 0 or 1, -1 when not flashing
    static constexpr int kTrayFlashMs = 150;

    QTimer SplashTimer;
    // Repeating, on the program's steady clock (the application hands it in through setClock).
    DeadlineTimer AutoCheckTimer;
    DeadlineTimer TrayFlashTimer;
    // The alert's sound player.
    TMediaPlayer MediaPlayer;

    QSystemTrayIcon *trayIcon() const { return TrayIcon; }
    QMenu *trayMenu() const { return TrayPopupMenu; }

signals:
    void programClosed();
    void trayAppeared();

protected:
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void SplashImageClick();
    void TrayIconClick();
    // What a gesture on the icon does, on either kind of tray.
    enum class TrayGesture { Click, DoubleClick, MiddleClick, Activate };
    void trayGesture(TrayGesture gesture);
    bool startStatusNotifier();
    void updateToolTip();
    void buildSplash();
    void buildTray();
    QAction *addItem(const QString &objectName, const QString &caption, const std::function<void()> &command);

    ProgramFlags &m_flags;
    Commands m_commands;
    QStringList m_arguments;
    bool m_closed = false;

    QLabel *SplashImage = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *VersionLbl = nullptr;
    QLabel *Label2 = nullptr;
    QSystemTrayIcon *TrayIcon = nullptr;
    QMenu *TrayPopupMenu = nullptr;
    QAction *AccountSettings1 = nullptr;
    QAction *ProgramSettings1 = nullptr;

    void showSplashPicture();
    void probeTray();
    std::function<bool()> m_trayProbe;
    bool m_hasTray = false;
    DeadlineTimer m_trayWatch;
    int m_trayFrame = -1;
    QDBusConnection m_sniBus{QString()};
    std::unique_ptr<StatusNotifierItem> m_sni;
    bool m_sniAttention = false;
    QStringList m_failureLines;
    int m_waitingCount = -1;
    QIcon m_flashIcons[2];
};

}  // namespace pelnoria
