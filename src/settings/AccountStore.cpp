#include "settings/AccountStore.h"

#include "controls/mail/MailSecurity.h"
#include "platform/Registry.h"
#include "settings/AccountTable.h"
#include "settings/StorePaths.h"

namespace pelnoria {

namespace {

const QString kServer = QStringLiteral("Server");

QString recordPath(int n) { return storeKeyPath(QStringLiteral("PopAccounts\\%1").arg(n)); }

void openOrThrow(TRegistry &reg, const QString &path) {
    if (!reg.OpenKey(path, true))
        throw ERegistryException(QStringLiteral("The account key \"%1\" cannot be created.").arg(path));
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

}  // namespace

QString AccountStore::orphanedKeyPath() { return storeKeyPath(QStringLiteral("PopAccounts.orphaned")); }

void AccountStore::load(AccountTable &table) {
    table.clear();
    m_loaded = 0;
    TRegistry reg(m_hive);
    openOrThrow(reg, recordPath(0));
    for (int n = 0; reg.ValueExists(kServer); openOrThrow(reg, recordPath(++n))) {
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
        a.Port = reg.ValueExists(QStringLiteral("Port")) ? reg.ReadString(QStringLiteral("Port"))
                                                         : QString::number(defaultPortFor(security));
        // Absent in records of accounts that never used them: the password log-on as before.
        a.PasswordCommand = reg.ReadString(QStringLiteral("PasswordCommand"));
        a.Auth = mailAuthText(mailAuthFromText(reg.ReadString(QStringLiteral("Auth"))));
        table.append(a);
        m_loaded = n + 1;
    }
}

void AccountStore::save(const AccountTable &table) {
    TRegistry reg(m_hive);
    const QString accounts = storeKeyPath(QStringLiteral("PopAccounts"));
    openOrThrow(reg, accounts);

    // The records the table replaces: the run that load() read (all with a Server value).
    int replaced = 0;
    while ((m_loaded < 0 || replaced < m_loaded) && reg.KeyExists(recordPath(replaced)) &&
           reg.OpenKey(recordPath(replaced), false) && reg.ValueExists(kServer))
        ++replaced;

    // Everything else under PopAccounts that holds data was never shown to the user: keep it.
    openOrThrow(reg, accounts);
    QStringList others;
    for (const QString &name : reg.GetKeyNames()) {
        bool numbered = false;
        const int n = name.toInt(&numbered);
        if (!(numbered && n >= 0 && n < replaced && name == QString::number(n))) others.append(name);
    }
    for (const QString &name : others) {
        const QString path = accounts + QLatin1Char('\\') + name;
        openOrThrow(reg, path);
        const bool holdsData = !reg.GetValueNames().isEmpty() || !reg.GetKeyNames().isEmpty();
        if (holdsData) {
            openOrThrow(reg, orphanedKeyPath());
            const QString target = orphanedKeyPath() + QStringLiteral("\\%1").arg(nextOrphanNumber(reg));
            if (!reg.MoveKey(path, target, true))
                throw ERegistryException(
                    QStringLiteral("The account key \"%1\" cannot be moved to \"%2\".").arg(path, target));
        } else if (!reg.DeleteKey(path)) {
            throw ERegistryException(QStringLiteral("The account key \"%1\" cannot be deleted.").arg(path));
        }
    }
    for (int n = 0; n < replaced; ++n)
        if (!reg.DeleteKey(recordPath(n)))
            throw ERegistryException(
                QStringLiteral("The account key \"%1\" cannot be deleted.").arg(recordPath(n)));

    for (int i = 0; i < table.count(); ++i) {
        const Account a = table.row(i);
        openOrThrow(reg, recordPath(i));
        reg.WriteString(QStringLiteral("Check"), a.Check);
        reg.WriteString(kServer, a.Server);
        reg.WriteString(QStringLiteral("Type"), a.Type);
        reg.WriteString(QStringLiteral("Login"), a.Login);
        m_cipher.Input = a.Password;
        m_cipher.Action = atEncryption;
        m_cipher.Execute();
        reg.WriteString(QStringLiteral("pwd128"), m_cipher.Output);
        reg.WriteString(QStringLiteral("Description"), a.Description);
        reg.WriteString(QStringLiteral("Security"), mailSecurityText(table.securityOf(i)));
        reg.WriteString(QStringLiteral("Port"), QString::number(table.portOf(i)));
        // Written only where used, so the records of other accounts stay as they were.
        if (!a.PasswordCommand.trimmed().isEmpty())
            reg.WriteString(QStringLiteral("PasswordCommand"), a.PasswordCommand);
        if (table.authOf(i) != MailAuth::Password)
            reg.WriteString(QStringLiteral("Auth"), mailAuthText(table.authOf(i)));
    }
    m_loaded = table.count();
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
