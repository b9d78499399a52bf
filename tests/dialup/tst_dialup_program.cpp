// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a whole in modem mode: its dial-up control talks to the mock NetworkManager of
// the "networkmanager" fixture, its mail controls are scripted. Checks dial first, the Abort
// button ends a dial wait, the password dialog is the program's own, and the window's close steps
// hang up.
#include "app/ProgramWindows.h"
#include "app/TMainForm.h"
#include "controls/ras/RasStates.h"
#include "dialup/TRASPasswordDlg.h"
#include "inbox/PreviewSession.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/cycle/FakeMailControl.h"
#include "inbox/window/TInboxPreview.h"
#include "platform/EventWait.h"
#include "platform/SteadyClock.h"
#include "settings/AccountStore.h"
#include "settings/StorePaths.h"
#include "support/MockNetworkManager.h"
#include "support/TestServices.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::test;

namespace {

#define REQUIRE_MOCK()                                              \
    MockNetworkManager *mock = MockNetworkManager::instance();      \
    if (!mock) QSKIP("started without the networkmanager fixture"); \
    QVERIFY(mock->reset())

// The program made the way the executable makes it, in modem mode with one account, with the
// desktop recorded and the dial-up control on the mock's bus.
struct Rig {
    explicit Rig(const QString &bus) {
        paths.ensureFolders();
        RegistryHive hive;
        hive.load(paths.registryFile());
        {
            TRegistry reg(hive);
            reg.OpenKey(storeKeyPath("Settings"), true);
            reg.WriteBool("UseDialUp", true);
            reg.WriteInteger("DialupIdx", 0);
            reg.WriteBool("AutoCheck", false);
        }
        AccountTable table;
        table.append({.Description = "Mail",
                      .Login = "user",
                      .Password = "secret",
                      .Server = "pop.example",
                      .Check = "yes",
                      .Type = "pop3",
                      .Security = "tls"});
        AccountStore(hive).save(table);
        hive.save();

        TmRASOptions options;
        options.busAddress = bus;
        program.setDialUpOptions(options);
        program.setMailControlFactory([this] {
            auto mail = std::make_unique<FakeMailControl>();
            mail->servers["pop.example"] = FakeMailbox{{fakeMessage("m1")}, true};
            mail->commandLog = &commands;
            return std::unique_ptr<MailControl>(std::move(mail));
        });
        program.loadStore();
        program.createWindows();
    }
    TInboxPreview &inbox() { return program.inboxPreview(); }
    bool check() {
        inbox().CheckForEmailToolBttnClick(CheckStarter::ToolButton);
        CheckCycle &cycle = program.previewSession().cycle();
        return waitUntil(
            [&] { return cycle.isIdle() && !cycle.commandRunning() && !cycle.checkFinishPending(); }, 20000);
    }

    TestEnvironment env;
    ManualSteadyClock steady;
    ProgramPaths paths{ProgramPaths::defaultProgramDir(), env.profileDir()};
    ProgramWindows program{
        {}, paths, {env.messageBoxes, env.fileDialogs, env.urlOpener, env.processRunner, env.clock, steady}};
    QStringList commands;
};

}  // namespace

class TestDialUpProgram : public QObject {
    Q_OBJECT
private slots:
    void checkDialsFirstAndHangsUpWhileTheWindowIsHidden();
    void abortButtonEndsTheDialWait();
    void passwordDialogOfTheProgramAsksForAMissingPassword();
    void closeStepsHangUp_data();
    void closeStepsHangUp();
};

void TestDialUpProgram::checkDialsFirstAndHangsUpWhileTheWindowIsHidden() {
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm");
    Rig rig(mock->busAddress());
    QCOMPARE(rig.program.ras().EntryNames(0), QStringLiteral("Modem"));
    bool dialledBeforeConnecting = false;
    QObject::connect(&rig.program.ras(), &RasControl::OnDone, &rig.inbox(),
                     [&] { dialledBeforeConnecting = !rig.commands.join(' ').contains("connect"); });
    QVERIFY(rig.check());
    QVERIFY(dialledBeforeConnecting);
    QVERIFY(rig.commands.contains("connect pop.example"));
    QCOMPARE(rig.inbox().rowCount(), 1);
    QVERIFY(waitUntil([&] { return !mock->isActive(modem); }, 5000));  // hidden window: hung up
    QVERIFY(!rig.inbox().isBusy());
}

void TestDialUpProgram::abortButtonEndsTheDialWait() {
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm");
    mock->setDialOutcome(modem, "hang");
    Rig rig(mock->busAddress());
    QAction *abort = rig.inbox().actions().abortButton;
    bool abortWasEnabled = false;
    QTimer::singleShot(300, &rig.inbox(), [&] {
        abortWasEnabled = abort->isEnabled();
        abort->trigger();
    });
    QVERIFY(rig.check());
    QVERIFY(abortWasEnabled);  // the dial keeps the window busy
    QVERIFY(!rig.commands.join(' ').contains("connect"));
    QVERIFY(!rig.inbox().isBusy());
    QVERIFY(!rig.program.previewSession().cycle().abortRequested());
}

void TestDialUpProgram::passwordDialogOfTheProgramAsksForAMissingPassword() {
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm", 2, "pw-typed");
    Rig rig(mock->busAddress());
    QString caption;
    QTimer::singleShot(300, &rig.inbox(), [&] {
        auto *dialog = qobject_cast<TRASPasswordDlg *>(QApplication::activeModalWidget());
        if (!dialog) return;
        caption = dialog->windowTitle();
        dialog->Password->setText("pw-typed");
        dialog->accept();
    });
    QTimer::singleShot(5000, &rig.inbox(), [] {  // never hang the suite on the dialog
        if (QWidget *modal = QApplication::activeModalWidget()) modal->close();
    });
    QVERIFY(rig.check());
    QCOMPARE(caption, QStringLiteral("RAS Dial-up password is missing"));
    QCOMPARE(mock->receivedSecret(modem), QStringLiteral("pw-typed"));
    QVERIFY(rig.commands.contains("connect pop.example"));
}

void TestDialUpProgram::closeStepsHangUp_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Minimize to Tray") << "minimize";
    QTest::newRow("the end of the program") << "end";
}

void TestDialUpProgram::closeStepsHangUp() {
    QFETCH(QString, how);
    REQUIRE_MOCK();
    const QString modem = mock->addProfile("Modem", "gsm");
    Rig rig(mock->busAddress());
    rig.inbox().show();
    QVERIFY(rig.check());
    QVERIFY(mock->isActive(modem));  // the window is shown: the connection stays up
    if (how == "minimize")
        rig.inbox().actions().minimizeToTray->trigger();
    else
        rig.program.endProgram();
    QVERIFY(waitUntil([&] { return !mock->isActive(modem); }, 5000));
}

QTEST_MAIN(TestDialUpProgram)
#include "tst_dialup_program.moc"
