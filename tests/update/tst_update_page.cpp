// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/DownloadProgress.h"
#include "update/PlainFileName.h"
#include "update/ReadMeText.h"
#include "update/UpdatePage.h"
#include "update/UpdateSaveName.h"
#include "update/VersionCompare.h"

#include <QtTest>

using namespace pelnoria;

// The update page's reading and the small rules around it, without a network.
class UpdatePageTest : public QObject {
    Q_OBJECT
private slots:
    void pageLines_data();
    void pageLines();
    void laterLineWinsAndEveryNameLands();
    void valueWindow_data();
    void valueWindow();
    void pageEncoding();
    void releaseDate_data();
    void releaseDate();
    void newerVersion_data();
    void newerVersion();
    void fileNameFromUrl_data();
    void fileNameFromUrl();
    void saveDialogName_data();
    void saveDialogName();
    void digitGroups_data();
    void digitGroups();
    void progressBarOnlyMovesForward();
    void readMeTextIsNeutralised();
};

void UpdatePageTest::pageLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("version");  // ProductVersion read from the line

    QTest::newRow("as published") << R"(<META HTTP-EQUIV="ProductVersion" CONTENT="2000.402">)"
                                  << "2000.402";
    QTest::newRow("lower-case keywords") << R"(<meta http-equiv="ProductVersion" content="2000.402">)"
                                         << "2000.402";
    QTest::newRow("mixed-case keywords") << R"(<Meta Http-Equiv="ProductVersion" Content="7">)"
                                         << "7";
    QTest::newRow("name in capitals is another name")
        << R"(<META HTTP-EQUIV="PRODUCTVERSION" CONTENT="2000.402">)"
        << "";
    QTest::newRow("value keeps its case and blanks")
        << R"(<META HTTP-EQUIV="ProductVersion" CONTENT=" Beta 2 ">)"
        << " Beta 2 ";
    QTest::newRow("a CONTENT= earlier on the line")
        << R"(<!-- CONTENT="3" --><META HTTP-EQUIV="ProductVersion" CONTENT="4">)"
        << "3";
    QTest::newRow("the first CONTENT= counts")
        << R"(<META HTTP-EQUIV="ProductVersion" CONTENT="1" CONTENT="2">)"
        << "1";
    QTest::newRow("no CONTENT= sets nothing") << R"(<META HTTP-EQUIV="ProductVersion" VALUE="5">)"
                                              << "";
    QTest::newRow("no closing quote of the value") << R"(<META HTTP-EQUIV="ProductVersion" CONTENT="2000.402)"
                                                   << "";
    QTest::newRow("no closing quote of the name") << R"(<META HTTP-EQUIV="ProductVersion)"
                                                  << "";
    QTest::newRow("blank after the equals sign") << R"(<META HTTP-EQUIV= "ProductVersion" CONTENT="9">)"
                                                 << "";
    QTest::newRow("empty value") << R"(<META HTTP-EQUIV="ProductVersion" CONTENT="">)"
                                 << "";
    QTest::newRow("no META") << R"(<LINK HTTP-EQUIV="ProductVersion" CONTENT="9">)"
                             << "";
}

void UpdatePageTest::pageLines() {
    QFETCH(QString, line);
    QFETCH(QString, version);
    QCOMPARE(parseUpdatePage("<html>\n" + line + "\n</html>").ProductVersion, version);
}

void UpdatePageTest::laterLineWinsAndEveryNameLands() {
    const char *names[] = {"ProductName",        "ProductVersion", "ProductDateStr",   "ProductAuthor",
                           "ProductAuthorEMail", "ProductReadMe",  "ProductReadMeExt", "DownloadURL",
                           "RedirectURL",        "RunParams",      "DownloadSize"};
    QString page;
    for (const char *name : names)
        page += QStringLiteral("<META HTTP-EQUIV=\"%1\" CONTENT=\"old\">\r\n").arg(name);
    for (const char *name : names)
        page += QStringLiteral("<META HTTP-EQUIV=\"%1\" CONTENT=\"%1!\">\r").arg(name);
    // A name and its value on two lines read as nothing.
    page += "<META HTTP-EQUIV=\"ProductName\"\nCONTENT=\"split\">\n";
    const UpdatePageFacts f = parseUpdatePage(page);
    const QStringList got{f.ProductName,        f.ProductVersion, f.ProductDateStr,   f.ProductAuthor,
                          f.ProductAuthorEMail, f.ProductReadMe,  f.ProductReadMeExt, f.DownloadURL,
                          f.RedirectURL,        f.RunParams,      f.DownloadSize};
    for (int i = 0; i < got.size(); ++i) QCOMPARE(got.at(i), QString::fromLatin1(names[i]) + "!");
}

void UpdatePageTest::valueWindow_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("read");
    QTest::newRow("998") << 998 << true;
    QTest::newRow("999") << 999 << true;
    QTest::newRow("1000") << 1000 << false;
    QTest::newRow("5000") << 5000 << false;
}

void UpdatePageTest::valueWindow() {
    QFETCH(int, length);
    QFETCH(bool, read);
    const QString value(length, QLatin1Char('x'));
    const UpdatePageFacts f =
        parseUpdatePage(QStringLiteral("<META HTTP-EQUIV=\"DownloadURL\" CONTENT=\"%1\">").arg(value));
    QCOMPARE(f.DownloadURL, read ? value : QString());
}

void UpdatePageTest::pageEncoding() {
    QCOMPARE(decodeUpdatePage("Gr\xc3\xbc\xc3\x9f"
                              "e"),
             QString::fromUtf8("Grüße"));
    // Not UTF-8: the page is read as Windows-1252.
    QCOMPARE(decodeUpdatePage("Gr\xfc\xdf"
                              "e \x80"),
             QString::fromUtf8("Grüße €"));
}

void UpdatePageTest::releaseDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("usual") << "Apr 01, 2000" << QDate(2000, 4, 1);
    QTest::newRow("month in any case") << "dec 24, 1999" << QDate(1999, 12, 24);
    QTest::newRow("one-digit day") << "Feb 9, 2001" << QDate(2001, 2, 9);
    QTest::newRow("long month name") << "September 30, 2000" << QDate(2000, 9, 30);
    QTest::newRow("unknown month") << "Foo 01, 2000" << QDate();
    QTest::newRow("no comma") << "Apr 01 2000" << QDate();
    QTest::newRow("no such day") << "Feb 30, 2000" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void UpdatePageTest::releaseDate() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(parseUpdatePageDate(text), date);
}

void UpdatePageTest::newerVersion_data() {
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("build");   // newer as build numbers
    QTest::addColumn<bool>("simple");  // newer as plain text
    QTest::newRow("next build") << "2000.402"
                                << "2000.401" << true << true;
    QTest::newRow("same") << "2000.401"
                          << "2000.401" << false << false;
    QTest::newRow("older") << "2000.400"
                           << "2000.401" << false << false;
    QTest::newRow("numbers, not text") << "2000.1000"
                                       << "2000.401" << true << false;
    QTest::newRow("next year") << "2001.1"
                               << "2000.401" << true << true;
    QTest::newRow("fewer parts") << "2000"
                                 << "2000.401" << false << false;
    QTest::newRow("one more part") << "2000.401.1"
                                   << "2000.401" << true << true;
    QTest::newRow("trailing zero part") << "2000.401.0"
                                        << "2000.401" << false << true;
    QTest::newRow("leading zeros") << "2000.0402"
                                   << "2000.401" << true << false;
    QTest::newRow("part that is no number") << "2000.x"
                                            << "2000.401" << false << true;
    QTest::newRow("empty offer") << ""
                                 << "2000.401" << false << false;
    QTest::newRow("beyond 64 bits") << "2000.99999999999999999999999"
                                    << "2000.401" << true << true;
}

void UpdatePageTest::newerVersion() {
    QFETCH(QString, offered);
    QFETCH(QString, current);
    QFETCH(bool, build);
    QFETCH(bool, simple);
    QCOMPARE(isNewerVersion(offered, current, TWfiVersionFormat::wfivBuildNumber), build);
    QCOMPARE(isNewerVersion(offered, current, TWfiVersionFormat::wfivSimpleString), simple);
}

void UpdatePageTest::fileNameFromUrl_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "http://www.pelnoria.example/files/pelnoria-2000.402.zip"
                           << "pelnoria-2000.402.zip";
    QTest::newRow("backslash path dropped") << "http://h/files/..\\..\\evil.exe"
                                            << "evil.exe";
    QTest::newRow("ends with a slash") << "http://h/files/"
                                       << "";
    QTest::newRow("dot dot") << "http://h/files/.."
                             << "";
    QTest::newRow("hidden file") << "http://h/.bashrc"
                                 << "";
    QTest::newRow("control character") << QStringLiteral("http://h/a%1b.exe").arg(QChar(0x07)) << "";
    QTest::newRow("direction override") << QStringLiteral("http://h/txt.%1exe").arg(QChar(0x202E)) << "";
    QTest::newRow("no address") << ""
                                << "";
    QTest::newRow("bounded") << "http://h/" + QString(1200, 'a') << QString(1000, 'a');
}

void UpdatePageTest::fileNameFromUrl() {
    QFETCH(QString, url);
    QFETCH(QString, name);
    QCOMPARE(plainFileNameFromUrl(url), name);
}

// From the page's address to the file the download is written to: the name the save dialog
// proposes (the address's file name, its directory part dropped) and the extension the chosen
// filter adds to a name typed without one.
void UpdatePageTest::saveDialogName_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("typed");  // what the user leaves in the dialog
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("saved");
    const QString url = "http://h/files/pelnoria-2000.402.zip";
    QTest::newRow("the name as proposed") << url << "/dl/pelnoria-2000.402.zip"
                                          << "/dl/pelnoria-2000.402.zip" << 1 << "/dl/pelnoria-2000.402.zip";
    QTest::newRow("Application appends .EXE") << url << "/dl/pelnoria-2000.402.zip"
                                              << "/dl/update" << 0 << "/dl/update.EXE";
    QTest::newRow("Zipped File appends .ZIP") << url << "/dl/pelnoria-2000.402.zip"
                                              << "/dl/update" << 1 << "/dl/update.ZIP";
    QTest::newRow("All Files appends nothing") << url << "/dl/pelnoria-2000.402.zip"
                                               << "/dl/update" << 2 << "/dl/update";
    QTest::newRow("a filter the dialog cannot tell") << url << "/dl/pelnoria-2000.402.zip"
                                                     << "/dl/update" << -1 << "/dl/update";
    QTest::newRow("an extension of another kind stays") << url << "/dl/pelnoria-2000.402.zip"
                                                        << "/dl/update.run" << 0 << "/dl/update.run";
    QTest::newRow("a trailing dot is an extension") << url << "/dl/pelnoria-2000.402.zip"
                                                    << "/dl/update." << 0 << "/dl/update.";
    QTest::newRow("a dot in the folder is none") << url << "/dl/pelnoria-2000.402.zip"
                                                 << "/dl/v1.2/update" << 1 << "/dl/v1.2/update.ZIP";
    QTest::newRow("directory parts of the address dropped") << "http://h/files/..\\..\\bin\\setup"
                                                            << "/dl/setup"
                                                            << "/dl/setup" << 0 << "/dl/setup.EXE";
    QTest::newRow("an address naming no file proposes the folder") << "http://h/files/"
                                                                   << "/dl"
                                                                   << "/dl/typed" << 1 << "/dl/typed.ZIP";
}

void UpdatePageTest::saveDialogName() {
    QFETCH(QString, url);
    QFETCH(QString, proposed);
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, saved);
    QCOMPARE(updateSaveFilters(),
             QStringList({"Application (*.EXE)", "Zipped File (*.ZIP)", "All Files (*.*)"}));
    QCOMPARE(proposedUpdatePath("/dl", plainFileNameFromUrl(url)), proposed);
    // Without a downloads folder the name alone.
    QCOMPARE(proposedUpdatePath(QString(), "pelnoria.zip"), QString("pelnoria.zip"));
    QCOMPARE(withFilterExtension(typed, filter), saved);
}

void UpdatePageTest::digitGroups_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0";
    QTest::newRow("999") << qint64(999) << "999";
    QTest::newRow("1000") << qint64(1000) << "1,000";
    QTest::newRow("1234567") << qint64(1234567) << "1,234,567";
    QTest::newRow("unknown total") << qint64(-1) << "-1";
    QTest::newRow("negative thousands") << qint64(-1234) << "-1,234";
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "9,223,372,036,854,775,807";
}

void UpdatePageTest::digitGroups() {
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(groupDigits(value), text);
}

void UpdatePageTest::progressBarOnlyMovesForward() {
    DownloadProgress p;
    p.update(500, 1000);
    QCOMPARE(p.percent(), 50);
    QCOMPARE(p.text(), QString("500 of 1,000 bytes received."));
    p.update(100, 1000);  // a restarted count does not move the bar back
    QCOMPARE(p.percent(), 50);
    p.update(5000, 0);  // no total: the text counts on, the bar stays
    QCOMPARE(p.text(), QString("5,000 of 0 bytes received."));
    QCOMPARE(p.percent(), 50);
    p.update(7000, -1);
    QCOMPARE(p.text(), QString("7,000 of -1 bytes received."));
    QCOMPARE(p.percent(), 50);
    p.update(3000, 1000);  // more than announced: the bar ends at its end
    QCOMPARE(p.percent(), 100);
}

void UpdatePageTest::readMeTextIsNeutralised() {
    const QByteArray received = "Line one\r\nLine two\rLine three\n\tindented\x1b[31m red\x07";
    QCOMPARE(readMeDisplayText(received),
             QString::fromUtf8("Line one\nLine two\nLine three\n\tindented\uFFFD[31m red\uFFFD"));
    QCOMPARE(readMeDisplayText("abc \xe2\x80\xae"
                               "cba"),
             QString::fromUtf8("abc \uFFFDcba"));
}

QTEST_GUILESS_MAIN(UpdatePageTest)
#include "tst_update_page.moc"
