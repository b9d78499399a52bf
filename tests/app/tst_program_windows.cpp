#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QtTest>

#include "app/ProgramWindows.h"
#include "app/TMainForm.h"
#include "inbox/window/TInboxPreview.h"
#include "platform/SteadyClock.h"
#include "support/TestServices.h"

using namespace pelnoria;

// The program as a whole, made the way the executable makes it, with the desktop recorded.
class ProgramWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowIsMadeOnceWithItsCaption();
    void busyInboxDisablesTheTraySetupItems();
    void autoCheckTimerFollowsTheSettings();
    void autoCheckTickRespectsDontConnect();
    void endCommandSavesAndRemovesPreviewFiles();
    void withoutATrayClosingTheWindowEnds();
    void trayThatAppearsLaterKeepsTheProgramRunning();
    void endWritesTheSettingsFileOnce();
    void windowStoredOffScreenOpensOnScreen();

private:
    struct Rig {
        test::TestEnvironment env;
        ProgramPaths paths{QString(), env.profileDir()};
        ProgramWindows program{{}, paths, {env.messageBoxes, env.fileDialogs, env.urlOpener, env.processRunner,
                                           env.clock}};
        Rig() {
            paths.ensureFolders();
            program.loadStore();
            program.createWindows();
        }
    };
};

void ProgramWindowsTest::everyWindowIsMadeOnceWithItsCaption() {
    Rig rig;
    QStringList captions;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!qobject_cast<QMenu *>(w)) captions << w->windowTitle();
    for (const char *caption :
         {"InboxPreviewMainForm", "NotifierForm", "RAS Dial-up password is missing", "Inbox Preview", "Edit Account",
          "Email Account Settings", "Email Settings Importer", "Pelnoria Settings", "Message Details",
          "About Quorvane Pelnoria", "About the current skin"})
        QCOMPARE(captions.count(QLatin1String(caption)), 1);
    QCOMPARE(rig.env.messageBoxes.shown.size(), 0);
}

void ProgramWindowsTest::busyInboxDisablesTheTraySetupItems() {
    Rig rig;
    QAction *setup = rig.program.mainForm().trayMenu()->findChild<QAction *>("AccountSettings1");
    QAction *end = rig.program.mainForm().trayMenu()->findChild<QAction *>("End1");
    rig.program.inboxPreview().setBusy(true);
    QVERIFY(!setup->isEnabled());
    QVERIFY(end->isEnabled());
    rig.program.inboxPreview().setBusy(false);
    QVERIFY(setup->isEnabled());
}

void ProgramWindowsTest::autoCheckTimerFollowsTheSettings() {
    Rig rig;
    QTimer &timer = rig.program.mainForm().AutoCheckTimer;
    rig.program.settings().AutoCheckInterval = 7;
    rig.program.setAutoCheckTimerEnabled(true);
    QVERIFY(timer.isActive());
    QCOMPARE(timer.interval(), 7 * 60000);
    rig.program.setAutoCheckTimerEnabled(false);
    QVERIFY(!timer.isActive());
    rig.program.settings().AutoCheck = false;
    rig.program.setAutoCheckTimerEnabled(true);
    QVERIFY(!timer.isActive());
}

void ProgramWindowsTest::autoCheckTickRespectsDontConnect() {
    Rig rig;
    rig.program.settings().DontConnectAutoCheck = true;
    rig.program.AutoCheckTimerTimer();
    QCOMPARE(rig.env.messageBoxes.shown.size(), 0);

    // Without the setting the tick checks; with no account that is the missing-settings box,
    // followed by the account window, which this test closes again.
    rig.program.settings().DontConnectAutoCheck = false;
    rig.env.messageBoxes.answerNext(MessageBoxes::Answer::Ok);
    QTimer::singleShot(200, [] {
        if (QWidget *modal = QApplication::activeModalWidget()) modal->close();
    });
    rig.program.AutoCheckTimerTimer();
    QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
    QCOMPARE(rig.env.messageBoxes.shown.at(0).caption, QString("Missing Settings:"));
}

void ProgramWindowsTest::endCommandSavesAndRemovesPreviewFiles() {
    Rig rig;
    QFile preview(rig.paths.messagesDir() + "/pelnor3.txt");
    QVERIFY(preview.open(QIODevice::WriteOnly));
    preview.close();
    rig.program.endProgram();
    QVERIFY(rig.program.flags().ProgramEnding);
    QVERIFY(!QFile::exists(preview.fileName()));
    QFile reg(rig.paths.registryFile());
    QVERIFY(reg.open(QIODevice::ReadOnly));
    const QByteArray text = reg.readAll();
    QVERIFY(text.contains("\"AppExename\"="));
    QVERIFY(text.contains("InboxPreviewWindow]"));
}

void ProgramWindowsTest::withoutATrayClosingTheWindowEnds() {
    Rig rig;
    if (rig.program.mainForm().hasTray()) QSKIP("this desktop has a tray");
    rig.program.inboxPreview().show();
    rig.program.inboxPreview().close();
    QTRY_VERIFY(rig.program.flags().ProgramEnding);
    QVERIFY(QFile::exists(rig.paths.registryFile()));
}

void ProgramWindowsTest::trayThatAppearsLaterKeepsTheProgramRunning() {
    Rig rig;
    ManualSteadyClock clock;
    bool trayThere = false;
    rig.program.mainForm().setTrayProbe([&] { return trayThere; }, clock);
    rig.program.mainForm().setSplashInterval(1);
    rig.program.start();
    TInboxPreview &inbox = rig.program.inboxPreview();
    QTRY_VERIFY(inbox.isVisible());  // no tray yet: the window is the way in

    trayThere = true;
    clock.advance(TMainForm::kTrayProbeIntervalMs);
    QVERIFY(rig.program.mainForm().trayIcon()->isVisible());
    // Now closing the window hides it, as with a tray from the start, and the program goes on.
    inbox.close();
    QVERIFY(!inbox.isVisible());
    QTest::qWait(50);
    QVERIFY(!rig.program.flags().ProgramEnding);
    inbox.show();
    QAction *toTray = inbox.findChild<QAction *>("MinimizetoTray1");
    QVERIFY(toTray);
    toTray->trigger();
    QTest::qWait(50);
    QVERIFY(!inbox.isVisible());  // in the tray, not minimised on the desktop
    QVERIFY(!rig.program.flags().ProgramEnding);
}

void ProgramWindowsTest::endWritesTheSettingsFileOnce() {
    Rig rig;
    const int before = rig.program.hive().saveCount();
    rig.program.endProgram();
    // Accounts, window layout and program path, saved in that order, in one write of the file.
    QCOMPARE(rig.program.hive().saveCount() - before, 1);
    const QByteArray text = [&] {
        QFile reg(rig.paths.registryFile());
        return reg.open(QIODevice::ReadOnly) ? reg.readAll() : QByteArray();
    }();
    QVERIFY(text.contains("PopAccounts]"));
    QVERIFY(text.contains("InboxPreviewWindow]"));
    QVERIFY(text.contains("\"AppExename\"="));
}

void ProgramWindowsTest::windowStoredOffScreenOpensOnScreen() {
    // Stored on a monitor that is no longer there.
    test::TestEnvironment env;
    ProgramPaths paths{QString(), env.profileDir()};
    QVERIFY(paths.ensureFolders());
    QFile reg(paths.registryFile());
    QVERIFY(reg.open(QIODevice::WriteOnly));
    reg.write(
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quorvane\\Pelnoria\\InboxPreviewWindow]\n"
        "\"Left\"=dword:00001388\n\"Top\"=dword:00000bb8\n\"Width\"=dword:00000258\n"
        "\"Height\"=dword:000001f4\n");
    reg.close();
    ProgramWindows program{
        {}, paths, {env.messageBoxes, env.fileDialogs, env.urlOpener, env.processRunner, env.clock}};
    QVERIFY(program.loadStore());
    program.createWindows();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect shown = program.inboxPreview().geometry();
    QVERIFY2(screen.contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                    .arg(shown.x())
                                                    .arg(shown.y())
                                                    .arg(shown.width())
                                                    .arg(shown.height())));
    QCOMPARE(shown.size(), QSize(600, 500).boundedTo(screen.size()));
}

QTEST_MAIN(ProgramWindowsTest)
#include "tst_program_windows.moc"
