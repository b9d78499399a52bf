// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramWindows.h"
#include "app/TMainForm.h"
#include "dialup/ConnectionStep.h"
#include "inbox/window/InboxMenus.h"
#include "inbox/window/TInboxPreview.h"
#include "settings/ProgramSettings.h"
#include "update/ProgramUpdate.h"
#include "update/UpdateCommand.h"
#include "update/UpdateRig.h"

#include <QAction>
#include <QMenu>
#include <QTcpServer>
#include <QtTest>

using namespace pelnoria;
using test::UpdateRig;
using A = MessageBoxes::Answer;

namespace {

// Records the connection and hang-up steps among the other events of a test.
class RecordingConnectionStep final : public ConnectionStep {
public:
    explicit RecordingConnectionStep(QStringList &log) : m_log(log) {}
    bool connect() override {
        m_log << "connect";
        return true;
    }
    void hangUp() override { m_log << "hang up"; }

private:
    QStringList &m_log;
};

QDateTime storedLastUpdateCheck(RegistryHive &hive) {
    ProgramSettings stored;
    stored.load(hive);
    return stored.LastUpdateCheck;
}

quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace

// The update command: its time stamp, its connection steps, and how the program reaches it.
class UpdateCommandTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(test::UpdateTestKeys::ready()); }
    void recordOnlyStoresTheTimeAndChecksNothing();
    void checkRunsBetweenConnectionAndHangUp_data();
    void checkRunsBetweenConnectionAndHangUp();
    void secondCommandWhileOneRunsDoesNothing();
    void downloadLimitComesFromTheSettings();
    void menuItemsRunTheCommand_data();
    void menuItemsRunTheCommand();
    void afterTheRemindersNoTheTrayItemChecks();
    void withoutANetworkTheProgramKeepsRunning();
    void startedUpdateEndsTheProgram();

private:
    struct CommandRig : UpdateRig {
        CommandRig() {
            QObject::connect(&server, &test::LocalHttpServer::requested, &owner,
                             [this](const QString &path) { log << "GET " + path; });
        }
        QStringList log;
        ProgramSettings settings;
        RecordingConnectionStep connection{log};
        UpdateCommand command{info, settings, env.hive, env.clock, connection, env.messageBoxes};
    };

    // The program as the executable makes it, its update page on the local server.
    struct ProgramRig {
        ProgramRig() {
            paths.ensureFolders();
            program.loadStore();
            program.createWindows();
            server.listen();
            TWebFileInfo &info = program.selfUpdate()->webFileInfo();
            info.setHomeURL(server.url("/pelnoreupd.htm"));
            info.setUpdatePublicKey(test::UpdateTestKeys::publicKeyHex());
        }
        QAction *trayItem() {
            return program.mainForm().trayMenu()->findChild<QAction *>(QStringLiteral("CheckforUpdate"));
        }
        QAction *helpItem() {
            for (QAction *a : program.inboxPreview().actions().helpItems)
                if (a->objectName() == QLatin1String("AutoUpdate1")) return a;
            return nullptr;
        }
        test::TestEnvironment env;
        ManualSteadyClock steady;
        ProgramPaths paths{ProgramPaths::defaultProgramDir(), env.profileDir()};
        ProgramWindows program{
            {},
            paths,
            {env.messageBoxes, env.fileDialogs, env.urlOpener, env.processRunner, env.clock, steady}};
        test::LocalHttpServer server;
    };
};

// The limit of a downloaded update is the setting's at the moment the command runs.
void UpdateCommandTest::downloadLimitComesFromTheSettings() {
    CommandRig rig;
    rig.publishPage();
    QCOMPARE(rig.settings.UpdateDownloadLimit, 512);
    rig.settings.UpdateDownloadLimit = 3;
    rig.answer({A::No});
    rig.command.run();
    QCOMPARE(rig.info.MaxDownloadBytes(), qint64(3) << 20);
}

void UpdateCommandTest::recordOnlyStoresTheTimeAndChecksNothing() {
    CommandRig rig;
    rig.publishPage();
    QVERIFY(!rig.command.run(true));
    QCOMPARE(rig.settings.LastUpdateCheck, rig.env.clock.current);
    QCOMPARE(storedLastUpdateCheck(rig.env.hive), rig.env.clock.current);
    QCOMPARE(rig.log, QStringList());
    QCOMPARE(rig.boxes(), QStringList());
    // The mode belongs to that one call: the next one checks.
    rig.env.clock.current = rig.env.clock.current.addDays(1);
    rig.answer({A::No});
    rig.command.run();
    QCOMPARE(rig.log, QStringList({"connect", "GET /pelnoreupd.htm", "hang up"}));
    QCOMPARE(storedLastUpdateCheck(rig.env.hive), rig.env.clock.current);
}

void UpdateCommandTest::checkRunsBetweenConnectionAndHangUp_data() {
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("box");
    QTest::newRow("update offered") << true << "Update Available";
    QTest::newRow("no connection") << false << "Connection Error";
}

void UpdateCommandTest::checkRunsBetweenConnectionAndHangUp() {
    QFETCH(bool, reachable);
    QFETCH(QString, box);
    CommandRig rig;
    rig.publishPage();
    if (!reachable)
        rig.info.setHomeURL(QStringLiteral("http://127.0.0.1:%1/pelnoreupd.htm").arg(closedPort()));
    // The time is stored before the check starts, whatever its outcome.
    QDateTime storedWhenConnecting;
    QObject::connect(&rig.server, &test::LocalHttpServer::requested, &rig.owner,
                     [&] { storedWhenConnecting = storedLastUpdateCheck(rig.env.hive); });
    rig.answer({reachable ? A::No : A::Ok});
    QVERIFY(!rig.command.run());
    QCOMPARE(rig.log, reachable ? QStringList({"connect", "GET /pelnoreupd.htm", "hang up"})
                                : QStringList({"connect", "hang up"}));
    QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
    QCOMPARE(rig.env.messageBoxes.shown.first().caption, box);
    if (reachable) QCOMPARE(storedWhenConnecting, rig.env.clock.current);
    QCOMPARE(storedLastUpdateCheck(rig.env.hive), rig.env.clock.current);
}

void UpdateCommandTest::secondCommandWhileOneRunsDoesNothing() {
    CommandRig rig;
    test::LocalHttpServer::Response held;
    held.body = UpdateRig::page({{"ProductVersion", "2000.402"}});
    held.holdAfter = 10;  // the page comes once the second command has been tried
    rig.server.serve("/pelnoreupd.htm", held);
    bool tried = false, second = true;
    rig.whenShown("WebWaitForm", [&](QWidget *) {
        tried = true;
        second = rig.command.run();
        rig.server.release();
    });
    rig.answer({A::No});
    rig.command.run();
    QVERIFY(tried);
    QVERIFY(!second);
    QCOMPARE(rig.log, QStringList({"connect", "GET /pelnoreupd.htm", "hang up"}));
}

void UpdateCommandTest::menuItemsRunTheCommand_data() {
    QTest::addColumn<bool>("tray");
    QTest::newRow("tray: Pelnoria AutoUpdate") << true;
    QTest::newRow("Help: AutoUpdate Pelnoria") << false;
}

void UpdateCommandTest::menuItemsRunTheCommand() {
    QFETCH(bool, tray);
    ProgramRig rig;
    rig.server.serve("/pelnoreupd.htm", UpdateRig::page({{"ProductVersion", "2000.401"}}));
    QAction *item = tray ? rig.trayItem() : rig.helpItem();
    QVERIFY(item);
    QCOMPARE(item->text(), tray ? QString("Pelnoria Auto&Update") : QString("Auto&Update Pelnoria"));
    QVERIFY(item->isEnabled());
    rig.env.messageBoxes.answerNext(A::Ok);
    item->trigger();
    QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
    QCOMPARE(rig.env.messageBoxes.shown.first().caption, QString("No Update Found"));
    QCOMPARE(rig.program.settings().LastUpdateCheck, rig.env.clock.current);
    QCOMPARE(rig.server.requests, QStringList{"/pelnoreupd.htm"});
}

void UpdateCommandTest::afterTheRemindersNoTheTrayItemChecks() {
    ProgramRig rig;
    rig.server.serve("/pelnoreupd.htm", UpdateRig::page({{"ProductVersion", "2000.401"}}));
    rig.program.selfUpdate()->command().run(true);
    QCOMPARE(rig.server.requests.size(), 0);
    rig.env.messageBoxes.answerNext(A::Ok);
    rig.trayItem()->trigger();
    QCOMPARE(rig.server.requests.size(), 1);
}

void UpdateCommandTest::withoutANetworkTheProgramKeepsRunning() {
    ProgramRig rig;
    rig.program.selfUpdate()->webFileInfo().setHomeURL(
        QStringLiteral("http://127.0.0.1:%1/pelnoreupd.htm").arg(closedPort()));
    rig.env.messageBoxes.answerNext(A::Ok);
    rig.trayItem()->trigger();
    QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
    QCOMPARE(rig.env.messageBoxes.shown.first().caption, QString("Connection Error"));
    QCoreApplication::processEvents();
    QVERIFY(!rig.program.flags().ProgramEnding);
    QVERIFY(rig.trayItem()->isEnabled());
}

void UpdateCommandTest::startedUpdateEndsTheProgram() {
    ProgramRig rig;
    const QByteArray program = UpdateRig::programBytes();
    rig.server.serve("/pelnoreupd.htm", UpdateRig::page({{"ProductVersion", "2000.402"},
                                                         {"DownloadURL", rig.server.url("/files/new.run")}}));
    rig.server.serve("/files/new.run", program, "application/octet-stream");
    rig.server.serve("/files/new.run.sig", test::UpdateTestKeys::sign(program).toBase64(), "text/plain");
    QTemporaryDir dir;
    rig.env.fileDialogs.nextPath = dir.filePath("new.run");
    for (A a : {A::Yes, A::Yes}) rig.env.messageBoxes.answerNext(a);
    QVERIFY(rig.program.selfUpdate()->command().run());
    QCOMPARE(rig.env.processRunner.runs.size(), 1);
    // The end comes once the command has finished, the way the end command ends the program.
    QVERIFY(!rig.program.flags().ProgramEnding);
    QTRY_VERIFY(rig.program.flags().ProgramEnding);
}

QTEST_MAIN(UpdateCommandTest)
#include "tst_update_command.moc"
