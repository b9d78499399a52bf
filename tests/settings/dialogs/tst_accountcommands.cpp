// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleAccounts.h"
#include "platform/ProgramFlags.h"
#include "settings/AccountTable.h"
#include "settings/dialogs/AccountListCommands.h"
#include "settings/dialogs/SecurityPortRule.h"

#include <QTest>

using namespace pelnoria;
using pelnoria::test::sampleAccount;

namespace {

QStringList descriptions(const AccountTable &t) { return t.AccountDescriptions(); }

}  // namespace

class TestAccountCommands : public QObject {
    Q_OBJECT
private slots:
    void imageIndexByType_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("image");
        // clang-format off
        QTest::newRow("pop3") << "pop3" << 2;
        QTest::newRow("upper POP3") << "POP3" << 2;
        QTest::newRow("smtp") << "smtp" << 3;
        QTest::newRow("mixed Smtp") << "Smtp" << 3;
        QTest::newRow("imap") << "imap" << 4;
        QTest::newRow("upper IMAP") << "IMAP" << 4;
        QTest::newRow("blank-padded") << " pop3" << -1;
        QTest::newRow("empty") << "" << -1;
        // clang-format on
    }
    void imageIndexByType() {
        QFETCH(QString, type);
        QFETCH(int, image);
        QCOMPARE(accountImageIndex(type), image);
    }

    void listRowsFollowTheTable() {
        AccountTable table;
        table.append(sampleAccount("A"));
        table.append(sampleAccount("B", "no", "SMTP"));
        const QList<AccountListRow> rows = accountListRows(table);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].caption, QStringLiteral("B"));
        QCOMPARE(rows[1].active, QStringLiteral("no"));
        QCOMPARE(rows[1].server, QStringLiteral("pop.b.test"));
        QCOMPARE(rows[1].login, QStringLiteral("B-login"));
        QCOMPARE(rows[1].type, QStringLiteral("SMTP"));
        QCOMPARE(rows[1].imageIndex, 3);
    }

    void newAccountIsTrimmedLowerCasedAndActive() {
        AccountTable table;
        ProgramFlags flags;
        AccountListCommands commands(table, flags);
        const Account typed{"  Home  ", " kelvo ", " secret ", "  POP.Example.COM ",
                            "",         "smtp",    "starttls", " 110 "};
        QCOMPARE(commands.addAccount(typed), 0);
        QVERIFY(flags.AccountsChanged);
        const Account stored = table.row(0);
        QCOMPARE(stored.Description, QStringLiteral("Home"));
        QCOMPARE(stored.Login, QStringLiteral("kelvo"));
        QCOMPARE(stored.Password, QStringLiteral("secret"));
        QCOMPARE(stored.Server, QStringLiteral("pop.example.com"));
        QCOMPARE(stored.Check, QStringLiteral("yes"));
        QCOMPARE(stored.Type, QStringLiteral("smtp"));
        QCOMPARE(stored.Security, QStringLiteral("starttls"));
        QCOMPARE(stored.Port, QStringLiteral("110"));
        QCOMPARE(commands.addAccount(typed), 1);
    }

    void editKeepsBlanksAndTheCheckEntry() {
        AccountTable table;
        ProgramFlags flags;
        table.append(sampleAccount("A", "no"));
        AccountListCommands commands(table, flags);
        commands.editStarted();
        QVERIFY(flags.AccountsChanged);
        commands.replaceAccount(0, {" A ", " l ", " p ", " mail.x ", "yes", "smtp", "none", "110"});
        const Account stored = table.row(0);
        QCOMPARE(stored.Description, QStringLiteral(" A "));
        QCOMPARE(stored.Login, QStringLiteral(" l "));
        QCOMPARE(stored.Password, QStringLiteral(" p "));
        QCOMPARE(stored.Server, QStringLiteral(" mail.x "));
        QCOMPARE(stored.Check, QStringLiteral("no"));
        QCOMPARE(stored.Type, QStringLiteral("smtp"));
        QCOMPARE(stored.Security, QStringLiteral("none"));
    }

    void deleteSelectsTheLastRow() {
        AccountTable table;
        ProgramFlags flags;
        for (const char *n : {"A", "B", "C"}) table.append(sampleAccount(n));
        AccountListCommands commands(table, flags);
        QCOMPARE(commands.deleteAccount(0), 1);
        QCOMPARE(descriptions(table), QStringList({"B", "C"}));
        QVERIFY(flags.AccountsChanged);
        QCOMPARE(commands.deleteAccount(1), 0);
        QCOMPARE(commands.deleteAccount(0), -1);
        QVERIFY(table.isEmpty());
    }

    void toggleActive_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<bool>("toggled");
        QTest::addColumn<QString>("after");
        // clang-format off
        QTest::newRow("yes") << "yes" << true << "no";
        QTest::newRow("no") << "no" << true << "yes";
        QTest::newRow("Yes stays") << "Yes" << false << "Yes";
        QTest::newRow("empty stays") << "" << false << "";
        // clang-format on
    }
    void toggleActive() {
        QFETCH(QString, check);
        QFETCH(bool, toggled);
        QFETCH(QString, after);
        AccountTable table;
        ProgramFlags flags;
        table.append(sampleAccount("A", check));
        AccountListCommands commands(table, flags);
        QCOMPARE(commands.toggleActive(0), toggled);
        QCOMPARE(table.row(0).Check, after);
        QVERIFY(flags.AccountsChanged);  // set even when the entry is left as it was
    }

    void move_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("movedTo");
        QTest::addColumn<QStringList>("order");
        const QStringList unchanged{"A", "B", "C"};
        // clang-format off
        QTest::newRow("middle up") << 1 << true << 0 << QStringList{"B", "A", "C"};
        QTest::newRow("middle down") << 1 << false << 2 << QStringList{"A", "C", "B"};
        QTest::newRow("last up") << 2 << true << 1 << QStringList{"A", "C", "B"};
        QTest::newRow("first up") << 0 << true << -1 << unchanged;
        QTest::newRow("last down") << 2 << false << -1 << unchanged;
        // clang-format on
    }
    void move() {
        QFETCH(int, row);
        QFETCH(bool, up);
        QFETCH(int, movedTo);
        QFETCH(QStringList, order);
        AccountTable table;
        ProgramFlags flags;
        for (const char *n : {"A", "B", "C"}) table.append(sampleAccount(n));
        AccountListCommands commands(table, flags);
        QCOMPARE(up ? commands.moveUp(row) : commands.moveDown(row), movedTo);
        QCOMPARE(descriptions(table), order);
        // All columns move together.
        for (int i = 0; i < table.count(); ++i)
            QCOMPARE(table.AccountLogins().at(i), order.at(i) + QStringLiteral("-login"));
        QCOMPARE(flags.AccountsChanged, movedTo >= 0);
    }

    void portFollowsSecurityUntilTyped() {
        SecurityPortRule rule;
        rule.reset(MailSecurity::Tls, QString());
        QCOMPARE(rule.port(), quint16(995));
        QCOMPARE(rule.securityChanged(MailSecurity::StartTls), quint16(110));
        QCOMPARE(rule.securityChanged(MailSecurity::None), quint16(110));
        QCOMPARE(rule.securityChanged(MailSecurity::Tls), quint16(995));
        rule.portTyped(2995);
        QVERIFY(!rule.follows());
        QCOMPARE(rule.securityChanged(MailSecurity::StartTls), quint16(2995));
        rule.portTyped(110);  // the mode's own port again: follows from here on
        QCOMPARE(rule.securityChanged(MailSecurity::Tls), quint16(995));
    }

    void storedPort_data() {
        QTest::addColumn<QString>("security");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("follows");
        // clang-format off
        QTest::newRow("empty, tls") << "tls" << "" << 995 << true;
        QTest::newRow("empty, starttls") << "starttls" << "" << 110 << true;
        QTest::newRow("own port") << "starttls" << "110" << 110 << true;
        QTest::newRow("other port") << "tls" << "1995" << 1995 << false;
        QTest::newRow("tls port under starttls") << "starttls" << "995" << 995 << false;
        QTest::newRow("not a number") << "tls" << "pop" << 995 << true;
        QTest::newRow("zero") << "none" << "0" << 110 << true;
        QTest::newRow("too large") << "tls" << "70000" << 995 << true;
        // clang-format on
    }
    void storedPort() {
        QFETCH(QString, security);
        QFETCH(QString, stored);
        QFETCH(int, port);
        QFETCH(bool, follows);
        SecurityPortRule rule;
        rule.reset(mailSecurityFromText(security), stored);
        QCOMPARE(int(rule.port()), port);
        QCOMPARE(rule.follows(), follows);
    }

    // An IMAP account's stored port: its own protocol's usual port follows, any other one stays.
    void storedPortOfAnImapAccount_data() {
        QTest::addColumn<QString>("security");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("follows");
        QTest::addColumn<int>("asPop3");  // what the box shows once the protocol becomes POP3
        // clang-format off
        QTest::newRow("empty, tls") << "tls" << "" << 993 << true << 995;
        QTest::newRow("empty, starttls") << "starttls" << "" << 143 << true << 110;
        QTest::newRow("own port") << "tls" << "993" << 993 << true << 995;
        QTest::newRow("the POP3 port is one of its own") << "tls" << "995" << 995 << false << 995;
        QTest::newRow("other port") << "none" << "10143" << 10143 << false << 10143;
        // clang-format on
    }
    void storedPortOfAnImapAccount() {
        QFETCH(QString, security);
        QFETCH(QString, stored);
        QFETCH(int, port);
        QFETCH(bool, follows);
        QFETCH(int, asPop3);
        SecurityPortRule rule;
        rule.reset(mailSecurityFromText(security), stored, MailProtocol::Imap);
        QCOMPARE(int(rule.port()), port);
        QCOMPARE(rule.follows(), follows);
        QCOMPARE(int(rule.protocolChanged(MailProtocol::Pop3)), asPop3);
    }

    void securityChoiceOrder() {
        for (MailSecurity s : {MailSecurity::Tls, MailSecurity::StartTls, MailSecurity::None})
            QCOMPARE(securityAtChoice(securityChoiceIndex(s)), s);
        QCOMPARE(securityChoiceIndex(MailSecurity::None), 2);
        QCOMPARE(securityAtChoice(-1), MailSecurity::Tls);
    }
};

QTEST_GUILESS_MAIN(TestAccountCommands)
#include "tst_accountcommands.moc"
