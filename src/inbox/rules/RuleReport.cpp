// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/rules/RuleReport.h"

#include <QCoreApplication>

namespace pelnoria {

QString byteSizeText(qint64 bytes) {
    if (bytes < 1024) return QCoreApplication::translate("RuleReport", "%1 bytes").arg(bytes);
    const double kb = double(bytes) / 1024.0;
    if (kb < 1024.0) return QCoreApplication::translate("RuleReport", "%1 KB").arg(kb, 0, 'f', 1);
    const double mb = kb / 1024.0;
    if (mb < 1024.0) return QCoreApplication::translate("RuleReport", "%1 MB").arg(mb, 0, 'f', 1);
    return QCoreApplication::translate("RuleReport", "%1 GB").arg(mb / 1024.0, 0, 'f', 1);
}

QString messageCountText(qsizetype count) {
    return count == 1 ? QCoreApplication::translate("RuleReport", "1 message")
                      : QCoreApplication::translate("RuleReport", "%n messages", nullptr, int(count));
}

QString dryRunRuleLine(const MailRule &rule, const RuleDryRun::PerRule &result) {
    if (!result.refused.isEmpty())
        return rule.name + QCoreApplication::translate("RuleReport", ": not applied: ") + result.refused;
    const QString head = rule.name + QStringLiteral(": ") + actionText(rule.action) + u' ' +
                         messageCountText(result.rows.size());
    if (rule.action == RuleAction::Keep)
        return result.savedRows.isEmpty()
                   ? head
                   : head + QCoreApplication::translate("RuleReport", " (%1 saved from deletion or marking)")
                                .arg(result.savedRows.size());
    return head + QStringLiteral(", ") + byteSizeText(result.bytes);
}

QString dryRunSummaryText(const RuleDryRun &result) {
    return QCoreApplication::translate("RuleReport",
                                       "Would delete %1 (%2), mark %3, keep %4 from other rules")
        .arg(messageCountText(result.toDelete.size()), byteSizeText(result.deleteBytes))
        .arg(result.toMark.size())
        .arg(result.kept.size());
}

}  // namespace pelnoria
