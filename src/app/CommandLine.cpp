// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "platform/ProgramPaths.h"

#include <QCommandLineParser>
#include <QDir>

namespace pelnoria {

bool hasSwitch(const QStringList &arguments, const QString &word) {
    for (const QString &a : arguments)
        if (a.toLower() == word) return true;
    return false;
}

namespace {

const QString kTray = QStringLiteral("/tray");
const QString kDev = QStringLiteral("/dev");

// The slash switches are read in any case and at any position; the option parser knows only
// dashes, so it is handed everything else.
QStringList withoutSwitches(const QStringList &args) {
    QStringList rest;
    for (const QString &a : args)
        if (a.toLower() != kTray && a.toLower() != kDev) rest << a;
    return rest;
}

}  // namespace

CommandLine CommandLine::parse(const QStringList &args) {
    CommandLine c;
    c.arguments = args;
    c.startInTray = hasSwitch(args, kTray);
    c.developerRows = hasSwitch(args, kDev);

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption profile(QStringLiteral("profile"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version(QStringLiteral("version"), QString());
    const QCommandLineOption check(QStringLiteral("check"), QString());
    const QCommandLineOption dryRun(QStringLiteral("rules-dry-run"), QString());
    const QCommandLineOption json(QStringLiteral("json"), QString());
    parser.addOptions({profile, help, version, check, dryRun, json});
    // The parser takes the first argument for the program's name.
    if (!parser.parse(QStringList{QStringLiteral("pelnoria")} + withoutSwitches(args))) {
        c.error = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        c.error = QStringLiteral("Unknown argument '%1'.").arg(parser.positionalArguments().constFirst());
    } else if (parser.values(profile).size() > 1) {
        c.error = QStringLiteral("--profile may be given only once.");
    } else if (parser.isSet(profile) && parser.value(profile).isEmpty()) {
        c.error = QStringLiteral("--profile needs the name of a folder.");
    }
    c.showHelp = parser.isSet(help);
    c.showVersion = parser.isSet(version);
    c.headlessCheck = parser.isSet(check);
    c.rulesDryRun = parser.isSet(dryRun);
    c.json = parser.isSet(json);
    if (c.error.isEmpty() && c.headlessCheck && c.rulesDryRun)
        c.error = QStringLiteral("--check and --rules-dry-run do not go together.");
    if (c.error.isEmpty() && c.json && !c.headlessCheck && !c.rulesDryRun)
        c.error = QStringLiteral("--json only goes with --check or --rules-dry-run.");
    if (c.error.isEmpty() && parser.isSet(profile)) c.profileDir = QDir(parser.value(profile)).absolutePath();
    if (c.profileDir.isEmpty()) c.profileDir = ProgramPaths::defaultProfileDir();
    return c;
}

QString CommandLine::helpText() {
    return QStringLiteral(
        "Usage: pelnoria [--profile DIR] [/tray] [/dev]\n"
        "       pelnoria --check [--json] [--profile DIR]\n"
        "       pelnoria --rules-dry-run [--json] [--profile DIR]\n"
        "Checks your POP3 mailboxes and lets you delete unwanted mail on the server.\n\n"
        "  /tray            start in the system tray without showing the Inbox Preview window\n"
        "  /dev             a click on the status bar adds three test rows\n"
        "  --profile DIR    keep settings in DIR (also PELNORIA_PROFILE)\n"
        "  --check          check every active account once, print the waiting messages and end,\n"
        "                   without a window and without changing the profile; exit code 1 when\n"
        "                   an account failed or was skipped, 2 for a wrong command line\n"
        "  --rules-dry-run  check as --check does, then show what the stored rules would delete,\n"
        "                   mark and keep, deleting nothing and without changing the profile\n"
        "  --json           with --check: one JSON object per message and a summary object;\n"
        "                   with --rules-dry-run: one JSON object per rule and a summary object\n"
        "  --version        print the version and end\n"
        "  -h, --help       print this text and end\n");
}

}  // namespace pelnoria
