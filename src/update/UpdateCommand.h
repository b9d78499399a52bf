// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pelnoria {

class Clock;
class ConnectionStep;
class MessageBoxes;
class RegistryHive;
class TWebFileInfo;
struct ProgramSettings;

// The program's update command, run from the tray menu, the Help menu, the wizard and the
// settings window's start-up reminder.
class UpdateCommand {
public:
    UpdateCommand(TWebFileInfo &webFileInfo, ProgramSettings &settings, RegistryHive &hive, Clock &clock,
                  ConnectionStep &connection, MessageBoxes &messageBoxes);

    // Stores now as LastUpdateCheck, whatever follows. With recordOnly (the reminder answered No)
    // that is all; otherwise the connection step, the update check and the hang-up step. Returns
    // whether an update was downloaded. A call while one runs does nothing and returns false.
    bool run(bool recordOnly = false);
    bool isRunning() const { return m_running; }

private:
    TWebFileInfo &m_webFileInfo;
    ProgramSettings &m_settings;
    RegistryHive &m_hive;
    Clock &m_clock;
    ConnectionStep &m_connection;
    MessageBoxes &m_messageBoxes;
    bool m_running = false;
};

}  // namespace pelnoria
