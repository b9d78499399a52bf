// SPDX-License-Identifier: GPL-3.0-or-later
// A dry run over a real check and its Apply against the Dovecot fixture: exactly the messages the
// dry run showed are deleted, and one another client removed in between is skipped.
#include "CycleTestRig.h"
#include "controls/mail/TmMail.h"
#include "inbox/PreviewSession.h"
#include "inbox/rules/RulesSession.h"
#include "platform/EventWait.h"
#include "support/DovecotServer.h"

#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::test;

namespace {

QByteArray message(const QString &tag, int bodyBytes) {
    QByteArray m = "From: " + tag.toUtf8() +
                   "@example.org\r\nTo: user@example.org\r\nSubject: " + tag.toUtf8() + "\r\nMessage-ID: <" +
                   tag.toUtf8() + "@example.org>\r\n\r\n";
    while (m.size() < bodyBytes) m += "Line of the body of " + tag.toUtf8() + ", filling it to its size.\r\n";
    return m;
}

MailRule rule(const QString &name, RuleAction action, const QString &conditionText) {
    MailRule r{name, true, {}, action, false};
    RuleCondition c;
    QString why;
    if (!parseRuleCondition(conditionText, &c, &why)) qFatal("%s", qPrintable(why));
    r.conditions << c;
    return r;
}

bool deleteElsewhere(const DovecotServer &server, const QString &user, const QString &password, int number) {
    QTcpSocket socket;
    socket.connectToHost(server.host(), server.pop3Port());
    if (!socket.waitForConnected(10000)) return false;
    auto reply = [&socket] {
        while (!socket.canReadLine())
            if (!socket.waitForReadyRead(10000)) return QByteArray();
        return socket.readLine();
    };
    auto command = [&](const QByteArray &line) {
        socket.write(line + "\r\n");
        return reply().startsWith("+OK");
    };
    const bool ok = reply().startsWith("+OK") && command("USER " + user.toUtf8()) &&
                    command("PASS " + password.toUtf8()) && command("DELE " + QByteArray::number(number)) &&
                    command("QUIT");
    socket.waitForDisconnected(5000);
    return ok;
}

}  // namespace

class TestRulesDovecot : public QObject {
    Q_OBJECT
private slots:
    void applyDeletesExactlyWhatTheDryRunShowed();
};

void TestRulesDovecot::applyDeletesExactlyWhatTheDryRunShowed() {
    const DovecotServer *server = DovecotServer::instance();
    if (!server) QSKIP("started without the dovecot fixture");
    QTemporaryDir profile;
    QFile::copy(server->certificateFile(), profile.filePath("trusted-certificates.pem"));
    const QString trusted = profile.filePath("trusted-certificates.pem");
    AccountTable accounts;
    ProgramFlags flags;
    ProgramSettings settings;
    FakeConnectionStep connection;
    RecordingBoxes boxes;
    PreviewSession listed(
        [trusted] { return std::unique_ptr<MailControl>(std::make_unique<TmMail>(nullptr, trusted)); },
        accounts, flags, settings, connection, boxes);
    CheckCycle &cycle = listed.cycle();
    const auto listedRows = [&listed] {
        QList<InboxRow> rows;
        for (int i = 0; i < listed.rowCount(); ++i) rows << *listed.rowAt(i);
        return rows;
    };
    auto settled = [&] { return cycle.isIdle() && !cycle.commandRunning() && !cycle.checkFinishPending(); };

    // Two large messages, one of them from a sender a keep rule protects, a large one that
    // another client will remove, and small ones.
    const QString password = QStringLiteral("pw-rules");
    QStringList paths;
    const QString user = server->createMailbox(
        password,
        {message("small1", 2000), message("big1", 260 * 1024), message("boss", 300 * 1024),
         message("small2", 3000), message("big2", 220 * 1024), message("big3", 210 * 1024)},
        &paths);
    QStringList keys;
    for (const QString &p : paths) keys << DovecotServer::messageKey(p);
    QTest::qWait(1100);  // Dovecot reads its passwd-file again at most once a second
    accounts.append({QStringLiteral("Rules ") + user, user, password, server->host(), "yes", "pop3", "tls",
                     QString::number(server->pop3sPort())});

    cycle.checkCommand(CheckStarter::ToolButton);
    QVERIFY(waitUntil(settled, 60000));
    QCOMPARE(listed.rowCount(), 6);

    RulesSession session;
    session.dryRun({rule("big", RuleAction::Delete, "size-above 200"),
                    rule("boss", RuleAction::Keep, "sender boss@example.org")},
                   listedRows());
    QStringList shown;
    for (const InboxRow &row : session.rowsToDelete()) shown << row.caption;
    QCOMPARE(shown, (QStringList{"big1", "big2", "big3"}));
    QCOMPARE(session.result().kept.size(), 1);
    // The dry run deleted nothing.
    QCOMPARE(server->mailboxFiles(user).size(), 6);

    // Another client removes big3 (message 6) before Apply.
    QVERIFY(deleteElsewhere(*server, user, password, 6));

    QVERIFY(session.apply(listed));
    QVERIFY(!session.hasDryRun());
    QVERIFY(waitUntil(settled, 60000));
    QCOMPARE(cycle.lastDeletionSummary(), QStringLiteral("2 deleted, 1 skipped: no longer on the server"));
    QStringList left;
    for (const QString &f : server->mailboxFiles(user)) left << DovecotServer::messageKey(f);
    left.sort();
    QStringList expected{keys[0], keys[2], keys[3]};
    expected.sort();
    QCOMPARE(left, expected);
    QStringList captions;
    for (const InboxRow &row : listedRows()) captions << row.caption;
    QCOMPARE(captions, (QStringList{"small1", "boss", "small2"}));
    // A second Apply without a new dry run does nothing.
    QVERIFY(!session.apply(listed));
}

QTEST_GUILESS_MAIN(TestRulesDovecot)
#include "tst_rules_dovecot.moc"
