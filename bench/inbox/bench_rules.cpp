// SPDX-License-Identifier: GPL-3.0-or-later
// The rules' dry run and the mailbox size totals over 20,000 rows with headers of a realistic
// size, and the message view over a message of 10,000 parts. Prints the times.
#include "inbox/InboxRow.h"
#include "inbox/rules/MailRule.h"
#include "inbox/rules/RuleEvaluation.h"
#include "inbox/sizes/MailboxSizes.h"
#include "preview/SafeMessage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>

using namespace pelnoria;

namespace {

constexpr int kRows = 20000;

InboxRow makeRow(QRandomGenerator &random, int number) {
    MailHeaderFields h;
    h.Subject = QStringLiteral("Subject %1 about invoice %2").arg(number).arg(random.bounded(100000));
    h.From = QStringLiteral("\"Sender %1\" <s%1@domain%2.example>")
                 .arg(random.bounded(500))
                 .arg(random.bounded(40));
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

MailRule rule(RuleAction action, const QStringList &conditions) {
    MailRule r{QStringLiteral("r"), true, {}, action, false};
    for (const QString &text : conditions) {
        RuleCondition c;
        parseRuleCondition(text, &c, nullptr);
        r.conditions << c;
    }
    return r;
}

double ms(const QElapsedTimer &timer) { return timer.nsecsElapsed() / 1e6; }

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QRandomGenerator random(20261222);
    QList<InboxRow> rows;
    for (int i = 0; i < kRows; ++i) rows << makeRow(random, i + 1);
    const QList<MailRule> rules{
        rule(RuleAction::Keep, {"sender *@domain1.example"}),
        rule(RuleAction::Delete, {"header X-Spam-Flag: YES"}),
        rule(RuleAction::Mark, {"header List-Id: <list3.*>"}),
        rule(RuleAction::Delete, {"size-above 2048", "attachment yes"}),
        rule(RuleAction::Delete, {"subject-regex invoice \\d{5}$"}),
        rule(RuleAction::Mark, {"recipient *.lists.example"}),
        rule(RuleAction::Delete, {"subject winner", "account Account 2"}),
    };
    QElapsedTimer timer;
    timer.start();
    const RuleDryRun run = dryRunRules(rules, rows);
    std::printf("dry run, %d rules over %d rows: %.1f ms (%lld to delete, %lld to mark, %lld kept)\n",
                int(rules.size()), kRows, ms(timer), qlonglong(run.toDelete.size()),
                qlonglong(run.toMark.size()), qlonglong(run.kept.size()));
    for (int r = 0; r < rules.size(); ++r) {
        timer.restart();
        const RuleDryRun one = dryRunRules({rules[r]}, rows);
        std::printf("  rule %d (%s) alone: %.1f ms\n", r,
                    qPrintable(conditionText(rules[r].conditions.first())), ms(timer));
    }
    timer.restart();
    const MailboxSizes sizes = mailboxSizes(rows);
    std::printf("mailbox sizes over %d rows: %.1f ms (%lld senders)\n", kRows, ms(timer),
                qlonglong(sizes.senders.size()));

    QByteArray raw =
        "From: a@b\r\nSubject: parts\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; "
        "boundary=B\r\n\r\n";
    for (int i = 0; i < 10000; ++i)
        raw += "--B\r\nContent-Type: text/plain\r\n\r\npart " + QByteArray::number(i) + "\r\n";
    raw += "--B--\r\n";
    timer.restart();
    const SafeMessage m = readSafeMessage(raw, false);
    std::printf("message view, 10000 parts (%lld KB): %.1f ms (%lld texts shown)\n",
                qlonglong(raw.size() / 1024), ms(timer), qlonglong(m.texts.size()));
    return 0;
}
