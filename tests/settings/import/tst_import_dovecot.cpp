// SPDX-License-Identifier: GPL-3.0-or-later
// The import against the real server: a Thunderbird account on Dovecot's TLS port, imported
// through the account window with the password typed when asked, is checked over TLS by the
// program's own POP3 control.
#include "ImportProgramFlow.h"
#include "inbox/list/InboxListModel.h"
#include "inbox/window/InboxListView.h"
#include "settings/AccountTable.h"
#include "support/DovecotServer.h"

#include <QFile>
#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::test;

class TestImportDovecot : public QObject {
    Q_OBJECT
private slots:
    void importedThunderbirdAccountChecksOverTls();
};

void TestImportDovecot::importedThunderbirdAccountChecksOverTls() {
    const DovecotServer *server = DovecotServer::instance();
    if (!server) QSKIP("the Dovecot fixture is not running");
    const QString user = server->createMailbox(
        QStringLiteral("pw-import"),
        {"From: sender@example.org\r\nTo: user@example.org\r\nSubject: Imported and checked\r\n"
         "Message-ID: <imported@example.org>\r\n\r\nBody\r\n"});
    // Dovecot reads its passwd-file again at most once a second.
    QTest::qWait(1100);

    ProgramRig rig;  // the program's own POP3 controls, trusting the fixture's certificate
    QVERIFY(QFile::copy(server->certificateFile(), rig.paths.trustedCertificatesFile()));
    // socketType 3: TLS from the first byte, on the port that speaks nothing else.
    QVERIFY(rig.home.thunderbird(
        thunderbirdServer(1, "Dovecot", server->host().toUtf8(), user.toUtf8(), server->pop3sPort(), 3)));
    rig.start();

    const ImportRoad road = importFirstEntryThroughTheAccountWindow(rig, QStringLiteral("pw-import"));
    QVERIFY(road.accountWindowOpened && road.importerOpened && road.editOpened);
    QCOMPARE(road.importerLines, QStringList{"Dovecot\t\t(Mozilla Thunderbird)"});
    QCOMPARE(road.accountServers, QStringList{server->host()});

    QTRY_VERIFY_WITH_TIMEOUT(rig.cycleDone(), 60000);
    TInboxPreview &inbox = rig.program.inboxPreview();
    QCOMPARE(rig.cycle().accountFailures().lines(), QStringList());
    QCOMPARE(inbox.rowCount(), 1);
    QCOMPARE(inbox.inboxList().model().rowAt(0)->caption, QStringLiteral("Imported and checked"));
    QCOMPARE(rig.env.messageBoxes.unexpected, 0);
}

QTEST_MAIN(TestImportDovecot)
#include "tst_import_dovecot.moc"
