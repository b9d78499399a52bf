// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace pelnoria {

// What the program was asked to do on its command line.
struct CommandLine {
    QStringList arguments;       // every argument after the program name, as given
    QString profileDir;          // --profile DIR, else PELNORIA_PROFILE, else the default place
    bool startInTray = false;    // "/tray" in any case, at any position
    bool developerRows = false;  // "/dev"
    bool showHelp = false;
    bool showVersion = false;
    bool headlessCheck = false;  // --check: one check of every account, printed, no window
    bool rulesDryRun = false;    // --rules-dry-run: a check, then the stored rules' dry run, no window
    bool json = false;           // --json: JSON lines (only with --check or --rules-dry-run)
    QString error;               // not empty: the command line could not be read

    static CommandLine parse(const QStringList &argumentsWithoutProgram);
    static QString helpText();
};

// True when one of the arguments, lower-cased, is exactly word ("/tray", "/dev").
bool hasSwitch(const QStringList &arguments, const QString &word);

}  // namespace pelnoria
