// SPDX-License-Identifier: GPL-3.0-or-later
// The importer window offscreen, driven through its controls: listing, importing in list order
// with the check cycle's connect step asking each password, and "Nothing selected".
#include "CycleTestRig.h"
#include "ImportTestSupport.h"
#include "ModalDriver.h"
#include "settings/dialogs/AccountEditForm.h"
#include "settings/import/ImportESettForm.h"
#include "support/TestServices.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

using namespace pelnoria;
using pelnoria::test::SampleHome;
using pelnoria::test::thunderbirdServer;
using pelnoria::test::WhenModal;
using Answer = MessageBoxes::Answer;

namespace {

template <class T>
T *child(QObject &parent, const char *name) {
    return parent.findChild<T *>(QLatin1String(name));
}

// The importer with the real check cycle (over a scripted mail control) and the real edit
// dialog; message boxes are answered through the seam.
struct ImportRig {
    test::TestEnvironment env;
    SampleHome home;
    AccountTable accounts;
    ProgramFlags flags;
    ProgramSettings settings;
    test::FakeMailControl mail;
    test::RecordingHost host;
    test::FakeConnectionStep connection;
    TAccountEditForm edit;
    CheckCycle cycle{mail, accounts, flags, settings, host, connection, env.messageBoxes};
    std::unique_ptr<TImportESettForm> form;

    ImportRig() {
        host.editor = [this](Account &account) { return editAccount(edit, account); };
    }
    // Makes the window and shows it, which gathers what the home folder holds now (not modally:
    // the test drives it).
    void make() {
        form = std::make_unique<TImportESettForm>(env.services, accounts, flags, home.env,
                                                  [this](int row) { cycle.connectStep(row); });
    }
    void open() {
        make();
        form->show();
    }
    QListWidget &list() { return *child<QListWidget>(*form, "ImportList"); }
    QStringList listTexts() {
        QStringList out;
        for (int i = 0; i < list().count(); ++i) out << list().item(i)->text();
        return out;
    }
    void clickImport() { QTest::mouseClick(child<QPushButton>(*form, "ImportBttn"), Qt::LeftButton); }
};

// Types the password into the edit dialog and presses OK (or Cancel).
std::function<void(QWidget &)> typePassword(const QString &password, bool ok = true,
                                            QStringList *hostsSeen = nullptr) {
    return [=](QWidget &dialog) {
        if (hostsSeen) *hostsSeen << child<QLineEdit>(dialog, "HostName")->text();
        QTest::keyClicks(child<QLineEdit>(dialog, "Password"), password);
        QTest::mouseClick(child<QPushButton>(dialog, ok ? "OkBttn" : "CancelBttn"), Qt::LeftButton);
    };
}

}  // namespace

class TestImportForm : public QObject {
    Q_OBJECT
private slots:
    void windowAndGatheringOnce();
    void importsAThunderbirdAccountAskingItsPassword();
    void importsAnImapAccountWithItsProtocolAndFolder();
    void twoSelectedImportInListOrderEachAskingItsPassword();
    void nothingSelected();
    void nothingToOffer();
    void namesFromFilesAreShownNeutralised();
    void filesLeftOutAreSaid();
};

void TestImportForm::windowAndGatheringOnce() {
    ImportRig rig;
    rig.make();
    // Made, the window has read nothing; it gathers when it first shows.
    QVERIFY(!rig.form->gathered());
    QVERIFY(rig.home.write(".mpoprc", "account first\nhost first.example\n"));
    rig.form->show();
    QVERIFY(rig.form->gathered());
    QCOMPARE(rig.form->windowTitle(), QStringLiteral("Email Settings Importer"));
    QCOMPARE(child<QPushButton>(*rig.form, "ImportBttn")->text(), QStringLiteral("&Import"));
    QVERIFY(child<QPushButton>(*rig.form, "ImportBttn")->isDefault());
    QCOMPARE(child<QPushButton>(*rig.form, "CancelBttn")->text(), QStringLiteral("&Cancel"));
    QCOMPARE(rig.list().selectionMode(), QAbstractItemView::ExtendedSelection);
    // What another program gains later appears only in a new run.
    QVERIFY(rig.home.write(".mpoprc",
                           "account first\nhost first.example\naccount second\nhost second.example\n"));
    rig.form->hide();
    rig.form->show();
    QCOMPARE(rig.listTexts(), QStringList{"first\t\t(mpop)"});
    QTest::mouseClick(child<QPushButton>(*rig.form, "CancelBttn"), Qt::LeftButton);
    QVERIFY(!rig.form->isVisible());
    QVERIFY(rig.accounts.isEmpty());
}

void TestImportForm::importsAThunderbirdAccountAskingItsPassword() {
    ImportRig rig;
    QVERIFY(rig.home.thunderbird(thunderbirdServer(1, "Home mail", "pop.home.example", "kelvo", 995, 3)));
    rig.open();
    QCOMPARE(rig.listTexts(), QStringList{"Home mail\t\t(Mozilla Thunderbird)"});

    rig.env.messageBoxes.answerNext(Answer::Ok);  // the missing-settings box
    QStringList hosts;
    WhenModal edit("AccountEditForm", typePassword("s3cret", true, &hosts));
    rig.list().item(0)->setSelected(true);
    rig.clickImport();

    QVERIFY(edit.opened());
    QCOMPARE(hosts, QStringList{"pop.home.example"});  // the dialog was filled with the new row
    QCOMPARE(rig.accounts.count(), 1);
    const Account a = rig.accounts.row(0);
    QCOMPARE(QStringList({a.Description, a.Login, a.Password, a.Server, a.Check, a.Type, a.Security, a.Port}),
             QStringList({"Home mail", "kelvo", "s3cret", "pop.home.example", "yes", "pop3", "tls", "995"}));
    QVERIFY(rig.flags.AccountsChanged);
    QVERIFY(!rig.form->isVisible());
    QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
    QCOMPARE(rig.env.messageBoxes.shown[0].caption,
             QStringLiteral("Missing Settings in Account: \"Home mail\""));
    QVERIFY(rig.env.messageBoxes.shown[0].text.contains("No password specified"));
    QVERIFY(!rig.env.messageBoxes.shown[0].text.contains("No POP server specified"));
    QVERIFY(rig.mail.commands.isEmpty());  // the connect step stopped at the missing password
}

// The missing password opens the edit dialog on the imported IMAP account: it shows the protocol,
// port and folder the other program named, and the account keeps them.
void TestImportForm::importsAnImapAccountWithItsProtocolAndFolder() {
    ImportRig rig;
    QVERIFY(rig.home.write(".fetchmailrc", "poll imap.example proto imap user joe folder Lists/Qt ssl\n"));
    rig.open();
    QCOMPARE(rig.listTexts(), QStringList{"joe@imap.example\t\t(fetchmail, IMAP)"});

    rig.env.messageBoxes.answerNext(Answer::Ok);  // the missing-settings box
    QStringList shown;
    WhenModal edit("AccountEditForm", [&](QWidget &dialog) {
        shown << child<QComboBox>(dialog, "Protocol")->currentText()
              << child<QSpinBox>(dialog, "Port")->text() << child<QLineEdit>(dialog, "Folder")->text();
        typePassword("s3cret")(dialog);
    });
    rig.list().item(0)->setSelected(true);
    rig.clickImport();

    QVERIFY(edit.opened());
    QCOMPARE(shown, QStringList({"IMAP", "993", "Lists/Qt"}));
    QCOMPARE(rig.accounts.count(), 1);
    const Account a = rig.accounts.row(0);
    QCOMPARE(QStringList({a.Server, a.Password, a.Type, a.Security, a.Port, a.Folder}),
             QStringList({"imap.example", "s3cret", "imap", "tls", "993", "Lists/Qt"}));
}

void TestImportForm::twoSelectedImportInListOrderEachAskingItsPassword() {
    ImportRig rig;
    rig.accounts.append({"Existing", "e", "pw", "pop.e.example", "yes", "pop3", "tls", "995"});
    QVERIFY(rig.home.write(".mpoprc",
                           "account first\nhost first.example\nuser f\ntls_starttls off\n"
                           "account middle\nhost middle.example\n"
                           "account last\nhost last.example\nuser l\ntls off\n"));
    rig.open();
    QCOMPARE(rig.listTexts(), QStringList({"first\t\t(mpop)", "middle\t\t(mpop)", "last\t\t(mpop)"}));

    rig.env.messageBoxes.answerNext(Answer::Ok);
    rig.env.messageBoxes.answerNext(Answer::Ok);
    QStringList hosts;
    std::unique_ptr<WhenModal> second;
    WhenModal first("AccountEditForm", [&](QWidget &dialog) {
        typePassword("p1", true, &hosts)(dialog);
        // The second dialog is the same window shown again, once this one has closed.
        second = std::make_unique<WhenModal>("AccountEditForm", typePassword("p2", false, &hosts));
    });
    // Selected last entry first: the import goes in list order all the same.
    rig.list().item(2)->setSelected(true);
    rig.list().item(0)->setSelected(true);
    rig.clickImport();

    QVERIFY(first.opened());
    QVERIFY(second && second->opened());
    QCOMPARE(hosts, QStringList({"first.example", "last.example"}));
    QCOMPARE(rig.accounts.AccountServers(), QStringList({"pop.e.example", "first.example", "last.example"}));
    QCOMPARE(rig.accounts.AccountPasswords(), QStringList({"pw", "p1", ""}));  // the second was cancelled
    QCOMPARE(rig.accounts.AccountSecurities(), QStringList({"tls", "tls", "none"}));
    QCOMPARE(rig.accounts.AccountPorts(), QStringList({"995", "995", "110"}));
    QCOMPARE(rig.env.messageBoxes.shown.size(), 2);
    QCOMPARE(rig.env.messageBoxes.shown[0].caption, QStringLiteral("Missing Settings in Account: \"first\""));
    QCOMPARE(rig.env.messageBoxes.shown[1].caption, QStringLiteral("Missing Settings in Account: \"last\""));
    QVERIFY(rig.flags.AccountsChanged);
    QVERIFY(!rig.form->isVisible());
}

void TestImportForm::nothingSelected() {
    ImportRig rig;
    QVERIFY(rig.home.write(".mpoprc", "account only\nhost only.example\n"));
    rig.open();
    rig.env.messageBoxes.answerNext(Answer::Ok);
    rig.clickImport();
    QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
    QCOMPARE(rig.env.messageBoxes.shown[0].caption, QStringLiteral("Nothing selected"));
    QCOMPARE(rig.env.messageBoxes.shown[0].text, QStringLiteral("Nothing selected"));
    QCOMPARE(rig.env.messageBoxes.shown[0].icon, MessageBoxes::Icon::None);
    QVERIFY(rig.accounts.isEmpty());
    QVERIFY(!rig.flags.AccountsChanged);
    QVERIFY(rig.form->isVisible());  // the importer stays open
}

// With no account to offer the window says so, and "&Import" tells why instead of asking for a
// selection there cannot be.
void TestImportForm::nothingToOffer() {
    ImportRig rig;
    QVERIFY(rig.home.write(".fetchmailrc", "poll old.example proto pop2 user joe\n"));
    rig.open();
    QCOMPARE(rig.list().count(), 0);
    const QLabel *said = child<QLabel>(*rig.form, "NothingFoundLbl");
    QVERIFY(said->isVisible());
    QVERIFY(!rig.list().isVisible());  // the text stands in the empty list's place
    QVERIFY2(said->text().startsWith("No other mail program on this computer has a POP3 or IMAP account"),
             qPrintable(said->text()));
    rig.env.messageBoxes.answerNext(Answer::Ok);
    rig.clickImport();
    QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
    QCOMPARE(rig.env.messageBoxes.shown[0].caption, QStringLiteral("Nothing to import"));
    QVERIFY(rig.env.messageBoxes.shown[0].text.startsWith(said->text() + "\rSet up your accounts with"));
    QVERIFY(rig.accounts.isEmpty());
    QVERIFY(!rig.flags.AccountsChanged);
    QVERIFY(rig.form->isVisible());

    ImportRig offering;
    QVERIFY(offering.home.write(".mpoprc", "account only\nhost only.example\n"));
    offering.open();
    QVERIFY(!child<QLabel>(*offering.form, "NothingFoundLbl")->isVisible());
    QVERIFY(offering.list().isVisible());
}

void TestImportForm::namesFromFilesAreShownNeutralised() {
    ImportRig rig;
    // A right-to-left override would show "Invoice<RLO>fdp.exe" as "Invoice exe.pdf".
    QVERIFY(rig.home.thunderbird(thunderbirdServer(1,
                                                   "Invoice\xE2\x80\xAE"
                                                   "fdp.exe",
                                                   "pop.example.org", "u", 995, 3)));
    rig.open();
    QCOMPARE(rig.list().count(), 1);
    QCOMPARE(rig.list().item(0)->text(), QStringLiteral("Invoicefdp.exe\t\t(Mozilla Thunderbird)"));
    QCOMPARE(rig.list().item(0)->data(Qt::UserRole).toString(),
             QStringLiteral("Invoice\u202Efdp.exe\t\t(Mozilla Thunderbird)"));
}

void TestImportForm::filesLeftOutAreSaid() {
    ImportRig rig;
    // Just past the bound: not read at all, and said so.
    QVERIFY(rig.home.write(".claws-mail/accountrc", QByteArray(importLimits::kMaxFileBytes + 1, '#')));
    // A named pipe would keep a reader waiting for a writer.
    QVERIFY(QDir().mkpath(rig.home.path(".config/mpop")));
    QCOMPARE(::mkfifo(QFile::encodeName(rig.home.path(".config/mpop/config")).constData(), 0600), 0);
    QVERIFY(rig.home.write(".fetchmailrc", "poll pop.fetch.example protocol pop3 user \"f\"\n"));
    rig.open();
    QCOMPARE(rig.list().count(), 1);  // the readable source is listed all the same
    const QLabel *problems = child<QLabel>(*rig.form, "ImportProblems");
    QVERIFY(problems->isVisible());
    QCOMPARE(problems->textFormat(), Qt::PlainText);
    const QString said = problems->text();
    QVERIFY2(said.contains("accountrc\" is too large to be read"), qPrintable(said));
    QVERIFY2(said.contains("mpop/config\" is not a plain file"), qPrintable(said));

    ImportRig quiet;  // missing files are only programs that are not installed
    quiet.open();
    QVERIFY(!child<QLabel>(*quiet.form, "ImportProblems")->isVisible());
}

QTEST_MAIN(TestImportForm)
#include "tst_import_form.moc"
