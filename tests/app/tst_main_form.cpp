#include "app/ProgramFlags.h"
#include "app/TMainForm.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelnoria;

class MainFormTest : public QObject {
    Q_OBJECT
private slots:
    void trayMenuHasEveryItem();
    void clickEndsSplashOnce();
    void trayArgumentKeepsWindowHiddenOnlyWithATray();
    void busyDisablesSetupItemsButNotEnd();
    void endCommandSavesThenDeletesPreviewFiles();
    void failingCloseStepStillEnds();

private:
    struct Recorder {
        int shown = 0;
        int closeSteps = 0;
        bool endingDuringCloseStep = false;
    };
    TMainForm::Commands commands(Recorder &r, ProgramFlags &flags) {
        TMainForm::Commands c;
        c.showInboxPreview = [&r] { ++r.shown; };
        c.accountSetup = [] {};
        c.inboxCloseStep = [&r, &flags] {
            ++r.closeSteps;
            r.endingDuringCloseStep = flags.ProgramEnding;
        };
        return c;
    }
};

void MainFormTest::trayMenuHasEveryItem() {
    ProgramFlags flags;
    Recorder r;
    TMainForm form(flags, commands(r, flags), {});
    QStringList names;
    for (QAction *a : form.trayMenu()->actions()) names << a->objectName() + "=" + a->text();
    QCOMPARE(names,
             (QStringList{"CheckNewMessage=Show Inbox &Preview", "ShowInboxNotifier1=Show Inbox &Notifier",
                          "AccountSettings1=&Account Setup...", "ProgramSettings1=&Program Settings...",
                          "N1=", "PelnoriaHomepage1=Pelnoria &Homepage",
                          "CheckforUpdate=Pelnoria &AutoUpdate", "N2=", "End1=&End whole program"}));
    auto item = [&](const char *n) { return form.trayMenu()->findChild<QAction *>(QLatin1String(n)); };
    QVERIFY(item("CheckNewMessage")->font().bold());
    // Commands not supplied stay disabled until their window exists.
    QVERIFY(!item("ProgramSettings1")->isEnabled());
    QVERIFY(item("AccountSettings1")->isEnabled());
    QVERIFY(item("End1")->isEnabled());
    QCOMPARE(form.findChild<QLabel *>("VersionLbl")->text(), QString("Version 2000.401"));
}

void MainFormTest::clickEndsSplashOnce() {
    ProgramFlags flags;
    Recorder r;
    TMainForm form(flags, commands(r, flags), {});
    form.setSplashInterval(50);
    form.startSplash();
    QVERIFY(form.isVisible());
    QTest::mouseClick(form.findChild<QLabel *>("SplashImage"), Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QCOMPARE(r.shown, 1);
    QTest::qWait(150);  // the timer was stopped by the click: no second showing
    QCOMPARE(r.shown, 1);
}

void MainFormTest::trayArgumentKeepsWindowHiddenOnlyWithATray() {
    ProgramFlags flags;
    Recorder r;
    TMainForm form(flags, commands(r, flags), {"/TRAY"});
    form.setSplashInterval(1);
    form.startSplash();
    QTRY_VERIFY(!form.isVisible());
    // Offscreen there is no tray, so the window must be reachable all the same.
    QCOMPARE(r.shown, form.hasTray() ? 0 : 1);
}

void MainFormTest::busyDisablesSetupItemsButNotEnd() {
    ProgramFlags flags;
    Recorder r;
    TMainForm form(flags, commands(r, flags), {});
    auto item = [&](const char *n) { return form.trayMenu()->findChild<QAction *>(QLatin1String(n)); };
    form.setBusy(true);
    QVERIFY(!item("AccountSettings1")->isEnabled());
    QVERIFY(item("End1")->isEnabled());
    form.setBusy(false);
    QVERIFY(item("AccountSettings1")->isEnabled());
    QVERIFY(!item("ProgramSettings1")->isEnabled());
}

void MainFormTest::endCommandSavesThenDeletesPreviewFiles() {
    QTemporaryDir dir;
    QFile f(dir.filePath("pelnor1.eml"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    ProgramFlags flags;
    flags.NewMailAcknowledged = false;
    Recorder r;
    auto c = commands(r, flags);
    c.previewFileFolder = dir.path();
    TMainForm form(flags, c, {});
    QSignalSpy closed(&form, &TMainForm::programClosed);
    form.End1Click();
    QVERIFY(flags.NewMailAcknowledged);
    QCOMPARE(r.closeSteps, 1);
    QVERIFY(r.endingDuringCloseStep);
    QVERIFY(!QFile::exists(dir.filePath("pelnor1.eml")));
    QCOMPARE(closed.count(), 1);
}

void MainFormTest::failingCloseStepStillEnds() {
    ProgramFlags flags;
    TMainForm::Commands c;
    c.inboxCloseStep = [] { throw std::runtime_error("disk full"); };
    TMainForm form(flags, c, {});
    QSignalSpy closed(&form, &TMainForm::programClosed);
    form.End1Click();
    QCOMPARE(closed.count(), 1);
}

QTEST_MAIN(MainFormTest)
#include "tst_main_form.moc"
