// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TMainForm.h"
#include "platform/Artwork.h"
#include "platform/ProgramFlags.h"
#include "platform/SteadyClock.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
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
    void splashIsDrawnAtTheScreensPixelRatio();
    void trayThatAppearsLaterIsUsed();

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
                          "AccountSettings1=&Account Setup...", "ProgramSettings1=Program &Settings...",
                          "N1=", "PelnoriaHomepage1=Pelnoria &Homepage",
                          "CheckforUpdate=Pelnoria Auto&Update", "N2=", "End1=&End whole program"}));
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

void MainFormTest::splashIsDrawnAtTheScreensPixelRatio() {
    const QImage one = splashPicture(1.0);
    QCOMPARE(one.size(), QSize(431, 291));
    const QImage two = splashPicture(2.0);
    QCOMPARE(two.size(), QSize(862, 582));  // twice the pixels each way, for the same place on screen
    QCOMPARE(two.devicePixelRatio(), 2.0);
    QCOMPARE(two.deviceIndependentSize(), QSizeF(431, 291));

    // This test program runs at a scale of 2 (see main): the form shows the sharp picture.
    ProgramFlags flags;
    Recorder r;
    TMainForm form(flags, commands(r, flags), {});
    form.startSplash();
    const qreal dpr = form.screen()->devicePixelRatio();
    QCOMPARE(dpr, 2.0);
    const QPixmap shown = form.findChild<QLabel *>("SplashImage")->pixmap();
    QCOMPARE(shown.devicePixelRatio(), dpr);
    QCOMPARE(shown.size(), QSize(862, 582));
    QCOMPARE(form.size(), QSize(431, 291));
}

void MainFormTest::trayThatAppearsLaterIsUsed() {
    ProgramFlags flags;
    Recorder r;
    TMainForm form(flags, commands(r, flags), {"/tray"});
    ManualSteadyClock clock;
    bool trayThere = false;
    form.setTrayProbe([&] { return trayThere; }, clock);
    QSignalSpy appeared(&form, &TMainForm::trayAppeared);
    form.setSplashInterval(1);
    form.startSplash();
    QVERIFY(!form.hasTray());
    QVERIFY(!form.trayIcon()->isVisible());
    QTRY_VERIFY(!form.isVisible());
    QCOMPARE(r.shown, 1);  // no tray: the window opens although /tray was given

    clock.advance(10 * 60 * 1000);  // ten minutes without a tray: still asked, still none
    QCOMPARE(appeared.count(), 0);
    trayThere = true;  // the panel comes up
    clock.advance(TMainForm::kTrayProbeIntervalMs);
    QCOMPARE(appeared.count(), 1);
    QVERIFY(form.hasTray());
    QVERIFY(form.trayIcon()->isVisible());
    trayThere = false;  // once there, the program keeps behaving as with a tray
    clock.advance(TMainForm::kTrayProbeIntervalMs * 3);
    QCOMPARE(appeared.count(), 1);
    QVERIFY(form.hasTray());
}

// The whole program runs at a scale of 2, as on a high-resolution screen.
int main(int argc, char **argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    MainFormTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_main_form.moc"
