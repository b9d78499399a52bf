// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>

namespace pelnoria {

struct CommandLine;
struct HeadlessReport;
class RulesSession;

// "pelnoria --rules-dry-run": one check of every active account as "--check" makes it, then the
// dry run of the profile's stored rules over what it listed. Nothing is deleted or marked and
// the profile is not written. Returns the exit code (that of the check; 1 also when a stored
// rule cannot be read).
int runHeadlessRulesDryRun(int argc, char *argv[], const CommandLine &commandLine);

// For each rule its dry-run line, then one indented line per message it decides, for a keep rule
// per message it saved from another rule (account, number, size, from, subject), then the dry run's summary
// and the check's summary line.
QByteArray rulesDryRunAsText(const RulesSession &session, const HeadlessReport &report);
// One compact JSON object per enabled rule: {"rule","action","count","bytes","messages":[…],
// "saved":[…]} with each message as --check --json gives it, then
// {"summary":{"delete":N,"deleteBytes":B,"mark":M,"kept":K,"messages":…,"accounts":…,
// "failed":…,"skipped":…}}.
QByteArray rulesDryRunAsJson(const RulesSession &session, const HeadlessReport &report);
// "rule <n> (\"name\"): why" for every stored rule that was left out, one a line.
QByteArray ruleProblemsText(const QStringList &problems);

}  // namespace pelnoria
