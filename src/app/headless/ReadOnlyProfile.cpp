// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/headless/ReadOnlyProfile.h"

#include "platform/RegText.h"
#include "platform/Registry.h"
#include "settings/AccountStore.h"
#include "settings/AccountTable.h"

#include <QDir>
#include <QFile>

namespace pelnoria {

bool loadAccountsReadOnly(const QString &registryFile, AccountTable &accounts, QString *errorText,
                          QHash<int, QString> *keyringProblems) {
    RegistryHive hive;  // bound to no file: its save does nothing
    return loadProfileReadOnly(registryFile, hive, accounts, errorText, keyringProblems);
}

bool loadProfileReadOnly(const QString &registryFile, RegistryHive &hive, AccountTable &accounts,
                         QString *errorText, QHash<int, QString> *keyringProblems) {
    accounts.clear();
    auto fail = [&](const QString &why) {
        if (errorText)
            *errorText = QStringLiteral("the settings file \"%1\" could not be read (%2)")
                             .arg(QDir::toNativeSeparators(registryFile), why);
        return false;
    };

    QFile in(registryFile);
    if (in.exists()) {
        if (in.size() > kMaxRegFileSize) return fail(QStringLiteral("the file is larger than 16 MB"));
        if (!in.open(QIODevice::ReadOnly)) return fail(in.errorString());
        // read() sets aside as much as it is allowed to read: the file's own size, not the bound.
        const QByteArray data = in.read(qMin(in.size(), kMaxRegFileSize) + 1);
        in.close();
        QString why;
        if (!parseRegText(data, hive.root(RootKey::CurrentUser), &why)) return fail(why);
    }

    AccountStore store(hive);
    try {
        store.load(accounts);
    } catch (const ERegistryException &e) {
        return fail(e.message());
    }
    if (keyringProblems)
        for (const AccountStore::KeyringProblem &p : store.keyringProblems())
            keyringProblems->insert(p.row, p.error);
    return true;
}

}  // namespace pelnoria
