// SPDX-License-Identifier: GPL-3.0-or-later
// The rules as they are stored, as a damaged settings file or a hand may leave them, and run over
// listed messages.
//
// Input: condition lines, then optionally a NUL and the .reg text of a settings file whose Rules key
// the rule store reads. Checked: a condition that reads writes back as a text that reads as the
// same condition; a refused regular expression is never compiled into a rule, and an accepted one
// always compiles on RE2; an expression put into a rule unchecked is either run or reported at
// its rule, never taken for "no match"; loaded rules save and load again unchanged; the dry run
// decides each row at most once, and over packed rows exactly as over rows at hand.
#include "FuzzSupport.h"
#include "inbox/InboxRow.h"
#include "inbox/list/PackedInboxRow.h"
#include "inbox/rules/MailRule.h"
#include "inbox/rules/RuleEvaluation.h"
#include "inbox/rules/RulePattern.h"
#include "inbox/rules/RuleStore.h"
#include "inbox/rules/RulesSession.h"
#include "platform/RegText.h"
#include "platform/Registry.h"
#include "platform/RegistryTree.h"

#include <QSet>

#include <algorithm>

using namespace pelnoria;
using namespace pelnoria::fuzz;

namespace {

QList<InboxRow> sampleRows(const QString &text) {
    QList<InboxRow> rows;
    for (int i = 0; i < 3; ++i) {
        InboxRow row;
        row.values.resize(InboxRow::kValueCount);
        row.caption = i == 0 ? text.left(3000) : QStringLiteral("Invoice %1").arg(i);
        row.values[InboxRow::From] = i == 1 ? text.left(300) : QStringLiteral("Ann <ann@example.org>");
        row.values[InboxRow::To] = QStringLiteral("me@example.com, other@example.net");
        row.values[InboxRow::Size] = QString::number(i * 4096);
        row.sizeBytes = i * 4096 * 1024;
        row.values[InboxRow::Account] = QStringLiteral("Work");
        row.values[InboxRow::HeaderText] = QStringLiteral("X-Spam-Flag: YES\r\nSubject: ") + text.left(200);
        rows.append(row);
    }
    return rows;
}

// rules were all read through parseRuleCondition, so none may be refused when it runs.
void checkDryRun(const QList<MailRule> &rules, const QList<InboxRow> &rows) {
    QList<PackedInboxRow> packed;
    for (const InboxRow &row : rows) packed << PackedInboxRow(row);
    // The run after an automatic check leaves out delete rules only: without one it is the
    // same run again, at the same cost.
    const bool deletes = std::any_of(rules.begin(), rules.end(),
                                     [](const MailRule &rule) { return rule.action == RuleAction::Delete; });
    for (bool automatic : {false, true}) {
        if (automatic && !deletes) break;
        const RuleDryRun run = dryRunRules(rules, rows, automatic);
        QSet<int> decided;
        for (int row : run.toDelete + run.toMark) {
            check(row >= 0 && row < rows.size(), "a decision for a row that is not there");
            check(!decided.contains(row), "a row decided twice");
            decided.insert(row);
        }
        for (const RuleDryRun::PerRule &per : run.perRule)
            check(per.refused.isEmpty(), "a checked rule refused when it runs", per.refused);
        RulesSession session;
        check(session.dryRun(rules, packed, automatic), "a dry run over packed rows stopped");
        check(session.result().toDelete == run.toDelete && session.result().toMark == run.toMark &&
                  session.result().kept == run.kept,
              "packed rows are decided differently");
        for (int row : run.toDelete)
            check(session.row(row).caption == rows[row].caption, "a decided row is not kept as it was");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    startCoreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Each expression is read, checked and run several times below; RE2 compiles it once.
    const RulePattern::Memo compiledOnce;
    const QByteArray input = inputBytes(data, size);
    const qsizetype nul = input.indexOf('\0');
    const QString lines = QString::fromUtf8(nul < 0 ? input : input.left(nul));

    MailRule rule;
    rule.name = QStringLiteral("fuzz");
    int lineCount = 0;
    for (const QString &line : lines.split(QLatin1Char('\n'))) {
        if (++lineCount > 20) break;
        RuleCondition condition;
        QString why;
        if (!parseRuleCondition(line, &condition, &why)) {
            check(!why.isEmpty(), "a refused condition without a reason", line);
            continue;
        }
        if (condition.kind == RuleCondition::SubjectMatches) {
            check(checkRulePattern(condition.pattern, &why), "a refused expression read as a condition",
                  line);
            check(RulePattern::compile(condition.pattern, &why) != nullptr,
                  "an accepted expression does not compile", line);
        }
        RuleCondition again;
        const QString written = conditionText(condition);
        check(parseRuleCondition(written, &again, &why), "a written condition does not read", written);
        check(again == condition, "a condition reads back differently",
              [&] { return line + QLatin1String(" -> ") + written; });
        rule.conditions.append(condition);
    }
    const QList<InboxRow> rows = sampleRows(lines);
    checkDryRun({rule}, rows);

    // The first line put into a rule as an expression, unchecked, as a hand-made record would.
    const QString raw = lines.section(QLatin1Char('\n'), 0, 0).left(300);
    MailRule unchecked{QStringLiteral("raw"),
                       true,
                       {{RuleCondition::SubjectMatches, 0, {}, raw}},
                       RuleAction::Delete,
                       false};
    const RuleDryRun rawRun = dryRunRules({unchecked}, rows);
    check(rawRun.perRule.size() == 1, "an enabled rule left out of the dry run");
    QString rawWhy;
    check(rawRun.perRule[0].refused.isEmpty() == checkRulePattern(raw, &rawWhy),
          "an unchecked expression neither run nor reported", raw);
    (void)wildcardMatches(lines.left(200), lines.mid(200, 2000));
    (void)addressesIn(lines.left(2000));

    if (nul < 0) return 0;
    RegistryHive hive;
    QString why;
    if (!parseRegText(input.mid(nul + 1), hive.root(RootKey::CurrentUser), &why)) return 0;
    RuleStore store(hive);
    const RuleStore::Loaded loaded = store.load();
    checkDryRun(loaded.rules, rows);
    try {
        store.save(loaded.rules);
    } catch (const ERegistryException &) {
        return 0;  // a key the file holds in the way of the rules' own: nothing was promised
    }
    const RuleStore::Loaded again = RuleStore(hive).load();
    check(again.rules == loaded.rules, "saved rules load back differently");
    return 0;
}
