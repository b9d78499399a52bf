// SPDX-License-Identifier: GPL-3.0-or-later
// "pelnoria --check" as a user or a script runs it, against the Dovecot fixture: what it prints,
// its exit code, and that the profile is exactly as it was afterwards.
#include "app/SingleInstance.h"
#include "inbox/rules/RuleStore.h"
#include "platform/ProgramPaths.h"
#include "platform/Registry.h"
#include "settings/AccountStore.h"
#include "settings/AccountTable.h"
#include "support/DovecotServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::test;

namespace {

const QString kPassword = QStringLiteral("pw-headless");

QByteArray message(const QByteArray &from, const QByteArray &subject, const QByteArray &date) {
    return "From: " + from + "\r\nTo: user@example.org\r\nSubject: " + subject + "\r\nDate: " + date +
           "\r\nMessage-ID: <" + QByteArray::number(qHash(subject)) + "@example.org>\r\n\r\nBody\r\n";
}

struct Run {
    int exitCode = -1;
    QByteArray out, err;
    QStringList outLines() const { return QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts); }
};

// Every file of a folder with a digest of its bytes, to tell whether anything was written.
QStringList snapshot(const QString &dir) {
    QStringList out;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        QByteArray digest;
        if (f.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
        out << QDir(dir).relativeFilePath(path) + " " + digest + " " +
                   QString::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
    }
    out.sort();
    return out;
}

// A profile folder as the program leaves it, with the fixture's certificate trusted.
class Profile {
public:
    explicit Profile(const DovecotServer &server) : m_server(server) {
        QFile::copy(server.certificateFile(), m_dir.filePath("trusted-certificates.pem"));
    }
    QString path() const { return m_dir.path(); }

    // A mailbox holding messages, and its account in the profile; returns the login.
    QString addMailbox(const QString &description, const QList<QByteArray> &messages) {
        QString user = m_server.createMailbox(kPassword, messages);
        m_newUsers = true;
        addAccount({.Description = description,
                    .Login = user,
                    .Password = kPassword,
                    .Server = m_server.host(),
                    .Check = "yes",
                    .Type = "pop3",
                    .Security = "tls",
                    .Port = QString::number(m_server.pop3sPort())});
        return user;
    }
    void addAccount(const Account &account) { m_accounts.append(account); }

    // Writes user.reg through the program's own store, as a run of the program would.
    void save(const QList<MailRule> &rules = {}) {
        RegistryHive hive;
        hive.load(m_dir.filePath("user.reg"));
        AccountStore(hive).save(m_accounts);
        if (!rules.isEmpty()) RuleStore(hive).save(rules);
        QVERIFY2(hive.save(), qPrintable("the profile was not saved: " + m_dir.filePath("user.reg")));
        // Dovecot reads its passwd-file again at most once a second.
        if (m_newUsers) QTest::qWait(1100);
        m_newUsers = false;
    }

    Run check(const QStringList &extra = {}) { return run(QStringList{"--check"} + extra); }
    Run run(const QStringList &arguments) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");  // a check needs no display of any kind
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        p.setProcessEnvironment(env);
        p.start(PELNORIA_EXECUTABLE, arguments + QStringList{"--profile", path()});
        Run run;
        if (!p.waitForFinished(90000)) {
            p.kill();
            p.waitForFinished();
            return run;
        }
        run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        run.out = p.readAllStandardOutput();
        run.err = p.readAllStandardError();
        return run;
    }

private:
    const DovecotServer &m_server;
    QTemporaryDir m_dir;
    AccountTable m_accounts;
    bool m_newUsers = false;
};

// A port on which nobody listens.
quint16 refusedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace

class HeadlessDovecotTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_server = DovecotServer::instance();
        if (!m_server) QSKIP("started without the dovecot fixture");
    }
    void listsTheMailboxAsTextAndJson();
    void aFailingAccountCostsOnlyItself();
    void anEmptyMailbox();
    void anAccountWithoutPasswordIsSkipped();
    void passwordCommandsRunBeforeTheLogOn();
    void rulesDryRunShowsWhatWouldBeDeletedAndDeletesNothing();
    void imapAccountsAreListedBesidePop3();

private:
    const DovecotServer *m_server = nullptr;
};

void HeadlessDovecotTest::listsTheMailboxAsTextAndJson() {
    Profile profile(*m_server);
    const QByteArray hostile = "=?UTF-8?B?" +
                               QByteArray(
                                   "Red \x1b[31malert\x1b[0m \xe2\x80\xae"
                                   "gpj.exe")
                                   .toBase64() +
                               "?=";
    const QList<QByteArray> messages{
        message("Ann <ann@example.org>", "Hello there", "Mon, 5 Jan 2026 10:00:00 +0100"),
        message("bob@example.org", "=?UTF-8?Q?Gr=C3=BC=C3=9Fe?=", "Tue, 6 Jan 2026 11:30:00 +0000"),
        message("Mallory <m@example.org>", hostile, "Wed, 7 Jan 2026 12:00:00 +0000"),
    };
    profile.addMailbox("Home", messages);
    profile.save();
    const QStringList before = snapshot(profile.path());
    // A running copy of the program holds the profile's lock; a check does not need it.
    auto lock = std::make_unique<TXJustOne>(ProgramPaths(QString(), profile.path()).lockFile());
    QCOMPARE(lock->acquire(), TXJustOne::Result::Acquired);
    const QStringList locked = snapshot(profile.path());

    const Run text = profile.check();
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(text.err.isEmpty(), text.err.constData());
    const QStringList lines = text.outLines();
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[0].startsWith("Account"));
    QCOMPARE(lines[4], QString("3 messages in 1 account, 0 failed"));
    QVERIFY(lines[1].startsWith("Home ") && lines[1].endsWith("Hello there"));
    QVERIFY(lines[1].contains("Ann <ann@example.org>") &&
            lines[1].contains("Mon, 5 Jan 2026 10:00:00 +0100"));
    QVERIFY(lines[2].endsWith(QString::fromUtf8("Grüße")));
    QVERIFY(lines[3].contains("Red ") && lines[3].endsWith("gpj.exe"));
    QVERIFY(!text.out.contains('\x1b'));
    QVERIFY(!text.out.contains("\xe2\x80\xae"));

    const Run json = profile.check({"--json"});
    QCOMPARE(json.exitCode, 0);
    QVERIFY2(json.err.isEmpty(), json.err.constData());
    const QList<QByteArray> records = json.out.trimmed().split('\n');
    QCOMPARE(records.size(), 4);
    QStringList uids;
    for (int i = 0; i < 3; ++i) {
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(records[i], &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(o["account"].toString(), QString("Home"));
        QCOMPARE(o["number"].toInt(), i + 1);
        QCOMPARE(o["size"].toInteger(), messages[i].size());
        QVERIFY(!o["uid"].toString().isEmpty());
        QVERIFY2(text.out.contains(o["uid"].toString().toUtf8()), "the text shows the same unique id");
        uids << o["uid"].toString();
    }
    QCOMPARE(QSet<QString>(uids.begin(), uids.end()).size(), 3);
    const QJsonObject first = QJsonDocument::fromJson(records[0]).object();
    QCOMPARE(first["from"].toString(), QString("Ann <ann@example.org>"));
    QCOMPARE(first["subject"].toString(), QString("Hello there"));
    QCOMPARE(first["date"].toString(), QString("Mon, 5 Jan 2026 10:00:00 +0100"));
    QCOMPARE(QJsonDocument::fromJson(records[1]).object()["subject"].toString(), QString::fromUtf8("Grüße"));
    QCOMPARE(QJsonDocument::fromJson(records[3]).object()["summary"].toObject(),
             (QJsonObject{{"messages", 3}, {"accounts", 1}, {"failed", 0}, {"skipped", 0}}));

    QCOMPARE(snapshot(profile.path()), locked);
    lock.reset();
    QCOMPARE(snapshot(profile.path()), before);
}

void HeadlessDovecotTest::aFailingAccountCostsOnlyItself() {
    Profile profile(*m_server);
    const QString wrongUser =
        m_server->createMailbox(kPassword, {message("a@example.org", "Never listed", "")});
    profile.addAccount({.Description = "Wrong password",
                        .Login = wrongUser,
                        .Password = "not-the-password",
                        .Server = m_server->host(),
                        .Check = "yes",
                        .Type = "pop3",
                        .Security = "tls",
                        .Port = QString::number(m_server->pop3sPort())});
    profile.addAccount({.Description = "Nobody home",
                        .Login = "someone",
                        .Password = "pw",
                        .Server = "127.0.0.1",
                        .Check = "yes",
                        .Type = "pop3",
                        .Security = "tls",
                        .Port = QString::number(refusedPort())});
    profile.addMailbox("Good", {message("c@example.org", "Still listed", "Thu, 8 Jan 2026 09:00:00 +0000")});
    profile.save();
    const QStringList before = snapshot(profile.path());

    const Run run = profile.check();
    QCOMPARE(run.exitCode, 1);
    const QStringList lines = run.outLines();
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[1].startsWith("Good ") && lines[1].endsWith("Still listed"));
    QCOMPARE(lines[2], QString("1 message in 1 account, 2 failed"));
    const QStringList errors = QString::fromUtf8(run.err).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors[0].startsWith("account Wrong password: ") && errors[0].contains("refused the log-on"),
             qPrintable(errors[0]));
    QVERIFY2(errors[1].startsWith("account Nobody home: ") && errors[1].contains("refused the connection"),
             qPrintable(errors[1]));
    QVERIFY(!run.err.contains("not-the-password"));

    const Run json = profile.check({"--json"});
    QCOMPARE(json.exitCode, 1);
    QCOMPARE(json.err, run.err);
    const QList<QByteArray> records = json.out.trimmed().split('\n');
    QCOMPARE(records.size(), 2);
    QCOMPARE(QJsonDocument::fromJson(records[0]).object()["account"].toString(), QString("Good"));
    QCOMPARE(QJsonDocument::fromJson(records[1]).object()["summary"].toObject()["failed"].toInt(), 2);
    QCOMPARE(snapshot(profile.path()), before);
}

void HeadlessDovecotTest::anEmptyMailbox() {
    Profile profile(*m_server);
    profile.addMailbox("Empty", {});
    profile.save();
    const QStringList before = snapshot(profile.path());

    const Run text = profile.check();
    QCOMPARE(text.exitCode, 0);
    QCOMPARE(text.out, QByteArray("0 messages in 1 account, 0 failed\n"));
    QVERIFY2(text.err.isEmpty(), text.err.constData());
    const Run json = profile.check({"--json"});
    QCOMPARE(json.exitCode, 0);
    QCOMPARE(json.out, QByteArray(R"({"summary":{"accounts":1,"failed":0,"messages":0,"skipped":0}})"
                                  "\n"));
    QCOMPARE(snapshot(profile.path()), before);
}

void HeadlessDovecotTest::anAccountWithoutPasswordIsSkipped() {
    Profile profile(*m_server);
    profile.addAccount({.Description = "New account",
                        .Login = "someone",
                        .Server = m_server->host(),
                        .Check = "yes",
                        .Type = "pop3",
                        .Security = "tls",
                        .Port = QString::number(m_server->pop3sPort())});
    profile.addMailbox("Good", {message("c@example.org", "Listed", "Thu, 8 Jan 2026 09:00:00 +0000")});
    profile.save();
    const QStringList before = snapshot(profile.path());

    const Run run = profile.check();
    QCOMPARE(run.exitCode, 1);
    const QStringList lines = run.outLines();
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[1].endsWith("Listed"));
    QCOMPARE(lines[2], QString("1 message in 1 account, 0 failed, 1 skipped"));
    QCOMPARE(run.err, QByteArray("account New account: skipped: no password specified\n"));
    QCOMPARE(snapshot(profile.path()), before);
}

// The check runs each account's password command first; one that fails is that account's error.
void HeadlessDovecotTest::passwordCommandsRunBeforeTheLogOn() {
    Profile profile(*m_server);
    const QString user = m_server->createMailbox(
        kPassword, {message("c@example.org", "Fetched", "Thu, 8 Jan 2026 09:00:00 +0000")});
    Account byCommand{.Description = "By command",
                      .Login = user,
                      .Server = m_server->host(),
                      .Check = "yes",
                      .Type = "pop3",
                      .Security = "tls",
                      .Port = QString::number(m_server->pop3sPort())};
    byCommand.PasswordCommand = "printf \"" + QString(kPassword) + "\\n\"";
    profile.addAccount(byCommand);
    Account broken = byCommand;
    broken.Description = "Broken helper";
    broken.PasswordCommand = "sh -c \"echo leaked-output; exit 4\"";
    profile.addAccount(broken);
    profile.addMailbox("Good", {message("d@example.org", "Plain", "Thu, 8 Jan 2026 10:00:00 +0000")});
    profile.save();

    const Run run = profile.check();
    QCOMPARE(run.exitCode, 1);
    const QStringList lines = run.outLines();
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[1].startsWith("By command ") && lines[1].endsWith("Fetched"), qPrintable(lines[1]));
    QVERIFY(lines[2].startsWith("Good ") && lines[2].endsWith("Plain"));
    QCOMPARE(lines[3], QString("2 messages in 2 accounts, 1 failed"));
    QCOMPARE(run.err, QByteArray("account Broken helper: The password command failed (exit code 4).\n"));
    QVERIFY(!run.out.contains(kPassword.toUtf8()) && !run.err.contains(kPassword.toUtf8()));
    QVERIFY(!run.out.contains("leaked-output") && !run.err.contains("leaked-output"));
}

void HeadlessDovecotTest::rulesDryRunShowsWhatWouldBeDeletedAndDeletesNothing() {
    Profile profile(*m_server);
    QByteArray big = message("big@example.org", "Big one", "Thu, 8 Jan 2026 09:00:00 +0000");
    big.append(QByteArray(250 * 1024, 'x')).append("\r\n");
    QByteArray boss = message("boss@work.example", "Big from the boss", "Thu, 8 Jan 2026 09:00:00 +0000");
    boss.append(QByteArray(210 * 1024, 'y')).append("\r\n");
    const QString user = profile.addMailbox(
        "Home", {message("a@example.org", "Small", "Thu, 8 Jan 2026 09:00:00 +0000"), big, boss});
    auto rule = [](const char *name, RuleAction action, const char *condition) {
        MailRule r{QString::fromLatin1(name), true, {}, action, false};
        RuleCondition c;
        parseRuleCondition(QString::fromLatin1(condition), &c, nullptr);
        r.conditions << c;
        return r;
    };
    profile.save({rule("Over 200 KB", RuleAction::Delete, "size-above 200"),
                  rule("Boss", RuleAction::Keep, "sender boss@work.example")});
    // A damaged record is reported and left out.
    {
        RegistryHive hive;
        hive.load(profile.path() + "/user.reg");
        TRegistry reg(hive);
        reg.OpenKey(RuleStore::keyPath() + "\\2", true);
        reg.WriteString("Name", "Broken");
        reg.WriteString("Action", "delete");
        reg.WriteString("Condition0", "subject-regex (x)\\1y");
    }
    const QStringList before = snapshot(profile.path());

    const Run text = profile.run({"--rules-dry-run"});
    QCOMPARE(text.exitCode, 1);  // the damaged rule
    QVERIFY2(text.err.startsWith("rule 2 (\"Broken\"): ") && text.err.contains("back reference"),
             text.err.constData());
    const QStringList lines = text.outLines();
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0],
             QString("Over 200 KB: delete 1 message, %1 KB").arg(double(big.size()) / 1024, 0, 'f', 1));
    QVERIFY2(lines[1].startsWith("  Home  2  ") && lines[1].endsWith("Big one"), qPrintable(lines[1]));
    QCOMPARE(lines[2], QString("Boss: keep 1 message (1 saved from deletion or marking)"));
    QVERIFY(lines[3].endsWith("Big from the boss"));
    QVERIFY(lines[4].startsWith("Would delete 1 message ("));
    QCOMPARE(lines[5], QString("3 messages in 1 account, 0 failed"));

    const Run json = profile.run({"--rules-dry-run", "--json"});
    const QList<QByteArray> records = json.out.trimmed().split('\n');
    QCOMPARE(records.size(), 3);
    const QJsonObject first = QJsonDocument::fromJson(records[0]).object();
    QCOMPARE(first["rule"].toString(), QString("Over 200 KB"));
    QCOMPARE(first["action"].toString(), QString("delete"));
    QCOMPARE(first["messages"].toArray().size(), 1);
    QCOMPARE(first["messages"].toArray()[0].toObject()["subject"].toString(), QString("Big one"));
    QCOMPARE(first["bytes"].toInteger(), big.size());
    const QJsonObject summary = QJsonDocument::fromJson(records[2]).object()["summary"].toObject();
    QCOMPARE(summary["delete"].toInt(), 1);
    QCOMPARE(summary["kept"].toInt(), 1);
    QCOMPARE(summary["messages"].toInt(), 3);

    // Nothing was deleted and the profile is as it was.
    QCOMPARE(m_server->mailboxFiles(user).size(), 3);
    QCOMPARE(snapshot(profile.path()), before);
}

// IMAP accounts are checked beside POP3 ones (over STARTTLS and TLS), with the folder's
// "UIDVALIDITY.UID" as unique id; one refusing the logon costs only itself, and nothing is
// marked read.
void HeadlessDovecotTest::imapAccountsAreListedBesidePop3() {
    Profile profile(*m_server);
    profile.addMailbox("Pop", {message("p@example.org", "By POP3", "Mon, 5 Jan 2026 10:00:00 +0100")});
    const QString imapUser = m_server->createMailbox(
        kPassword, {message("i@example.org", "By IMAP one", "Tue, 6 Jan 2026 10:00:00 +0000"),
                    message("j@example.org", "By IMAP two", "Wed, 7 Jan 2026 10:00:00 +0000")});
    profile.addAccount({.Description = "Imap",
                        .Login = imapUser,
                        .Password = kPassword,
                        .Server = m_server->host(),
                        .Check = "yes",
                        .Type = "imap",
                        .Security = "starttls",
                        .Port = QString::number(m_server->imapPort())});
    profile.addAccount({.Description = "Imap refused",
                        .Login = imapUser,
                        .Password = "not-the-password",
                        .Server = m_server->host(),
                        .Check = "yes",
                        .Type = "imap",
                        .Security = "tls",
                        .Port = QString::number(m_server->imapsPort())});
    profile.save();
    const QStringList before = snapshot(profile.path());

    const Run json = profile.check({"--json"});
    QCOMPARE(json.exitCode, 1);
    const QList<QByteArray> records = json.out.trimmed().split('\n');
    QCOMPARE(records.size(), 4);
    const QStringList subjects{"By POP3", "By IMAP one", "By IMAP two"};
    static const QRegularExpression imapId(QStringLiteral("^[1-9][0-9]*\\.[1-9][0-9]*$"));
    for (int i = 0; i < 3; ++i) {
        const QJsonObject o = QJsonDocument::fromJson(records[i]).object();
        QCOMPARE(o["account"].toString(), QString(i == 0 ? "Pop" : "Imap"));
        QCOMPARE(o["subject"].toString(), subjects[i]);
        QCOMPARE(o["number"].toInt(), i == 0 ? 1 : i);
        if (i > 0) QVERIFY2(imapId.match(o["uid"].toString()).hasMatch(), qPrintable(o["uid"].toString()));
    }
    QCOMPARE(QJsonDocument::fromJson(records[3]).object()["summary"].toObject(),
             (QJsonObject{{"messages", 3}, {"accounts", 2}, {"failed", 1}, {"skipped", 0}}));
    const QStringList errors = QString::fromUtf8(json.err).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith("account Imap refused: "), qPrintable(errors[0]));
    QVERIFY(!json.err.contains("not-the-password"));
    for (const QString &f : m_server->mailboxFiles(imapUser)) QVERIFY2(!f.endsWith(",S"), qPrintable(f));
    QCOMPARE(snapshot(profile.path()), before);
}

QTEST_GUILESS_MAIN(HeadlessDovecotTest)
#include "tst_headless_dovecot.moc"
