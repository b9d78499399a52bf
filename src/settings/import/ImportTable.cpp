// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/import/ImportTable.h"

#include "platform/ProgramFlags.h"
#include "settings/AccountTable.h"
#include "settings/import/AccountManagerSource.h"
#include "settings/import/ClawsSource.h"
#include "settings/import/EvolutionSource.h"
#include "settings/import/FetchmailSource.h"
#include "settings/import/ImportFile.h"
#include "settings/import/KMailSource.h"
#include "settings/import/MpopSource.h"
#include "settings/import/ThunderbirdSource.h"

#include <algorithm>

namespace pelnoria {

ImportEntries gatherImportEntries(RegistryHive &hive, const Environment &environment, QStringList *problems) {
    const ImportFileProblems collected;
    ImportEntries entries = AccountManagerSource::read(hive);
    entries += EudoraSource::read(hive);
    entries += ThunderbirdSource::read(environment);
    entries += EvolutionSource::read(environment);
    entries += ClawsSource::read(environment);
    entries += KMailSource::read(environment);
    entries += FetchmailSource::read(environment);
    entries += MpopSource::read(environment);
    if (problems) *problems = collected.messages();
    return entries;
}

Account ImportTable::accountFor(const ImportEntry &entry) {
    Account account;
    account.Description = entry.description;
    account.Login = entry.login;
    account.Server = entry.server;
    account.Check = QStringLiteral("yes");
    account.Type = entry.type == QLatin1String("imap") ? entry.type : QStringLiteral("pop3");
    account.Folder = entry.folder;
    account.Security = entry.security;
    account.Port = entry.port;
    return account;
}

bool ImportTable::importSelected(QList<int> selectedRows, AccountTable &accounts, ProgramFlags &flags,
                                 const std::function<void(int)> &connectStep) const {
    std::sort(selectedRows.begin(), selectedRows.end());
    selectedRows.erase(std::unique(selectedRows.begin(), selectedRows.end()), selectedRows.end());
    if (selectedRows.isEmpty()) return false;
    for (const int i : selectedRows) {
        if (i < 0 || i >= count()) continue;
        accounts.append(accountFor(m_entries.at(i)));
        flags.AccountsChanged = true;
        if (connectStep) connectStep(accounts.count() - 1);
    }
    return true;
}

}  // namespace pelnoria
