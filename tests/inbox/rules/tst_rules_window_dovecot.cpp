// SPDX-License-Identifier: GPL-3.0-or-later
// The Rules window on the Inbox Preview window with the real mail control against the Dovecot
// fixture: "Apply" after a dry run, and delete rules after an automatic check.
#include "controls/mail/TmMail.h"
#include "dialup/ConnectionStep.h"
#include "inbox/PreviewSession.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/rules/RuleStore.h"
#include "inbox/rules/TRulesForm.h"
#include "inbox/window/TInboxPreview.h"
#include "platform/EventWait.h"
#include "platform/ProgramFlags.h"
#include "platform/ProgramPaths.h"
#include "platform/Registry.h"
#include "settings/AccountStore.h"
#include "settings/AccountTable.h"
#include "settings/ProgramSettings.h"
#include "support/DovecotServer.h"
#include "support/TestServices.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace pelnoria;
using namespace pelnoria::test;

namespace {

class NoConnection final : public ConnectionStep {
public:
    bool connect() override { return true; }
    void hangUp() override {}
};

QByteArray message(const QString &tag, int bytes) {
    QByteArray m = "From: " + tag.toUtf8() +
                   "@example.org\r\nTo: user@example.org\r\nSubject: " + tag.toUtf8() + "\r\nMessage-ID: <" +
                   tag.toUtf8() + "@rules.example.org>\r\n\r\n";
    while (m.size() < bytes) m += "Body line of " + tag.toUtf8() + " filling it to its size.\r\n";
    return m;
}

MailRule rule(const QString &name, RuleAction action, const QString &condition, bool afterAutomatic = false) {
    MailRule r{name, true, {}, action, afterAutomatic};
    RuleCondition c;
    parseRuleCondition(condition, &c, nullptr);
    r.conditions << c;
    return r;
}

struct Rig {
    Rig(const DovecotServer &server, const QList<QByteArray> &messages, const QList<MailRule> &rules,
        bool damagedRule = false)
        : server(server), paths(env.profileDir(), env.profileDir()) {
        QFile::copy(server.certificateFile(), env.profileDir() + "/trusted.pem");
        QStringList files;
        user = server.createMailbox(QStringLiteral("pw-rules-window"), messages, &files);
        for (const QString &f : files) keys << DovecotServer::messageKey(f);
        QTest::qWait(1100);  // Dovecot reads its passwd-file again at most once a second
        accounts.append({"Rules", user, "pw-rules-window", server.host(), "yes", "pop3", "tls",
                         QString::number(server.pop3sPort())});
        AccountStore(env.hive).save(accounts);  // the window loads its accounts from the store
        RuleStore(env.hive).save(rules);
        if (damagedRule) {
            TRegistry reg(env.hive);
            reg.OpenKey(RuleStore::keyPath() + "\\" + QString::number(rules.size()), true);
            reg.WriteString("Name", "Broken");
            reg.WriteString("Action", "delete");
            reg.WriteString("Condition0", "size-above many");
        }
        const QString trusted = env.profileDir() + "/trusted.pem";
        session = std::make_unique<PreviewSession>(
            [trusted] { return std::unique_ptr<MailControl>(std::make_unique<TmMail>(nullptr, trusted)); },
            accounts, flags, settings, connection, env.services.messageBoxes);
        window = std::make_unique<TInboxPreview>(env.services, paths, accounts, flags, connection, *session,
                                                 QStringList());
        form = std::make_unique<TRulesForm>(env.hive, *session, window->actions().rulesItem);
    }
    bool settled() const {
        CheckCycle &c = session->cycle();
        return c.isIdle() && !c.commandRunning() && !c.checkFinishPending();
    }
    QStringList left() const {
        QStringList out;
        for (const QString &f : server.mailboxFiles(user)) out << DovecotServer::messageKey(f);
        out.sort();
        return out;
    }
    QStringList keysOf(const QList<int> &numbers) const {
        QStringList out;
        for (int n : numbers) out << keys[n - 1];
        out.sort();
        return out;
    }
    QStringList activity() const {
        QStringList out;
        for (int i = 0; i < window->documentList().count(); ++i)
            out << window->documentList().item(i)->text();
        return out;
    }

    const DovecotServer &server;
    TestEnvironment env;
    ProgramPaths paths;
    AccountTable accounts;
    ProgramFlags flags;
    ProgramSettings settings;
    NoConnection connection;
    QString user;
    QStringList keys;
    std::unique_ptr<PreviewSession> session;
    std::unique_ptr<TInboxPreview> window;
    std::unique_ptr<TRulesForm> form;
};

}  // namespace

class TestRulesWindowDovecot : public QObject {
    Q_OBJECT
private slots:
    void applyInTheWindowDeletesTheDryRunsRows();
    void anAutomaticCheckRunsOnlyTheSwitchedOnDeleteRules();
};

void TestRulesWindowDovecot::applyInTheWindowDeletesTheDryRunsRows() {
    const DovecotServer *server = DovecotServer::instance();
    if (!server) QSKIP("started without the dovecot fixture");
    Rig rig(*server, {message("small", 3000), message("large1", 230 * 1024), message("large2", 400 * 1024)},
            {rule("delete everything over 200 KB", RuleAction::Delete, "size-above 200")});
    rig.window->CheckForEmailToolBttnClick(CheckStarter::ToolButton);
    QVERIFY(waitUntil([&] { return rig.settled(); }, 60000));
    // A manual check runs no rule by itself.
    QCOMPARE(rig.left().size(), 3);

    rig.form->showWindow();
    QSignalSpy shown(rig.form.get(), &TRulesForm::dryRunShown);
    rig.form->findChild<QPushButton *>("DryRun")->click();
    QVERIFY(shown.wait(30000));
    auto *tree = rig.form->findChild<QTreeWidget *>("DryRunResult");
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(1), QStringLiteral("large1"));
    QCOMPARE(tree->topLevelItem(0)->child(1)->text(1), QStringLiteral("large2"));
    QCOMPARE(rig.left().size(), 3);

    rig.form->findChild<QPushButton *>("Apply")->click();
    QVERIFY(waitUntil([&] { return rig.settled() && rig.left().size() == 1; }, 60000));
    QCOMPARE(rig.left(), rig.keysOf({1}));
    QVERIFY(waitUntil([&] { return rig.window->rowCount() == 1; }, 10000));
    QCOMPARE(rig.session->rowAt(0)->caption, QStringLiteral("small"));
}

void TestRulesWindowDovecot::anAutomaticCheckRunsOnlyTheSwitchedOnDeleteRules() {
    const DovecotServer *server = DovecotServer::instance();
    if (!server) QSKIP("started without the dovecot fixture");
    Rig rig(*server,
            {message("spam1", 2000), message("keepme", 2000), message("large", 300 * 1024),
             message("spam2", 2000)},
            {rule("spam", RuleAction::Delete, "subject spam", true),
             rule("large", RuleAction::Delete, "size-above 200"),  // not switched on
             rule("keep", RuleAction::Keep, "subject keepme")},
            true);
    rig.window->CheckForEmailToolBttnClick(CheckStarter::AutoCheckTimer);
    QVERIFY(waitUntil([&] { return rig.settled() && rig.left().size() == 2; }, 60000));
    QCOMPARE(rig.left(), rig.keysOf({2, 3}));
    // The check after the deletion has run, and starts no further deletion.
    QTest::qWait(200);
    QVERIFY(rig.settled());
    QCOMPARE(rig.left().size(), 2);
    const QStringList activity = rig.activity();
    QVERIFY2(activity.contains("Rule \"spam\" deletes message 1 Rules: spam1"),
             qPrintable(activity.join(" | ")));
    QVERIFY(activity.contains("Rule \"spam\" deletes message 4 Rules: spam2"));
    QCOMPARE(activity.filter("A rule cannot be read and is never applied: rule 3 (\"Broken\")").size(), 1);
}

QTEST_MAIN(TestRulesWindowDovecot)
#include "tst_rules_window_dovecot.moc"
