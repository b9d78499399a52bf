// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/import/ImportEntry.h"

#include <QStringList>

#include <functional>

namespace pelnoria {

class AccountTable;
class Environment;
class RegistryHive;
struct Account;
struct ProgramFlags;

// Every source, read in order: the Internet Account Manager (per identity, then without one) and
// Eudora from the settings hive, then the programs of this platform: the Thunderbird family,
// Evolution, Claws Mail, KMail, fetchmail and mpop. Only reads; a missing source gives nothing.
// With problems, says there why files that are there were left out (too large, no plain file).
ImportEntries gatherImportEntries(RegistryHive &hive, const Environment &environment,
                                  QStringList *problems = nullptr);

// The importer's table: entry i of its list belongs to entry i of each column.
class ImportTable {
public:
    ImportTable() = default;
    explicit ImportTable(ImportEntries entries) : m_entries(std::move(entries)) {}

    int count() const { return m_entries.size(); }
    const ImportEntry &entry(int i) const { return m_entries.at(i); }

    // The account an entry becomes: active, POP3 or IMAP as the entry says, without a password
    // (passwords are never imported), with the entry's security, port and folder.
    static Account accountFor(const ImportEntry &entry);

    // Appends one account per selected entry, in list order, and runs connectStep on each new
    // row right after it is added (the check cycle's connect step asks for the password). Sets
    // AccountsChanged when anything was imported. Returns false, importing nothing, when no
    // entry is selected. Rows outside the table are ignored.
    bool importSelected(QList<int> selectedRows, AccountTable &accounts, ProgramFlags &flags,
                        const std::function<void(int)> &connectStep) const;

private:
    ImportEntries m_entries;
};

}  // namespace pelnoria
