// SPDX-License-Identifier: GPL-3.0-or-later
// pelnoria-demo-setup DESCRIPTION PROFILE
// Puts a fresh demo mailbox on the local Dovecot that DESCRIPTION names and makes the account
// "Pelnoria demo mailbox" of PROFILE point at it, trusting that server's certificate. The demo
// checks automatically every minute (unless the profile says otherwise).
//
// pelnoria-demo-setup --deliver DESCRIPTION PROFILE
// Delivers one new message into the demo mailbox of PROFILE, as if it arrived from outside.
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
const QString kDemoPassword = QStringLiteral("demo");

int fail(const QString &why) {
    std::fprintf(stderr, "pelnoria-demo-setup: %s\n", qPrintable(why));
    return 1;
}

// The demo account's login in the profile.
QString demoLogin(const pelnoria::ProgramPaths &paths) {
    pelnoria::RegistryHive hive;
    if (!hive.load(paths.registryFile()).ok) return {};
    pelnoria::AccountTable table;
    pelnoria::AccountStore(hive).load(table);
    const int row = table.AccountDescriptions().indexOf(kDemoAccount);
    return row < 0 ? QString() : table.AccountLogins().at(row);
}

int deliver(const QString &description, const QString &profile) {
    const auto server = pelnoria::test::DovecotServer::fromDescription(description);
    if (!server)
        return fail(
            QStringLiteral("no demo server is described in %1 (is the demo running?)").arg(description));
    const pelnoria::ProgramPaths paths(QString(), QDir(profile).absolutePath());
    QString user;
    try {
        user = demoLogin(paths);
    } catch (const pelnoria::ERegistryException &e) {
        return fail(e.message());
    }
    if (user.isEmpty()) return fail(QStringLiteral("%1 has no demo mailbox").arg(profile));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (server->deliver(user, pelnoria::demo::arrivingMessage(now)).isEmpty())
        return fail(QStringLiteral("cannot deliver into the demo mailbox"));
    std::printf("Delivered a new message to %s; the next automatic check finds it.\n", qPrintable(user));
    return 0;
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--deliver")) return deliver(args.at(2), args.at(3));
    if (args.size() != 3)
        return fail(QStringLiteral("usage: pelnoria-demo-setup [--deliver] DESCRIPTION PROFILE"));
    const auto server = pelnoria::test::DovecotServer::fromDescription(args.at(1));
    if (!server) return fail(QStringLiteral("no demo server is described in %1").arg(args.at(1)));

    const pelnoria::ProgramPaths paths(QString(), QDir(args.at(2)).absolutePath());
    if (!paths.ensureFolders()) return fail(QStringLiteral("cannot create %1").arg(paths.profileDir()));

    const QString user =
        server->createMailbox(kDemoPassword, pelnoria::demo::demoMessages(QDateTime::currentDateTimeUtc()));
    if (user.isEmpty()) return fail(QStringLiteral("cannot fill the demo mailbox"));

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
        pelnoria::Account demo{kDemoAccount,          user,
                               kDemoPassword,         server->host(),
                               QStringLiteral("yes"), QStringLiteral("pop3"),
                               QStringLiteral("tls"), QString::number(server->pop3sPort())};
        const int row = table.AccountDescriptions().indexOf(kDemoAccount);
        if (row >= 0)
            table.replace(row, demo);
        else
            table.append(demo);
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
    std::printf("Demo mailbox: %s on %s:%u (POP3S)\n", qPrintable(user), qPrintable(server->host()),
                unsigned(server->pop3sPort()));
    return 0;
}
