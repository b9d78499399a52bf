// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialup/ConnectionStep.h"
#include "platform/ProgramPaths.h"
#include "platform/Registry.h"
#include "preview/FakeMailControl.h"
#include "preview/PreviewMessages.h"
#include "preview/TEmailPreviewForm.h"
#include "preview/TSafeMessageView.h"
#include "settings/AccountTable.h"
#include "settings/ProgramSettings.h"
#include "settings/StorePaths.h"
#include "support/TestServices.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace pelnoria;
using test::FakeMailControl;

using test::bigMessage;
using test::readAll;
using test::serverPieces;

namespace {

class NoConnection final : public ConnectionStep {
public:
    bool connect() override { return false; }
    void hangUp() override {}
};

InboxRow rowFor(const QString &accountIndex, int messageNumber) {
    InboxRow row;
    row.caption = "Hello & welcome";
    row.values = QStringList(InboxRow::kValueCount, QString());
    row.values[InboxRow::From] = "Anna <anna@example.org>";
    row.values[InboxRow::AccountIndex] = accountIndex;
    row.values[InboxRow::MessageNumber] = QString::number(messageNumber);
    return row;
}

struct Fixture {
    test::TestEnvironment env;
    ProgramPaths paths{QString(), env.profileDir()};
    AccountTable accounts;
    ProgramSettings settings;
    LanConnectionStep lan;
    QStringList statuses;
    QStringList firstCalls;  // what the first control was asked to do
    QList<bool> busy, timer;
    QList<QPointer<FakeMailControl>> made;
    std::function<void(FakeMailControl &)> script = [](FakeMailControl &) {};
    std::unique_ptr<TEmailPreviewForm> form;

    Fixture() {
        accounts.append({"Home", "anna", "secret", "pop.example", "yes", "pop3", "tls", ""});
        accounts.append({"Work", "bob", "hidden", "mail.work.example", "yes", "pop3", "tls", ""});
    }
    TEmailPreviewForm &make(ConnectionStep *connection = nullptr) {
        TEmailPreviewForm::Hooks hooks{[this](const QString &t) { statuses.append(t); },
                                       [this](bool b) { busy.append(b); },
                                       [this](bool on) { timer.append(on); }};
        form = std::make_unique<TEmailPreviewForm>(
            env.services, paths, accounts, settings, connection ? *connection : lan,
            [this] {
                auto control = std::make_unique<FakeMailControl>();
                if (made.isEmpty()) {
                    control->callLog = &firstCalls;
                    script(*control);
                }
                made.append(control.get());
                return control;
            },
            hooks);
        return *form;
    }
    FakeMailControl *first() const { return made.value(0); }
    template <typename T>
    T *child(const char *name) const {
        return form->findChild<T *>(QString::fromLatin1(name));
    }
    QString text(const char *label) const { return child<QLabel>(label)->text(); }
    QStringList messageFiles() const { return QDir(paths.messagesDir()).entryList(QDir::Files); }
};

}  // namespace

class TestEmailPreviewForm : public QObject {
    Q_OBJECT
private slots:
    void wholeMessageUnderTheLimit() {
        Fixture fx;
        const QByteArray message = "Subject: hi\r\n\r\n+OK is a line\r\nRETR too\r\n.dot\r\n";
        fx.script = [&](FakeMailControl &c) {
            c.pieces = serverPieces(message, 0);  // lines beginning like the status line come alone
            c.messageSize = message.size();
        };
        TEmailPreviewForm &form = fx.make();
        form.startPreview(rowFor("1", 3));
        QVERIFY(form.isVisible());
        QCOMPARE(fx.text("AccountLbl"), QStringLiteral("Work"));
        QCOMPARE(fx.text("FromLbl"), QStringLiteral("From: Anna <anna@example.org>"));
        QCOMPARE(fx.text("SubjectLbl"), QStringLiteral("Subject: Hello & welcome"));
        QCOMPARE(fx.first()->Host, QStringLiteral("mail.work.example"));
        QCOMPARE(fx.first()->LogonName, QStringLiteral("bob"));
        QCOMPARE(fx.first()->Flags, MailControl::kFlagsMessage);
        QCOMPARE(fx.first()->MessageID, QStringLiteral("3"));
        QCOMPARE(fx.busy, QList<bool>{true});
        QCOMPARE(fx.timer, QList<bool>{false});

        QTRY_VERIFY(fx.child<QPushButton>("OpenInDefBttn")->isEnabled());
        QCOMPARE(fx.firstCalls, (QStringList{"Connect mail.work.example", "Retrieve 260 3 Flags=4"}));
        QCOMPARE(form.temporaryFile(), fx.paths.messagesDir() + "/pelnor1.eml");
        QCOMPARE(readAll(form.temporaryFile()), message);
        QVERIFY(fx.child<QPushButton>("SaveAsBttn")->isEnabled());
        QVERIFY(fx.child<QLabel>("DownloadSpeedLbl")->isHidden());
        QVERIFY(fx.text("Document").startsWith("100% ("));
        QCOMPARE(form.cycleState(), TEmailPreviewForm::PreviewIdle);
        QVERIFY(fx.statuses.contains("Connecting to mail.work.example ..."));
        QVERIFY(fx.statuses.contains("1 mail found"));
        QVERIFY(fx.statuses.contains("Retrieving Message #3"));
        QCOMPARE(fx.statuses.last(), QStringLiteral("Download ended"));
        // The connection is dropped, not ended: the control is replaced, never told to quit.
        QTRY_VERIFY(fx.first() == nullptr);
        QCOMPARE(fx.made.size(), 2);
        QVERIFY(form.mail() == fx.made.at(1).data());
        QVERIFY(form.isVisible());  // no AutoOpen
        QVERIFY(fx.env.urlOpener.opened.isEmpty());
    }

    // The bar and the text follow the bytes against the server's size, and stop at the whole
    // when more comes over the line than the server counted.
    void progressNeverPassesTheWhole_data() {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<int>("percent");
        QTest::newRow("a quarter") << qint64(1024) << 25;
        QTest::newRow("whole") << qint64(4096) << 100;
        QTest::newRow("more than counted") << qint64(4300) << 100;
    }
    void progressNeverPassesTheWhole() {
        QFETCH(qint64, received);
        QFETCH(int, percent);
        Fixture fx;
        fx.script = [](FakeMailControl &c) { c.messageCount = 0; };  // the cycle itself shows nothing
        TEmailPreviewForm &form = fx.make();
        form.startPreview(rowFor("0", 1));
        emit fx.first()->OnProgress(received, 4096);
        auto *bar = fx.child<QProgressBar>("WholeMailProgress");
        QCOMPARE(bar->maximum(), 4096);
        QCOMPARE(bar->value(), int(std::min<qint64>(received, 4096)));
        QVERIFY2(fx.text("Document").startsWith(QString::number(percent) + "% ("),
                 qPrintable(fx.text("Document")));
    }

    // The account's password command runs before the connection; its answer is the log-on's
    // secret. When it fails the window stays hidden and the status says why.
    void passwordCommandBeforeTheConnection_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("failure");
        QTest::newRow("answers") << "printf \"tok-work\\n\"" << QString();
        QTest::newRow("fails") << "false"
                               << "Work: The password command failed (exit code 1).";
    }
    void passwordCommandBeforeTheConnection() {
        QFETCH(QString, command);
        QFETCH(QString, failure);
        Fixture fx;
        Account work = fx.accounts.row(1);
        work.Password.clear();
        work.PasswordCommand = command;
        work.Auth = QStringLiteral("oauthbearer");
        fx.accounts.replace(1, work);
        const QByteArray message = "Subject: hi\r\n\r\nbody\r\n";
        fx.script = [&](FakeMailControl &c) {
            c.pieces = serverPieces(message, 0);
            c.messageSize = message.size();
        };
        TEmailPreviewForm &form = fx.make();
        form.startPreview(rowFor("1", 3));
        if (!failure.isEmpty()) {
            QVERIFY(!form.isVisible());
            QCOMPARE(fx.statuses.last(), failure);
            QVERIFY(fx.firstCalls.isEmpty());
            return;
        }
        QVERIFY(form.isVisible());
        QCOMPARE(fx.first()->LogonPassword, QStringLiteral("tok-work"));
        QCOMPARE(fx.first()->Auth, MailAuth::OAuthBearer);
        QTRY_VERIFY(fx.child<QPushButton>("OpenInDefBttn")->isEnabled());
        QCOMPARE(readAll(form.temporaryFile()), message);
    }

    void limitStopsTheDownload_data() {
        QTest::addColumn<bool>("note");
        QTest::newRow("with note") << true;
        QTest::newRow("without note") << false;
    }
    void limitStopsTheDownload() {
        QFETCH(bool, note);
        Fixture fx;
        fx.settings.DownloadLimit = 2;
        fx.settings.NotCompleteMessage = note;
        const QByteArray message = bigMessage(10000);
        fx.script = [&](FakeMailControl &c) {
            c.pieces = serverPieces(message, 700);
            c.messageSize = message.size();
        };
        TEmailPreviewForm &form = fx.make();
        form.startPreview(rowFor("0", 1));
        QTRY_VERIFY(fx.child<QPushButton>("OpenInDefBttn")->isEnabled());
        const QByteArray written = readAll(form.temporaryFile());
        const QByteArray expectedNote = note ? partialNoteText() : QByteArray();
        QVERIFY(written.endsWith(expectedNote + "\r\n"));
        const QByteArray data = written.chopped(expectedNote.size() + 2);
        QCOMPARE(fx.text("DownloadSpeedLbl"), QStringLiteral("Download aborted (2kb limit reached)"));
        QCOMPARE(fx.statuses.last(), QStringLiteral("Download ended"));
        // The bar stands at what was kept, the piece that crossed the limit counted.
        auto *bar = fx.child<QProgressBar>("WholeMailProgress");
        QCOMPARE(bar->maximum(), int(message.size()));
        QCOMPARE(bar->value(), int(data.size()));
        QTRY_VERIFY(fx.first() == nullptr);

        // "View" shows what arrived inside the program and says that it is cut.
        QPushButton *view = fx.child<QPushButton>("ViewBttn");
        QVERIFY(view->isEnabled());
        view->click();
        auto *shown = form.findChild<TSafeMessageView *>();
        QVERIFY(shown);
        QVERIFY(shown->message().partial);
        QVERIFY(shown->findChild<QLabel *>("ViewNotes")->text().startsWith("The message is cut"));
        QVERIFY(fx.env.urlOpener.opened.isEmpty());
    }

    void unwritableFolderIsReported() {
        Fixture fx;
        const QString elsewhere = fx.env.profileDir() + "/elsewhere";
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QFile::link(elsewhere, fx.paths.messagesDir()));
        fx.script = [](FakeMailControl &c) { c.pieces = serverPieces("Subject: a\r\n\r\nb\r\n"); };
        TEmailPreviewForm &form = fx.make();
        form.startPreview(rowFor("0", 1));
        QTRY_VERIFY(fx.first() == nullptr);  // finished and dropped
        QVERIFY(fx.statuses.last().contains("symbolic link"));
        QVERIFY(!fx.child<QPushButton>("OpenInDefBttn")->isEnabled());
        QVERIFY(form.temporaryFile().isEmpty());
        form.close();  // the finish step does not run a second time
        QVERIFY(QDir(elsewhere).isEmpty());
        QVERIFY(fx.env.urlOpener.opened.isEmpty());
    }

    void autoOpenOpensAndCloses() {
        Fixture fx;
        fx.settings.AutoOpen = true;
        fx.script = [](FakeMailControl &c) { c.pieces = serverPieces("Subject: a\r\n\r\nb\r\n"); };
        TEmailPreviewForm &form = fx.make();
        QVERIFY(fx.child<QCheckBox>("AutoOpenchk")->isChecked());
        form.startPreview(rowFor("0", 1));
        QTRY_VERIFY(!form.isVisible());
        QCOMPARE(fx.env.urlOpener.opened, QList<QUrl>{QUrl::fromLocalFile(form.temporaryFile())});
        QCOMPARE(fx.busy, (QList<bool>{true, false}));
        QCOMPARE(fx.statuses.last(), QStringLiteral("Ready"));
    }

    void closingWhileConnecting() {
        Fixture fx;
        fx.settings.AutoOpen = true;
        fx.script = [](FakeMailControl &c) { c.completeConnect = false; };
        TEmailPreviewForm &form = fx.make();
        form.startPreview(rowFor("0", 1));
        QTest::mouseClick(fx.child<QPushButton>("Button1"), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(readAll(fx.paths.messagesDir() + "/pelnor1.eml"), QByteArray("\r\n"));
        QVERIFY(fx.env.urlOpener.opened.isEmpty());  // closed by the user: nothing opens
        QVERIFY(fx.env.messageBoxes.shown.isEmpty());
        QTRY_VERIFY(fx.first() == nullptr);
        QCOMPARE(fx.timer, (QList<bool>{false, true}));
        QCOMPARE(fx.busy, (QList<bool>{true, false}));
        QCOMPARE(fx.statuses.last(), QStringLiteral("Ready"));
    }

    // The end command can run among the events the start handles, or during the download: the
    // window then connects nothing more, writes nothing and opens nothing.
    void endingWithTheProgram_data() {
        QTest::addColumn<bool>("duringStart");
        QTest::newRow("during the start") << true;
        QTest::newRow("while retrieving") << false;
    }
    void endingWithTheProgram() {
        QFETCH(bool, duringStart);
        Fixture fx;
        fx.settings.AutoOpen = true;
        fx.script = [](FakeMailControl &c) { c.pieces = serverPieces(bigMessage(20000), 1000); };
        TEmailPreviewForm &form = fx.make();
        if (duringStart) QTimer::singleShot(0, &form, [&form] { form.endWithProgram(); });
        form.startPreview(rowFor("0", 1));
        if (!duringStart)
            connect(
                fx.first(), &MailControl::OnProgress, &form, [&form] { form.endWithProgram(); },
                Qt::SingleShotConnection);
        QTRY_VERIFY(form.endedWithProgram());
        QTest::qWait(30);
        QVERIFY(form.endedWithProgram());
        QVERIFY(!form.isVisible());
        QCOMPARE(fx.firstCalls, duringStart ? QStringList()
                                            : (QStringList{"Connect pop.example", "Retrieve 260 1 Flags=4"}));
        QCOMPARE(fx.messageFiles(), QStringList());
        QVERIFY(fx.env.urlOpener.opened.isEmpty());
        QVERIFY(!fx.child<QPushButton>("OpenInDefBttn")->isEnabled());
        QTRY_VERIFY(fx.first() == nullptr || duringStart);  // the connection is dropped
    }

    void secondPreviewTakesNextNumber() {
        Fixture fx;
        fx.script = [](FakeMailControl &c) { c.pieces = serverPieces("Subject: a\r\n\r\nb\r\n"); };
        fx.make().startPreview(rowFor("0", 1));
        QTRY_VERIFY(fx.child<QPushButton>("OpenInDefBttn")->isEnabled());
        fx.made.clear();
        fx.make().startPreview(rowFor("0", 1));
        QTRY_VERIFY(fx.child<QPushButton>("OpenInDefBttn")->isEnabled());
        QCOMPARE(fx.form->temporaryFile(), fx.paths.messagesDir() + "/pelnor2.eml");
        QCOMPARE(fx.messageFiles(), (QStringList{"pelnor1.eml", "pelnor2.eml"}));
    }

    void emptyMailbox() {
        Fixture fx;
        fx.script = [](FakeMailControl &c) { c.messageCount = 0; };
        TEmailPreviewForm &form = fx.make();
        form.startPreview(rowFor("0", 1));
        QTRY_COMPARE(fx.text("Document"), QStringLiteral("Download finished. Disconnected"));
        QCOMPARE(fx.firstCalls, (QStringList{"Connect pop.example", "Action 8"}));
        QVERIFY(!fx.child<QPushButton>("OpenInDefBttn")->isEnabled());
        QCOMPARE(form.cycleState(), TEmailPreviewForm::PreviewIdle);
    }

    void messageGoneFromTheServer() {
        Fixture fx;
        fx.script = [](FakeMailControl &c) {
            c.messageCount = 2;
            c.uniqueIds = {"uid-b", "uid-d"};
        };
        InboxRow row = rowFor("0", 2);
        row.uniqueId = "uid-c";
        fx.make().startPreview(row);
        QTRY_COMPARE(fx.text("Document"), QStringLiteral("The message is no longer on the server"));
        QCOMPARE(fx.firstCalls, (QStringList{"Connect pop.example", "Action 8"}));
        QVERIFY(fx.statuses.contains("The message is no longer on the server"));
        QVERIFY(!fx.child<QPushButton>("OpenInDefBttn")->isEnabled());
    }

    void connectRaises() {
        Fixture fx;
        fx.script = [](FakeMailControl &c) { c.throwOnConnect = true; };
        TEmailPreviewForm &form = fx.make();
        form.startPreview(rowFor("0", 1));
        QVERIFY(form.isVisible());
        QCOMPARE(fx.text("Document"), QStringLiteral("Error while connecting"));
        QCOMPARE(fx.statuses.last(), QStringLiteral("Error while connecting"));
    }

    void asyncErrorOnlyChangesCaption() {
        Fixture fx;
        fx.script = [](FakeMailControl &c) { c.completeConnect = false; };
        TEmailPreviewForm &form = fx.make();
        form.startPreview(rowFor("0", 1));
        fx.first()->failAsync(10061, "Connection refused");
        QCOMPARE(form.windowTitle(), QStringLiteral("Connection refused"));
        QCOMPARE(form.cycleState(), TEmailPreviewForm::PreviewConnecting);
    }

    void noInternetConnection() {
        Fixture fx;
        NoConnection offline;
        TEmailPreviewForm &form = fx.make(&offline);
        form.startPreview(rowFor("0", 1));
        QVERIFY(!form.isVisible());
        QCOMPARE(fx.statuses, QStringList{"No internet connection could be established"});
        QVERIFY(fx.firstCalls.isEmpty());
    }

    void accountIndexThatIsNoNumber() {
        Fixture fx;
        fx.script = [](FakeMailControl &c) { c.completeConnect = false; };
        fx.make().startPreview(rowFor("x7", 1));
        QCOMPARE(fx.first()->Host, QStringLiteral("pop.example"));
        QCOMPARE(fx.text("AccountLbl"), QStringLiteral("Home"));
    }

    void placeAndAutoOpenAreStored() {
        Fixture fx;
        {
            TRegistry reg(fx.env.hive);
            QVERIFY(reg.OpenKey(storeKeyPath("EmailPreview"), true));
            reg.WriteInteger("Top", 40);
            reg.WriteInteger("Left", 50);
        }
        fx.script = [](FakeMailControl &c) { c.completeConnect = false; };
        TEmailPreviewForm &form = fx.make();
        QCOMPARE(form.pos(), QPoint(50, 40));
        form.startPreview(rowFor("0", 1));
        fx.child<QCheckBox>("AutoOpenchk")->setChecked(true);
        form.move(70, 60);
        form.close();
        QVERIFY(fx.settings.AutoOpen);
        TRegistry reg(fx.env.hive);
        QVERIFY(reg.OpenKey(storeKeyPath("EmailPreview"), false));
        QCOMPARE(reg.ReadInteger("Left"), 70);
        QCOMPARE(reg.ReadInteger("Top"), 60);
        QCOMPARE(reg.ReadInteger("Width"), form.width());
        QCOMPARE(reg.ReadInteger("Height"), form.height());
        QVERIFY(reg.ReadBool("AutoOpen"));
    }

    void saveAsCopiesTheFile() {
        Fixture fx;
        const QByteArray message = "Subject: keep\r\n\r\nme\r\n";
        fx.script = [&](FakeMailControl &c) { c.pieces = serverPieces(message); };
        TEmailPreviewForm &form = fx.make();
        form.startPreview(rowFor("0", 1));
        QTRY_VERIFY(fx.child<QPushButton>("SaveAsBttn")->isEnabled());

        const QString target = fx.env.profileDir() + "/saved";
        QFile old(target + ".eml");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents that are longer");
        old.close();
        fx.env.fileDialogs.nextPath = target;  // no extension typed: the default one is added
        QTest::mouseClick(fx.child<QPushButton>("SaveAsBttn"), Qt::LeftButton);
        QCOMPARE(readAll(target + ".eml"), message);
        QCOMPARE(fx.env.fileDialogs.asked, QStringList{"Save As"});

        QTest::mouseClick(fx.child<QPushButton>("SaveAsBttn"), Qt::LeftButton);  // cancelled
        QVERIFY(fx.env.messageBoxes.shown.isEmpty());

        QTest::mouseClick(fx.child<QPushButton>("OpenInDefBttn"), Qt::LeftButton);
        QCOMPARE(fx.env.urlOpener.opened, QList<QUrl>{QUrl::fromLocalFile(form.temporaryFile())});
    }

private:
    static QByteArray partialNoteText() {
        return "\r\nPelnoria:\r\n This message was only partly downloaded. The displayed message text can be "
               "incomplete and attachments may miss or be corrupted.";
    }
};

QTEST_MAIN(TestEmailPreviewForm)
#include "tst_email_preview_form.moc"
