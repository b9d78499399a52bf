// SPDX-License-Identifier: GPL-3.0-or-later
// pelnoria-demo-setup DESCRIPTION PROFILE
// Puts two fresh demo mailboxes on the local Dovecot that DESCRIPTION names and makes the accounts
// "Pelnoria demo mailbox" (POP3 over TLS) and "Pelnoria demo IMAP mailbox" (IMAP over TLS) of
// PROFILE point at them, trusting that server's certificate. The demo checks automatically every
// minute (unless the profile says otherwise); the IMAP mailbox tells of new mail at once.
//
// pelnoria-demo-setup --deliver DESCRIPTION PROFILE
// pelnoria-demo-setup --deliver-imap DESCRIPTION PROFILE
// Delivers one new message into the POP3 (or the IMAP) demo mailbox of PROFILE, as if it arrived
// from outside.
#include "DemoMessages.h"
#include "platform/ProgramPaths.h"
#include "platform/Registry.h"
#include "settings/AccountStore.h"
#include "settings/AccountTable.h"
#include "settings/StorePaths.h"
#include "support/DovecotServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {
const QString kDemoAccount = QStringLiteral("Pelnoria demo mailbox");
const QString kDemoImapAccount = QStringLiteral("Pelnoria demo IMAP mailbox");
const QString kDemoPassword = QStringLiteral("demo");

int fail(const QString &why) {
    std::fprintf(stderr, "pelnoria-demo-setup: %s\n", qPrintable(why));
    return 1;
}

// The login of a demo account in the profile.
QString demoLogin(const pelnoria::ProgramPaths &paths, const QString &account) {
    pelnoria::RegistryHive hive;
    if (!hive.load(paths.registryFile()).ok) return {};
    pelnoria::AccountTable table;
    pelnoria::AccountStore(hive).load(table);
    const int row = table.AccountDescriptions().indexOf(account);
    return row < 0 ? QString() : table.AccountLogins().at(row);
}

int deliver(const QString &description, const QString &profile, const QString &account) {
    const auto server = pelnoria::test::DovecotServer::fromDescription(description);
    if (!server)
        return fail(
            QStringLiteral("no demo server is described in %1 (is the demo running?)").arg(description));
    const pelnoria::ProgramPaths paths(QString(), QDir(profile).absolutePath());
    QString user;
    try {
        user = demoLogin(paths, account);
    } catch (const pelnoria::ERegistryException &e) {
        return fail(e.message());
    }
    if (user.isEmpty()) return fail(QStringLiteral("%1 has no account \"%2\"").arg(profile, account));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (server->deliver(user, pelnoria::demo::arrivingMessage(now)).isEmpty())
        return fail(QStringLiteral("cannot deliver into the demo mailbox"));
    std::printf("Delivered a new message to %s.\n", qPrintable(user));
    return 0;
}

// Puts `account` in the table, replacing one of that description.
void putAccount(pelnoria::AccountTable &table, const pelnoria::Account &account) {
    const int row = table.AccountDescriptions().indexOf(account.Description);
    if (row >= 0)
        table.replace(row, account);
    else
        table.append(account);
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--deliver"))
        return deliver(args.at(2), args.at(3), kDemoAccount);
    if (args.size() == 4 && args.at(1) == QLatin1String("--deliver-imap"))
        return deliver(args.at(2), args.at(3), kDemoImapAccount);
    if (args.size() != 3)
        return fail(QStringLiteral("usage: pelnoria-demo-setup [--deliver] DESCRIPTION PROFILE"));
    const auto server = pelnoria::test::DovecotServer::fromDescription(args.at(1));
    if (!server) return fail(QStringLiteral("no demo server is described in %1").arg(args.at(1)));

    const pelnoria::ProgramPaths paths(QString(), QDir(args.at(2)).absolutePath());
    if (!paths.ensureFolders()) return fail(QStringLiteral("cannot create %1").arg(paths.profileDir()));

    const QString user =
        server->createMailbox(kDemoPassword, pelnoria::demo::demoMessages(QDateTime::currentDateTimeUtc()));
    const QString imapUser =
        server->createMailbox(kDemoPassword, pelnoria::demo::demoMessages(QDateTime::currentDateTimeUtc()));
    if (user.isEmpty() || imapUser.isEmpty()) return fail(QStringLiteral("cannot fill the demo mailboxes"));

    QFile::remove(paths.trustedCertificatesFile());
    if (!QFile::copy(server->certificateFile(), paths.trustedCertificatesFile()))
        return fail(QStringLiteral("cannot trust the demo server's certificate"));

    try {
        pelnoria::RegistryHive hive;
        const auto loaded = hive.load(paths.registryFile());
        if (!loaded.ok) std::fprintf(stderr, "pelnoria-demo-setup: %s\n", qPrintable(loaded.message));
        pelnoria::AccountTable table;
        pelnoria::AccountStore store(hive);
        store.load(table);
        putAccount(table,
                   {kDemoAccount, user, kDemoPassword, server->host(), QStringLiteral("yes"),
                    QStringLiteral("pop3"), QStringLiteral("tls"), QString::number(server->pop3sPort())});
        putAccount(table,
                   {kDemoImapAccount, imapUser, kDemoPassword, server->host(), QStringLiteral("yes"),
                    QStringLiteral("imap"), QStringLiteral("tls"), QString::number(server->imapsPort())});
        store.save(table);
        // The demo profile is set up already: it opens on the mailbox, not on the first-start
        // wizard (Help, "Show Wizard" still shows it).
        pelnoria::TRegistry reg(hive);
        reg.OpenKey(pelnoria::storeKeyPath(QStringLiteral("Settings")), true);
        reg.WriteBool(QStringLiteral("ShowWizard"), false);
        // New mail shows within a minute of its delivery.
        if (!reg.ValueExists(QStringLiteral("AutoCheckInterval")))
            reg.WriteInteger(QStringLiteral("AutoCheckInterval"), 1);
        QString why;
        if (!hive.save(&why)) return fail(why);
    } catch (const pelnoria::ERegistryException &e) {
        return fail(e.message());
    }
    std::printf("Demo mailboxes: %s on %s:%u (POP3S), %s on port %u (IMAPS)\n", qPrintable(user),
                qPrintable(server->host()), unsigned(server->pop3sPort()), qPrintable(imapUser),
                unsigned(server->imapsPort()));
    return 0;
}
