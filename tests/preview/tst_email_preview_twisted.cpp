// SPDX-License-Identifier: GPL-3.0-or-later
// The Email Preview window with the real mail control against Twisted's POP3 server, in each of
// its offers: whole messages byte for byte, and a large one stopped at the download limit.
#include "RealServerMessages.h"
#include "controls/mail/TmMail.h"
#include "dialup/ConnectionStep.h"
#include "platform/ProgramPaths.h"
#include "preview/PreviewTexts.h"
#include "preview/TEmailPreviewForm.h"
#include "settings/AccountTable.h"
#include "settings/ProgramSettings.h"
#include "support/TestServices.h"
#include "support/TwistedPop3Server.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace pelnoria;
using namespace pelnoria::test;
using pelnoria::test::TwistedPop3Server;

// Runs complete downloads over a real socket and compares the window's temporary file with the
// message given to the server. Each data row starts a server with its own offers; a Preview then
// turns that server's address, log-on and certificate into an account and opens windows on it.
// Settings must be changed before open(), which starts the download at once. The declaration here
// lets the Offers type be used as a column of test data and has to stand outside any namespace.
Q_DECLARE_METATYPE(TwistedPop3Server::Offers)

namespace {

// The form is declared last so that it is destroyed before the accounts, settings and status list
// it works with.
struct Preview {
    test::TestEnvironment env;
    ProgramPaths paths{QString(), env.profileDir()};
    AccountTable accounts;
    ProgramSettings settings;
    LanConnectionStep lan;
    QStringList statuses;
    std::unique_ptr<TEmailPreviewForm> form;

    Preview(const TwistedPop3Server &server, MailSecurity security) {
        // QFile::copy() creates no folders, so the profile folder must exist before the
        // certificate is put there. A server without a certificate leaves the copy out.
        QDir().mkpath(env.profileDir());
        if (!server.certificateFile().isEmpty())
            QFile::copy(server.certificateFile(), paths.trustedCertificatesFile());
        // The server listens on separate ports for plain and TLS connections. The port and the
        // security text stored in the account must belong together, or the log-on cannot succeed.
        const quint16 port = security == MailSecurity::Tls ? server.pop3sPort() : server.pop3Port();
        Account account;
        account.Description = QStringLiteral("Twisted");
        account.Login = server.user();
        account.Password = server.password();
        account.Server = server.host();
        account.Check = QStringLiteral("yes");
        account.Type = QStringLiteral("pop3");
        account.Security = mailSecurityText(security);
        account.Port = QString::number(port);
        accounts.append(account);
    }
    // Builds a fresh window for each message, so a reference from an earlier call is no longer
    // valid. The row names the message by number only and gives no unique id, which also suits a
    // server that does not offer UIDL.
    TEmailPreviewForm &open(int messageNumber) {
        TEmailPreviewForm::Hooks hooks{[this](const QString &t) { statuses.append(t); }, [](bool) {},
                                       [](bool) {}};
        // Captured by value, so each control the form asks for, the replacement after a run
        // included, is given the same certificate file.
        const QString pem = paths.trustedCertificatesFile();
        form = std::make_unique<TEmailPreviewForm>(
            env.services, paths, accounts, settings, lan,
            [pem] { return std::make_unique<TmMail>(nullptr, pem); }, hooks);
        InboxRow row;
        row.caption = "subject";
        row.values = QStringList(InboxRow::kValueCount, QString());
        row.values[InboxRow::AccountIndex] = "0";
        row.values[InboxRow::MessageNumber] = QString::number(messageNumber);
        form->startPreview(row);
        return *form;
    }
    // The button is enabled only after a file was written. A download that fails never makes this
    // true, and the caller's wait then runs into its timeout.
    bool finished() const { return form->findChild<QPushButton *>("OpenInDefBttn")->isEnabled(); }
    QString document() const { return form->findChild<QLabel *>("Document")->text(); }
};

// Both tests share these rows. The flags of offering() stand for UIDL, TOP and CAPA in that order,
// as the row names show. The security mode travels as an int, which needs no type registration,
// and is cast back by the tests.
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
}

}  // namespace

class TestEmailPreviewTwisted : public QObject {
    Q_OBJECT

private slots:
    void wholeMessagesAsTheServerHoldsThem_data() { addVariants(); }
    void wholeMessagesAsTheServerHoldsThem() {
        QFETCH(TwistedPop3Server::Offers, offers);
        QFETCH(int, security);
        // POP3 puts an extra dot before each line that starts with one, so "..two dots" travels as
        // "...two dots" and a lone "." as "..". Exactly one dot must be removed again. The second
        // message ends with an empty line, which must survive as well.
        const QList<QByteArray> originals{
            message("dots", "line one\r\n.starts with a dot\r\n..two dots\r\n.\r\n...\r\nend\r\n"),
            message("plain", "Nothing special.\r\n\r\n"),
        };
        QString error;
        const auto server = TwistedPop3Server::start(originals, offers, &error);
        QVERIFY2(server, qPrintable(error));
        Preview p(*server, MailSecurity(security));
        // Message numbers start at 1 and list positions at 0. The second round also shows that the
        // same server can be used again after the first window's connection was dropped.
        for (int n = 1; n <= 2; ++n) {
            TEmailPreviewForm &form = p.open(n);
            QTRY_VERIFY_WITH_TIMEOUT(p.finished(), 20000);
            QCOMPARE(readAll(form.temporaryFile()), originals.at(n - 1));
            QVERIFY(p.document().startsWith("100% ("));
        }
        QVERIFY(p.env.messageBoxes.shown.isEmpty());
    }

    void largeMessageStopsAtTheLimit_data() { addVariants(); }
    // Stops a message of about 200 kilobytes at 25, far enough from its end that the limit and not
    // the end of the data finishes the transfer.
    void largeMessageStopsAtTheLimit() {
        QFETCH(TwistedPop3Server::Offers, offers);
        QFETCH(int, security);
        const QByteArray original = message("large", largeBody(200 * 1024));
        QString error;
        const auto server = TwistedPop3Server::start({original}, offers, &error);
        QVERIFY2(server, qPrintable(error));
        Preview p(*server, MailSecurity(security));
        p.settings.DownloadLimit = 25;
        TEmailPreviewForm &form = p.open(1);
        QTRY_VERIFY_WITH_TIMEOUT(p.finished(), 20000);

        // What follows the data in the file: the note, if the default settings ask for it, and the
        // closing CR LF.
        const QByteArray tail =
            (p.settings.NotCompleteMessage ? partialMessageNote() : QByteArray()) + "\r\n";
        const QByteArray written = readAll(form.temporaryFile());
        QVERIFY(written.endsWith(tail));
        const QByteArray data = written.chopped(tail.size());
        // The transfer stops only once the limit is reached, so at least 25600 bytes are kept. How
        // far it goes beyond that depends on the size of the pieces, hence a range and no exact
        // figure.
        QVERIFY(data.size() >= 25 * 1024);
        QVERIFY(data.size() < original.size());
        // The kept part must be an unbroken beginning of the original, with no status line before
        // it and no bytes lost between pieces.
        QVERIFY(original.startsWith(data));
        QCOMPARE(p.statuses.last(), QStringLiteral("Download ended"));
        // The server still holds its message file, so breaking off the download removed nothing
        // from the mailbox.
        QCOMPARE(server->messageFiles().size(), 1);
    }
};

QTEST_MAIN(TestEmailPreviewTwisted)
#include "tst_email_preview_twisted.moc"
