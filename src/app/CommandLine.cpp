// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "platform/ProgramPaths.h"

#include <QDir>

namespace pelnoria {

bool hasSwitch(const QStringList &arguments, const QString &word) {
    for (const QString &a : arguments)
        if (a.toLower() == word) return true;
    return false;
}

CommandLine CommandLine::parse(const QStringList &args) {
    CommandLine c;
    c.arguments = args;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--profile")) {
            if (i + 1 >= args.size()) {
                c.error = QStringLiteral("--profile needs the name of a folder.");
                break;
            }
            c.profileDir = QDir(args.at(++i)).absolutePath();
        } else if (a.startsWith(QLatin1String("--profile="))) {
            c.profileDir = QDir(a.mid(10)).absolutePath();
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            c.showHelp = true;
        } else if (a == QLatin1String("--version")) {
            c.showVersion = true;
        } else if (a == QLatin1String("--check")) {
            c.headlessCheck = true;
        } else if (a == QLatin1String("--rules-dry-run")) {
            c.rulesDryRun = true;
        } else if (a == QLatin1String("--json")) {
            c.json = true;
        }
    }
    if (c.error.isEmpty() && c.headlessCheck && c.rulesDryRun)
        c.error = QStringLiteral("--check and --rules-dry-run do not go together.");
    if (c.error.isEmpty() && c.json && !c.headlessCheck && !c.rulesDryRun)
        c.error = QStringLiteral("--json only goes with --check or --rules-dry-run.");
    if (c.profileDir.isEmpty()) c.profileDir = ProgramPaths::defaultProfileDir();
    c.startInTray = hasSwitch(args, QStringLiteral("/tray"));
    c.developerRows = hasSwitch(args, QStringLiteral("/dev"));
    return c;
}

QString CommandLine::helpText() {
    return QStringLiteral(
        "Usage: pelnoria [options] [/tray] [/dev]\n"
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
        "  --help           print this text and end\n");
}

}  // namespace pelnoria
