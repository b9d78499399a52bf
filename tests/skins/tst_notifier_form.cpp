// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProgramFlags.h"
#include "platform/ProgramPaths.h"
#include "platform/Registry.h"
#include "platform/SteadyClock.h"
#include "settings/StorePaths.h"
#include "skins/NotifierSkins.h"
#include "skins/SkinInfo.h"
#include "skins/SkinRegion.h"
#include "skins/TNotifierForm.h"
#include "skins/TSkinForm.h"
#include "support/TestServices.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace pelnoria;

namespace {

// Copies a folder's files (one level deep) into another.
bool copyFolder(const QString &from, const QString &to) {
    if (!QDir().mkpath(to)) return false;
    for (const QString &name : QDir(from).entryList(QDir::Files))
        if (!QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name))) return false;
    return true;
}

}  // namespace

class NotifierFormTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartOpensTopLeftWithTheDefaultSkin();
    void rememberedSkinThatCannotBeLoaded_data();
    void rememberedSkinThatCannotBeLoaded();
    void rememberedSkinIsFoundWhereTheProgramIsNow_data();
    void rememberedSkinIsFoundWhereTheProgramIsNow();
    void storedPlaceAndVisibilityAreKept();
    void contextMenuHasEveryItem();
    void skinsSubmenuListsFoldersWithASkinIni();
    void chosenSkinIsLoadedAndRemembered();
    void otherSkinHandsItsSoundToTheSettings_data();
    void otherSkinHandsItsSoundToTheSettings();
    void buttonsActOnTheirIdWhateverTheButton_data();
    void buttonsActOnTheirIdWhateverTheButton();
    void rightButtonReleaseOverCloseCloses();
    void screenReaderPressesTheShippedSkinsButtons_data();
    void screenReaderPressesTheShippedSkinsButtons();
    void checkButtonDoesNothingWhileACheckRuns();
    void busyStateDisablesSetupAndSettings();
    void clockShowsTimeAndDateEveryTick();
    void statusTextsReachTheDisplay();
    void clockTickRepaintsOnlyWhatChanged();
    void losingActivationSavesThePlace();
    void moveEndAndProgramEndSaveThePlace();
    void damagedPlaceKeepsTheSkin();
    void statusTextOutlivesASkinLoad();
    void volumeFollowsTheSkinsControl();
    void downloadNewSkinsOpensTheSkinsPage();

private:
    // A program folder with the shipped skins, a fresh profile and the notifier's commands recorded.
    struct Rig {
        Rig() {
            const QString built = qEnvironmentVariable("PELNORIA_PROGRAM_DIR") + "/skins";
            for (const char *skin : {"default", "compact"})
                QVERIFY(copyFolder(built + "/" + skin, program.filePath(QString("skins/") + skin)));
            commands.showInboxPreview = [this] { calls << "preview"; };
            commands.checkButtonEnabled = [this] { return checkEnabled; };
            commands.checkForMail = [this] { calls << "check"; };
            commands.accountSetup = [this] { calls << "accounts"; };
            commands.programSettings = [this] { calls << "settings"; };
            commands.aboutThisSkin = [this] { calls << "about"; };
            commands.takeSkinSound = [this](const QString &file) { calls << "sound " + file; };
            commands.setAlertVolume = [this](double v) { volume = v; };
        }
        TNotifierForm &make() {
            form = std::make_unique<TNotifierForm>(env.services, paths, flags, steady, commands);
            return *form;
        }
        void storeValue(const QString &key, const QString &name, const QVariant &value) {
            TRegistry reg(env.hive);
            reg.OpenKey(storeKeyPath(key), true);
            if (value.typeId() == QMetaType::Bool)
                reg.WriteBool(name, value.toBool());
            else if (value.typeId() == QMetaType::Int)
                reg.WriteInteger(name, value.toInt());
            else
                reg.WriteString(name, value.toString());
        }
        QVariant stored(const QString &key, const QString &name, QMetaType::Type type) {
            TRegistry reg(env.hive);
            reg.OpenKey(storeKeyPath(key), true);
            if (!reg.ValueExists(name)) return {};
            if (type == QMetaType::Bool) return reg.ReadBool(name);
            if (type == QMetaType::Int) return reg.ReadInteger(name);
            return reg.ReadString(name);
        }
        QString skinFile(const QString &name) const { return installedSkinFile(paths.programDir(), name); }
        // The centre of a hot area of the shown skin.
        QPoint centreOf(const QString &id) const {
            for (const HotAreaInfoRec &a : form->skinForm().engine().model().FHotAreas)
                if (a.ID == id) return QPoint(a.X + a.Width / 2, a.Y + a.Height / 2);
            return QPoint(-1, -1);
        }
        QString display(const QString &id) const {
            for (const DisplayInfoRec &d : form->skinForm().engine().model().FDisplays)
                if (d.ID == id) return d.Text;
            return QString();
        }
        QAction *item(const char *name) const { return form->popupMenu().findChild<QAction *>(name); }
        QStringList skinItems() const {
            QStringList names;
            const QList<QAction *> all = form->popupMenu().findChild<QMenu *>("LoadSkin2")->actions();
            for (qsizetype i = 2; i < all.size(); ++i) names << all[i]->text();
            return names;
        }

        test::TestEnvironment env;
        QTemporaryDir program;
        ProgramPaths paths{program.path(), env.profileDir()};
        ManualSteadyClock steady;
        ProgramFlags flags;
        TNotifierForm::Commands commands;
        std::unique_ptr<TNotifierForm> form;
        QStringList calls;
        bool checkEnabled = true;
        double volume = -1;
    };
};

void NotifierFormTest::firstStartOpensTopLeftWithTheDefaultSkin() {
    Rig rig;
    TNotifierForm &form = rig.make();
    QCOMPARE(rig.env.messageBoxes.shown.size(), 0);
    QVERIFY(form.isVisible());
    QCOMPARE(form.pos(), QPoint(0, 0));
    QCOMPARE(form.windowTitle(), QString("Inbox Notifier"));
    QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(form.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    const QString defaultSkin = QFileInfo(rig.skinFile("default")).absoluteFilePath();
    QCOMPARE(form.skinForm().SkinFile(), defaultSkin);
    QCOMPARE(form.size(), form.skinForm().engine().surface().size());
    // Kept relative to the program folder, which may move.
    QCOMPARE(rig.stored("NotifierForm", "CurrentSkin", QMetaType::QString).toString(),
             QString("skins/default/skin.ini"));
    QCOMPARE(rig.stored("Settings", "ShowNotifier", QMetaType::Bool), QVariant(true));
}

void NotifierFormTest::rememberedSkinThatCannotBeLoaded_data() {
    QTest::addColumn<QString>("remembered");  // relative to the program folder
    QTest::addColumn<QByteArray>("skinIni");  // written there when not empty
    QTest::addColumn<QString>("why");         // what the message says of the remembered skin
    QTest::newRow("its folder was deleted")
        << "skins/gone/skin.ini" << QByteArray() << "the file does not exist";
    QTest::newRow("it names a picture that is not there")
        << "skins/broken/skin.ini" << QByteArray("[BITMAPINFO]\nMaskBitmap=nothing.png\n")
        << "the picture \"nothing.png\" given for MaskBitmap cannot be used: no such file";
    QTest::newRow("its picture is too large")
        << "skins/huge/skin.ini" << QByteArray("[BITMAPINFO]\nMaskBitmap=huge.png\n") << "5000 × 8 pixels";
}

void NotifierFormTest::rememberedSkinThatCannotBeLoaded() {
    QFETCH(QString, remembered);
    QFETCH(QByteArray, skinIni);
    QFETCH(QString, why);
    Rig rig;
    const QString path = QDir(rig.paths.programDir()).filePath(remembered);
    if (!skinIni.isEmpty()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(skinIni);
        QImage huge(5000, 8, QImage::Format_RGB32);
        huge.fill(Qt::black);
        QVERIFY(huge.save(QFileInfo(path).absolutePath() + "/huge.png"));
    }
    rig.storeValue("NotifierForm", "CurrentSkin", path);
    rig.env.messageBoxes.answerNext(MessageBoxes::Answer::Ok);
    TNotifierForm &form = rig.make();
    QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
    const auto &box = rig.env.messageBoxes.shown.first();
    // The old words first, then on a line of its own why the remembered skin failed.
    const QString words = "Skin \"" + path + "\" could not be found attemptingto load the default skin\r";
    QVERIFY2(box.text.startsWith(words), qPrintable(box.text));
    QVERIFY2(box.text.mid(words.size()).startsWith("The skin \"" + path + "\" cannot be loaded: "),
             qPrintable(box.text));
    QVERIFY2(box.text.contains(why), qPrintable(box.text));
    QCOMPARE(box.caption, QString("Pelnoria"));
    QCOMPARE(box.icon, MessageBoxes::Icon::None);
    const QString defaultSkin = QFileInfo(rig.skinFile("default")).absoluteFilePath();
    QCOMPARE(form.skinForm().SkinFile(), defaultSkin);
    QCOMPARE(rig.stored("NotifierForm", "CurrentSkin", QMetaType::QString).toString(),
             QString("skins/default/skin.ini"));
}

void NotifierFormTest::rememberedSkinIsFoundWhereTheProgramIsNow_data() {
    // "@P" the program folder; "@E" a folder of the user's own.
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("storedAfter");
    QTest::newRow("kept relative") << "skins/compact/skin.ini"
                                   << "@P/skins/compact/skin.ini"
                                   << "skins/compact/skin.ini";
    QTest::newRow("an older version's full path into this program folder") << "@P/skins/compact/skin.ini"
                                                                           << "@P/skins/compact/skin.ini"
                                                                           << "skins/compact/skin.ini";
    QTest::newRow("a program folder that moved since")
        << "/nonexistent/old-prefix/share/pelnoria/skins/compact/skin.ini"
        << "@P/skins/compact/skin.ini"
        << "skins/compact/skin.ini";
    QTest::newRow("a skin of the user's own") << "@E/compact/skin.ini"
                                              << "@E/compact/skin.ini"
                                              << "@E/compact/skin.ini";
}

void NotifierFormTest::rememberedSkinIsFoundWhereTheProgramIsNow() {
    QFETCH(QString, remembered);
    QFETCH(QString, loaded);
    QFETCH(QString, storedAfter);
    Rig rig;
    QTemporaryDir own;
    QVERIFY(copyFolder(QFileInfo(rig.skinFile("compact")).absolutePath(), own.filePath("compact")));
    const auto expand = [&](QString text) {
        return text.replace("@P", QFileInfo(rig.paths.programDir()).absoluteFilePath())
            .replace("@E", own.path());
    };
    rig.storeValue("NotifierForm", "CurrentSkin", expand(remembered));
    TNotifierForm &form = rig.make();
    QCOMPARE(rig.env.messageBoxes.shown.size(), 0);
    QCOMPARE(form.skinForm().SkinFile(), expand(loaded));
    // The loaded skin is remembered the way it is kept now.
    QCOMPARE(rig.stored("NotifierForm", "CurrentSkin", QMetaType::QString).toString(), expand(storedAfter));
}

void NotifierFormTest::storedPlaceAndVisibilityAreKept() {
    Rig rig;
    rig.storeValue("NotifierForm", "Top", 40);
    rig.storeValue("NotifierForm", "Left", 25);
    rig.storeValue("Settings", "ShowNotifier", false);
    TNotifierForm &form = rig.make();
    QVERIFY(!form.isVisible());
    QCOMPARE(form.pos(), QPoint(25, 40));
    form.ShowNotifier();
    QVERIFY(form.isVisible());
    QCOMPARE(rig.stored("Settings", "ShowNotifier", QMetaType::Bool), QVariant(true));

    // A place on a monitor that is gone comes back onto the screen.
    Rig far;
    far.storeValue("NotifierForm", "Left", 90000);
    QVERIFY(far.make().geometry().intersects(QGuiApplication::primaryScreen()->availableGeometry()));
}

void NotifierFormTest::contextMenuHasEveryItem() {
    Rig rig;
    TNotifierForm &form = rig.make();
    QStringList items;
    for (QAction *a : form.popupMenu().actions())
        items << a->objectName() + "=" + a->text() + (a->isVisible() ? "" : " (hidden)");
    QCOMPARE(items, QStringList({"Alwaysontop=Always on &top (hidden)", "Aboutthisskin1=About this skin...",
                                 "LoadSkin2=Load Skin", "Downloadnewskins1=Download new skins",
                                 "N2=", "AccountSetup1=&Account Setup...", "Settings1=Program Settings...",
                                 "N1=", "ShowInboxPreview1=Show Inbox Preview",
                                 "Checkfornewmail1=Check for new mail", "Close1=Close Inbox Notifier"}));
    const QList<QAction *> sub = form.popupMenu().findChild<QMenu *>("LoadSkin2")->actions();
    QCOMPARE(sub[0]->objectName() + "=" + sub[0]->text(), QString("LoadSkin1=Other"));
    QVERIFY(sub[1]->isSeparator());
    for (const char *name : {"Aboutthisskin1", "AccountSetup1", "Settings1", "ShowInboxPreview1"})
        rig.item(name)->trigger();
    QCOMPARE(rig.calls, QStringList({"about", "accounts", "settings", "preview"}));
    // The hidden item still keeps its value.
    rig.item("Alwaysontop")->trigger();
    QCOMPARE(rig.stored("Settings", "ShowNotifierAlwaysOnTop", QMetaType::Bool), QVariant(false));
}

void NotifierFormTest::skinsSubmenuListsFoldersWithASkinIni() {
    Rig rig;
    QDir(rig.paths.programDir()).mkpath("skins/no-skin-here");
    TNotifierForm &form = rig.make();
    QCOMPARE(rig.skinItems(), QStringList({"compact", "default"}));
    QVERIFY(!form.popupMenu().findChild<QAction *>("PresentSkin"));

    // A skin added while the program runs is listed the next time the notifier is shown.
    QVERIFY(copyFolder(QFileInfo(rig.skinFile("compact")).absolutePath(),
                       QDir(rig.paths.programDir()).filePath("skins/Aqua & Co")));
    QCOMPARE(rig.skinItems(), QStringList({"compact", "default"}));
    form.hide();
    form.ShowNotifier();
    QCOMPARE(rig.skinItems(), QStringList({"Aqua && Co", "compact", "default"}));
}

void NotifierFormTest::chosenSkinIsLoadedAndRemembered() {
    Rig rig;
    TNotifierForm &form = rig.make();
    const QList<QAction *> sub = form.popupMenu().findChild<QMenu *>("LoadSkin2")->actions();
    sub[2]->trigger();  // "compact"
    const QString compact = QFileInfo(rig.skinFile("compact")).absoluteFilePath();
    QCOMPARE(form.skinForm().SkinFile(), compact);
    QCOMPARE(rig.stored("NotifierForm", "CurrentSkin", QMetaType::QString).toString(),
             QString("skins/compact/skin.ini"));

    // One that fails reports why and leaves the remembered skin as it was.
    QFile::remove(QFileInfo(rig.skinFile("default")).absolutePath() + "/mask.png");
    rig.env.messageBoxes.answerNext(MessageBoxes::Answer::Ok);
    sub[3]->trigger();  // "default"
    QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
    QCOMPARE(rig.env.messageBoxes.shown[0].icon, MessageBoxes::Icon::Error);
    QCOMPARE(rig.stored("NotifierForm", "CurrentSkin", QMetaType::QString).toString(),
             QString("skins/compact/skin.ini"));
}

void NotifierFormTest::otherSkinHandsItsSoundToTheSettings_data() {
    QTest::addColumn<bool>("withAlarm");
    QTest::addColumn<bool>("loads");
    QTest::newRow("a skin with its own alarm.wav") << true << true;
    QTest::newRow("a skin without one") << false << true;
    QTest::newRow("a skin that cannot be loaded") << true << false;
}

void NotifierFormTest::otherSkinHandsItsSoundToTheSettings() {
    QFETCH(bool, withAlarm);
    QFETCH(bool, loads);
    Rig rig;
    TNotifierForm &form = rig.make();
    QTemporaryDir elsewhere;
    QVERIFY(copyFolder(QFileInfo(rig.skinFile("compact")).absolutePath(), elsewhere.path()));
    if (!withAlarm) QFile::remove(elsewhere.filePath("alarm.wav"));
    if (!loads) {
        QFile::remove(elsewhere.filePath("up.png"));
        rig.env.messageBoxes.answerNext(MessageBoxes::Answer::Ok);
    }
    rig.env.fileDialogs.nextPath = elsewhere.filePath("skin.ini");
    form.popupMenu().findChild<QAction *>("LoadSkin1")->trigger();
    QCOMPARE(rig.env.fileDialogs.lastDirectory, QDir(rig.paths.programDir()).filePath("skins"));
    QCOMPARE(rig.env.fileDialogs.lastFilter, QString("Skin files (skin.ini)"));
    QCOMPARE(form.skinForm().SkinFile() == QFileInfo(elsewhere.filePath("skin.ini")).absoluteFilePath(),
             loads);
    QCOMPARE(rig.calls, withAlarm && loads
                            ? QStringList{"sound " + QDir(elsewhere.path()).filePath("alarm.wav")}
                            : QStringList{});

    // Cancelled: nothing happens.
    rig.calls.clear();
    form.popupMenu().findChild<QAction *>("LoadSkin1")->trigger();
    QVERIFY(rig.calls.isEmpty());
}

void NotifierFormTest::buttonsActOnTheirIdWhateverTheButton_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("Inbox Preview") << "BUTTON_INBOXPREVIEW" << QStringList{"preview"};
    QTest::newRow("check") << "BUTTON_CHECK" << QStringList{"check"};
    QTest::newRow("no element") << "" << QStringList{};
    QTest::newRow("an ID the program does not know") << "VOLUME" << QStringList{};
}

void NotifierFormTest::buttonsActOnTheirIdWhateverTheButton() {
    QFETCH(QString, id);
    QFETCH(QStringList, calls);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
        Rig rig;
        TNotifierForm &form = rig.make();
        form.SkinFormMouseUpNotify(id, button, {}, 0, 0);
        QCOMPARE(rig.calls, calls);
        QVERIFY(form.isVisible());
    }
    // The notify button acknowledges and puts the switch up.
    Rig rig;
    TNotifierForm &form = rig.make();
    rig.flags.NewMailAcknowledged = false;
    form.skinForm().SetButtonState("BUTTON_NOTIFY", true);
    QTest::mouseClick(&form.skinForm(), Qt::LeftButton, {}, rig.centreOf("BUTTON_NOTIFY"));
    QVERIFY(rig.flags.NewMailAcknowledged);
    QVERIFY(!form.skinForm().GetButtonState("BUTTON_NOTIFY"));
}

void NotifierFormTest::rightButtonReleaseOverCloseCloses() {
    Rig rig;
    TNotifierForm &form = rig.make();
    rig.flags.NewMailAcknowledged = false;
    const QPoint close = rig.centreOf("BUTTON_CLOSE");
    QTest::mousePress(&form.skinForm(), Qt::RightButton, {}, close);
    QTest::mouseRelease(&form.skinForm(), Qt::RightButton, {}, close);
    QVERIFY(!form.isVisible());
    QVERIFY(rig.flags.NewMailAcknowledged);
    QCOMPARE(rig.stored("Settings", "ShowNotifier", QMetaType::Bool), QVariant(false));
    QVERIFY(!form.popupMenu().isVisible());

    // Over another element the right button acts and then opens the context menu.
    form.ShowNotifier();
    const QPoint inbox = rig.centreOf("BUTTON_INBOXPREVIEW");
    QTest::mousePress(&form.skinForm(), Qt::RightButton, {}, inbox);
    QTest::mouseRelease(&form.skinForm(), Qt::RightButton, {}, inbox);
    QCOMPARE(rig.calls, QStringList{"preview"});
    QTRY_VERIFY(form.popupMenu().isVisible());
    form.popupMenu().hide();
}

// The shipped skins' buttons as a screen reader finds them on the notifier, named by their hints
// and described by what they do here, and pressed with the result of a click.
void NotifierFormTest::screenReaderPressesTheShippedSkinsButtons_data() {
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("calls");
    for (const char *skin : {"default", "compact"}) {
        const QString s = QLatin1String(skin);
        QTest::addRow("%s: Inbox Preview", skin) << s << "BUTTON_INBOXPREVIEW"
                                                 << "Show Inbox Preview" << QStringList{"preview"};
        QTest::addRow("%s: check", skin) << s << "BUTTON_CHECK"
                                         << "Check for new mail" << QStringList{"check"};
        QTest::addRow("%s: notify", skin) << s << "BUTTON_NOTIFY"
                                          << "Acknowledge new mail" << QStringList{};
        QTest::addRow("%s: close", skin) << s << "BUTTON_CLOSE"
                                         << "Close Inbox Notifier" << QStringList{};
    }
}

void NotifierFormTest::screenReaderPressesTheShippedSkinsButtons() {
    QFETCH(QString, skin);
    QFETCH(QString, id);
    QFETCH(QString, description);
    QFETCH(QStringList, calls);
    Rig rig;
    rig.storeValue("NotifierForm", "CurrentSkin", rig.skinFile(skin));
    TNotifierForm &form = rig.make();
    rig.flags.NewMailAcknowledged = false;
    QAccessibleInterface *surface = QAccessible::queryAccessibleInterface(&form.skinForm());
    QVERIFY(surface);
    QCOMPARE(surface->text(QAccessible::Name), QString("Inbox Notifier"));
    const int index = form.skinForm().IndexOfHotArea(id);
    QVERIFY(index >= 0);
    QAccessibleInterface *button = surface->child(index);
    QCOMPARE(button->role(), QAccessible::PushButton);
    const QString hint = form.skinForm().engine().model().FHotAreas[index].Hint;
    QCOMPARE(button->text(QAccessible::Name), hint.isEmpty() ? description : hint);
    if (!hint.isEmpty() && hint != description) QCOMPARE(button->text(QAccessible::Description), description);

    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    if (id == "BUTTON_CLOSE") {
        QTRY_VERIFY(!form.isVisible());
    } else if (id == "BUTTON_NOTIFY") {
        QTRY_VERIFY(rig.flags.NewMailAcknowledged);
    } else {
        QTRY_COMPARE(rig.calls, calls);
        QVERIFY(form.isVisible());
    }
}

void NotifierFormTest::checkButtonDoesNothingWhileACheckRuns() {
    Rig rig;
    TNotifierForm &form = rig.make();
    rig.checkEnabled = false;
    QTest::mouseClick(&form.skinForm(), Qt::LeftButton, {}, rig.centreOf("BUTTON_CHECK"));
    rig.item("Checkfornewmail1")->trigger();
    QVERIFY(rig.calls.isEmpty());
    rig.checkEnabled = true;
    QTest::mouseClick(&form.skinForm(), Qt::LeftButton, {}, rig.centreOf("BUTTON_CHECK"));
    QCOMPARE(rig.calls, QStringList{"check"});
}

void NotifierFormTest::busyStateDisablesSetupAndSettings() {
    Rig rig;
    TNotifierForm &form = rig.make();
    form.setBusy(true);
    QVERIFY(!rig.item("AccountSetup1")->isEnabled());
    QVERIFY(!rig.item("Settings1")->isEnabled());
    QVERIFY(rig.item("Close1")->isEnabled());
    form.setBusy(false);
    QVERIFY(rig.item("AccountSetup1")->isEnabled());
    QVERIFY(rig.item("Settings1")->isEnabled());
}

void NotifierFormTest::clockShowsTimeAndDateEveryTick() {
    Rig rig;
    TNotifierForm &form = rig.make();
    form.setClockFormat(NotifierClockFormat(QLocale(QLocale::English, QLocale::UnitedKingdom)));
    rig.env.clock.current = QDateTime(QDate(2026, 3, 1), QTime(7, 8, 9));
    rig.steady.advance(TNotifierForm::kClockIntervalMs);
    QCOMPARE(rig.display("TIME"), QString("7:08:09"));
    QCOMPARE(rig.display("DATE"), QString("Sunday, 1/ Mar"));
    // Hidden, it keeps counting; after a long idle the next tick shows the time of then.
    form.hide();
    rig.env.clock.current = rig.env.clock.current.addSecs(3 * 3600 + 1);
    rig.steady.advance(3 * 3600 * 1000);
    QCOMPARE(rig.display("TIME"), QString("10:08:10"));
}

void NotifierFormTest::statusTextsReachTheDisplay() {
    Rig rig;
    TNotifierForm &form = rig.make();
    form.setNotifierText("3 messages found");
    QCOMPARE(rig.display("DISPLAY"), QString("3 messages found"));
}

namespace {
// Collects the areas a widget paints.
class PaintRecorder final : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
    QRegion painted;
};
}  // namespace

void NotifierFormTest::clockTickRepaintsOnlyWhatChanged() {
    Rig rig;
    TNotifierForm &form = rig.make();
    PaintRecorder recorder;
    form.skinForm().installEventFilter(&recorder);
    rig.env.clock.current = QDateTime(QDate(2026, 3, 1), QTime(7, 8, 9));
    rig.steady.advance(TNotifierForm::kClockIntervalMs);
    QCoreApplication::processEvents();
    recorder.painted = QRegion();

    // Nine of ten ticks show the same second: nothing is painted.
    rig.steady.advance(TNotifierForm::kClockIntervalMs);
    QCoreApplication::processEvents();
    QVERIFY(recorder.painted.isEmpty());

    // The next second repaints the last digit, not the notifier.
    rig.env.clock.current = rig.env.clock.current.addSecs(1);
    rig.steady.advance(TNotifierForm::kClockIntervalMs);
    QTRY_VERIFY(!recorder.painted.isEmpty());
    const QSize whole = form.skinForm().engine().surface().size();
    const QRect digit = recorder.painted.boundingRect();
    QVERIFY2(digit.width() * digit.height() * 20 < whole.width() * whole.height(),
             qPrintable(QString("painted %1x%2 of %3x%4")
                            .arg(digit.width())
                            .arg(digit.height())
                            .arg(whole.width())
                            .arg(whole.height())));
    // What shows is the surface, pixel for pixel, inside the outline, and nothing outside it.
    const QImage &surface = form.skinForm().engine().surface();
    const QImage shown = form.skinForm().grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, OutlinedPicture(surface, form.skinForm().engine().model().FRegion, surface.rect())
                        .convertToFormat(QImage::Format_RGB32));
}

void NotifierFormTest::losingActivationSavesThePlace() {
    Rig rig;
    TNotifierForm &form = rig.make();
    form.move(33, 44);
    QVERIFY(!form.isActiveWindow());
    QEvent deactivated(QEvent::ActivationChange);
    QCoreApplication::sendEvent(&form, &deactivated);
    QCOMPARE(rig.stored("NotifierForm", "Top", QMetaType::Int), QVariant(44));
    QCOMPARE(rig.stored("NotifierForm", "Left", QMetaType::Int), QVariant(33));
    QCOMPARE(rig.stored("NotifierForm", "Width", QMetaType::Int), QVariant(form.width()));
    QCOMPARE(rig.stored("NotifierForm", "Height", QMetaType::Int), QVariant(form.height()));
}

// A borderless tool window is seldom deactivated on this desktop: the end of a move and the
// orderly end store the place too.
void NotifierFormTest::moveEndAndProgramEndSaveThePlace() {
    Rig rig;
    TNotifierForm &form = rig.make();
    form.move(33, 44);
    emit form.skinForm().windowMoveEnded();
    QCOMPARE(rig.stored("NotifierForm", "Top", QMetaType::Int), QVariant(44));
    QCOMPARE(rig.stored("NotifierForm", "Left", QMetaType::Int), QVariant(33));
    form.move(55, 66);
    form.savePlaceAtProgramEnd();
    QCOMPARE(rig.stored("NotifierForm", "Top", QMetaType::Int), QVariant(66));
    QCOMPARE(rig.stored("NotifierForm", "Left", QMetaType::Int), QVariant(55));
}

// A place of the wrong type is reported and costs only itself: the other coordinate and the
// remembered skin are still read, so the skin is not written over with the default one.
void NotifierFormTest::damagedPlaceKeepsTheSkin() {
    Rig rig;
    rig.storeValue("NotifierForm", "Top", QString("high"));
    rig.storeValue("NotifierForm", "Left", 25);
    rig.storeValue("NotifierForm", "CurrentSkin", QString("skins/compact/skin.ini"));
    rig.env.messageBoxes.answerNext(MessageBoxes::Answer::Ok);
    TNotifierForm &form = rig.make();
    QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
    QCOMPARE(rig.env.messageBoxes.shown[0].icon, MessageBoxes::Icon::Error);
    QCOMPARE(form.skinForm().SkinFile(), QFileInfo(rig.skinFile("compact")).absoluteFilePath());
    QCOMPARE(rig.stored("NotifierForm", "CurrentSkin", QMetaType::QString).toString(),
             QString("skins/compact/skin.ini"));
    QCOMPARE(form.pos().x(), 25);
}

void NotifierFormTest::statusTextOutlivesASkinLoad() {
    Rig rig;
    TNotifierForm &form = rig.make();
    form.setNotifierText("3 messages found");
    form.popupMenu().findChild<QMenu *>("LoadSkin2")->actions()[2]->trigger();  // "compact"
    QCOMPARE(form.skinForm().SkinFile(), QFileInfo(rig.skinFile("compact")).absoluteFilePath());
    QCOMPARE(rig.display("DISPLAY"), QString("3 messages found"));
}

void NotifierFormTest::volumeFollowsTheSkinsControl() {
    Rig rig;
    TNotifierForm &form = rig.make();
    QCOMPARE(rig.volume, 0.70);  // the default skin's control starts there
    const TrackBarInfoRec bar = form.skinForm().engine().model().FTrackBars.first();
    QTest::mouseClick(&form.skinForm(), Qt::LeftButton, {}, QPoint(bar.X + bar.ThumbWidth / 2, bar.Y + 2));
    QCOMPARE(rig.volume, 0.0);
    // A skin without the control plays at full volume.
    form.popupMenu().findChild<QMenu *>("LoadSkin2")->actions()[2]->trigger();  // "compact"
    QCOMPARE(rig.volume, 1.0);
}

void NotifierFormTest::downloadNewSkinsOpensTheSkinsPage() {
    Rig rig;
    rig.make();
    rig.item("Downloadnewskins1")->trigger();
    QCOMPARE(rig.env.urlOpener.opened, QList<QUrl>{QUrl(kMakerSkinsUrl)});
    QCOMPARE(rig.env.urlOpener.opened.first().path(), QString("/pelnoreskins.htm"));
    rig.env.urlOpener.result = false;
    rig.env.messageBoxes.answerNext(MessageBoxes::Answer::Ok);
    rig.item("Downloadnewskins1")->trigger();
    QCOMPARE(rig.env.messageBoxes.shown.last().text, QString("Couldn't launch default browser"));
}

QTEST_MAIN(NotifierFormTest)
#include "tst_notifier_form.moc"
