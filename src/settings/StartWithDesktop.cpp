// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/StartWithDesktop.h"

#include "platform/Registry.h"
#include "settings/ShortcutLink.h"

#include <QCoreApplication>
#include <QFile>

namespace pelnoria {

namespace {

QString runKey() { return QLatin1String(StartWithDesktop::kRunKey); }
QString runValue() { return QLatin1String(StartWithDesktop::kRunValue); }

// The entry there is one the desktop's autostart settings turned off (Hidden=true).
bool turnedOffOnTheDesktop(const QString &file) {
    TShortcutLink entry{QString()};
    entry.ShortcutFile = file;
    try {
        entry.ReadLink();
    } catch (const EShortcutError &) {
        return false;
    }
    return entry.Hidden;
}

}  // namespace

bool StartWithDesktop::readAtStartUp() {
    bool starts = true;
    QString folder;
    if (!m_link.GetStartupFolder(folder)) {
        starts = false;
    } else {
        m_link.ShortcutFile = folder + u'/' + QLatin1String(kEntryName);
        try {
            m_link.ReadLink();
            starts = m_link.AutostartEnabled;
        } catch (const EShortcutError &) {
            // No entry, or one that cannot be read: the program does not start with the session.
            starts = false;
        }
    }
    TRegistry reg(m_hive);
    reg.setRootKey(RootKey::LocalMachine);
    if (reg.OpenKey(runKey(), false) && reg.ValueExists(runValue())) starts = true;
    return starts;
}

void StartWithDesktop::apply(bool on, const QString &programFile, const QString &programDir,
                             const QString &profileDir) {
    {
        TRegistry reg(m_hive);
        reg.setRootKey(RootKey::LocalMachine);
        if (reg.OpenKey(runKey(), false)) reg.DeleteValue(runValue());
    }
    QString folder;
    if (!m_link.GetStartupFolder(folder)) {
        // Without the folder there is nothing to delete; an entry asked for cannot be made.
        if (on)
            throw EShortcutError(
                QCoreApplication::translate("StartWithDesktop", "Unable to create .lnk file"),
                QCoreApplication::translate("StartWithDesktop", "The folder %1 cannot be created.")
                    .arg(m_link.configHome() + QStringLiteral("/autostart")));
        return;
    }
    m_link.ShortcutFile = folder + u'/' + QLatin1String(kEntryName);
    if (!on && turnedOffOnTheDesktop(m_link.ShortcutFile)) return;
    QFile entry(m_link.ShortcutFile);
    if (entry.exists() && !entry.remove() && !on)
        // Left in place, the entry would start the program at the next log-in all the same.
        throw EShortcutError(QCoreApplication::translate("StartWithDesktop", "Unable to delete link file"),
                             m_link.ShortcutFile + QStringLiteral(": ") + entry.errorString());
    if (!on) return;
    m_link.setHotKey(QString());
    QStringList arguments{QStringLiteral("/tray")};
    if (!profileDir.isEmpty()) arguments << QStringLiteral("--profile") << profileDir;
    m_link.Arguments = TShortcutLink::joinArguments(arguments);
    m_link.WorkingDir = programDir.endsWith(u'/') ? programDir : programDir + u'/';
    m_link.Target = programFile;
    m_link.WriteLink();
    m_link.AutostartEnabled = true;
    m_link.Hidden = false;
}

}  // namespace pelnoria
