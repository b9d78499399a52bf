// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramIdentity.h"
#include "app/ProgramWindows.h"
#include "app/TMainForm.h"
#include "help/ProgramHelp.h"
#include "help/TAboutBoxFrm.h"
#include "help/TWizard.h"
#include "inbox/PreviewSession.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/cycle/FakeMailControl.h"
#include "inbox/details/TMsgDetailFrm.h"
#include "inbox/window/InboxListView.h"
#include "inbox/window/TInboxPreview.h"
#include "platform/SteadyClock.h"
#include "preview/TEmailPreviewForm.h"
#include "settings/AccountStore.h"
#include "settings/StorePaths.h"
#include "settings/dialogs/PopSettingsForm.h"
#include "settings/import/ImportESettForm.h"
#include "settings/window/TSettingsForm.h"
#include "skins/TNotifierForm.h"
#include "skins/TSkinAboutBox.h"
#include "skins/TSkinForm.h"
#include "support/TestServices.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <QtTest>

using namespace pelnoria;
using test::FakeMailControl;
using test::fakeMessage;

// The program as a whole, made the way the executable makes it, with the desktop recorded.
class ProgramWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowIsMadeOnceWithItsCaption();
    void desktopNamesNoWindowByItsInternalName();
    void busyInboxDisablesTheTraySetupItems();
    void autoCheckTimerFollowsTheSettings();
    void autoCheckTickRespectsDontConnect();
    void endCommandSavesAndRemovesPreviewFiles();
    void withoutATrayClosingTheWindowEnds();
    void trayThatAppearsLaterKeepsTheProgramRunning();
    void endWritesTheSettingsFileOnce();
    void windowStoredOffScreenOpensOnScreen();
    void autoCheckAtStartUp_data();
    void autoCheckAtStartUp();
    void endingAtEachState_data();
    void endingAtEachState();
    void busyPartsEndOnTheirOwn_data();
    void busyPartsEndOnTheirOwn();
    void emailPreviewStaysAboveTheInboxPreview();
    void failedAccountIsNamedInTrayAndStatusBar();
    void settingsWindowOpensFromTrayAndInboxPreview();
    void settingsShowTheRememberedSkinsSound();
    void updateReminderAnswers_data();
    void updateReminderAnswers();
    void alertComesOnlyFromChecksThatMay_data();
    void alertComesOnlyFromChecksThatMay();
    void everySourceAcknowledges_data();
    void everySourceAcknowledges();
    void showInboxNotifierItemsShowIt();
    void everyShowRestoresAMinimisedInboxPreview();
    void notifierReachesTheOtherWindows();
    void skinAboutBoxPausesTheAutoCheck();
    void dontConnectKeepsTheTimerFromChecking();
    void wizardSetsUpAnImapAccount();

private:
    // The program made the way the executable makes it, with the desktop recorded, the steady
    // clock in the test's hands and scripted mail controls: the first one made is the Inbox
    // Preview window's, each preview makes its own. Every control serves `servers`.
    struct Rig {
        explicit Rig(const std::function<void(Rig &)> &before = {}) {
            paths.ensureFolders();
            program.setMailControlFactory([this] {
                auto mail = std::make_unique<FakeMailControl>();
                mail->servers = servers;
                mail->commandLog = mails.isEmpty() ? &inboxCommands : &previewCommands;
                if (mails.size() == 1) previewMail = mail.get();  // the first preview's
                mails << mail.get();
                return std::unique_ptr<MailControl>(std::move(mail));
            });
            if (before) before(*this);
            program.loadStore();
            program.createWindows();
        }
        // Writes settings and accounts to the stored hive, as an earlier run would have left them.
        void store(const std::function<void(RegistryHive &)> &write) {
            RegistryHive hive;
            hive.load(paths.registryFile());
            write(hive);
            QVERIFY(hive.save());
        }
        void storeAccounts(const QStringList &servers) {
            store([&](RegistryHive &hive) {
                AccountTable table;
                for (const QString &server : servers)
                    table.append({.Description = server.section('.', 0, 0).toUpper(),
                                  .Login = "user",
                                  .Password = "secret",
                                  .Server = server,
                                  .Check = "yes",
                                  .Type = "pop3",
                                  .Security = "tls"});
                AccountStore(hive).save(table);
            });
        }
        void storeSetting(const QString &name, const QVariant &value) {
            store([&](RegistryHive &hive) {
                TRegistry reg(hive);
                reg.OpenKey(storeKeyPath("Settings"), true);
                if (value.typeId() == QMetaType::Bool)
                    reg.WriteBool(name, value.toBool());
                else
                    reg.WriteInteger(name, value.toInt());
            });
        }
        FakeMailControl &inboxMail() { return *mails.first(); }
        TInboxPreview &inbox() { return program.inboxPreview(); }
        CheckCycle &cycle() { return program.previewSession().cycle(); }
        bool cycleDone() {
            return cycle().isIdle() && !cycle().commandRunning() && !cycle().checkFinishPending();
        }
        QAction *notifierItem(const char *name) {
            return program.notifier().popupMenu().findChild<QAction *>(QLatin1String(name));
        }
        QPoint notifierButton(const QString &id) {
            for (const HotAreaInfoRec &a : program.notifier().skinForm().engine().model().FHotAreas)
                if (a.ID == id) return QPoint(a.X + a.Width / 2, a.Y + a.Height / 2);
            return {};
        }
        bool notifySwitch() { return program.notifier().skinForm().GetButtonState("BUTTON_NOTIFY"); }
        QAction *trayItem(const char *name) {
            return program.mainForm().trayMenu()->findChild<QAction *>(QLatin1String(name));
        }
        QStringList previewFiles() const {
            return QDir(paths.messagesDir()).entryList({"pelnor*"}, QDir::Files);
        }

        test::TestEnvironment env;
        ManualSteadyClock steady;
        ProgramPaths paths{ProgramPaths::defaultProgramDir(), env.profileDir(), env.profileDir() + "/config"};
        ProgramWindows program{
            {},
            paths,
            {env.messageBoxes, env.fileDialogs, env.urlOpener, env.processRunner, env.clock, steady}};
        QHash<QString, test::FakeMailbox> servers;
        QList<QPointer<FakeMailControl>> mails;
        QPointer<FakeMailControl> previewMail;
        QStringList inboxCommands, previewCommands;
    };
};

// The windows a start needs are made with it; the rest when first asked for, and once only.
void ProgramWindowsTest::everyWindowIsMadeOnceWithItsCaption() {
    Rig rig;
    auto captions = [] {
        QStringList all;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!qobject_cast<QMenu *>(w)) all << w->windowTitle();
        return all;
    };
    for (const char *caption : {"Pelnoria", "Inbox Notifier", "RAS Dial-up password is missing",
                                "Inbox Preview", "Pelnoria Settings"})
        QCOMPARE(captions().count(QLatin1String(caption)), 1);
    // The account editor opens over the account window: the two are made together.
    QCOMPARE(captions().count("Edit Account"), 0);
    const QList<std::pair<const char *, std::function<QWidget *()>>> onFirstUse{
        {"Email Account Settings", [&] { return static_cast<QWidget *>(&rig.program.accountWindow()); }},
        {"Email Settings Importer", [&] { return static_cast<QWidget *>(&rig.program.importer()); }},
        {"Message Details", [&] { return static_cast<QWidget *>(&rig.program.messageDetails()); }},
        {"About the current skin", [&] { return static_cast<QWidget *>(&rig.program.skinAboutBox()); }},
        {"About Quorvane Pelnoria", [&] { return static_cast<QWidget *>(&rig.program.help().aboutBox()); }},
    };
    for (const auto &[caption, make] : onFirstUse) {
        QCOMPARE(captions().count(QLatin1String(caption)), 0);
        QWidget *first = make();
        QCOMPARE(make(), first);
        QCOMPARE(captions().count(QLatin1String(caption)), 1);
    }
    QCOMPARE(captions().count("Edit Account"), 1);
    QCOMPARE(rig.env.messageBoxes.shown.size(), 0);
}

// Task switchers and docks show the window titles with the display name beside them, and group
// the windows by their class, which must be the one the desktop entry names.
void ProgramWindowsTest::desktopNamesNoWindowByItsInternalName() {
    const QString name = QCoreApplication::applicationName(),
                  displayName = QGuiApplication::applicationDisplayName();
    applyProgramIdentity();
    Rig rig;
    const QRegularExpression identifier("^[A-Za-z]+[a-z][A-Z]\\w*$");  // "NotifierForm"
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;  // never in a switcher
        QVERIFY2(!w->windowTitle().isEmpty() && !identifier.match(w->windowTitle()).hasMatch(),
                 qPrintable(QString(w->metaObject()->className()) + " " + w->objectName() + ": " +
                            w->windowTitle()));
    }
    QCOMPARE(rig.program.mainForm().windowTitle(), QString("Pelnoria"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QString("Pelnoria"));
    // Qt's X11 windows carry the application name as their WM_CLASS class.
    QCOMPARE(QCoreApplication::applicationName(), programWindowClass());
    QFile entry(PELNORIA_DESKTOP_ENTRY);
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split('\n');
    QCOMPARE(lines.filter(QRegularExpression("^StartupWMClass=")),
             QStringList{"StartupWMClass=" + programWindowClass()});
    QCoreApplication::setApplicationName(name);
    QGuiApplication::setApplicationDisplayName(displayName);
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
    DeadlineTimer &timer = rig.program.mainForm().AutoCheckTimer;
    rig.program.settings().AutoCheckInterval = 7;
    rig.program.setAutoCheckTimerEnabled(true);
    QVERIFY(timer.isActive());
    QCOMPARE(timer.intervalMs(), 7 * 60000);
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
    Rig rig([](Rig &r) { r.storeSetting("ShowWizard", false); });  // an earlier start showed it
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
    ProgramPaths paths{ProgramPaths::defaultProgramDir(), env.profileDir(), env.profileDir() + "/config"};
    QVERIFY(paths.ensureFolders());
    QFile reg(paths.registryFile());
    QVERIFY(reg.open(QIODevice::WriteOnly));
    reg.write(
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quorvane\\Pelnoria\\InboxPreviewWindow]\n"
        "\"Left\"=dword:00001388\n\"Top\"=dword:00000bb8\n\"Width\"=dword:00000258\n"
        "\"Height\"=dword:000001f4\n");
    reg.close();
    ManualSteadyClock steady;
    ProgramWindows program{
        {}, paths, {env.messageBoxes, env.fileDialogs, env.urlOpener, env.processRunner, env.clock, steady}};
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

// The settings window's start-up load: a stored AutoCheck of true checks at once and starts the
// timer, none stored starts the timer only, false starts nothing. The timer then checks at its
// interval on the steady clock, also after a long idle.
void ProgramWindowsTest::autoCheckAtStartUp_data() {
    QTest::addColumn<QVariant>("stored");  // invalid: not stored
    QTest::addColumn<bool>("checkAtOnce");
    QTest::addColumn<bool>("timerRuns");
    QTest::newRow("stored true") << QVariant(true) << true << true;
    QTest::newRow("not stored") << QVariant() << false << true;
    QTest::newRow("stored false") << QVariant(false) << false << false;
}

void ProgramWindowsTest::autoCheckAtStartUp() {
    QFETCH(QVariant, stored);
    QFETCH(bool, checkAtOnce);
    QFETCH(bool, timerRuns);
    constexpr qint64 kInterval = 2 * 60000;

    Rig rig([&](Rig &r) {
        r.storeAccounts({"a.example"});
        r.storeSetting("AutoCheckInterval", 2);
        if (stored.isValid()) r.storeSetting("AutoCheck", stored);
        r.servers["a.example"].messages = {fakeMessage("a1")};
    });
    auto checks = [&] { return int(rig.inboxCommands.count("connect a.example")); };
    QTRY_VERIFY(rig.cycleDone());
    QCOMPARE(checks(), checkAtOnce ? 1 : 0);
    DeadlineTimer &timer = rig.program.mainForm().AutoCheckTimer;
    QCOMPARE(timer.isActive(), timerRuns);
    if (!timerRuns) {
        rig.steady.advance(24 * 3600 * 1000);
        QTest::qWait(10);
        QCOMPARE(checks(), 0);
        return;
    }
    QCOMPARE(timer.intervalMs(), kInterval);

    int expected = checks();
    rig.steady.advance(kInterval - 1);
    QTest::qWait(10);
    QCOMPARE(checks(), expected);
    rig.steady.advance(1);
    ++expected;
    QTRY_COMPARE(checks(), expected);
    QTRY_VERIFY(rig.cycleDone());
    // A long idle brings one check, not one for every interval missed.
    rig.steady.advance(3 * 3600 * 1000);
    ++expected;
    QTRY_COMPARE(checks(), expected);
    QTRY_VERIFY(rig.cycleDone());
    QTest::qWait(10);
    QCOMPARE(checks(), expected);
    // The interval counts from the end of that check.
    rig.steady.advance(kInterval);
    ++expected;
    QTRY_COMPARE(checks(), expected);
    QTRY_VERIFY(rig.cycleDone());
    QVERIFY(timer.isActive());
    QVERIFY(rig.inboxMail().violations.isEmpty());
    QCOMPARE(rig.env.messageBoxes.shown.size(), 0);
}

// The end command runs from the tray or a signal while a check, a deletion or a preview waits
// for its mail control. Whatever state it finds, the program ends in order: the settings are
// saved, no further command goes out, the late completion is ignored, no preview file is left.
void ProgramWindowsTest::endingAtEachState_data() {
    QTest::addColumn<QString>("activity");
    QTest::addColumn<QString>("held");  // the command whose completion comes after the end
    QTest::addColumn<bool>("fromTray");

    const std::pair<const char *, const char *> states[] = {
        {"check", "connect a.example"},    {"check", "retrieve 2"},   {"check", "quit"},
        {"deletion", "connect a.example"}, {"deletion", "dele 1"},    {"deletion", "quit"},
        {"preview", "connect a.example"},  {"preview", "retrieve 1"}, {"preview", "quit"},
    };
    for (auto [activity, held] : states)
        for (bool fromTray : {true, false})
            QTest::addRow("%s, %s, %s", activity, held, fromTray ? "tray" : "signal")
                << QString::fromLatin1(activity) << QString::fromLatin1(held) << fromTray;
}

void ProgramWindowsTest::endingAtEachState() {
    QFETCH(QString, activity);
    QFETCH(QString, held);
    QFETCH(bool, fromTray);

    Rig rig([](Rig &r) {
        r.storeAccounts({"a.example", "b.example"});
        r.storeSetting("AutoCheck", false);
        r.servers["a.example"].messages = {fakeMessage("a1"), fakeMessage("a2")};
        r.servers["b.example"].messages = {fakeMessage("b1")};
    });
    TInboxPreview &inbox = rig.inbox();
    inbox.show();
    if (activity != QLatin1String("check")) {
        inbox.CheckForEmailToolBttnClick(CheckStarter::ToolButton);
        QTRY_VERIFY(rig.cycleDone());
        QCOMPARE(inbox.rowCount(), 3);
    }

    bool ended = false;
    auto hold = [&](FakeMailControl &mail) {
        mail.holdCommand = held;
        mail.onHeld = [&rig, &ended, &mail, fromTray] {
            QTimer::singleShot(0, &mail, [&rig, &ended, &mail, fromTray] {
                if (fromTray)
                    rig.trayItem("End1")->trigger();
                else
                    rig.program.endProgram();
                ended = true;
                mail.releaseHeld();
            });
        };
    };
    QStringList *log = &rig.inboxCommands;
    if (activity == QLatin1String("check")) {
        hold(rig.inboxMail());
        inbox.CheckForEmailToolBttnClick(CheckStarter::ToolButton);
    } else if (activity == QLatin1String("deletion")) {
        hold(rig.inboxMail());
        inbox.actions().selectAllItem->trigger();
        inbox.DeleBttnClick(CheckStarter::ToolButton);
    } else {
        log = &rig.previewCommands;
        if (held == QLatin1String("quit")) rig.servers["a.example"].messages.clear();
        // The preview's control is made by the command; it is scripted as it is made.
        rig.program.setMailControlFactory([&rig, &hold] {
            auto mail = std::make_unique<FakeMailControl>();
            mail->servers = rig.servers;
            mail->commandLog = &rig.previewCommands;
            if (!rig.previewMail) {
                rig.previewMail = mail.get();
                hold(*mail);
            }
            return std::unique_ptr<MailControl>(std::move(mail));
        });
        inbox.inboxList().selectOnly(0);
        inbox.PreviewBttnClick();
        QVERIFY(rig.program.emailPreview());
    }
    QTRY_VERIFY(ended);
    QTest::qWait(30);  // the late completion, and whatever a step after it would do

    QVERIFY(rig.program.flags().ProgramEnding);
    QVERIFY(!log->isEmpty());
    QCOMPARE(log->last(), held);
    QVERIFY(rig.inboxMail().violations.isEmpty());
    if (rig.previewMail) QVERIFY(rig.previewMail->violations.isEmpty());
    QVERIFY(rig.cycle().stopped());
    QVERIFY(rig.cycleDone());
    QVERIFY(rig.cycle().deletionPlan().isEmpty());
    if (TEmailPreviewForm *preview = rig.program.emailPreview()) {
        QVERIFY(preview->endedWithProgram());
        QVERIFY(!preview->isVisible());
    }
    QCOMPARE(rig.previewFiles(), QStringList());
    QFile reg(rig.paths.registryFile());
    QVERIFY(reg.open(QIODevice::ReadOnly));
    QVERIFY(reg.readAll().contains("\"AppExename\"="));
}

// A check may start while a preview window is open (from the notifier or the timer) and either
// may end first: each end gives back only its own part of the busy state, and an open preview is
// never replaced by a second Preview command.
void ProgramWindowsTest::busyPartsEndOnTheirOwn_data() {
    QTest::addColumn<bool>("checkEndsFirst");
    QTest::newRow("check ends first") << true;
    QTest::newRow("preview ends first") << false;
}

void ProgramWindowsTest::busyPartsEndOnTheirOwn() {
    QFETCH(bool, checkEndsFirst);
    Rig rig([](Rig &r) {
        r.storeAccounts({"a.example"});
        r.storeSetting("AutoCheck", false);
        r.servers["a.example"].messages = {fakeMessage("a1"), fakeMessage("a2")};
    });
    TInboxPreview &inbox = rig.inbox();
    const InboxActions &a = inbox.actions();
    inbox.show();
    inbox.CheckForEmailToolBttnClick(CheckStarter::ToolButton);
    QTRY_VERIFY(rig.cycleDone());
    inbox.inboxList().selectOnly(0);
    inbox.PreviewBttnClick();
    QPointer<TEmailPreviewForm> preview = rig.program.emailPreview();
    QVERIFY(preview && preview->isVisible());
    QTRY_VERIFY(preview->findChild<QPushButton *>("OpenInDefBttn")->isEnabled());  // downloaded, still open
    QVERIFY(inbox.isBusy());
    QVERIFY(!a.previewButton->isEnabled());

    rig.inboxMail().holdCommand = "retrieve 1";
    inbox.CheckForEmailToolBttnClick(CheckStarter::Notifier);
    QTRY_VERIFY(rig.inboxMail().holding());
    QVERIFY(inbox.isBusy());

    auto closePreview = [&] { preview->findChild<QPushButton *>("Button1")->click(); };
    if (checkEndsFirst) {
        rig.inboxMail().releaseHeld();
        QTRY_VERIFY(rig.cycleDone());
        QCOMPARE(inbox.rowCount(), 2);
        QVERIFY(inbox.isBusy());  // the preview window is still open
        QVERIFY(!a.previewButton->isEnabled());
        QVERIFY(!a.checkButton->isEnabled());
        QVERIFY(!rig.trayItem("AccountSettings1")->isEnabled());
        inbox.inboxList().selectOnly(1);
        inbox.PreviewBttnClick();  // got through all the same: the open window stays
        QCOMPARE(rig.program.emailPreview(), preview.data());
        QVERIFY(preview->isVisible());
        closePreview();
    } else {
        closePreview();
        QVERIFY(inbox.isBusy());  // the check still runs
        QVERIFY(!a.checkButton->isEnabled());
        QVERIFY(a.abortButton->isEnabled());
        QVERIFY(!rig.trayItem("AccountSettings1")->isEnabled());
        rig.inboxMail().releaseHeld();
        QTRY_VERIFY(rig.cycleDone());
    }
    QVERIFY(!inbox.isBusy());
    QVERIFY(a.checkButton->isEnabled());
    QVERIFY(a.previewButton->isEnabled());
    QVERIFY(!a.abortButton->isEnabled());
    QVERIFY(rig.trayItem("AccountSettings1")->isEnabled());
    QVERIFY(rig.inboxMail().violations.isEmpty());
}

void ProgramWindowsTest::emailPreviewStaysAboveTheInboxPreview() {
    Rig rig([](Rig &r) {
        r.storeAccounts({"a.example"});
        r.storeSetting("AutoCheck", false);
        r.servers["a.example"].messages = {fakeMessage("a1")};
    });
    TInboxPreview &inbox = rig.inbox();
    inbox.show();
    QVERIFY(QTest::qWaitForWindowExposed(&inbox));
    inbox.CheckForEmailToolBttnClick(CheckStarter::ToolButton);
    QTRY_VERIFY(rig.cycleDone());
    inbox.inboxList().selectOnly(0);
    inbox.PreviewBttnClick();
    TEmailPreviewForm *preview = rig.program.emailPreview();
    QVERIFY(preview);
    QCOMPARE(preview->parentWidget(), &inbox);
    QVERIFY(preview->isWindow());
    QVERIFY(preview->windowHandle());
    QCOMPARE(preview->windowHandle()->transientParent(), inbox.windowHandle());
    // Hiding the Inbox Preview window to the tray leaves the preview on the screen.
    inbox.hide();
    QVERIFY(preview->isVisible());
}

// A check that cannot reach an account still ends "Ready", but the account stays named, with its
// error, in the status bar's and the tray's tool tips, and the right ball stays red, until a
// check lists it again. What the server said arrives as plain, single-line, bounded text.
void ProgramWindowsTest::failedAccountIsNamedInTrayAndStatusBar() {
    Rig rig([](Rig &r) {
        r.storeAccounts({"a.example", "b.example"});
        r.storeSetting("AutoCheck", false);
        r.servers["a.example"].messages = {fakeMessage("a1")};
        r.servers["b.example"].messages = {fakeMessage("b1")};
    });
    const QString hostile = QStringLiteral("-ERR <b>locked</b>\r\n\x1b[31m\u202Eevil ") + QString(500, 'x');
    rig.inboxMail().faults << FakeMailControl::Fault{"connect b.example", 5, hostile};
    TInboxPreview &inbox = rig.inbox();
    auto *statusBar = inbox.findChild<QStatusBar *>("StatusBar");
    auto ball = [&](const char *name) {
        return inbox.findChild<QWidget *>(name)->property("ball").toString();
    };
    QSystemTrayIcon *tray = rig.program.mainForm().trayIcon();

    inbox.CheckForEmailToolBttnClick(CheckStarter::ToolButton);
    QTRY_VERIFY(rig.cycleDone());
    QCOMPARE(inbox.rowCount(), 1);
    QCOMPARE(inbox.documentList().item(0)->text(), QString("Ready"));
    QCOMPARE(ball("StateImageLeft"), QString("green"));
    QCOMPARE(ball("StateImageRight"), QString("red"));

    const QStringList tip = tray->toolTip().split('\n');
    QCOMPARE(tip.size(), 3);
    QCOMPARE(tip[0], QString("Pelnoria \u2014 1 message waiting"));
    QVERIFY(tip[2].startsWith("B: -ERR <b>locked</b>  \uFFFD[31mevil xxx"));
    QVERIFY(tip[2].endsWith(QChar(0x2026)));
    QVERIFY(tip[2].size() <= 3 + 2 + AccountFailures::kMaxError);
    QVERIFY(!Qt::mightBeRichText(tray->toolTip()));
    QVERIFY(statusBar->toolTip().contains("B: -ERR &lt;b&gt;locked&lt;/b&gt;"));
    QVERIFY(!statusBar->toolTip().contains("<b>"));
    QVERIFY(!statusBar->toolTip().contains(QChar(0x202E)));

    // The next check reaches it: the account is no longer named.
    inbox.CheckForEmailToolBttnClick(CheckStarter::ToolButton);
    QTRY_VERIFY(rig.cycleDone());
    QCOMPARE(inbox.rowCount(), 2);
    QCOMPARE(tray->toolTip(), QString("Pelnoria \u2014 2 messages waiting"));
    QCOMPARE(statusBar->toolTip(), QString());
    QCOMPARE(ball("StateImageRight"), QString("grey"));
}

// The tray's and the Inbox Preview window's settings commands open the window modally on the
// page shown last; the tray's item is disabled while a check runs.
void ProgramWindowsTest::settingsWindowOpensFromTrayAndInboxPreview() {
    // An earlier test ended a program, which asks every event loop to end; until the main loop
    // has run again a modal window would close at once. Running it once clears that request.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    Rig rig([](Rig &r) {
        r.storeSetting("AutoCheck", false);
        r.storeSetting("ShowWizard", false);  // a later start: the settings window shows no wizard
    });
    TSettingsForm &settings = rig.program.settingsWindow();
    QAction *trayItem = rig.trayItem("ProgramSettings1");
    QVERIFY(trayItem->isEnabled());
    rig.program.inboxPreview().setBusy(true);
    QVERIFY(!trayItem->isEnabled());
    rig.program.inboxPreview().setBusy(false);

    auto pageWhenOpened = [&](QAction *command) {
        QWidget *page = nullptr;
        QTimer::singleShot(0, &settings, [&] {
            if (settings.isVisible() && settings.isModal())
                page = settings.findChild<QTabWidget *>("SettingsPage")->currentWidget();
            settings.close();
        });
        command->trigger();
        return page ? page->objectName() : QString("not opened");
    };
    QCOMPARE(pageWhenOpened(trayItem), QString("ProgramSettingsSheet"));
    settings.findChild<QTabWidget *>("SettingsPage")->setCurrentIndex(2);
    QCOMPARE(pageWhenOpened(rig.inbox().actions().settingsButton), QString("AutoCheckSheet"));
    QCOMPARE(pageWhenOpened(rig.inbox().actions().settingsItem), QString("AutoCheckSheet"));

    // What the window changes is what the program reads at once.
    QTimer::singleShot(0, &settings, [&] {
        settings.findChild<QSpinBox *>("CheckInterval")->setValue(3);
        settings.findChild<QCheckBox *>("AutoCheck")->click();
        settings.close();
    });
    trayItem->trigger();
    QCOMPARE(rig.program.settings().AutoCheckInterval, 3);
    QVERIFY(rig.program.mainForm().AutoCheckTimer.isActive());
    QCOMPARE(rig.program.mainForm().AutoCheckTimer.intervalMs(), 3 * 60000);
    QCOMPARE(rig.env.messageBoxes.shown.size(), 0);
}

// The reminder at start-up: Yes runs the update command, No its record-only mode, which the
// program's own update command carries out by recording the moment of the check.
// The remembered skin is kept relative to the program folder; the settings window finds it there
// as the notifier does, and shows that skin's sound repetition.
void ProgramWindowsTest::settingsShowTheRememberedSkinsSound() {
    Rig rig([](Rig &r) {
        r.storeSetting("AutoCheck", false);
        r.storeSetting("ShowWizard", false);
        r.store([](RegistryHive &hive) {
            TRegistry reg(hive);
            reg.OpenKey(storeKeyPath("NotifierForm"), true);
            reg.WriteString("CurrentSkin", "skins/compact/skin.ini");
        });
    });
    QCOMPARE(rig.program.notifier().skinForm().SkinFile(),
             QFileInfo(rig.paths.programDir() + "/skins/compact/skin.ini").absoluteFilePath());
    QVERIFY(rig.program.settingsWindow().findChild<QRadioButton *>("UseSkin")->isChecked());
    // The compact skin's [Sound] section repeats three times.
    QCOMPARE(rig.program.settingsWindow().findChild<QSpinBox *>("RepeatIt")->value(), 3);
}

void ProgramWindowsTest::updateReminderAnswers_data() {
    QTest::addColumn<bool>("withCommand");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<bool>("timeStored");
    QTest::newRow("Yes") << true << int(MessageBoxes::Answer::Yes) << "normal" << false;
    QTest::newRow("No") << true << int(MessageBoxes::Answer::No) << "record only" << false;
    QTest::newRow("Cancel") << true << int(MessageBoxes::Answer::Cancel) << "" << false;
    QTest::newRow("No, the program's own command") << false << int(MessageBoxes::Answer::No) << "" << true;
}

void ProgramWindowsTest::updateReminderAnswers() {
    QFETCH(bool, withCommand);
    QFETCH(int, answer);
    QFETCH(QString, runs);
    QFETCH(bool, timeStored);
    QStringList commands;
    test::ManualClock *clock = nullptr;
    Rig rig([&](Rig &r) {
        clock = &r.env.clock;
        r.storeSetting("AutoCheck", false);
        r.store([&](RegistryHive &hive) {
            TRegistry reg(hive);
            reg.OpenKey(storeKeyPath("Settings"), true);
            reg.WriteDateTime("LastUpdateCheck", r.env.clock.current.addDays(-14));
        });
        r.env.messageBoxes.answerNext(MessageBoxes::Answer(answer));
        if (withCommand)
            r.program.setUpdateRunner([&](UpdateMode mode) {
                commands << (mode == UpdateMode::Normal ? "normal" : "record only");
            });
    });
    QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
    QCOMPARE(rig.env.messageBoxes.shown.first().caption, QString("Free Web Update"));
    QCOMPARE(commands.join(','), runs);
    TRegistry reg(rig.program.hive());
    reg.OpenKey(storeKeyPath("Settings"), false);
    QCOMPARE(reg.ReadDateTime("LastUpdateCheck") == clock->current, timeStored);
    QCOMPARE(rig.program.settings().LastUpdateCheck == clock->current, timeStored);
}

// New mail arrives between two checks. A check from the toolbar or a menu item never alerts; the
// same check from the timer, the notifier's check button or the Delete key in the list does:
// the notifier shows, its notify switch goes down, the tray flashes, until acknowledged.
void ProgramWindowsTest::alertComesOnlyFromChecksThatMay_data() {
    QTest::addColumn<QString>("startedBy");
    QTest::addColumn<bool>("alerts");
    QTest::newRow("Check button") << "toolbar" << false;
    QTest::newRow("menu item") << "menu" << false;
    QTest::newRow("auto-check timer") << "timer" << true;
    QTest::newRow("notifier's check button") << "notifier" << true;
    QTest::newRow("Delete key in the list") << "delete" << true;
}

void ProgramWindowsTest::alertComesOnlyFromChecksThatMay() {
    QFETCH(QString, startedBy);
    QFETCH(bool, alerts);
    Rig rig([](Rig &r) {
        r.storeAccounts({"a.example"});
        r.storeSetting("AutoCheck", false);
        r.servers["a.example"].messages = {fakeMessage("a1"), fakeMessage("a2")};
    });
    TInboxPreview &inbox = rig.inbox();
    inbox.show();
    QVERIFY(QTest::qWaitForWindowExposed(&inbox));
    inbox.actions().checkButton->trigger();
    QTRY_VERIFY(rig.cycleDone());
    QCOMPARE(inbox.rowCount(), 2);
    QVERIFY(!rig.program.newMailAlert().isRunning());

    rig.inboxMail().servers["a.example"].messages << fakeMessage("a3");
    // Without the sound the switch stays down until the acknowledgment (the sound's blinking
    // is the alert's own test).
    rig.program.settings().SoundOnNewMail = false;
    TNotifierForm &notifier = rig.program.notifier();
    notifier.hide();
    if (startedBy == "toolbar") {
        inbox.actions().checkButton->trigger();
    } else if (startedBy == "menu") {
        inbox.findChild<QAction *>("Checkfornewemail1")->trigger();
    } else if (startedBy == "timer") {
        rig.program.settings().AutoCheck = true;
        rig.program.setAutoCheckTimerEnabled(true);
        rig.steady.advance(rig.program.mainForm().AutoCheckTimer.intervalMs());
    } else if (startedBy == "notifier") {
        notifier.ShowNotifier();
        QTest::mouseClick(&notifier.skinForm(), Qt::LeftButton, {}, rig.notifierButton("BUTTON_CHECK"));
        notifier.hide();
    } else {
        inbox.inboxList().selectOnly(0);
        auto *report = inbox.findChild<QTreeView *>("InboxListReport");
        report->setFocus();
        QTest::keyClick(report, Qt::Key_Delete);
    }
    QTRY_VERIFY(!rig.cycle().isIdle() || rig.inboxCommands.count("connect a.example") > 1);
    QTRY_VERIFY(rig.cycleDone());
    QTest::qWait(10);
    QCOMPARE(rig.program.newMailAlert().isRunning(), alerts);
    QCOMPARE(rig.program.mainForm().trayFlashing(), alerts);
    QCOMPARE(notifier.isVisible(), alerts);
    QCOMPARE(rig.notifySwitch(), alerts);
    QCOMPARE(rig.program.flags().NewMailAcknowledged, !alerts);
    if (!alerts) return;

    emit rig.program.mainForm().trayIcon()->activated(QSystemTrayIcon::Trigger);
    QVERIFY(!rig.program.newMailAlert().isRunning());
    QVERIFY(!rig.program.mainForm().trayFlashing());
    QVERIFY(!rig.notifySwitch());
    QCOMPARE(rig.env.messageBoxes.shown.size(), 0);
}

void ProgramWindowsTest::everySourceAcknowledges_data() {
    QTest::addColumn<QString>("source");
    for (const char *source : {"tray click", "notify button", "close button", "Inbox Preview activated",
                               "a new check", "end command"})
        QTest::newRow(source) << QString::fromLatin1(source);
}

void ProgramWindowsTest::everySourceAcknowledges() {
    QFETCH(QString, source);
    Rig rig([](Rig &r) {
        r.storeAccounts({"a.example"});
        r.storeSetting("AutoCheck", false);
    });
    TNotifierForm &notifier = rig.program.notifier();
    rig.program.flags().NewMailAcknowledged = false;
    rig.program.newMailAlert().run();
    QVERIFY(rig.program.newMailAlert().isRunning());
    QVERIFY(rig.program.mainForm().trayFlashing());
    if (source == "tray click") {
        emit rig.program.mainForm().trayIcon()->activated(QSystemTrayIcon::Trigger);
    } else if (source == "notify button") {
        QTest::mouseClick(&notifier.skinForm(), Qt::LeftButton, {}, rig.notifierButton("BUTTON_NOTIFY"));
    } else if (source == "close button") {
        QTest::mouseClick(&notifier.skinForm(), Qt::LeftButton, {}, rig.notifierButton("BUTTON_CLOSE"));
        QVERIFY(!notifier.isVisible());
    } else if (source == "Inbox Preview activated") {
        rig.inbox().show();
        rig.inbox().activateWindow();
        QTRY_VERIFY(rig.inbox().isActiveWindow());
    } else if (source == "a new check") {
        rig.inbox().CheckForEmailToolBttnClick(CheckStarter::ToolButton);
        QTRY_VERIFY(rig.cycleDone());
    } else {
        rig.program.endProgram();
    }
    QVERIFY(!rig.program.newMailAlert().isRunning());
    QVERIFY(!rig.program.mainForm().trayFlashing());
    QCOMPARE(rig.program.mainForm().trayFrame(), -1);
    QVERIFY(!rig.notifySwitch());
}

void ProgramWindowsTest::showInboxNotifierItemsShowIt() {
    Rig rig;
    TNotifierForm &notifier = rig.program.notifier();
    for (QAction *item :
         {rig.trayItem("ShowInboxNotifier1"), rig.inbox().findChild<QAction *>("ShowInboxNotifier1")}) {
        notifier.hide();
        QVERIFY(item->isEnabled());
        item->trigger();
        QVERIFY(notifier.isVisible());
    }
}

// The tray's item, the notifier's and the desktop's command all bring a minimised window back.
void ProgramWindowsTest::everyShowRestoresAMinimisedInboxPreview() {
    Rig rig;
    TInboxPreview &inbox = rig.inbox();
    const QList<std::function<void()>> shows{
        [&] { rig.trayItem("CheckNewMessage")->trigger(); },
        [&] { rig.notifierItem("ShowInboxPreview1")->trigger(); },
        [&] { rig.program.showInboxPreview(); },
    };
    for (qsizetype i = 0; i < shows.size(); ++i) {
        inbox.showMinimized();
        QTRY_VERIFY(inbox.isMinimized());
        shows[i]();
        QVERIFY2(inbox.isVisible() && !inbox.isMinimized(), qPrintable(QString::number(i)));
    }
}

// The notifier's menu and buttons reach the Inbox Preview window and the settings window, and
// the check's status and busy state reach the notifier.
void ProgramWindowsTest::notifierReachesTheOtherWindows() {
    Rig rig([](Rig &r) {
        r.storeAccounts({"a.example"});
        r.storeSetting("AutoCheck", false);
        r.servers["a.example"].messages = {fakeMessage("a1"), fakeMessage("a2")};
    });
    QStringList pages;
    rig.program.settingsAccess().showOnPage = [&](const QString &page) { pages << page; };
    rig.notifierItem("Settings1")->trigger();
    QCOMPARE(pages, QStringList{"Auto&Check"});

    rig.notifierItem("ShowInboxPreview1")->trigger();
    QVERIFY(rig.inbox().isVisible());
    rig.inbox().CheckForEmailToolBttnClick(CheckStarter::ToolButton);
    QVERIFY(!rig.notifierItem("AccountSetup1")->isEnabled());
    QVERIFY(!rig.notifierItem("Settings1")->isEnabled());
    QTRY_VERIFY(rig.cycleDone());
    QVERIFY(rig.notifierItem("AccountSetup1")->isEnabled());
    auto display = [&] {
        for (const DisplayInfoRec &d : rig.program.notifier().skinForm().engine().model().FDisplays)
            if (d.ID == "DISPLAY") return d.Text;
        return QString();
    };
    QTRY_COMPARE(display(), QString("2 messages found"));
}

void ProgramWindowsTest::skinAboutBoxPausesTheAutoCheck() {
    Rig rig;
    DeadlineTimer &timer = rig.program.mainForm().AutoCheckTimer;
    QVERIFY(timer.isActive());
    rig.notifierItem("Aboutthisskin1")->trigger();
    TSkinAboutBox &box = rig.program.skinAboutBox();
    QVERIFY(box.isVisible());
    QVERIFY(box.isModal());
    QVERIFY(!timer.isActive());
    QCOMPARE(box.findChild<QLabel *>("ProductName")->text(), QString("Pelnoria Default"));
    box.close();
    QVERIFY(timer.isActive());
}

// With "Don't connect modem automatically for Autocheck" the timer fires at its interval and starts
// no check; the Check button still does.
void ProgramWindowsTest::dontConnectKeepsTheTimerFromChecking() {
    Rig rig([](Rig &r) {
        r.storeAccounts({"a.example"});
        r.storeSetting("DontConnectAutoCheck", true);
        r.servers["a.example"].messages = {fakeMessage("a1")};
    });
    DeadlineTimer &timer = rig.program.mainForm().AutoCheckTimer;
    QVERIFY(timer.isActive());
    int ticks = 0;
    QObject::connect(&timer, &DeadlineTimer::timeout, [&] { ++ticks; });
    for (int i = 0; i < 3; ++i) rig.steady.advance(timer.intervalMs());
    QTest::qWait(10);
    QCOMPARE(ticks, 3);
    QVERIFY(rig.inboxCommands.isEmpty());
    rig.inbox().actions().checkButton->trigger();
    QTRY_VERIFY(rig.cycleDone());
    QCOMPARE(rig.inboxCommands.count("connect a.example"), 1);
    QVERIFY(!rig.program.newMailAlert().isRunning());  // and the Check button does not alert
}

// The wizard's account step opens the account window; an account set up there as IMAP shows the
// IMAP port and is stored as an IMAP account.
void ProgramWindowsTest::wizardSetsUpAnImapAccount() {
    // An earlier test ended a program, which asks every event loop to end; run the main loop once.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    Rig rig([](Rig &r) {
        r.storeSetting("AutoCheck", false);
        r.storeSetting("ShowWizard", false);
    });
    std::unique_ptr<TWizard> wizard = rig.program.help().makeWizard();
    QVERIFY(wizard);
    wizard->show();
    while (wizard->currentPageName() != QLatin1String("Import POP3 settings")) wizard->NextBttnClick();

    QString accountWindow, editDialog;
    int shownPort = 0;
    QTimer::singleShot(0, qApp, [&] {
        QWidget *accounts = QApplication::activeModalWidget();
        if (!accounts) return;
        accountWindow = accounts->objectName();
        QTimer::singleShot(0, qApp, [&] {
            QWidget *edit = QApplication::activeModalWidget();
            if (!edit) return;
            editDialog = edit->objectName();
            QTest::keyClicks(edit->findChild<QLineEdit *>("Description"), "Work");
            QTest::keyClicks(edit->findChild<QLineEdit *>("HostName"), "imap.work.example");
            QTest::keyClicks(edit->findChild<QLineEdit *>("LoginName"), "kelvo");
            edit->findChild<QComboBox *>("Protocol")->setCurrentIndex(1);
            shownPort = edit->findChild<QSpinBox *>("Port")->value();
            QTest::mouseClick(edit->findChild<QPushButton *>("OkBttn"), Qt::LeftButton);
            if (edit->isVisible()) edit->close();
        });
        QTest::mouseClick(accounts->findChild<QPushButton *>("NewAccountBttn"), Qt::LeftButton);
        QTest::mouseClick(accounts->findChild<QPushButton *>("OkBttn"), Qt::LeftButton);
        if (accounts->isVisible()) accounts->close();
    });
    wizard->NextBttnClick();
    QCOMPARE(accountWindow, QStringLiteral("PopSettingsForm"));
    QCOMPARE(editDialog, QStringLiteral("AccountEditForm"));
    QCOMPARE(shownPort, 993);
    QCOMPARE(wizard->currentPageName(), QStringLiteral("LAN or Dial-up"));
    wizard.reset();

    rig.program.endProgram();
    RegistryHive hive;
    QVERIFY(hive.load(rig.paths.registryFile()).ok);
    AccountTable stored;
    AccountStore(hive).load(stored);
    QCOMPARE(stored.count(), 1);
    QCOMPARE(stored.row(0).Server, QStringLiteral("imap.work.example"));
    QCOMPARE(stored.row(0).Type, QStringLiteral("imap"));
    QCOMPARE(stored.portOf(0), quint16(993));
    QCOMPARE(stored.folderOf(0), QStringLiteral("INBOX"));
    QVERIFY(stored.isActive(0));
}

QTEST_MAIN(ProgramWindowsTest)
#include "tst_program_windows.moc"
