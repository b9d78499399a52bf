// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/import/AccountManagerSource.h"

#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "settings/import/ImportFile.h"

#include <QFileInfo>

namespace pelnoria {

namespace {

const QString kAccountsKey = QStringLiteral("Software\\Microsoft\\Internet Account Manager\\Accounts\\");

// The accounts below one Accounts key, in the hive's order. Only reads: no key is created.
void readAccounts(RegistryHive &hive, const QString &accountsKey, ImportEntries &entries) {
    TRegistry reg(hive);
    if (!reg.OpenKey(accountsKey, false)) return;
    const QStringList accounts = reg.GetKeyNames();
    for (const QString &account : accounts) {
        if (!reg.OpenKey(accountsKey + account, false)) continue;
        const QString name = QStringLiteral("Account Name");
        QString server = QStringLiteral("POP3 Server"), user = QStringLiteral("POP3 User Name");
        ImportEntry entry;
        if (!reg.ValueExists(server) || !reg.ValueExists(user)) {
            // An IMAP account names its server and login the same way.
            server = QStringLiteral("IMAP Server");
            user = QStringLiteral("IMAP User Name");
            entry.type = QStringLiteral("imap");
        }
        if (!reg.ValueExists(server) || !reg.ValueExists(user) || !reg.ValueExists(name)) continue;
        try {
            entry.name = reg.ReadString(name);
            entry.login = reg.ReadString(user);
            entry.server = reg.ReadString(server);
        } catch (const ERegistryException &) {
            continue;  // a value of another type than text is not one of the three
        }
        entry.description = entry.name;
        entry.program = QStringLiteral("Microsoft Outlook");
        // Whoever wrote the hive wrote these texts: an account name with control characters or a
        // server that names no host is not offered, as with every other program's files.
        if (acceptableEntry(entry)) entries.append(entry);
        if (entries.size() >= importLimits::kMaxEntriesPerSource) return;
    }
}

}  // namespace

ImportEntries AccountManagerSource::read(RegistryHive &hive) {
    ImportEntries entries;
    QStringList identities;
    {
        TRegistry reg(hive);
        if (reg.OpenKey(QStringLiteral("\\Identities\\"), false)) identities = reg.GetKeyNames();
    }
    for (const QString &identity : identities)
        readAccounts(hive, QStringLiteral("\\Identities\\") + identity + QLatin1Char('\\') + kAccountsKey,
                     entries);
    readAccounts(hive, QLatin1Char('\\') + kAccountsKey, entries);
    return entries;
}

ImportEntries EudoraSource::read(RegistryHive &hive) {
    QString icon;
    {
        TRegistry reg(hive);
        reg.setRootKey(RootKey::ClassesRoot);
        if (reg.OpenKey(QStringLiteral("\\Eudora\\DefaultIcon"), false)) {
            try {
                icon = reg.ReadString(QString());
            } catch (const ERegistryException &) {
                // A default value that is not text names no program.
            }
        }
    }
    // The folder part is everything up to the last separator. A value without one names no
    // folder at all: the file is then not looked for in the file system's root.
    const qsizetype cut = std::max(icon.lastIndexOf(QLatin1Char('\\')), icon.lastIndexOf(QLatin1Char('/')));
    if (cut < 0) return {};
    QString folder = icon.left(cut + 1);
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const std::optional<QByteArray> text = readImportFile(folder + QStringLiteral("/eudora.ini"));
    if (!text) return {};
    const IniFile ini = IniFile::fromText(*text);
    const QString section = QStringLiteral("Settings"), unknown = QStringLiteral("unknown");
    ImportEntry entry;
    entry.name = ini.readString(section, QStringLiteral("RealName"), unknown);
    entry.server = ini.readString(section, QStringLiteral("PopServer"), unknown);
    entry.login = ini.readString(section, QStringLiteral("LoginName"), unknown);
    entry.description = entry.name + QStringLiteral(" Eudora");
    entry.program = QStringLiteral("Qualcomm Eudora");
    if (!acceptableEntry(entry)) return {};
    return {entry};
}

}  // namespace pelnoria
