// SPDX-License-Identifier: GPL-3.0-or-later
// The check cycle with the real mail control against Twisted's POP3 server, in each of its
// offers: the listing, and deletions that remove exactly the chosen messages, also after another
// client renumbered the mailbox, with unique ids and without.
#include "RealServerCycle.h"
#include "controls/mail/TmMail.h"
#include "platform/EventWait.h"
#include "support/TwistedPop3Server.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::test;

// Runs the check cycle through a real POP3 control against a local server whose offers vary, and
// compares what was listed and deleted with what the server still holds. Each test function runs
// once for each row that addVariants supplies; a fresh TwistedRig starts the server, builds the
// control and adds one account. The tests then go in a fixed order: the rig's server is verified
// first, then a check fills the rows, and only then are rows picked by caption for deletion.
// Declaring the metatype is what lets Offers travel through a test data column to QFETCH.
Q_DECLARE_METATYPE(TwistedPop3Server::Offers)

namespace {

// The cycle with a TmMail, and one account on a server of its own.
struct TwistedRig : RealServerCycle {
    // A constructor cannot end the test, so a server that fails to start leaves server null and
    // the reason in error. In that case mail is null and no cycle was started, which is why each
    // test verifies rig.server before anything else.
    TwistedRig(const TwistedPop3Server::Offers &offers, MailSecurity security, const QStringList &tags) {
        QList<QByteArray> messages;
        for (const QString &tag : tags) messages << taggedMessage(tag);
        server = TwistedPop3Server::start(messages, offers, &error);
        if (!server) return;
        const QString pem = profile.filePath("trusted-certificates.pem");
        // QFile::copy does not overwrite, which is enough here because the profile directory is
        // new for each rig. Without a certificate file nothing is copied, and the control is given
        // a path where no file exists.
        if (!server->certificateFile().isEmpty()) QFile::copy(server->certificateFile(), pem);
        mail = std::make_unique<TmMail>(nullptr, pem);
        startCycle(*mail);
        // Only Tls selects the pop3s port; any other security value connects to the plain one.
        const quint16 port = security == MailSecurity::Tls ? server->pop3sPort() : server->pop3Port();
        Account account;
        account.Description = QStringLiteral("Twisted");
        account.Login = server->user();
        account.Password = server->password();
        account.Server = server->host();
        account.Check = QStringLiteral("yes");
        account.Type = QStringLiteral("pop3");
        account.Security = mailSecurityText(security);
        account.Port = QString::number(port);
        accounts.append(account);
    }

    QString statuses() const { return host.statuses.join(QStringLiteral(" | ")); }

    QString error;
    std::unique_ptr<TwistedPop3Server> server;
    QTemporaryDir profile;
    std::unique_ptr<TmMail> mail;
};

// Each row switches off one offer, or two in the last, so a failing row names the fallback that
// broke. Security travels as an int and is cast back in the tests, which saves a second metatype
// declaration.
void addVariants() {
    QTest::addColumn<TwistedPop3Server::Offers>("offers");
    QTest::addColumn<int>("security");
    const int none = int(MailSecurity::None);
    QTest::newRow("everything") << TwistedPop3Server::offering(true, true, true) << none;
    QTest::newRow("everything, tls") << TwistedPop3Server::offering(true, true, true)
                                     << int(MailSecurity::Tls);
    QTest::newRow("no uidl") << TwistedPop3Server::offering(false, true, true) << none;
    QTest::newRow("no top") << TwistedPop3Server::offering(true, false, true) << none;
    QTest::newRow("no capa") << TwistedPop3Server::offering(true, true, false) << none;
    QTest::newRow("no uidl, no top") << TwistedPop3Server::offering(false, false, true) << none;
}

}  // namespace

class TestCycleTwisted : public QObject {
    Q_OBJECT
private slots:
    void listsTheMailbox_data() { addVariants(); }
    // Encoded subjects must arrive decoded: the Q word's bytes C3 BC become the ü of "Grüße", and
    // the B word covers base64. Row i is compared with file i, so the listing must keep the
    // server's order.
    void listsTheMailbox() {
        QFETCH(TwistedPop3Server::Offers, offers);
        QFETCH(int, security);
        TwistedRig rig(offers, MailSecurity(security),
                       {"=?UTF-8?Q?Gr=C3=BC=C3=9Fe?=", "plain", "=?UTF-8?B?0J/RgNC4?="});
        QVERIFY2(rig.server, qPrintable(rig.error));
        const QStringList files = rig.server->messageFiles();

        QVERIFY2(rig.check(), qPrintable(rig.statuses()));
        QCOMPARE(rig.captions(), (QStringList{"Grüße", "plain", "При"}));
        for (int i = 0; i < files.size(); ++i) {
            const InboxRow &row = rig.host.rows.at(i);
            // Without UIDL the row must carry an empty id rather than an invented one.
            QCOMPARE(row.uniqueId, offers.uidl ? TwistedPop3Server::uniqueIdOf(files.at(i)) : QString());
            QFile file(files.at(i));
            // The size must equal the stored file's byte count in the variants without TOP too.
            QCOMPARE(row.sizeBytes, file.size());
            QCOMPARE(row.values.value(InboxRow::MessageNumber), QString::number(i + 1));
        }
        QVERIFY(rig.boxes.shown.isEmpty());
        QVERIFY(rig.cycle->accountFailures().isEmpty());
        // Listing must leave the mailbox as it was, with the same files under the same names.
        QCOMPARE(rig.server->messageFiles(), files);
    }

    void deletesExactlyTheSelectedMessages_data() { addVariants(); }
    void deletesExactlyTheSelectedMessages() {
        QFETCH(TwistedPop3Server::Offers, offers);
        QFETCH(int, security);
        TwistedRig rig(offers, MailSecurity(security), {"m1", "m2", "m3", "m4"});
        QVERIFY2(rig.server, qPrintable(rig.error));
        QVERIFY2(rig.check(), qPrintable(rig.statuses()));
        QCOMPARE(rig.captions(), (QStringList{"m1", "m2", "m3", "m4"}));

        QVERIFY(rig.deleteRows(rig.rowsWithCaptions({"m2", "m4"})));
        // The server's own subjects are compared before the summary, so the test does not rely on
        // the cycle's account of what it deleted.
        QCOMPARE(rig.server->subjects(), (QStringList{"m1", "m3"}));
        QCOMPARE(rig.cycle->lastDeletionSummary(), QStringLiteral("2 deleted"));
        // The check after the deletion lists what is left.
        QCOMPARE(rig.captions(), (QStringList{"m1", "m3"}));
        QVERIFY(rig.boxes.shown.isEmpty());
    }

    // Another client deletes message 1 between the check and the deletion: the selected m3 is
    // message 2 on the server now, and m4, of the very same size, holds its old number 3.
    void deletesTheChosenMessageAfterAnotherClientRenumberedTheMailbox_data() { addVariants(); }
    // The same result is demanded of all variants. In the rows without UIDL the listed ids are
    // empty, so neither id, number nor size can tell m3 from m4, and the match has to rest on
    // something else in the message.
    void deletesTheChosenMessageAfterAnotherClientRenumberedTheMailbox() {
        QFETCH(TwistedPop3Server::Offers, offers);
        QFETCH(int, security);
        TwistedRig rig(offers, MailSecurity(security), {"m1", "m2", "m3", "m4"});
        QVERIFY2(rig.server, qPrintable(rig.error));
        QVERIFY2(rig.check(), qPrintable(rig.statuses()));
        QVERIFY2(rig.captions() == (QStringList{"m1", "m2", "m3", "m4"}), qPrintable(rig.statuses()));
        // This has to come after the check, so that the rows still hold the old numbers 1 to 4
        // while the server counts m2, m3, m4 as 1 to 3.
        QVERIFY(rig.server->deleteAsAnotherClient(1));
        QCOMPARE(rig.server->subjects(), (QStringList{"m2", "m3", "m4"}));

        QVERIFY(rig.deleteRows(rig.rowsWithCaptions({"m3"})));
        // Whatever the deletion could not find, it must never take m4 in m3's place.
        QVERIFY2(rig.server->subjects().contains("m4"), qPrintable(rig.statuses()));
        QCOMPARE(rig.server->subjects(), (QStringList{"m2", "m4"}));
        QCOMPARE(rig.cycle->lastDeletionSummary(), QStringLiteral("1 deleted"));
        // Message numbers count from 1 but the account index from 0, so m3 of the only account is
        // reported as message 3 of Account:0.
        QVERIFY(rig.host.statuses.contains("Message 3 Account:0 is now message 2 on the server"));
        QCOMPARE(rig.captions(), (QStringList{"m2", "m4"}));
    }
};

QTEST_GUILESS_MAIN(TestCycleTwisted)
#include "tst_cycle_twisted.moc"
