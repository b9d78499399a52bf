// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Registry.h"
#include "settings/ProgramSettings.h"
#include "settings/StorePaths.h"
#include "skins/TSkinAboutBox.h"
#include "support/TestServices.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelnoria;

class SkinAboutBoxTest : public QObject {
    Q_OBJECT
private slots:
    void skinWithoutAuthorShowsTheDefaults();
    void authorsTextsAndLinks();
    void autoCheckPausesWhileOpen_data();
    void autoCheckPausesWhileOpen();
    void placeIsRemembered();
    void longAddressesWidenTheBoxUpToALimit();

private:
    struct Rig {
        Rig() {
            box = std::make_unique<TSkinAboutBox>(
                env.services, settings,
                TSkinAboutBox::Hooks{[this] { return skinFile; }, [this](bool on) { timer << on; }});
        }
        void writeSkin(const QByteArray &ini) {
            skinFile = dir.filePath("skin.ini");
            QFile f(skinFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ini);
        }
        QString text(const char *name) const { return box->findChild<QLabel *>(name)->text(); }
        QImage picture() const { return box->findChild<QLabel *>("Pic")->pixmap().toImage(); }
        QImage programIcon() const { return box->findChild<QLabel *>("ProgramIcon")->pixmap().toImage(); }
        void click(const char *name) { QTest::mouseClick(box->findChild<QLabel *>(name), Qt::LeftButton); }

        test::TestEnvironment env;
        ProgramSettings settings;
        QTemporaryDir dir;
        QString skinFile;
        QList<bool> timer;
        std::unique_ptr<TSkinAboutBox> box;
    };
};

void SkinAboutBoxTest::skinWithoutAuthorShowsTheDefaults() {
    Rig rig;
    rig.writeSkin("[Version]\nVer=150\n");
    rig.box->showModal();
    QCOMPARE(rig.box->windowTitle(), QString("About the current skin"));
    QCOMPARE(rig.text("ProductName"), QString("unknown"));
    QCOMPARE(rig.text("AuthorLbl"), QString("unknown"));
    QCOMPARE(rig.text("Label1"), QString("This Pelnoria skin was made by"));
    QCOMPARE(rig.text("web"), QString("http://www.quorvane.example/pelnoreskins.htm"));
    QCOMPARE(rig.text("emaillbl"), QString("skins@quorvane.example"));
    QCOMPARE(rig.text("Comments"), QString("Comments from the author: No comments found"));
    QVERIFY(!rig.programIcon().isNull());
    QCOMPARE(rig.picture(), rig.programIcon());
    rig.box->close();
}

void SkinAboutBoxTest::authorsTextsAndLinks() {
    Rig rig;
    QImage face(200, 100, QImage::Format_RGB32);
    face.fill(Qt::red);
    QVERIFY(face.save(rig.dir.filePath("face.png")));
    rig.writeSkin(
        "[AUTHOR]\nSKINNAME=Ocean & Sky\nNAME=Ann <ann@example.org>\nPICTURE=face.png\n"
        "Homepage=HTTP://Example.org/Skins\nEmail=ann@example.org\nComments=Made at sea.\n");
    rig.box->showModal();
    QCOMPARE(rig.text("ProductName"), QString("Ocean & Sky"));
    QCOMPARE(rig.text("AuthorLbl"), QString("Ann <ann@example.org>"));
    QCOMPARE(rig.box->findChild<QLabel *>("AuthorLbl")->textFormat(), Qt::PlainText);
    QCOMPARE(rig.text("web"), QString("HTTP://Example.org/Skins"));
    QCOMPARE(rig.text("Comments"), QString("Comments from the author: Made at sea."));
    const QImage shown = rig.picture();
    QCOMPARE(shown.size() / shown.devicePixelRatio(),
             QSize(TSkinAboutBox::kPictureSize, TSkinAboutBox::kPictureSize));
    QCOMPARE(QColor(shown.pixel(5, 5)), QColor(Qt::red));

    rig.click("web");
    rig.click("emaillbl");
    QCOMPARE(rig.env.urlOpener.opened,
             QList<QUrl>({QUrl("HTTP://Example.org/Skins"), QUrl("mailto:ann@example.org")}));
    rig.env.urlOpener.result = false;
    rig.env.messageBoxes.answerNext(MessageBoxes::Answer::Ok);
    rig.click("web");
    QCOMPARE(rig.env.messageBoxes.shown.last().text, QString("Couldn't launch default browser"));

    // Every showing reads the skin anew.
    rig.box->close();
    rig.writeSkin("[AUTHOR]\nSKINNAME=Second\n");
    rig.box->showModal();
    QCOMPARE(rig.text("ProductName"), QString("Second"));
    QCOMPARE(rig.picture(), rig.programIcon());
    rig.box->findChild<QPushButton *>("OKButton")->click();
    QVERIFY(!rig.box->isVisible());
}

void SkinAboutBoxTest::autoCheckPausesWhileOpen_data() {
    QTest::addColumn<bool>("autoCheck");
    QTest::addColumn<QList<bool>>("timer");
    QTest::newRow("auto-check on: stopped, then started again") << true << QList<bool>{false, true};
    QTest::newRow("auto-check off: it stays off") << false << QList<bool>{false};
}

void SkinAboutBoxTest::autoCheckPausesWhileOpen() {
    QFETCH(bool, autoCheck);
    QFETCH(QList<bool>, timer);
    Rig rig;
    rig.settings.AutoCheck = autoCheck;
    rig.box->showModal();
    QVERIFY(rig.box->isModal());
    QCOMPARE(rig.timer, QList<bool>{false});
    rig.box->close();
    QCOMPARE(rig.timer, timer);
}

void SkinAboutBoxTest::placeIsRemembered() {
    Rig rig;
    rig.box->showModal();
    rig.box->move(60, 70);
    rig.box->close();
    TRegistry reg(rig.env.hive);
    reg.OpenKey(storeKeyPath("SkinAboutBox"), true);
    QCOMPARE(reg.ReadInteger("Top"), rig.box->y());
    QCOMPARE(reg.ReadInteger("Left"), rig.box->x());
    reg.WriteInteger("Top", 90);
    reg.WriteInteger("Left", 80);
    rig.box->showModal();
    QCOMPARE(rig.box->pos(), QPoint(80, 90));
    rig.box->close();
}

void SkinAboutBoxTest::longAddressesWidenTheBoxUpToALimit() {
    Rig rig;
    rig.writeSkin("[Version]\nVer=150\n");
    rig.box->showModal();
    // The maker's page fits whole.
    QLabel *web = rig.box->findChild<QLabel *>("web");
    QVERIFY(web->width() >= web->sizeHint().width());
    rig.box->close();

    rig.writeSkin("[AUTHOR]\nHomepage=www.example.org/" + QByteArray(250, 'a') + "\n");
    rig.box->showModal();
    QCOMPARE(rig.box->width(), TSkinAboutBox::kMaxWidth);
    QVERIFY(web->toolTip().contains(QString(250, 'a')));
    rig.box->close();
}

QTEST_MAIN(SkinAboutBoxTest)
#include "tst_skin_about_box.moc"
