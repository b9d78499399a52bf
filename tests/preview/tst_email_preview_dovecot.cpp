// SPDX-License-Identifier: GPL-3.0-or-later
// The Email Preview window with the real mail control against Dovecot (the CTest fixture
// "dovecot"), over POP3 and IMAP: the limit, whole messages byte for byte, file numbering, closing
// early, an empty mailbox.
#include "RealServerMessages.h"
#include "controls/imap/ProtocolMail.h"
#include "dialup/ConnectionStep.h"
#include "platform/ProgramPaths.h"
#include "preview/PreviewTexts.h"
#include "preview/TEmailPreviewForm.h"
#include "settings/AccountTable.h"
#include "settings/ProgramSettings.h"
#include "support/DovecotServer.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace pelnoria;
using namespace pelnoria::test;
using pelnoria::test::DovecotServer;

namespace {

struct Preview {
    test::TestEnvironment env;
    ProgramPaths paths{QString(), env.profileDir()};
    AccountTable accounts;
    ProgramSettings settings;
    LanConnectionStep lan;
    QStringList statuses;
    std::unique_ptr<TEmailPreviewForm> form;

    Preview(const DovecotServer &server, const QString &user, bool imap = false) {
        QDir().mkpath(env.profileDir());
        QFile::copy(server.certificateFile(), paths.trustedCertificatesFile());
        accounts.append({"Dovecot", user, "pw", server.host(), "yes", imap ? "imap" : "pop3", "tls",
                         QString::number(imap ? server.imapsPort() : server.pop3sPort())});
    }
    TEmailPreviewForm &open(int messageNumber) {
        TEmailPreviewForm::Hooks hooks{[this](const QString &t) { statuses.append(t); }, [](bool) {},
                                       [](bool) {}};
        const QString pem = paths.trustedCertificatesFile();
        form = std::make_unique<TEmailPreviewForm>(
            env.services, paths, accounts, settings, lan,
            [pem] { return std::make_unique<imap::ProtocolMail>(nullptr, pem); }, hooks);
        InboxRow row;
        row.caption = "subject";
        row.values = QStringList(InboxRow::kValueCount, QString());
        row.values[InboxRow::AccountIndex] = "0";
        row.values[InboxRow::MessageNumber] = QString::number(messageNumber);
        form->startPreview(row);
        return *form;
    }
    bool finished() const { return form->findChild<QPushButton *>("OpenInDefBttn")->isEnabled(); }
    QString document() const { return form->findChild<QLabel *>("Document")->text(); }
};

}  // namespace

class TestEmailPreviewDovecot : public QObject {
    Q_OBJECT
    const DovecotServer *server = nullptr;

private slots:
    void initTestCase() {
        server = DovecotServer::instance();
        if (!server) QSKIP("started without the dovecot fixture");
    }

    void largeMessageStopsAtTheLimit_data() {
        QTest::addColumn<bool>("note");
        QTest::addColumn<bool>("imap");
        QTest::newRow("note") << true << false;
        QTest::newRow("no note") << false << false;
        QTest::newRow("IMAP, note") << true << true;
    }
    void largeMessageStopsAtTheLimit() {
        QFETCH(bool, note);
        QFETCH(bool, imap);
        const QByteArray original = message("large", largeBody(200 * 1024));
        Preview p(*server, server->createMailbox("pw", {original}), imap);
        p.settings.DownloadLimit = 25;
        p.settings.NotCompleteMessage = note;
        TEmailPreviewForm &form = p.open(1);
        QTRY_VERIFY_WITH_TIMEOUT(p.finished(), 20000);

        const QByteArray written = readAll(form.temporaryFile());
        const QByteArray tail = (note ? partialMessageNote() : QByteArray()) + "\r\n";
        QVERIFY(written.endsWith(tail));
        const QByteArray data = written.chopped(tail.size());
        QVERIFY(data.size() >= 25 * 1024);
        QVERIFY(data.size() < original.size());
        QVERIFY(original.startsWith(data));
        QCOMPARE(p.statuses.last(), QStringLiteral("Download ended"));
    }

    void wholeMessagesAsTheServerHoldsThem_data() {
        QTest::addColumn<bool>("imap");
        QTest::newRow("POP3") << false;
        QTest::newRow("IMAP") << true;
    }
    void wholeMessagesAsTheServerHoldsThem() {
        QFETCH(bool, imap);
        const QList<QByteArray> originals{
            message("dots", "line one\r\n.starts with a dot\r\n..two dots\r\n.\r\n...\r\nend\r\n"),
            message("plain", "Nothing special.\r\n\r\n"),
        };
        QStringList files;
        Preview p(*server, server->createMailbox("pw", originals, &files), imap);
        // Read now: Dovecot moves a file from new/ to cur/ once it has been retrieved.
        const QList<QByteArray> held{readAll(files.at(0)), readAll(files.at(1))};
        QVERIFY(held.at(0).contains("\r\n..two dots\r\n"));
        for (int n = 1; n <= 2; ++n) {
            TEmailPreviewForm &form = p.open(n);
            QTRY_VERIFY_WITH_TIMEOUT(p.finished(), 20000);
            QCOMPARE(form.temporaryFile(), p.paths.messagesDir() + "/pelnor" + QString::number(n) + ".eml");
            QCOMPARE(readAll(form.temporaryFile()), held.at(n - 1));
            QVERIFY(p.document().startsWith("100% ("));
        }
    }

    void closingWhileConnecting() {
        Preview p(*server, server->createMailbox("pw", {message("x", "y\r\n")}));
        TEmailPreviewForm &form = p.open(1);
        form.close();
        QCOMPARE(readAll(p.paths.messagesDir() + "/pelnor1.eml"), QByteArray("\r\n"));
        QTest::qWait(300);  // a late event of the dropped connection would show here
        QVERIFY(p.env.messageBoxes.shown.isEmpty());
        QCOMPARE(form.windowTitle(), QStringLiteral("Email Preview"));
        QCOMPARE(p.statuses.last(), QStringLiteral("Ready"));
    }

    void emptyMailbox() {
        Preview p(*server, server->createMailbox("pw", {}));
        TEmailPreviewForm &form = p.open(1);
        QTRY_COMPARE_WITH_TIMEOUT(p.document(), QStringLiteral("Download finished. Disconnected"), 20000);
        QVERIFY(p.statuses.contains("No mail waiting"));
        QVERIFY(!p.finished());
        QCOMPARE(form.windowTitle(), QStringLiteral("Email Preview"));
    }
};

QTEST_MAIN(TestEmailPreviewDovecot)
#include "tst_email_preview_dovecot.moc"
