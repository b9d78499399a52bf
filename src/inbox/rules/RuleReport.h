// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/rules/RulesSession.h"

#include <QString>

namespace pelnoria {

// "512 bytes", "1.5 KB", "61.2 MB", "1.1 GB" (1 KB = 1024 bytes).
QString byteSizeText(qint64 bytes);
// "2 messages" / "1 message".
QString messageCountText(qsizetype count);

// The line of one rule in a dry run: "Big ones: delete 2 messages, 1.2 MB",
// "Friends: keep 3 messages (1 saved from deletion or marking)", "News: mark 1 message, 40.0 KB",
// "Odd: not applied: \"subject-regex (a)\\1\": the regular expression uses a back reference …".
// The rule's name is the user's own text and goes into it as it is.
QString dryRunRuleLine(const MailRule &rule, const RuleDryRun::PerRule &result);
// "Would delete 2 messages (1.2 MB), mark 1, keep 1 from other rules"
QString dryRunSummaryText(const RuleDryRun &result);

}  // namespace pelnoria
