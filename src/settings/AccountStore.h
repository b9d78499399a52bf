#pragma once

#include "settings/TDravoEncryption.h"

#include <QString>

namespace pelnoria {

class AccountTable;
class RegistryHive;

// The account table's stored copy: one record PopAccounts\<n> per row, with the string values
// Check, Server, Type, Login, pwd128 (the enciphered password), Description, Security and Port,
// and where the account uses them PasswordCommand and Auth (absent: the stored password log-on).
// Loaded once at start-up and written back once at program end.
class AccountStore {
public:
    explicit AccountStore(RegistryHive &hive) : m_hive(hive) {}

    // Fills table (emptied first) from the records PopAccounts\0, \1, … up to the first one
    // without a Server value, which is created when missing and so exists, empty, afterwards.
    // A pwd128 the cipher cannot read loads as an empty password. Throws ERegistryException;
    // the rows read before the error stay in the table.
    void load(AccountTable &table);

    // Replaces the records with the table's rows. Records that load() never read (numbered
    // ones after the first without Server, or any other subkey holding data) are not dropped:
    // they move to PopAccounts.orphaned\<k>, after any kept there before. Throws
    // ERegistryException.
    void save(const AccountTable &table);
    // save() as the program's end runs it: an error is dropped, because the program is ending
    // and no window is left to show it. Returns false when the save failed.
    bool saveAtProgramEnd(const AccountTable &table) noexcept;

    TDravoEncryption &cipher() { return m_cipher; }

    static QString orphanedKeyPath();

private:
    RegistryHive &m_hive;
    TDravoEncryption m_cipher;
    int m_loaded = -1;  // records read by the last load(); -1: none ran
};

}  // namespace pelnoria
