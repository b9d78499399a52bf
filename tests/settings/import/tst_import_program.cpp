// SPDX-License-Identifier: GPL-3.0-or-later
// The import as the program runs it: a Thunderbird profile in the home folder is listed by the
// account window's "&Import", importing it adds the account, the password is typed when the
// connect step asks for it, and the check that follows connects the way Thunderbird did.
#include "ImportProgramFlow.h"
#include "inbox/cycle/FakeMailControl.h"
#include "inbox/list/InboxListModel.h"
#include "inbox/window/InboxListView.h"
#include "settings/AccountTable.h"

#include <QListWidget>
#include <QPointer>
#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::test;

class TestImportProgram : public QObject {
    Q_OBJECT
private slots:
    void thunderbirdAccountImportedAndChecked();
    void importerGathersWhenFirstOpened();
};

void TestImportProgram::thunderbirdAccountImportedAndChecked() {
    QList<QPointer<FakeMailControl>> mails;
    ProgramRig rig([&mails] {
        auto mail = std::make_unique<FakeMailControl>();
        mail->servers[QStringLiteral("pop.home.example")] =
            FakeMailbox{{fakeMessage(QStringLiteral("u1"), 1200, QStringLiteral("Welcome home"))}};
        mails << mail.get();
        return std::unique_ptr<MailControl>(std::move(mail));
    });
    QVERIFY(rig.home.thunderbird(thunderbirdServer(1, "Home mail", "pop.home.example", "kelvo", 1995, 3)));
    rig.start();

    const ImportRoad road = importFirstEntryThroughTheAccountWindow(rig, QStringLiteral("s3cret"));
    QVERIFY(road.accountWindowOpened && road.importerOpened && road.editOpened);
    QCOMPARE(road.importerLines, QStringList{"Home mail\t\t(Mozilla Thunderbird)"});
    QCOMPARE(road.accountServers, QStringList{"pop.home.example"});

    // The account window closed with the table changed: a check of the new account follows.
    QTRY_VERIFY_WITH_TIMEOUT(rig.cycleDone() && rig.program.inboxPreview().rowCount() == 1, 10000);
    QCOMPARE(rig.program.inboxPreview().inboxList().model().rowAt(0)->caption,
             QStringLiteral("Welcome home"));
    FakeMailControl &mail = *mails.first();
    QCOMPARE(mail.Host, QStringLiteral("pop.home.example"));
    QCOMPARE(mail.LogonName, QStringLiteral("kelvo"));
    QCOMPARE(mail.LogonPassword, QStringLiteral("s3cret"));
    QCOMPARE(mail.Security, MailSecurity::Tls);
    QCOMPARE(mail.Port, quint16(1995));
    QCOMPARE(rig.env.messageBoxes.shown.size(), 1);  // only the missing-settings box
    QCOMPARE(rig.env.messageBoxes.unexpected, 0);
}

void TestImportProgram::importerGathersWhenFirstOpened() {
    // Nothing of other programs' files is read at start-up: a profile written after it is listed
    // when the importer first opens, and the importer keeps what it gathered then.
    ProgramRig rig;
    rig.start();
    QVERIFY(rig.home.thunderbird(thunderbirdServer(1, "Late", "pop.late.example", "l", 995, 3)));
    QList<QStringList> listed;
    QStringList afterImport;
    auto openImporter = [&] {
        rig.env.messageBoxes.answerNext(MessageBoxes::Answer::Ok);  // "Nothing selected"
        WhenModal importer(QStringLiteral("ImportESettForm"), [&](QWidget &window) {
            auto *list = window.findChild<QListWidget *>("ImportList");
            QStringList lines;
            for (int i = 0; i < list->count(); ++i) lines << list->item(i)->data(Qt::UserRole).toString();
            listed << lines;
            QTest::mouseClick(window.findChild<QWidget *>("ImportBttn"), Qt::LeftButton);
            afterImport << (window.isVisible() ? "still open" : "closed");
            window.close();
        });
        WhenModal accountWindow(QStringLiteral("PopSettingsForm"), [&](QWidget &window) {
            QTest::mouseClick(window.findChild<QWidget *>("ImportBttn"), Qt::LeftButton);
            QTest::mouseClick(window.findChild<QWidget *>("OkBttn"), Qt::LeftButton);
        });
        rig.program.inboxPreview().ShowAccountBuilderClick(CheckStarter::MenuItem);
    };
    openImporter();
    QVERIFY(rig.home.thunderbird(thunderbirdServer(1, "Late", "pop.late.example", "l", 995, 3) +
                                 thunderbirdServer(2, "Later", "pop.later.example", "l", 995, 3)));
    openImporter();
    const QStringList late{"Late\t\t(Mozilla Thunderbird)"};
    QCOMPARE(listed, (QList<QStringList>{late, late}));
    QCOMPARE(afterImport, QStringList({"still open", "still open"}));
    QCOMPARE(rig.env.messageBoxes.shown.size(), 2);
    QCOMPARE(rig.env.messageBoxes.shown[0].caption, QStringLiteral("Nothing selected"));
    QVERIFY(rig.cycleDone());
    QCOMPARE(rig.program.inboxPreview().rowCount(), 0);
}

QTEST_MAIN(TestImportProgram)
#include "tst_import_program.moc"
