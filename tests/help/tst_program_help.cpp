// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramWindows.h"
#include "app/TMainForm.h"
#include "help/HelpLinks.h"
#include "help/ProgramHelp.h"
#include "help/TAboutBoxFrm.h"
#include "help/TWizard.h"
#include "inbox/cycle/FakeMailControl.h"
#include "inbox/window/TInboxPreview.h"
#include "platform/SteadyClock.h"
#include "settings/AccountStore.h"
#include "settings/StorePaths.h"
#include "settings/dialogs/PopSettingsForm.h"
#include "settings/window/TSettingsForm.h"
#include "support/TestServices.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>

using namespace pelnoria;
using test::FakeMailControl;

namespace {

// Runs action on the next modal window of type W, from inside that window's own event loop,
// for as long as the returned watch lives.
template <typename W>
[[nodiscard]] std::unique_ptr<QTimer> onNextModal(std::function<void(W &)> action) {
    auto poll = std::make_unique<QTimer>();
    poll->setInterval(10);
    QTimer *timer = poll.get();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        W *window = qobject_cast<W *>(QApplication::activeModalWidget());
        if (!window) return;
        timer->stop();
        action(*window);
    });
    poll->start();
    return poll;
}

bool writeFile(const QString &path, const QByteArray &content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The stored value of a Settings entry, as the next start reads it; invalid when absent.
QVariant storedSetting(const QString &registryFile, const QString &name) {
    RegistryHive hive;
    hive.load(registryFile);
    TRegistry reg(hive);
    if (!reg.OpenKey(storeKeyPath("Settings"), false) || !reg.ValueExists(name)) return {};
    return reg.ReadBool(name);
}

}  // namespace

class TstProgramHelp : public QObject {
    Q_OBJECT
private slots:
    void firstStartShowsTheWizardThenEndsTheSplashAtOnce();
    void wizardClosedOnceIsNotShownAgain();
    void wizardWithoutDescriptionIsTriedAgainNextStart();
    void wizardOpensTheAccountWindowAndWaitsForIt();
    void walkingThroughTheWizardStoresItsChoices_data();
    void walkingThroughTheWizardStoresItsChoices();
    void helpMenuShowsTheWizardAndLeavesShowWizard_data();
    void helpMenuShowsTheWizardAndLeavesShowWizard();
    void helpAndTrayItemsOpenTheirAddresses_data();
    void helpAndTrayItemsOpenTheirAddresses();
    void aboutBoxPausesAutoChecking();
    // Last: the end of the program leaves every event loop of the process, and no modal window
    // can be shown after it.
    void endingWhileTheWizardShowsKeepsItForNextStart();

private:
    // The program made the way the executable makes it, with the desktop recorded and the
    // steady clock in the test's hands. Its folder holds the description unless told otherwise.
    struct Rig {
        explicit Rig(const std::function<void(Rig &)> &before = {}, bool withDescription = true)
            : programDir(withDescription ? ProgramPaths::defaultProgramDir() : emptyProgramDir.path()),
              // The autostart entry a wizard page makes stays in the test's own folder.
              paths(programDir, env.profileDir(), env.profileDir() + "/config"),
              program(
                  {}, paths,
                  {env.messageBoxes, env.fileDialogs, env.urlOpener, env.processRunner, env.clock, steady}) {
            paths.ensureFolders();
            QVERIFY(test::copyDefaultSkin(programDir));
            program.setMailControlFactory([this] {
                auto mail = std::make_unique<FakeMailControl>();
                mail->servers["a.example"].messages = {test::fakeMessage("a1")};
                mail->commandLog = &commands;
                return std::unique_ptr<MailControl>(std::move(mail));
            });
            if (before) before(*this);
            program.loadStore();
            program.createWindows();
            program.mainForm().setTrayProbe([] { return false; }, steady);
        }
        void store(const std::function<void(RegistryHive &)> &write) {
            RegistryHive hive;
            hive.load(paths.registryFile());
            write(hive);
            QVERIFY(hive.save());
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
        void storeAccount() {
            store([](RegistryHive &hive) {
                AccountTable table;
                table.append({.Description = "A",
                              .Login = "user",
                              .Password = "secret",
                              .Server = "a.example",
                              .Check = "yes",
                              .Type = "pop3",
                              .Security = "tls"});
                AccountStore(hive).save(table);
            });
        }
        QVariant showWizardStored() const { return storedSetting(paths.registryFile(), "ShowWizard"); }
        QAction *helpItem(const char *name) { return program.inboxPreview().findChild<QAction *>(name); }

        QTemporaryDir emptyProgramDir;
        test::TestEnvironment env;
        ManualSteadyClock steady;
        QString programDir;
        ProgramPaths paths;
        ProgramWindows program;
        QStringList commands;
    };
};

void TstProgramHelp::firstStartShowsTheWizardThenEndsTheSplashAtOnce() {
    Rig rig;
    TMainForm &mainForm = rig.program.mainForm();
    bool seen = false;
    const auto watch = onNextModal<TWizard>([&](TWizard &wizard) {
        seen = true;
        QVERIFY(rig.program.flags().WizardOpen);
        QCOMPARE(wizard.currentPageName(), QString("Welcome"));
        QCOMPARE(mainForm.SplashTimer.interval(), 1);
        QVERIFY(!rig.showWizardStored().isValid());  // written once the user has closed it
        // The settings window shown from a wizard page runs the same step: it opens no second one.
        // (Should it, that one is closed after a while, so that the test fails instead of hanging.)
        bool second = false;
        QTimer::singleShot(1000, &wizard, [&wizard, &second] {
            if (QWidget *other = QApplication::activeModalWidget(); other && other != &wizard) {
                second = true;
                other->close();
            }
        });
        rig.program.SettingsFormShowWizard();
        QVERIFY(!second);
        QVERIFY(rig.program.flags().WizardOpen);
        wizard.close();
    });
    rig.program.start();
    QVERIFY(seen);
    QVERIFY(!rig.program.flags().WizardOpen);
    QCOMPARE(rig.showWizardStored(), QVariant(false));
    QVERIFY(rig.env.messageBoxes.shown.isEmpty());
    // The splash shows and gives way to the Inbox Preview window at once.
    QTRY_VERIFY_WITH_TIMEOUT(rig.program.inboxPreview().isVisible(), 1000);
    QVERIFY(!mainForm.isVisible());
}

void TstProgramHelp::wizardClosedOnceIsNotShownAgain() {
    Rig rig([](Rig &r) { r.storeSetting("ShowWizard", false); });
    bool shown = false;
    const auto watch = onNextModal<TWizard>([&](TWizard &wizard) {
        shown = true;
        wizard.close();
    });
    rig.program.start();
    QTest::qWait(50);
    QVERIFY(!shown);
    QCOMPARE(rig.program.mainForm().SplashTimer.interval(), 2500);
    QVERIFY(rig.program.mainForm().isVisible());  // the splash, for its usual time
}

void TstProgramHelp::wizardWithoutDescriptionIsTriedAgainNextStart() {
    Rig rig({}, false);
    rig.env.messageBoxes.answerNext(MessageBoxes::Answer::Ok);
    rig.program.start();
    QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
    QCOMPARE(rig.env.messageBoxes.shown.at(0).icon, MessageBoxes::Icon::Error);
    QCOMPARE(rig.env.messageBoxes.shown.at(0).caption, QString("Pelnoria"));
    QCOMPARE(rig.env.messageBoxes.shown.at(0).text,
             "Cannot open file " + QDir(rig.emptyProgramDir.path()).filePath("description.rtf"));
    QVERIFY(!rig.showWizardStored().isValid());
    QVERIFY(rig.program.settings().ShowWizard);
    QCOMPARE(rig.program.mainForm().SplashTimer.interval(), 2500);
}

void TstProgramHelp::endingWhileTheWizardShowsKeepsItForNextStart() {
    Rig rig;
    const auto watch = onNextModal<TWizard>([&](TWizard &) { rig.program.endProgram(); });
    rig.program.start();
    QVERIFY(rig.program.flags().ProgramEnding);
    QVERIFY(!rig.program.mainForm().isVisible());  // no splash after the end
    QVERIFY(!rig.program.flags().WizardOpen);
    QVERIFY(QFile::exists(rig.paths.registryFile()));  // the end saved as always ...
    QVERIFY(!rig.showWizardStored().isValid());        // ... but the user never closed the wizard
}

void TstProgramHelp::wizardOpensTheAccountWindowAndWaitsForIt() {
    Rig rig;
    QString pageWhileAccountsShow, pageAfter;
    const auto watch = onNextModal<TWizard>([&](TWizard &wizard) {
        wizard.NextBttnClick();
        wizard.NextBttnClick();
        const auto accountsWatch = onNextModal<TPopSettingsForm>([&](TPopSettingsForm &accounts) {
            pageWhileAccountsShow = wizard.currentPageName();
            accounts.close();
        });
        wizard.NextBttnClick();  // returns once the account window has closed
        pageAfter = wizard.currentPageName();
        wizard.close();
    });
    rig.program.start();
    QCOMPARE(pageWhileAccountsShow, QString("Import POP3 settings"));
    QCOMPARE(pageAfter, QString("LAN or Dial-up"));
}

// A first start through every page: each page that asks for a window opens it (the settings
// window with only the page it names) and moves on once it is closed, the start-up page's box
// makes or leaves the autostart entry, and the close stores ShowWizard off.
void TstProgramHelp::walkingThroughTheWizardStoresItsChoices_data() {
    QTest::addColumn<bool>("ticked");
    QTest::newRow("start with the desktop, as the box starts") << true;
    QTest::newRow("box unticked") << false;
}

void TstProgramHelp::walkingThroughTheWizardStoresItsChoices() {
    QFETCH(bool, ticked);
    Rig rig;
    const QString entry = rig.paths.configHome() + "/autostart/Pelnoria.desktop";
    QStringList walked;
    QString caption;
    const auto watch = onNextModal<TWizard>([&](TWizard &wizard) {
        auto *box = wizard.findChild<QCheckBox *>("StartWithWindowsChk");
        QVERIFY(box->isChecked());
        box->setChecked(ticked);
        auto *next = wizard.findChild<QPushButton *>("NextBttn");
        for (qsizetype page = 0; page < TWizard::pageNames().size(); ++page) {
            QString step = wizard.currentPageName();
            caption = next->text();
            // Whatever modal window the page opens is noted and closed.
            QTimer poll;
            poll.setInterval(10);
            QObject::connect(&poll, &QTimer::timeout, &wizard, [&] {
                QWidget *other = QApplication::activeModalWidget();
                if (!other || other == &wizard) return;
                poll.stop();
                step += " > " + other->objectName();
                if (auto *pages = other->findChild<QTabWidget *>("SettingsPage"))
                    step += QString(" %1, tabs %2")
                                .arg(pages->currentWidget()->objectName(),
                                     pages->tabBar()->isVisible() ? "shown" : "hidden");
                other->close();
            });
            poll.start();
            next->click();
            walked << step;
        }
    });
    rig.program.start();
    QCOMPARE(walked,
             QStringList({"Welcome", "How the program works", "Import POP3 settings > PopSettingsForm",
                          "LAN or Dial-up > SettingsForm Autodialsheet, tabs hidden", "Autoupdate",
                          "AutoChecking > SettingsForm AutoCheckSheet, tabs hidden", "Start with windows",
                          "Mailing List", "Further information"}));
    QCOMPARE(caption, QString("&Close Wizard"));
    QVERIFY(!rig.program.flags().WizardOpen);
    QCOMPARE(rig.showWizardStored(), QVariant(false));
    QCOMPARE(QFile::exists(entry), ticked);
    TSettingsForm &settings = rig.program.settingsWindow();
    QCOMPARE(settings.findChild<QCheckBox *>("StartWithWindowsChk")->isChecked(), ticked);
    // Opened later, the settings window shows all its tabs again.
    QVERIFY(!settings.findChild<QTabWidget *>("SettingsPage")->tabBar()->isHidden());
}

void TstProgramHelp::helpMenuShowsTheWizardAndLeavesShowWizard_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("closed before") << QVariant(false);
    QTest::newRow("never stored") << QVariant();
}

void TstProgramHelp::helpMenuShowsTheWizardAndLeavesShowWizard() {
    QFETCH(QVariant, stored);
    Rig rig([&](Rig &r) {
        if (stored.isValid()) r.storeSetting("ShowWizard", stored);
    });
    QAction *item = rig.helpItem("ShowWizard1");
    QVERIFY(item->isEnabled());
    bool shown = false;
    const auto watch = onNextModal<TWizard>([&](TWizard &wizard) {
        shown = true;
        QVERIFY(rig.program.flags().WizardOpen);
        wizard.close();
    });
    item->trigger();
    QVERIFY(shown);
    QVERIFY(!rig.program.flags().WizardOpen);
    QCOMPARE(rig.showWizardStored(), stored);
    QCOMPARE(rig.program.mainForm().SplashTimer.interval(), 2500);
}

// Each item, in the Help menu or the tray menu, reaches its address: web pages through the
// default browser (here a desktop entry of the test's own, started through the recorded process
// runner), the description and the mailing-list mails through the desktop's opener.
void TstProgramHelp::helpAndTrayItemsOpenTheirAddresses_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("browserAddress");  // empty: none
    QTest::addColumn<QString>("opened");          // what the desktop's opener got, fully encoded
    const HelpLinks links = HelpLinks::ofBuild();
    const QString server = links.webServer;

    QTest::newRow("Pelnoria Homepage") << "PelnoriaHomepage1" << server + "/pelnoria.htm?application"
                                       << "";
    QTest::newRow("tray: Pelnoria Homepage")
        << "tray:PelnoriaHomepage1" << server + "/pelnoria.htm?application"
        << "";
    QTest::newRow("Quorvane Homepage") << "QuorvaneHomepage1" << server + "?application"
                                       << "";
    QTest::newRow("tutorial") << "Tutorial1" << server + "/pelnoretutorial.htm?application"
                              << "";
    QTest::newRow("what is it good for")
        << "WhatIsPelnoria1"
        << ""
        << QUrl::fromLocalFile(ProgramPaths::defaultProgramDir() + "/description.rtf")
               .toString(QUrl::FullyEncoded);
    QTest::newRow("subscribe")
        << "Subscribe1"
        << ""
        << "mailto:" + links.subscribeAddress +
               "?Subject=To%20subscribe%20send%20this%20message%20without%20modifing%20it.";
    QTest::newRow("unsubscribe")
        << "Unsubscribe1"
        << ""
        << "mailto:" + links.unsubscribeAddress +
               "?Subject=To%20unsubscribe%20send%20this%20message%20without%20modifing%20it.";
}

void TstProgramHelp::helpAndTrayItemsOpenTheirAddresses() {
    QFETCH(QString, item);
    QFETCH(QString, browserAddress);
    QFETCH(QString, opened);
    if (QStandardPaths::findExecutable("xdg-settings").isEmpty()) QSKIP("xdg-utils is not installed");
    // The desktop of this test: its default browser is an entry of its own data folder.
    QTemporaryDir desktop;
    const QByteArray saved[] = {qgetenv("XDG_DATA_HOME"), qgetenv("XDG_DATA_DIRS"),
                                qgetenv("XDG_CONFIG_HOME")};
    const auto restore = qScopeGuard([&] {
        for (auto [name, value] : {std::pair{"XDG_DATA_HOME", saved[0]},
                                   {"XDG_DATA_DIRS", saved[1]},
                                   {"XDG_CONFIG_HOME", saved[2]}})
            value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
    });
    qputenv("XDG_DATA_HOME", desktop.filePath("data").toLocal8Bit());
    qputenv("XDG_DATA_DIRS", desktop.filePath("none").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", desktop.filePath("config").toLocal8Bit());
    QVERIFY(writeFile(desktop.filePath("data/applications/test-browser.desktop"),
                      "[Desktop Entry]\nType=Application\nName=Test\nExec=/bin/true --new-window %u\n"));
    QVERIFY(writeFile(desktop.filePath("config/mimeapps.list"),
                      "[Default Applications]\nx-scheme-handler/http=test-browser.desktop\n"));

    Rig rig;
    QAction *action = item.startsWith("tray:")
                          ? rig.program.mainForm().trayMenu()->findChild<QAction *>(item.mid(5))
                          : rig.helpItem(qPrintable(item));
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    action->trigger();
    if (browserAddress.isEmpty()) {
        QVERIFY(rig.env.processRunner.runs.isEmpty());
    } else {
        QCOMPARE(rig.env.processRunner.runs.size(), 1);
        QCOMPARE(rig.env.processRunner.runs.at(0).program, QString("/bin/true"));
        QCOMPARE(rig.env.processRunner.runs.at(0).arguments, (QStringList{"--new-window", browserAddress}));
    }
    QStringList urls;
    for (const QUrl &url : rig.env.urlOpener.opened) urls << url.toString(QUrl::FullyEncoded);
    QCOMPARE(urls, opened.isEmpty() ? QStringList() : QStringList{opened});
    if (opened.startsWith("mailto:")) {
        const QString subject =
            QUrlQuery(rig.env.urlOpener.opened.at(0)).queryItemValue("Subject", QUrl::FullyDecoded);
        QVERIFY(subject == "To subscribe send this message without modifing it." ||
                subject == "To unsubscribe send this message without modifing it.");
    }
    QVERIFY(rig.env.messageBoxes.shown.isEmpty());
    QVERIFY(rig.helpItem("AutoUpdate1")->isEnabled());  // the update component's command, ready too
}

// While the about box is open the auto-check timer stands still, however long; closed, it runs
// again at its interval.
void TstProgramHelp::aboutBoxPausesAutoChecking() {
    Rig rig([](Rig &r) {
        r.storeSetting("ShowWizard", false);
        r.storeSetting("AutoCheck", false);
        r.storeSetting("AutoCheckInterval", 2);
        r.storeAccount();
    });
    rig.program.settings().AutoCheck = true;  // ticked after the start, as in the settings window
    rig.program.setAutoCheckTimerEnabled(true);
    DeadlineTimer &timer = rig.program.mainForm().AutoCheckTimer;
    QVERIFY(timer.isActive());
    auto checks = [&] { return int(rig.commands.count("connect a.example")); };

    bool seen = false;
    const auto watch = onNextModal<TAboutBoxFrm>([&](TAboutBoxFrm &about) {
        seen = true;
        QCOMPARE(about.windowTitle(), QString("About Quorvane Pelnoria"));
        QCOMPARE(about.findChild<QLabel *>("VersionLbl")->text(), QString("Version 2000.401"));
        QVERIFY(!timer.isActive());
        rig.steady.advance(3 * 3600 * 1000);
        QTest::qWait(20);
        QCOMPARE(checks(), 0);
        QTest::mouseClick(about.findChild<QPushButton *>("Button1"), Qt::LeftButton);
        QTest::mouseClick(about.findChild<QPushButton *>("OKButton"), Qt::LeftButton);
    });
    rig.helpItem("About1")->trigger();
    QVERIFY(seen);
    QCOMPARE(
        rig.env.urlOpener.opened,
        QList<QUrl>{QUrl::fromLocalFile(rig.program.help().descriptionFile())});  // "&Program description..."
    QVERIFY(timer.isActive());
    rig.steady.advance(2 * 60000 - 1);
    QTest::qWait(20);
    QCOMPARE(checks(), 0);
    rig.steady.advance(1);
    QTRY_COMPARE(checks(), 1);
}

QTEST_MAIN(TstProgramHelp)
#include "tst_program_help.moc"
