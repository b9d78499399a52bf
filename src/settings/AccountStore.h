// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/TDravoEncryption.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace pelnoria {

class AccountTable;
class KeyringSecrets;
class PasswordKeyring;
class RegistryHive;
class TRegistry;
struct Account;

// The account table's stored copy: one record PopAccounts\<n> per row, with the string values
// Check, Server, Type, Login, pwd128 (the enciphered password), Description, Security and Port,
// and where the account uses them PasswordCommand and Auth (absent: the stored password log-on).
// Loaded once at start-up and written back once at program end.
//
// An account whose Keyring entry is "yes" keeps its password in the desktop keyring: its record
// has no pwd128 but the marker value Keyring, which names the keyring entry. A keyring that is
// gone, locked or silent at load costs those accounts their passwords (empty, so the check asks
// for them), never the other accounts; later keyring accounts are then not asked for again. A
// password the keyring cannot take at save goes into pwd128 beside the marker, so it is not
// lost, and the next save tries the keyring again.
class AccountStore {
public:
    explicit AccountStore(RegistryHive &hive);
    ~AccountStore();

    // The keyring for the accounts that use one: the desktop session's unless set (nullptr:
    // none, so those passwords load empty and are kept in pwd128). It must outlive the store.
    // Nothing asks the keyring while no record or row uses it.
    void setKeyring(PasswordKeyring *keyring) {
        m_keyring = keyring;
        m_keyringSet = true;
    }
    // The keyring the store uses: the one set, or the desktop session's (made when first asked).
    PasswordKeyring *keyring();
    // The running program's way: load() and save() never wait for the keyring. load() leaves the
    // passwords kept there empty and names their entries in unreadKeyringKeys(), for secrets to
    // read; save() leaves out of the record only what secrets knows the keyring holds, and keeps
    // the rest in pwd128 beside the marker until it does. Must outlive the store's use.
    void setSecrets(KeyringSecrets *secrets) { m_secrets = secrets; }
    const QStringList &unreadKeyringKeys() const { return m_unreadKeys; }
    // The keyring entry of an account: its login, server and port.
    static QString keyringKey(const Account &account, quint16 port);

    struct KeyringProblem {
        int row = 0;
        QString description;
        QString key;    // the keyring entry
        QString error;  // in the user's words
    };
    // What the last load() or save() could not do with the keyring, one entry per account.
    const QList<KeyringProblem> &keyringProblems() const { return m_keyringProblems; }

    // Fills table (emptied first) from the records PopAccounts\0, \1, … up to the first one
    // without a Server value, which is created when missing and so exists, empty, afterwards.
    // A pwd128 the cipher cannot read loads as an empty password. A record holding a value of
    // the wrong type is left out, the records after it are still read, and ERegistryException is
    // thrown at the end naming the first such value; the table then holds every other account.
    // Throws ERegistryException as well when a record's key cannot be opened (the rows read
    // before it stay in the table).
    void load(AccountTable &table);

    // Replaces the records with the table's rows. Records that load() never read (numbered
    // ones after the first without Server, damaged ones it left out, or any other subkey
    // holding data) are not dropped:
    // they move to PopAccounts.orphaned\<k>, after any kept there before. Throws
    // ERegistryException.
    void save(const AccountTable &table);
    // save() as the program's end runs it: an error is dropped, because the program is ending
    // and no window is left to show it. Returns false when the save failed.
    bool saveAtProgramEnd(const AccountTable &table) noexcept;

    TDravoEncryption &cipher() { return m_cipher; }

    static QString orphanedKeyPath();

private:
    void loadRecord(TRegistry &reg, AccountTable &table, bool &keyringGone, QString &goneWhy);
    bool storeInKeyring(const Account &account, quint16 port, int row);
    int replacedRecords(TRegistry &reg) const;
    void setAsideOtherKeys(TRegistry &reg, int replaced) const;
    QString writeRecord(TRegistry &reg, const AccountTable &table, int row);
    void forgetKeyringEntriesBut(const QSet<QString> &usedKeys);

    RegistryHive &m_hive;
    PasswordKeyring *m_keyring = nullptr;
    bool m_keyringSet = false;
    KeyringSecrets *m_secrets = nullptr;
    QStringList m_unreadKeys;
    std::unique_ptr<PasswordKeyring> m_desktopKeyring;  // made when first needed
    QHash<QString, QString> m_keyringHolds;             // what the keyring holds, as far as this run knows
    QList<KeyringProblem> m_keyringProblems;
    TDravoEncryption m_cipher;
    int m_loaded = -1;    // records read by the last load(); -1: none ran
    QSet<int> m_damaged;  // numbers of the records among them that load() left out
};

}  // namespace pelnoria
