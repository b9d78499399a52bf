// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/automation/DesktopNotifications.h"
#include "app/automation/ProgramBusService.h"

#include <QDBusConnection>
#include <QObject>

namespace pelnoria {

class ProgramWindows;

// The running program as the desktop reaches it: its D-Bus interface and the notifications of
// new mail with their actions, wired to the windows' own commands.
class ProgramAutomation : public QObject {
    Q_OBJECT
public:
    // bus: the session bus (a test hands in a private one). Made once every window exists.
    // quit: what the bus's Quit runs; without it the end command. The program hands in its
    // answer to a request to end from outside, which also holds while start-up still runs.
    ProgramAutomation(ProgramWindows &program, const QDBusConnection &bus, std::function<void()> quit = {},
                      QObject *parent = nullptr);
    ~ProgramAutomation() override;

    // Once the settings are loaded: on a first start the notification check box follows whether
    // a notification service answers.
    void settingsLoaded();

    ProgramBusService &service() { return m_service; }
    DesktopNotifications &notifications() { return m_notifications; }
    bool onBus() const { return m_onBus; }

private:
    void checkNow();
    void announceNewMail();
    // The announced rows as the inbox list holds them now, whole (a check since may have
    // renumbered them), in the announcement's order; the messages no longer listed are left out.
    QList<InboxRow> currentRows(const QList<InboxRow> &announced) const;
    void previewAnnounced(const InboxRow &row);
    void deleteAnnounced(const QList<InboxRow> &rows);
    bool commandsAvailable() const;

    ProgramWindows &m_program;
    ProgramBusService m_service;
    DesktopNotifications m_notifications;
    bool m_onBus = false;
    int m_checksSinceAnnouncement = 0;
};

}  // namespace pelnoria
