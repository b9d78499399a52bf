// SPDX-License-Identifier: GPL-3.0-or-later
// The check without a window, in process: which account an error belongs to, what is skipped,
// how hostile texts are printed, and that reading the profile writes nothing.
#include "../inbox/cycle/FakeMailControl.h"
#include "app/headless/HeadlessCheck.h"
#include "app/headless/HeadlessOutput.h"
#include "app/headless/ReadOnlyProfile.h"
#include "controls/mail/TmMail.h"
#include "platform/Registry.h"
#include "settings/AccountStore.h"
#include "settings/AccountTable.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::test;

namespace {

Account account(const QString &description, const QString &server, const QString &password = "pw",
                const QString &check = "yes") {
    return {.Description = description,
            .Login = "user",
            .Password = password,
            .Server = server,
            .Check = check,
            .Type = "pop3",
            .Security = "tls",
            .Port = "995"};
}

InboxRow row(const QString &account, int number, const QString &subject,
             const QString &from = "a@example.org", qint64 size = 1234, const QString &uid = "uid-1") {
    MailHeaderFields header;
    header.Subject = subject;
    header.From = from;
    header.Date = "Mon, 5 Jan 2026 10:00:00 +0100";
    return buildInboxRow(header, size, uid, account, 0, number);
}

AccountOutcome outcome(AccountOutcome::Kind kind, const QString &description = "A",
                       const QString &reason = {}) {
    return AccountOutcome{0, description, kind, reason};
}

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList entries(const QString &dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class HeadlessTest : public QObject {
    Q_OBJECT
private slots:
    void eachErrorBelongsToItsAccount();
    void anErrorAmongTheHeadersKeepsWhatWasListed();
    void reportedValuesOnlyPrintTheSameReport();
    void aSilentServerCostsItsAccountOnlyItsTimeOut();
    void noActiveAccountContactsNothing();

    void profileIsReadWithoutWriting_data();
    void profileIsReadWithoutWriting();
    void damagedProfileIsReportedAndLeftAlone();

    void terminalTextNeutralises_data();
    void terminalTextNeutralises();
    void textColumnsStayAlignedWhateverTheServerSends();
    void aLongReportIsWrittenInPieces();
    void jsonLinesCarryTheFieldsExactly();
    void summaryAndExitCode_data();
    void summaryAndExitCode();
    void problemsNameTheirAccount();
};

void HeadlessTest::eachErrorBelongsToItsAccount() {
    FakeMailControl mail;
    mail.servers["good.example"].messages = {fakeMessage("g1"), fakeMessage("g2")};
    mail.servers["bad.example"].messages = {fakeMessage("b1")};
    mail.servers["later.example"].messages = {fakeMessage("l1")};
    mail.faults << FakeMailControl::Fault{"connect bad.example", TmMail::kLogonFailed, "password refused"};
    AccountTable accounts;
    accounts.append(account("Bad", "bad.example"));
    accounts.append(account("Off", "good.example", "pw", "no"));
    accounts.append(account("Good", "good.example"));
    accounts.append(account("NoPassword", "good.example", ""));
    accounts.append(account("Later", "later.example"));
    accounts.append(account("Keyring", "good.example", ""));

    HeadlessCheck check(mail, accounts);
    check.setKeyringProblems({{5, "the keyring is locked"}});
    const HeadlessReport report = check.run();

    QVERIFY(mail.violations.isEmpty());
    QStringList captions;
    for (const InboxRow &r : report.rows) captions << r.values[InboxRow::Account] + ":" + r.caption;
    QCOMPARE(captions, (QStringList{"Good:Subject g1", "Good:Subject g2", "Later:Subject l1"}));
    QCOMPARE(report.accounts.size(), 5);  // the inactive account is no part of the check
    const QList<std::tuple<int, QString, AccountOutcome::Kind, QString>> expected{
        {0, "Bad", AccountOutcome::Failed, "password refused"},
        {2, "Good", AccountOutcome::Listed, ""},
        {3, "NoPassword", AccountOutcome::Skipped, "no password specified"},
        {4, "Later", AccountOutcome::Listed, ""},
        {5, "Keyring", AccountOutcome::Skipped,
         "no password from the desktop keyring (the keyring is locked)"},
    };
    for (int i = 0; i < expected.size(); ++i) {
        const auto &[row, description, kind, reason] = expected[i];
        QCOMPARE(report.accounts[i].row, row);
        QCOMPARE(report.accounts[i].description, description);
        QCOMPARE(report.accounts[i].kind, kind);
        QCOMPARE(report.accounts[i].reason, reason);
    }
    // The box that would have led to the account dialog is told by the skip alone.
    QVERIFY2(report.notes.isEmpty(), qPrintable(report.notes.join(" | ")));
    QCOMPARE(exitCodeOf(report), 1);
}

// Rows cut down to what the report prints give the same text and JSON, for two accounts and
// messages whose header says more than the report shows.
void HeadlessTest::reportedValuesOnlyPrintTheSameReport() {
    FakeMailControl mail;
    mail.servers["a.example"].messages = {fakeMessage("a1", 12345, "First"), fakeMessage("a2", 7, "Zweite")};
    mail.servers["b.example"].messages = {fakeMessage("b1", 99, "")};
    mail.servers["a.example"].messages[0].header.Date = "Mon, 5 Jan 2026 10:00:00 +0100";
    mail.servers["a.example"].messages[1].header.To = "someone@example.org";
    AccountTable accounts;
    accounts.append(account("A", "a.example"));
    accounts.append(account("B", "b.example"));

    HeadlessCheck whole(mail, accounts);
    const HeadlessReport wholeReport = whole.run();
    HeadlessCheck compact(mail, accounts);
    compact.setKeepReportedValuesOnly(true);
    const HeadlessReport compactReport = compact.run();

    QCOMPARE(compactReport.rows.size(), 3);
    QVERIFY(!wholeReport.rows[0].values.value(InboxRow::HeaderText).isEmpty());
    QVERIFY(compactReport.rows[0].values.value(InboxRow::HeaderText).isEmpty());
    QCOMPARE(reportAsText(compactReport), reportAsText(wholeReport));
    QCOMPARE(reportAsJson(compactReport), reportAsJson(wholeReport));
}

void HeadlessTest::anErrorAmongTheHeadersKeepsWhatWasListed() {
    FakeMailControl mail;
    mail.servers["a.example"].messages = {fakeMessage("a1"), fakeMessage("a2"), fakeMessage("a3")};
    mail.servers["b.example"].messages = {fakeMessage("b1")};
    mail.faults << FakeMailControl::Fault{"retrieve 2", TmMail::kServerRefused, "-ERR header 2 refused"};
    AccountTable accounts;
    accounts.append(account("A", "a.example"));
    accounts.append(account("B", "b.example"));

    HeadlessCheck check(mail, accounts);
    const HeadlessReport report = check.run();

    QVERIFY(mail.violations.isEmpty());
    QCOMPARE(report.rows.size(), 2);
    QCOMPARE(report.rows[0].caption, QString("Subject a1"));
    QCOMPARE(report.rows[1].caption, QString("Subject b1"));
    QCOMPARE(report.accounts[0].kind, AccountOutcome::Failed);
    QCOMPARE(report.accounts[0].reason, QString("-ERR header 2 refused"));
    QCOMPARE(report.accounts[1].kind, AccountOutcome::Listed);
    // The failed connection was still ended properly before the next account.
    QVERIFY(mail.commands.indexOf("quit") < mail.commands.indexOf("connect b.example"));
}

void HeadlessTest::aSilentServerCostsItsAccountOnlyItsTimeOut() {
    // Accepts the connection and never greets.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> held;
    connect(&silent, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *s = silent.nextPendingConnection()) held << s;
    });
    AccountTable accounts;
    accounts.append({.Description = "Silent",
                     .Login = "user",
                     .Password = "pw",
                     .Server = "127.0.0.1",
                     .Check = "yes",
                     .Type = "pop3",
                     .Security = "none",
                     .Port = QString::number(silent.serverPort())});

    TmMail mail;
    mail.ConnectTimeoutMs = 300;
    mail.ReplyTimeoutMs = 300;
    // Should the time-out never come, hanging up ends the check another way, and the test fails
    // on the reason instead of hanging.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [&] {
        for (QTcpSocket *s : held) s->abort();
    });
    watchdog.start(10000);
    HeadlessCheck check(mail, accounts);
    const HeadlessReport report = check.run();

    QCOMPARE(report.accounts.size(), 1);
    QCOMPARE(report.accounts[0].kind, AccountOutcome::Failed);
    QCOMPARE(report.accounts[0].reason,
             QString("The mail server 127.0.0.1 did not send its greeting within 0 seconds."));
    QVERIFY(report.rows.isEmpty());
    QCOMPARE(held.size(), 1);
    qDeleteAll(held);
}

void HeadlessTest::noActiveAccountContactsNothing() {
    FakeMailControl mail;
    AccountTable accounts;
    accounts.append(account("Off", "a.example", "pw", "no"));
    HeadlessCheck check(mail, accounts);
    const HeadlessReport report = check.run();
    QVERIFY(!report.hadActiveAccount);
    QVERIFY(mail.commands.isEmpty());
    QCOMPARE(exitCodeOf(report), 1);
    QCOMPARE(summaryText(report), QString("0 messages in 0 accounts, 0 failed"));
}

void HeadlessTest::profileIsReadWithoutWriting_data() {
    QTest::addColumn<QByteArray>("regText");  // empty: no user.reg at all
    QTest::addColumn<QStringList>("descriptions");
    QTest::newRow("no file") << QByteArray() << QStringList{};
    QTest::newRow("no account key")
        << QByteArray(
               "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quorvane\\Pelnoria\\Settings]\r\n"
               "\"AutoCheck\"=dword:00000001\r\n\r\n")
        << QStringList{};
    // The program's own save: the key after the last record is made by every load.
    QTest::newRow("saved by the program") << QByteArray("saved") << QStringList{"First", "Second"};
}

void HeadlessTest::profileIsReadWithoutWriting() {
    QFETCH(QByteArray, regText);
    QFETCH(QStringList, descriptions);
    QTemporaryDir dir;
    const QString file = dir.filePath("user.reg");
    if (regText == "saved") {
        RegistryHive hive;
        hive.load(file);
        AccountTable table;
        table.append(account("First", "a.example", "secret one"));
        table.append(account("Second", "b.example", "secret two"));
        AccountStore(hive).save(table);
        QVERIFY(hive.save());
    } else if (!regText.isEmpty()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(regText);
    }
    const QStringList before = entries(dir.path());
    const QByteArray bytes = fileBytes(file);

    AccountTable accounts;
    QString error;
    QVERIFY2(loadAccountsReadOnly(file, accounts, &error), qPrintable(error));
    QCOMPARE(accounts.AccountDescriptions(), descriptions);
    if (!descriptions.isEmpty()) QCOMPARE(accounts.row(1).Password, QString("secret two"));
    QCOMPARE(entries(dir.path()), before);
    QCOMPARE(fileBytes(file), bytes);
}

void HeadlessTest::damagedProfileIsReportedAndLeftAlone() {
    QTemporaryDir dir;
    const QString file = dir.filePath("user.reg");
    const QByteArray damaged =
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quorvane\\Pelnoria\\PopAccounts\\0]\r\n"
        "\"Server\"=broken\r\n";
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(damaged);
    }
    AccountTable accounts;
    QString error;
    QVERIFY(!loadAccountsReadOnly(file, accounts, &error));
    QVERIFY2(error.contains(file), qPrintable(error));
    QVERIFY(accounts.isEmpty());
    // Not moved aside as the program's own start would: a check changes nothing.
    QCOMPARE(entries(dir.path()), QStringList{"user.reg"});
    QCOMPARE(fileBytes(file), damaged);
}

void HeadlessTest::terminalTextNeutralises_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("expected");
    const QString r(QChar(0xFFFD));
    QTest::newRow("plain") << "Hello" << 10 << "Hello";
    QTest::newRow("tab and line breaks") << "a\tb\r\nc" << 20 << "a b  c";
    QTest::newRow("escape sequence") << "\x1b[2Jgone" << 20 << r + "[2Jgone";
    QTest::newRow("bell and nul") << QString("a\x07") + QChar(0) + "b" << 20 << "a" + r + r + "b";
    QTest::newRow("C1 control") << QString("a") + QChar(0x9B) + "b" << 20 << "a" + r + "b";
    QTest::newRow("right-to-left override")
        << QString("abc") + QChar(0x202E) + "gpj.exe" << 20 << "abcgpj.exe";  // shown in stored order
    QTest::newRow("isolates") << QString(QChar(0x2067)) + "x" + QChar(0x2069) << 20 << "x";
    QTest::newRow("line separator") << QString("a") + QChar(0x2028) + "b" << 20 << "a" + r + "b";
    QTest::newRow("accents stay") << QString::fromUtf8("Grüße, Łódź") << 20
                                  << QString::fromUtf8("Grüße, Łódź");
    QTest::newRow("cut to the width") << "abcdefghij" << 5 << QString("abcd") + QChar(0x2026);
    QTest::newRow("exactly the width") << "abcde" << 5 << "abcde";
}

void HeadlessTest::terminalTextNeutralises() {
    QFETCH(QString, text);
    QFETCH(int, maxChars);
    QFETCH(QString, expected);
    QCOMPARE(terminalText(text, maxChars), expected);
}

void HeadlessTest::textColumnsStayAlignedWhateverTheServerSends() {
    HeadlessReport report;
    report.hadActiveAccount = true;
    report.accounts = {outcome(AccountOutcome::Listed, "Home"),
                       outcome(AccountOutcome::Listed, "Work account")};
    report.rows << row("Home", 1, "Short", "a@example.org", 99, "u1")
                << row("Work account", 12, "Line\r\nbreak\x1b[31m red", "Someone \"quoted\" <s@example.org>",
                       1234567, "a-much-longer-unique-id")
                << row("Home", 2, QString("evil") + QChar(0x202E) + "txt.exe", "x@example.org", 5, "");
    const QStringList lines = QString::fromUtf8(reportAsText(report)).split('\n');
    QCOMPARE(lines.size(), 6);  // header, three rows, summary, and the final line end
    QCOMPARE(lines[4], QString("3 messages in 2 accounts, 0 failed"));
    QCOMPARE(lines[5], QString());
    QVERIFY(lines[0].startsWith("Account"));
    // Each column starts where its title does.
    for (const QString title : {"UID", "Date", "From", "Subject"}) {
        const qsizetype at = lines[0].indexOf(title);
        QVERIFY(at > 0);
        for (int i = 1; i <= 3; ++i) QCOMPARE(lines[i].mid(at - 2, 2), QString("  "));
    }
    QCOMPARE(lines[1].mid(lines[0].indexOf("Subject")), QString("Short"));
    QCOMPARE(lines[2].mid(lines[0].indexOf("Subject")), QString("Line  break") + QChar(0xFFFD) + "[31m red");
    QCOMPARE(lines[3].mid(lines[0].indexOf("Subject")), QString("eviltxt.exe"));
    // Numbers are right-aligned under their titles.
    const qsizetype sizeEnd = lines[0].indexOf("Size") + 4;
    QCOMPARE(lines[1].mid(sizeEnd - 2, 2), QString("99"));
    QCOMPARE(lines[2].mid(sizeEnd - 7, 7), QString("1234567"));
    for (const QString &line : lines)
        for (const QChar c : line) QVERIFY(c.unicode() >= 0x20 && c.category() != QChar::Other_Format);
}

// A report of thousands of lines (made in parts at once) goes out in pieces that make up the very
// same text, none of them much longer than 64 KiB, each ending with a whole line, every line in
// its place and its columns aligned.
void HeadlessTest::aLongReportIsWrittenInPieces() {
    HeadlessReport report;
    report.hadActiveAccount = true;
    report.accounts = {outcome(AccountOutcome::Listed, "Home")};
    for (int n = 1; n <= 12000; ++n)
        report.rows << row("Home", n, QStringLiteral("Sujet numéro %1 ").arg(n) + QChar(0x202E),
                           "a@example.org", n * 10, QStringLiteral("uid-%1").arg(n));
    QByteArrayList pieces;
    writeReportAsText(report, [&pieces](const QByteArray &piece) { pieces << piece; });
    QVERIFY(pieces.size() > 2);
    QCOMPARE(pieces.join(), reportAsText(report));
    for (const QByteArray &piece : pieces) {
        QVERIFY(piece.size() < 64 * 1024 + 1024);
        QVERIFY(piece.endsWith('\n'));
    }
    QVERIFY(pieces.last().endsWith(summaryText(report).toUtf8() + '\n'));
    const QStringList lines = QString::fromUtf8(pieces.join()).split('\n');
    QCOMPARE(lines.size(), 12000 + 3);
    const qsizetype subjectAt = lines[0].indexOf("Subject");
    for (int n = 1; n <= 12000; ++n)
        QCOMPARE(lines[n].mid(subjectAt), QStringLiteral("Sujet numéro %1").arg(n));
}

void HeadlessTest::jsonLinesCarryTheFieldsExactly() {
    HeadlessReport report;
    report.hadActiveAccount = true;
    report.accounts = {outcome(AccountOutcome::Listed, "Home"),
                       outcome(AccountOutcome::Failed, "Work", "refused"),
                       outcome(AccountOutcome::Skipped, "New", "no password specified")};
    const QString hostile = QString("Tab\there\nnew\x1b[0m ") + QChar(0x202E) + " \"q\" \\";
    report.rows << row("Home", 7, hostile, "Ann <ann@example.org>", 4096, "uid-7")
                << row("Home", 8, "", "", 0, "");
    const QList<QByteArray> lines = reportAsJson(report).split('\n');
    QCOMPARE(lines.size(), 4);  // two messages, the summary, the final line end
    QVERIFY(lines[3].isEmpty());

    QJsonParseError error;
    const QJsonObject first = QJsonDocument::fromJson(lines[0], &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(QStringList(first.keys()),
             (QStringList{"account", "date", "from", "number", "size", "subject", "uid"}));
    QCOMPARE(first["account"].toString(), QString("Home"));
    QCOMPARE(first["number"].toInt(), 7);
    QCOMPARE(first["uid"].toString(), QString("uid-7"));
    QCOMPARE(first["size"].toInteger(), 4096);
    QCOMPARE(first["date"].toString(), QString("Mon, 5 Jan 2026 10:00:00 +0100"));
    QCOMPARE(first["from"].toString(), QString("Ann <ann@example.org>"));
    QCOMPARE(first["subject"].toString(), hostile);  // kept as received; the escaping protects it
    QVERIFY(!lines[0].contains('\x1b') && !lines[0].contains('\t'));

    const QJsonObject second = QJsonDocument::fromJson(lines[1]).object();
    QCOMPARE(second["uid"].toString(), QString());
    QCOMPARE(second["subject"].toString(), QString());

    const QJsonObject summary = QJsonDocument::fromJson(lines[2]).object();
    QCOMPARE(QStringList(summary.keys()), QStringList{"summary"});
    const QJsonObject counts = summary["summary"].toObject();
    QCOMPARE(counts["messages"].toInt(), 2);
    QCOMPARE(counts["accounts"].toInt(), 1);
    QCOMPARE(counts["failed"].toInt(), 1);
    QCOMPARE(counts["skipped"].toInt(), 1);
}

void HeadlessTest::summaryAndExitCode_data() {
    QTest::addColumn<int>("messages");
    QTest::addColumn<QList<int>>("kinds");  // AccountOutcome::Kind of each active account
    QTest::addColumn<QString>("summary");
    QTest::addColumn<int>("exitCode");
    const int L = AccountOutcome::Listed, F = AccountOutcome::Failed, S = AccountOutcome::Skipped;
    QTest::newRow("one of each") << 1 << QList<int>{L} << "1 message in 1 account, 0 failed" << 0;
    QTest::newRow("empty mailbox") << 0 << QList<int>{L} << "0 messages in 1 account, 0 failed" << 0;
    QTest::newRow("several") << 5 << QList<int>{L, L} << "5 messages in 2 accounts, 0 failed" << 0;
    QTest::newRow("a failure") << 2 << QList<int>{L, F} << "2 messages in 1 account, 1 failed" << 1;
    QTest::newRow("all failed") << 0 << QList<int>{F, F} << "0 messages in 0 accounts, 2 failed" << 1;
    QTest::newRow("a skip") << 3 << QList<int>{S, L} << "3 messages in 1 account, 0 failed, 1 skipped" << 1;
}

void HeadlessTest::summaryAndExitCode() {
    QFETCH(int, messages);
    QFETCH(QList<int>, kinds);
    HeadlessReport report;
    report.hadActiveAccount = true;
    for (int kind : kinds) report.accounts << outcome(AccountOutcome::Kind(kind));
    for (int i = 0; i < messages; ++i) report.rows << row("A", i + 1, "s");
    QTEST(summaryText(report), "summary");
    QTEST(exitCodeOf(report), "exitCode");
    QVERIFY(reportAsText(report).endsWith(summaryText(report).toUtf8() + '\n'));
}

void HeadlessTest::problemsNameTheirAccount() {
    HeadlessReport report;
    report.hadActiveAccount = true;
    report.accounts = {
        outcome(AccountOutcome::Listed, "Fine"),
        outcome(AccountOutcome::Failed, "Work", "The mail server x refused the password."),
        outcome(AccountOutcome::Skipped, QString("New") + QChar(0x202E), "no password specified"),
        AccountOutcome{3, "", AccountOutcome::Failed, "-ERR\x1b[2J"}};
    report.notes << "Caption: a box";
    QCOMPARE(QString::fromUtf8(problemsText(report)),
             QString("account Work: The mail server x refused the password.\n"
                     "account New: skipped: no password specified\n"  // the override is dropped
                     "account #4: -ERR") +
                 QChar(0xFFFD) +
                 "[2J\n"
                 "Caption: a box\n");
}

QTEST_GUILESS_MAIN(HeadlessTest)
#include "tst_headless.moc"
