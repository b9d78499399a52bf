// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>

namespace pelnoria {

class AccountTable;
class RegistryHive;

// Reads the accounts of a profile's user.reg without ever writing the profile. The program's own
// load renames a damaged file aside and the account load creates the first record's key, which
// a freed accessor then saves; here the hive is filled from the file's bytes and stays unbound to
// any file, so whatever the load changes in memory is never saved.
//
// A missing file is a profile without accounts. Returns false with the reason in the user's
// words in *errorText when the file cannot be read or parsed, or a record cannot be read; the
// file is left exactly as it is.
// `keyringProblems`, when given, gets why the desktop keyring gave no password, by account row.
bool loadAccountsReadOnly(const QString &registryFile, AccountTable &accounts, QString *errorText,
                          QHash<int, QString> *keyringProblems = nullptr);

// The same for the accounts and the hive they came from, which stays bound to no file, so that
// other parts of the profile (the rules) can be read from it.
bool loadProfileReadOnly(const QString &registryFile, RegistryHive &hive, AccountTable &accounts,
                         QString *errorText, QHash<int, QString> *keyringProblems = nullptr);

}  // namespace pelnoria
