// SPDX-License-Identifier: GPL-3.0-or-later
// A thousand rules over 20,000 listed messages with headers of a realistic size, run the way the
// Rules window runs them: over the rows as the list keeps them (packed and compressed), each
// unpacked in turn on the worker. The rules mix every kind of condition, with expressions a
// backtracking engine could not finish among them. Prints the time of the dry run and the
// process's peak memory (VmHWM) before and after it.
//
//   cmake --build --preset default --target bench_rules_scale
//   build/bench/inbox/bench_rules_scale [--rules N] [--rows N]
#include "ProcessStats.h"
#include "inbox/InboxRow.h"
#include "inbox/list/PackedInboxRow.h"
#include "inbox/rules/MailRule.h"
#include "inbox/rules/RulesSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>

using namespace pelnoria;
using namespace pelnoria::bench;

namespace {

InboxRow makeRow(QRandomGenerator &random, int number) {
    MailHeaderFields h;
    h.Subject = QStringLiteral("Subject %1 about invoice %2").arg(number).arg(random.bounded(100000));
    if (number % 50 == 0) h.Subject = QString(40, u'S');
    h.From = QStringLiteral("\"Sender %1\" <s%1@domain%2.example>")
                 .arg(random.bounded(500))
                 .arg(random.bounded(200));
    h.To = QStringLiteral("me@home.example, list%1@lists.example").arg(random.bounded(10));
    QString header;
    for (int i = 0; i < 20; ++i)
        header +=
            QStringLiteral("Received: from relay%1.example by mx.example; id %2\r\n").arg(i).arg(number);
    header += QStringLiteral("X-Spam-Flag: %1\r\nList-Id: <list%2.lists.example>\r\n")
                  .arg(random.bounded(4) ? "NO" : "YES")
                  .arg(random.bounded(10));
    h.HeaderText = header;
    h.ContentType = random.bounded(3) ? QStringLiteral("text") : QStringLiteral("multipart");
    h.ContentSubtype = QStringLiteral("mixed");
    return buildInboxRow(h, random.bounded(3 * 1024 * 1024), QString::number(number),
                         QStringLiteral("Account %1").arg(number % 3), number % 3, number);
}

MailRule rule(int k, RuleAction action, const QStringList &conditions) {
    MailRule r{QStringLiteral("rule %1").arg(k), true, {}, action, false};
    for (const QString &text : conditions) {
        RuleCondition c;
        QString why;
        if (!parseRuleCondition(text, &c, &why)) qFatal("%s: %s", qPrintable(text), qPrintable(why));
        r.conditions << c;
    }
    return r;
}

// Mostly rules that match little, as a long list of senders and subjects someone collected
// does; a few keep rules among them.
QList<MailRule> makeRules(int count) {
    const QString killer = u'^' + QString(QStringLiteral("S?")).repeated(40) + QString(40, u'S') + u'$';
    QList<MailRule> rules{rule(0, RuleAction::Delete, {"subject-regex " + killer})};
    for (int k = 1; k < count; ++k) {
        const RuleAction action =
            k % 97 == 0 ? RuleAction::Keep : (k % 3 == 0 ? RuleAction::Mark : RuleAction::Delete);
        switch (k % 6) {
            case 0:
                rules << rule(k, action, {QStringLiteral("sender *@domain%1.example").arg(k)});
                break;
            case 1:
                rules << rule(k, action, {QStringLiteral("subject-regex invoice 0*%1$").arg(k)});
                break;
            case 2:
                rules << rule(k, action, {QStringLiteral("subject-regex ^(re: |fwd: )*(\\w+ )+%1").arg(k)});
                break;
            case 3:
                rules << rule(k, action, {QStringLiteral("header X-Mailer: Tool %1*").arg(k)});
                break;
            case 4:
                rules << rule(k, action, {QStringLiteral("subject winner %1").arg(k)});
                break;
            default:
                rules << rule(k, action,
                              {QStringLiteral("size-above %1").arg(2000 + k),
                               QStringLiteral("recipient list%1@*").arg(k % 10), "attachment yes"});
                break;
        }
    }
    return rules;
}

double mib(const char *field) { return mebibytes(processStatusBytes(field)); }

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    int ruleCount = 1000, rowCount = 20000;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--rules" && i + 1 < argc) {
            ruleCount = qMax(1, QByteArray(argv[++i]).toInt());
        } else if (arg == "--rows" && i + 1 < argc) {
            rowCount = qMax(1, QByteArray(argv[++i]).toInt());
        } else {
            std::fprintf(stderr, "usage: bench_rules_scale [--rules N] [--rows N]\n");
            return 2;
        }
    }
    QRandomGenerator random(20261222);
    QList<PackedInboxRow> rows;
    rows.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i) rows << PackedInboxRow(makeRow(random, i + 1));
    const QList<MailRule> rules = makeRules(ruleCount);
    std::printf("%d rows packed, %d rules: peak memory %.1f MiB, now %.1f MiB\n", rowCount, ruleCount,
                mib("VmHWM"), mib("VmRSS"));

    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = processCpuSeconds();
    RulesSession session;
    session.dryRun(rules, rows, false);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const RuleDryRun &run = session.result();
    std::printf("dry run, %d rules over %d rows: %.2f s (%.2f s CPU), %.1f us a row\n", ruleCount, rowCount,
                seconds, processCpuSeconds() - cpuBefore, seconds * 1e6 / rowCount);
    std::printf(
        "  %lld to delete, %lld to mark, %lld kept; the expression that defeats backtracking "
        "took %lld rows\n",
        qlonglong(run.toDelete.size()), qlonglong(run.toMark.size()), qlonglong(run.kept.size()),
        qlonglong(run.ofRule(0)->rows.size()));
    std::printf("peak memory after the dry run %.1f MiB, now %.1f MiB\n", mib("VmHWM"), mib("VmRSS"));
    return 0;
}
