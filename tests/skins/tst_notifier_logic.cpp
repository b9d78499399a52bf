// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/NotifierClock.h"
#include "skins/NotifierSkins.h"
#include "skins/SkinAboutTexts.h"
#include "skins/SurfaceChange.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelnoria;

class NotifierLogicTest : public QObject {
    Q_OBJECT
private slots:
    void onlyFoldersWithASkinIniAreListed();
    void fallbackMessageJoinsItsHalves();
    void clockTexts_data();
    void clockTexts();
    void separatorsOfAFormat_data();
    void separatorsOfAFormat();
    void aboutTextsOfASkinWithoutAuthor();
    void aboutPictureInTheSkinFolder_data();
    void aboutPictureInTheSkinFolder();
    void webAddress_data();
    void webAddress();
    void aboutTextsAreShownAsTheirCharacters();
    void mailAddressStaysOneAddress();
    void changedArea_data();
    void changedArea();
};

void NotifierLogicTest::onlyFoldersWithASkinIniAreListed() {
    QTemporaryDir dir;
    auto touch = [&](const QString &rel) {
        QDir().mkpath(QFileInfo(dir.filePath(rel)).absolutePath());
        QFile f(dir.filePath(rel));
        QVERIFY(f.open(QIODevice::WriteOnly));
    };
    touch("default/skin.ini");
    touch("compact/skin.ini");
    touch("Blue Sky/skin.ini");
    touch(".hidden/skin.ini");
    touch("apple/SKIN.INI.bak");  // no skin.ini
    QDir().mkpath(dir.filePath("empty"));
    touch("loose-file");
    QCOMPARE(installedSkinNames(dir.path()), QStringList({".hidden", "Blue Sky", "compact", "default"}));
    // One added later is listed the next time.
    touch("Aqua/skin.ini");
    QCOMPARE(installedSkinNames(dir.path()).at(1), QString("Aqua"));
    QVERIFY(installedSkinNames(dir.filePath("no-such-folder")).isEmpty());
    QCOMPARE(installedSkinFile("/opt/pelnoria", "Blue Sky"),
             QString("/opt/pelnoria/skins/Blue Sky/skin.ini"));
}

void NotifierLogicTest::fallbackMessageJoinsItsHalves() {
    QCOMPARE(skinFallbackMessage("/gone/skin.ini"),
             QString("Skin \"/gone/skin.ini\" could not be found attemptingto load the default skin"));
    QCOMPARE(skinFallbackMessage("/gone/skin.ini", "The skin cannot be loaded: the file does not exist."),
             QString("Skin \"/gone/skin.ini\" could not be found attemptingto load the default skin\r"
                     "The skin cannot be loaded: the file does not exist."));
}

void NotifierLogicTest::clockTexts_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");

    const QDateTime morning(QDate(2026, 1, 5), QTime(9, 5, 7));
    const QDateTime evening(QDate(2025, 12, 24), QTime(23, 0, 0));
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << morning << "9:05:07"
                             << "Monday, 5/ Jan";
    QTest::newRow("English, 24-hour clock at night")
        << QLocale(QLocale::English, QLocale::UnitedKingdom) << evening << "23:00:00"
        << "Wednesday, 24/ Dec";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << morning << "9:05:07"
                            << "Montag, 5. Jan.";
    QTest::newRow("Finnish") << QLocale(QLocale::Finnish, QLocale::Finland) << evening << "23.00.00"
                             << "keskiviikko, 24. jouluk.";
}

void NotifierLogicTest::clockTexts() {
    QFETCH(QLocale, locale);
    QFETCH(QDateTime, at);
    QFETCH(QString, time);
    QFETCH(QString, date);
    const NotifierClockFormat format(locale);
    QCOMPARE(format.timeText(at.time()), time);
    QCOMPARE(format.dateText(at.date()), date);
}

void NotifierLogicTest::separatorsOfAFormat_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("separator");
    QTest::newRow("US date") << "M/d/yy"
                             << "/";
    QTest::newRow("German date") << "dd.MM.yy"
                                 << ".";
    QTest::newRow("ISO date") << "yyyy-MM-dd"
                              << "-";
    QTest::newRow("blanks before the separator") << "yyyy. MM. dd."
                                                 << ".";
    QTest::newRow("quoted text is skipped") << "'Day:' d/M"
                                            << "/";
    QTest::newRow("none: the fallback") << "dMMMyyyy"
                                        << "#";
}

void NotifierLogicTest::separatorsOfAFormat() {
    QFETCH(QString, format);
    QFETCH(QString, separator);
    QCOMPARE(QString(NotifierClockFormat::separatorIn(format, QLatin1Char('#'))), separator);
}

void NotifierLogicTest::aboutTextsOfASkinWithoutAuthor() {
    QTemporaryDir dir;
    QFile ini(dir.filePath("skin.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Version]\nVer=150\n");
    ini.close();
    for (const QString &file : {ini.fileName(), dir.filePath("missing/skin.ini")}) {
        const SkinAboutTexts t = readSkinAboutTexts(file);
        QCOMPARE(t.productName, QString("unknown"));
        QCOMPARE(t.author, QString("unknown"));
        QCOMPARE(t.web, QString("http://www.quorvane.example/pelnoreskins.htm"));
        QCOMPARE(t.email, QString("skins@quorvane.example"));
        QCOMPARE(t.comments, QString("Comments from the author: No comments found"));
        QVERIFY(QFileInfo(t.pictureFile).isDir() || !QFileInfo::exists(t.pictureFile));
    }
}

// PICTURE names a file in the skin's folder as skins written on Windows do, with "\\" and in any
// case; a name that leads out of the folder or to nothing shows no picture.
void NotifierLogicTest::aboutPictureInTheSkinFolder_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("found");
    QTest::newRow("backslash") << "pics\\me.png" << true;
    QTest::newRow("other case") << "PICS\\ME.PNG" << true;
    QTest::newRow("slash") << "pics/me.png" << true;
    QTest::newRow("climbs out") << "..\\outside.png" << false;
    QTest::newRow("absolute") << "/etc/hostname" << false;
    QTest::newRow("no such file") << "pics\\you.png" << false;
}

void NotifierLogicTest::aboutPictureInTheSkinFolder() {
    QFETCH(QString, picture);
    QFETCH(bool, found);
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("skin/pics"));
    for (const char *name : {"skin/pics/me.png", "outside.png"}) {
        QFile f(root.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QFile ini(root.filePath("skin/skin.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(("[AUTHOR]\nPICTURE=" + picture + "\n").toUtf8());
    ini.close();
    const SkinAboutTexts t = readSkinAboutTexts(ini.fileName());
    if (found)
        QCOMPARE(t.pictureFile, QFileInfo(root.filePath("skin/pics/me.png")).canonicalFilePath());
    else
        QVERIFY2(!QFileInfo(t.pictureFile).isFile(), qPrintable(t.pictureFile));
}

void NotifierLogicTest::webAddress_data() {
    QTest::addColumn<QString>("homepage");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no scheme") << "www.example.org/skins"
                               << "http://www.example.org/skins";
    QTest::newRow("scheme in capitals") << "HTTP://Example.org/"
                                        << "HTTP://Example.org/";
    QTest::newRow("https") << "https://example.org"
                           << "https://example.org";
    QTest::newRow("HTTPS") << "HTTPS://example.org"
                           << "HTTPS://example.org";
    QTest::newRow("another scheme gets one in front") << "ftp://example.org"
                                                      << "http://ftp://example.org";
    QTest::newRow("empty") << ""
                           << "http://";
}

void NotifierLogicTest::webAddress() {
    QFETCH(QString, homepage);
    QFETCH(QString, shown);
    QCOMPARE(skinWebAddress(homepage), shown);
}

void NotifierLogicTest::aboutTextsAreShownAsTheirCharacters() {
    QTemporaryDir dir;
    QFile ini(dir.filePath("skin.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QString("[AUTHOR]\nSKINNAME=Tom & Jerry\nNAME=<b>Eve</b>\u202Egpj.exe\nPICTURE=pics/me.png\n"
                      "Homepage=javascript:alert(1)\nComments=%1\n")
                  .arg(QString(5000, 'x'))
                  .toUtf8());
    ini.close();
    QVERIFY(QDir(dir.path()).mkpath("pics"));
    QFile picture(dir.filePath("pics/me.png"));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.close();
    const SkinAboutTexts t = readSkinAboutTexts(ini.fileName());
    QCOMPARE(t.productName, QString("Tom & Jerry"));
    QCOMPARE(t.author, QString("<b>Eve</b>\uFFFDgpj.exe"));
    QCOMPARE(t.pictureFile, QFileInfo(dir.filePath("pics/me.png")).canonicalFilePath());
    // The value is cut at what a skin.ini holds, then at what the box shows.
    QVERIFY(t.comments.size() <= 30 + kSkinAboutCommentChars);
    QVERIFY(t.comments.endsWith(QChar(0x2026)));
    // "http://" in front makes a page of anything; it is no address, so nothing is opened.
    QCOMPARE(t.web, QString("http://javascript:alert(1)"));
    QVERIFY(!skinWebUrl(t.web).isValid());
    QCOMPARE(skinWebUrl("http://www.example.org/a b").host(), QString("www.example.org"));
}

void NotifierLogicTest::mailAddressStaysOneAddress() {
    const QUrl url = skinMailUrl("eve@example.org?cc=all@example.org&body=hi");
    QCOMPARE(url.scheme(), QString("mailto"));
    QVERIFY(url.query().isEmpty());
    QCOMPARE(url.path(), QString("eve@example.org?cc=all@example.org&body=hi"));
    QCOMPARE(skinMailUrl("skins@quorvane.example").toString(), QString("mailto:skins@quorvane.example"));
    QVERIFY(!skinMailUrl("  ").isValid());
}

void NotifierLogicTest::changedArea_data() {
    QTest::addColumn<QList<QPoint>>("changed");
    QTest::addColumn<QRect>("area");
    QTest::newRow("nothing") << QList<QPoint>{} << QRect();
    QTest::newRow("one pixel") << QList<QPoint>{{7, 3}} << QRect(7, 3, 1, 1);
    QTest::newRow("corners") << QList<QPoint>{{0, 0}, {39, 19}} << QRect(0, 0, 40, 20);
    QTest::newRow("spread over rows") << QList<QPoint>{{30, 2}, {5, 9}, {12, 15}} << QRect(5, 2, 26, 14);
}

void NotifierLogicTest::changedArea() {
    QFETCH(QList<QPoint>, changed);
    QFETCH(QRect, area);
    QImage before(40, 20, QImage::Format_RGB32);
    before.fill(Qt::darkBlue);
    QImage after = before.copy();
    for (const QPoint &p : changed) after.setPixel(p, qRgb(255, 0, 0));
    QCOMPARE(pelnoria::changedArea(before, after), area);
    copyArea(before, after, area);
    QCOMPARE(before, after);
    QCOMPARE(pelnoria::changedArea(QImage(), after), after.rect());
}

QTEST_GUILESS_MAIN(NotifierLogicTest)
#include "tst_notifier_logic.moc"
