// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/headless/HeadlessRules.h"

#include "app/CommandLine.h"
#include "app/headless/HeadlessCheck.h"
#include "app/headless/HeadlessOutput.h"
#include "app/headless/ReadOnlyProfile.h"
#include "controls/imap/ProtocolMail.h"
#include "inbox/rules/RuleReport.h"
#include "inbox/rules/RuleStore.h"
#include "inbox/rules/RulesSession.h"
#include "platform/ProgramPaths.h"
#include "platform/Registry.h"
#include "settings/AccountTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace pelnoria {

namespace {

constexpr int kFieldWidth = 40;
constexpr int kSubjectWidth = 200;
constexpr int kLineWidth = 300;

void write(std::FILE *stream, const QByteArray &text) {
    std::fwrite(text.constData(), 1, size_t(text.size()), stream);
    std::fflush(stream);
}

QJsonObject messageObject(const InboxRow &row) {
    return QJsonObject{
        {QStringLiteral("account"), row.values.value(InboxRow::Account)},
        {QStringLiteral("number"), row.messageNumber()},
        {QStringLiteral("uid"), row.uniqueId},
        {QStringLiteral("size"), double(row.sizeBytes)},
        {QStringLiteral("date"), row.values.value(InboxRow::Date)},
        {QStringLiteral("from"), row.values.value(InboxRow::From)},
        {QStringLiteral("subject"), row.caption},
    };
}

QString messageLine(const InboxRow &row) {
    QString line = QStringLiteral("  %1  %2  %3  %4  %5")
                       .arg(terminalText(row.values.value(InboxRow::Account), kFieldWidth),
                            QString::number(row.messageNumber()), QString::number(row.sizeBytes),
                            terminalText(row.values.value(InboxRow::From), kFieldWidth),
                            terminalText(row.caption, kSubjectWidth));
    while (line.endsWith(u' ')) line.chop(1);
    return line;
}

}  // namespace

QByteArray rulesDryRunAsText(const RulesSession &session, const HeadlessReport &report) {
    QString out;
    const RuleDryRun &result = session.result();
    for (const RuleDryRun::PerRule &per : result.perRule) {
        out += terminalText(dryRunRuleLine(session.rules()[per.rule], per), kLineWidth) + u'\n';
        const MailRule &rule = session.rules()[per.rule];
        for (int i : rule.action == RuleAction::Keep ? per.savedRows : per.rows)
            out += messageLine(session.row(i)) + u'\n';
    }
    out += dryRunSummaryText(result) + u'\n';
    out += summaryText(report) + u'\n';
    return out.toUtf8();
}

QByteArray rulesDryRunAsJson(const RulesSession &session, const HeadlessReport &report) {
    QByteArray out;
    const RuleDryRun &result = session.result();
    for (const RuleDryRun::PerRule &per : result.perRule) {
        const MailRule &rule = session.rules()[per.rule];
        QJsonArray messages, saved;
        for (int i : per.rows) messages.append(messageObject(session.row(i)));
        for (int i : per.savedRows) saved.append(session.row(i).messageNumber());
        QJsonObject object{
            {QStringLiteral("rule"), rule.name},
            {QStringLiteral("action"), actionText(rule.action)},
            {QStringLiteral("count"), int(per.rows.size())},
            {QStringLiteral("bytes"), double(per.bytes)},
            {QStringLiteral("messages"), messages},
            {QStringLiteral("saved"), saved},
        };
        if (!per.refused.isEmpty()) object.insert(QStringLiteral("refused"), per.refused);
        out += QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    }
    QJsonObject summary = summaryJson(report);
    summary.insert(QStringLiteral("delete"), int(result.toDelete.size()));
    summary.insert(QStringLiteral("deleteBytes"), double(result.deleteBytes));
    summary.insert(QStringLiteral("mark"), int(result.toMark.size()));
    summary.insert(QStringLiteral("kept"), int(result.kept.size()));
    return out + summaryLine(summary);
}

QByteArray ruleProblemsText(const QStringList &problems) {
    QString out;
    for (const QString &p : problems) out += terminalText(p, kLineWidth) + u'\n';
    return out.toUtf8();
}

int runHeadlessRulesDryRun(int argc, char *argv[], const CommandLine &commandLine) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Pelnoria"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));

    const ProgramPaths paths(QString(), commandLine.profileDir);
    RegistryHive hive;  // bound to no file: nothing read here is ever written back
    AccountTable accounts;
    QString error;
    QHash<int, QString> keyringProblems;
    if (!loadProfileReadOnly(paths.registryFile(), hive, accounts, &error, &keyringProblems)) {
        write(stderr, "pelnoria: " + terminalText(error, 600).toUtf8() + '\n');
        return 1;
    }
    const RuleStore::Loaded rules = RuleStore(hive).load();
    if (rules.rules.isEmpty() && rules.problems.isEmpty())
        write(stderr, "pelnoria: the profile has no rules\n");

    imap::ProtocolMail mail(nullptr, paths.trustedCertificatesFile());
    HeadlessCheck check(mail, accounts);
    check.setKeyringProblems(keyringProblems);
    const HeadlessReport report = check.run();
    if (!report.hadActiveAccount)
        write(stderr, "pelnoria: no active POP3 or IMAP account in the profile " +
                          terminalText(QDir::toNativeSeparators(paths.profileDir()), 600).toUtf8() + '\n');

    RulesSession session;
    session.dryRun(rules.rules, report.rows);
    write(stdout, commandLine.json ? rulesDryRunAsJson(session, report) : rulesDryRunAsText(session, report));
    write(stderr, ruleProblemsText(rules.problems));
    write(stderr, problemsText(report));
    const int code = exitCodeOf(report);
    return code != 0 ? code : (rules.problems.isEmpty() ? 0 : 1);
}

}  // namespace pelnoria
