// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/UpdateCommand.h"

#include "dialup/ConnectionStep.h"
#include "platform/Launchers.h"
#include "settings/ProgramSettings.h"
#include "settings/RegistryErrorBox.h"
#include "update/TWebFileInfo.h"

#include <QScopedValueRollback>

namespace pelnoria {

UpdateCommand::UpdateCommand(TWebFileInfo &webFileInfo, ProgramSettings &settings, RegistryHive &hive,
                             Clock &clock, ConnectionStep &connection, MessageBoxes &messageBoxes)
    : m_webFileInfo(webFileInfo),
      m_settings(settings),
      m_hive(hive),
      m_clock(clock),
      m_connection(connection),
      m_messageBoxes(messageBoxes) {}

bool UpdateCommand::run(bool recordOnly) {
    // The menus stay reachable while the update's windows are open; one dialogue at a time.
    if (m_running) return false;
    const QScopedValueRollback running(m_running, true);
    m_settings.LastUpdateCheck = m_clock.now();
    runRegistryStep(m_messageBoxes,
                    [this] { m_settings.saveValue(m_hive, QStringLiteral("LastUpdateCheck")); });
    if (recordOnly) return false;
    m_webFileInfo.setMaxDownloadBytes(qint64(m_settings.UpdateDownloadLimit) << 20);
    m_connection.connect();  // its outcome is not looked at: the check reports a missing connection
    const bool downloaded = m_webFileInfo.CheckForUpdate();
    m_connection.hangUp();
    return downloaded;
}

}  // namespace pelnoria
