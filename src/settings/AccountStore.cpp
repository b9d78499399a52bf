// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/AccountStore.h"

#include "controls/mail/MailSecurity.h"
#include "platform/Registry.h"
#include "settings/AccountTable.h"
#include "settings/KeyringSecrets.h"
#include "settings/PasswordKeyring.h"
#include "settings/StorePaths.h"

#include <QCoreApplication>
#include <QSet>

namespace pelnoria {

namespace {

const QString kServer = QStringLiteral("Server");
const QString kKeyringMarker = QStringLiteral("Keyring");

QString recordPath(int n) { return storeKeyPath(QStringLiteral("PopAccounts\\%1").arg(n)); }

void openOrThrow(TRegistry &reg, const QString &path) {
    if (!reg.OpenKey(path, true))
        throw ERegistryException(
            QCoreApplication::translate("AccountStore", "The account key \"%1\" cannot be created.")
                .arg(path));
}

// The next free number under PopAccounts.orphaned.
int nextOrphanNumber(const TRegistry &reg) {
    int next = 0;
    for (const QString &name : reg.GetKeyNames()) {
        bool ok = false;
        const int n = name.toInt(&ok);
        if (ok && n >= next) next = n + 1;
    }
    return next;
}

// A key that holds data goes under PopAccounts.orphaned, an empty one is deleted.
void setAside(TRegistry &reg, const QString &path) {
    openOrThrow(reg, path);
    const bool holdsData = !reg.GetValueNames().isEmpty() || !reg.GetKeyNames().isEmpty();
    if (holdsData) {
        openOrThrow(reg, AccountStore::orphanedKeyPath());
        const QString target =
            AccountStore::orphanedKeyPath() + QStringLiteral("\\%1").arg(nextOrphanNumber(reg));
        if (!reg.MoveKey(path, target, true))
            throw ERegistryException(QCoreApplication::translate(
                                         "AccountStore", "The account key \"%1\" cannot be moved to \"%2\".")
                                         .arg(path, target));
    } else if (!reg.DeleteKey(path)) {
        throw ERegistryException(
            QCoreApplication::translate("AccountStore", "The account key \"%1\" cannot be deleted.")
                .arg(path));
    }
}

}  // namespace

QString AccountStore::orphanedKeyPath() { return storeKeyPath(QStringLiteral("PopAccounts.orphaned")); }

AccountStore::AccountStore(RegistryHive &hive) : m_hive(hive) {}

AccountStore::~AccountStore() = default;

PasswordKeyring *AccountStore::keyring() {
    if (m_keyringSet) return m_keyring;
    if (!m_desktopKeyring) m_desktopKeyring = std::make_unique<SecretServiceKeyring>();
    return m_desktopKeyring.get();
}

QString AccountStore::keyringKey(const Account &account, quint16 port) {
    return account.Login + QLatin1Char('@') + account.Server.trimmed() + QLatin1Char(':') +
           QString::number(port);
}

void AccountStore::load(AccountTable &table) {
    table.clear();
    m_loaded = 0;
    m_keyringHolds.clear();
    m_keyringProblems.clear();
    m_unreadKeys.clear();
    bool keyringGone = false;
    QString goneWhy = QCoreApplication::translate("AccountStore", "No desktop keyring answers.");
    m_damaged.clear();
    QString firstError;
    TRegistry reg(m_hive);
    openOrThrow(reg, recordPath(0));
    for (int n = 0; reg.ValueExists(kServer); openOrThrow(reg, recordPath(++n))) {
        m_loaded = n + 1;
        try {
            loadRecord(reg, table, keyringGone, goneWhy);
        } catch (const ERegistryException &e) {
            // A damaged record costs only its own account: it is kept aside at the next save,
            // and the accounts after it are read as ever.
            m_damaged.insert(n);
            if (firstError.isEmpty()) firstError = e.message();
        }
    }
    if (!m_damaged.isEmpty())
        throw ERegistryException(
            firstError +
            QCoreApplication::translate(
                "AccountStore", "\rAn account that could not be read is left out; its record is kept in %1.")
                .arg(orphanedKeyPath()));
}

void AccountStore::loadRecord(TRegistry &reg, AccountTable &table, bool &keyringGone, QString &goneWhy) {
    Account a;
    a.Description = reg.ReadString(QStringLiteral("Description"));
    a.Login = reg.ReadString(QStringLiteral("Login"));
    m_cipher.Input = reg.ReadString(QStringLiteral("pwd128"));
    m_cipher.Action = atDecryption;
    // A pwd128 we would never write costs its own password only, not the other accounts.
    m_cipher.Execute();
    a.Password = m_cipher.Output;
    a.Server = reg.ReadString(kServer);
    a.Check = reg.ReadString(QStringLiteral("Check"));
    a.Type = reg.ReadString(QStringLiteral("Type"));
    const MailSecurity security = mailSecurityFromText(reg.ReadString(QStringLiteral("Security")));
    a.Security = mailSecurityText(security);
    a.Port = reg.ValueExists(QStringLiteral("Port"))
                 ? reg.ReadString(QStringLiteral("Port"))
                 : QString::number(defaultPortFor(security, mailProtocolFromText(a.Type)));
    // Absent in records of accounts that never used them: the password log-on as before.
    a.PasswordCommand = reg.ReadString(QStringLiteral("PasswordCommand"));
    a.Auth = mailAuthText(mailAuthFromText(reg.ReadString(QStringLiteral("Auth"))));
    // Absent in records of POP3 accounts, and in records written before IMAP.
    a.Folder = reg.ReadString(QStringLiteral("Folder"));
    a.MoveToTrash = reg.ReadString(QStringLiteral("MoveToTrash"));
    a.TrashFolder = reg.ReadString(QStringLiteral("TrashFolder"));
    if (reg.ValueExists(kKeyringMarker)) {
        a.Keyring = QStringLiteral("yes");
        const QString key = reg.ReadString(kKeyringMarker);
        const QString kept = a.Password;  // from pwd128: only when the keyring could not take it
        a.Password.clear();
        if (m_secrets) {
            // The keyring is read later, without waiting; a password kept beside the marker
            // is newer than the entry and moves there.
            if (kept.isEmpty())
                m_unreadKeys.append(key);
            else
                a.Password = kept;
            table.append(a);
            return;
        }
        PasswordKeyring::Answer answer;
        PasswordKeyring *store = keyringGone ? nullptr : keyring();
        if (!store) {
            keyringGone = true;
            answer.error = goneWhy;
        } else {
            answer = store->read(key);
            // One that is gone, locked or silent is not asked again for every account.
            if (answer.status == PasswordKeyring::Status::Unavailable) {
                keyringGone = true;
                goneWhy = answer.error;
            }
        }
        if (answer.status == PasswordKeyring::Status::Ok) {
            a.Password = answer.secret;
            m_keyringHolds.insert(key, answer.secret);
        } else if (!kept.isEmpty()) {
            a.Password = kept;
        } else {
            m_keyringProblems.append({int(table.count()), a.Description, key, answer.error});
        }
    }
    table.append(a);
}

void AccountStore::save(const AccountTable &table) {
    TRegistry reg(m_hive);
    openOrThrow(reg, storeKeyPath(QStringLiteral("PopAccounts")));
    const int replaced = replacedRecords(reg);
    setAsideOtherKeys(reg, replaced);
    for (int n = 0; n < replaced; ++n)
        if (!m_damaged.contains(n) && !reg.DeleteKey(recordPath(n)))
            throw ERegistryException(
                QCoreApplication::translate("AccountStore", "The account key \"%1\" cannot be deleted.")
                    .arg(recordPath(n)));

    m_keyringProblems.clear();
    QSet<QString> usedKeys;
    for (int i = 0; i < table.count(); ++i) {
        const QString key = writeRecord(reg, table, i);
        if (!key.isEmpty()) usedKeys.insert(key);
    }
    m_loaded = table.count();
    m_damaged.clear();
    // Entries of accounts that were removed or no longer use the keyring.
    if (m_secrets) return;  // secrets removes them while the program runs
    forgetKeyringEntriesBut(usedKeys);
}

// The records the table replaces: the run that load() read (all with a Server value).
int AccountStore::replacedRecords(TRegistry &reg) const {
    int replaced = 0;
    while ((m_loaded < 0 || replaced < m_loaded) && reg.KeyExists(recordPath(replaced)) &&
           reg.OpenKey(recordPath(replaced), false) && reg.ValueExists(kServer))
        ++replaced;
    return replaced;
}

// Everything else under PopAccounts that holds data was never shown to the user: keep it.
void AccountStore::setAsideOtherKeys(TRegistry &reg, int replaced) const {
    const QString accounts = storeKeyPath(QStringLiteral("PopAccounts"));
    openOrThrow(reg, accounts);
    QStringList others;
    for (const QString &name : reg.GetKeyNames()) {
        bool numbered = false;
        const int n = name.toInt(&numbered);
        // A damaged record that load() left out is kept as well.
        if (!(numbered && n >= 0 && n < replaced && name == QString::number(n) && !m_damaged.contains(n)))
            others.append(name);
    }
    for (const QString &name : others) setAside(reg, accounts + QLatin1Char('\\') + name);
}

// Writes row i of the table as its record; returns the keyring entry the record names, if any.
QString AccountStore::writeRecord(TRegistry &reg, const AccountTable &table, int i) {
    const Account a = table.row(i);
    openOrThrow(reg, recordPath(i));
    reg.WriteString(QStringLiteral("Check"), a.Check);
    reg.WriteString(kServer, a.Server);
    reg.WriteString(QStringLiteral("Type"), a.Type);
    reg.WriteString(QStringLiteral("Login"), a.Login);
    const bool inKeyring = table.usesKeyring(i) && storeInKeyring(a, table.portOf(i), i);
    if (!inKeyring) {
        m_cipher.Input = a.Password;
        m_cipher.Action = atEncryption;
        m_cipher.Execute();
        reg.WriteString(QStringLiteral("pwd128"), m_cipher.Output);
    }
    reg.WriteString(QStringLiteral("Description"), a.Description);
    reg.WriteString(QStringLiteral("Security"), mailSecurityText(table.securityOf(i)));
    reg.WriteString(QStringLiteral("Port"), QString::number(table.portOf(i)));
    // Written only where used, so the records of other accounts stay as they were.
    if (!a.PasswordCommand.trimmed().isEmpty())
        reg.WriteString(QStringLiteral("PasswordCommand"), a.PasswordCommand);
    if (table.authOf(i) != MailAuth::Password)
        reg.WriteString(QStringLiteral("Auth"), mailAuthText(table.authOf(i)));
    if (!a.Folder.trimmed().isEmpty()) reg.WriteString(QStringLiteral("Folder"), a.Folder);
    if (!a.MoveToTrash.isEmpty()) reg.WriteString(QStringLiteral("MoveToTrash"), a.MoveToTrash);
    if (!a.TrashFolder.trimmed().isEmpty()) reg.WriteString(QStringLiteral("TrashFolder"), a.TrashFolder);
    if (!table.usesKeyring(i)) return {};
    QString key = keyringKey(a, table.portOf(i));
    reg.WriteString(kKeyringMarker, key);
    return key;
}

void AccountStore::forgetKeyringEntriesBut(const QSet<QString> &usedKeys) {
    for (const QString &key : m_keyringHolds.keys())
        if (!usedKeys.contains(key) && keyring() &&
            keyring()->remove(key).status != PasswordKeyring::Status::Unavailable)
            m_keyringHolds.remove(key);
}

// True when the keyring holds the account's password now (or the account has none to keep).
bool AccountStore::storeInKeyring(const Account &a, quint16 port, int row) {
    const QString key = keyringKey(a, port);
    // An empty password is never written: after a keyring that was locked at start-up it is the
    // entry's password this run did not get, which must stay.
    if (a.Password.isEmpty()) return true;
    if (m_secrets) return m_secrets->holds(key, a.Password);
    if (m_keyringHolds.contains(key) && m_keyringHolds.value(key) == a.Password) return true;
    PasswordKeyring *store = keyring();
    const PasswordKeyring::Answer answer =
        store ? store->write(key, a.Password)
              : PasswordKeyring::Answer{
                    PasswordKeyring::Status::Unavailable,
                    {},
                    QCoreApplication::translate("AccountStore", "No desktop keyring answers.")};
    if (answer.status == PasswordKeyring::Status::Ok) {
        m_keyringHolds.insert(key, a.Password);
        return true;
    }
    m_keyringProblems.append({row, a.Description, key, answer.error});
    return false;
}

bool AccountStore::saveAtProgramEnd(const AccountTable &table) noexcept {
    try {
        save(table);
        return true;
    } catch (const ERegistryException &) {
        return false;  // dropped on purpose: see the header
    }
}

}  // namespace pelnoria
