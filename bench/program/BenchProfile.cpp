// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchProfile.h"

#include "platform/Registry.h"
#include "settings/AccountStore.h"
#include "settings/AccountTable.h"
#include "settings/StorePaths.h"

#include <QDateTime>
#include <QFile>

namespace pelnoria::bench {

// Gathers the whole profile in one RegistryHive loaded from user.reg in dir: AccountStore puts the
// account table into it, TRegistry adds the settings, and the closing hive.save() decides the
// result. The certificate is copied before that, so a failed copy returns with the hive untouched.
// The caller must pass a valid why, as the copy step writes through it unchecked.
bool writeBenchProfile(const QString &dir, const QString &login, const QString &password, quint16 port,
                       const QString &trustedCertificateFile, QString *why, const QString &type) {
    if (!trustedCertificateFile.isEmpty()) {
        const QString trusted = dir + QStringLiteral("/trusted-certificates.pem");
        // QFile::copy() does not overwrite, so a certificate left from an earlier call would make
        // the copy fail.
        QFile::remove(trusted);
        if (!QFile::copy(trustedCertificateFile, trusted)) {
            *why = QStringLiteral("cannot copy the certificate to ") + trusted;
            return false;
        }
    }
    RegistryHive hive;
    hive.load(dir + QStringLiteral("/user.reg"));
    Account account;
    account.Description = QStringLiteral("Bench");
    account.Login = login;
    account.Password = password;
    account.Server = QStringLiteral("127.0.0.1");
    account.Check = QStringLiteral("yes");
    account.Type = type;
    account.Security = QStringLiteral("tls");
    // Port 0 is stored as an empty string, not as "0".
    account.Port = port ? QString::number(port) : QString();
    AccountTable table;
    table.append(account);
    AccountStore store(hive);
    store.setKeyring(nullptr);
    store.save(table);
    TRegistry reg(hive);
    reg.OpenKey(storeKeyPath(QStringLiteral("Settings")), true);
    reg.WriteBool(QStringLiteral("ShowWizard"), false);
    reg.WriteBool(QStringLiteral("AutoCheck"), false);
    reg.WriteDateTime(QStringLiteral("LastUpdateCheck"), QDateTime::currentDateTime());
    return hive.save(why);
}

}  // namespace pelnoria::bench
