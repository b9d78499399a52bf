// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/UpdateRig.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace pelnoria;
using test::LocalHttpServer;
using test::UpdateRig;
using A = MessageBoxes::Answer;
using Sig = UpdateRig::Signature;

namespace {

const QString kOffered = QStringLiteral(
    "Update Available: Current version is 2000.401.|Version 2000.402 is "
    "available.|Download the update?");
const QString kReadMeQuestion = QStringLiteral(
    "Update Available: Current version is 2000.401.|Version 2000.402 is "
    "available.|Would you like to view the ReadMe file?");
const QString kInstall =
    QStringLiteral("Install Update: Do you want to install the update now?|This will close Pelnoria.");

QString downloadError(const QString &error) {
    return QStringLiteral("Download Error: Error occurred while downloading update.|Error: \"%1.\"")
        .arg(error);
}

QString notVerified(const QString &reason, const QString &path, const char *notDone = "started") {
    return QStringLiteral(
               "Download Not Verified: The downloaded file could not be verified, so it was not %1.|%2|It "
               "was kept at %3.")
        .arg(QLatin1String(notDone), reason, path);
}

QByteArray fileContents(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

// Downloading the update, checking it and handing over to it; the read-me offer.
class UpdateDownloadTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void saveDialogAndExtension_data();
    void saveDialogAndExtension();
    void appendedNameThatExistsIsAskedAbout();
    void cancelKeepsThePartialFile();
    void missingUpdateFile();
    void withoutRunUpdateTheDialogueEndsAfterTheDownload();
    void installAnsweredNoKeepsTheFile();
    void handOver_data();
    void handOver();
    void progressWindowCountsTheBytes_data();
    void progressWindowCountsTheBytes();
    void fileThatCannotBeWritten();
    void downloadStopsAtItsLimit_data();
    void downloadStopsAtItsLimit();
    void endOfProgramStopsTheDownload();
    void plainReadMe();
    void readMeAnsweredNo();
    void externalReadMe_data();
    void externalReadMe();
    void externalReadMeAtARefusedAddressLeavesNothing_data();
    void externalReadMeAtARefusedAddressLeavesNothing();

private:
    QTemporaryDir m_temp;
};

void UpdateDownloadTest::initTestCase() {
    QVERIFY(test::UpdateTestKeys::ready());
    // The external read-me goes below the system's temporary folder.
    qputenv("TMPDIR", m_temp.path().toLocal8Bit());
}

void UpdateDownloadTest::saveDialogAndExtension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension, first filter") << "update" << 0 << "update.EXE";
    QTest::newRow("no extension, second filter") << "update" << 1 << "update.ZIP";
    QTest::newRow("no extension, all files") << "update" << 2 << "update";
    QTest::newRow("extension kept") << "update.run" << 0 << "update.run";
    QTest::newRow("a dot is an extension") << "update." << 1 << "update.";
}

void UpdateDownloadTest::saveDialogAndExtension() {
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, saved);
    UpdateRig rig;
    rig.info.setOptions(rig.info.Options() & ~TWfiOptions(wfioRunUpdate));
    rig.publishPage();
    rig.publishFile("/files/pelnoria-2000.402.run", "new version");
    rig.env.fileDialogs.nextPath = rig.target(typed);
    rig.env.fileDialogs.nextFilterIndex = filter;
    rig.answer({A::Yes});
    QVERIFY(rig.info.CheckForUpdate());
    QCOMPARE(rig.env.fileDialogs.lastFilters,
             QStringList({"Application (*.EXE)", "Zipped File (*.ZIP)", "All Files (*.*)"}));
    QCOMPARE(QFileInfo(rig.env.fileDialogs.lastSuggestedPath).fileName(), QString("pelnoria-2000.402.run"));
    QCOMPARE(fileContents(rig.target(saved)), QByteArray("new version"));
    QCOMPARE(QDir(rig.dir.path()).entryList(QDir::Files), QStringList{saved});
}

void UpdateDownloadTest::appendedNameThatExistsIsAskedAbout() {
    UpdateRig rig;
    rig.info.setOptions(rig.info.Options() & ~TWfiOptions(wfioRunUpdate));
    rig.publishPage();
    rig.publishFile("/files/pelnoria-2000.402.run", "new version");
    QFile old(rig.target("update.EXE"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("keep me");
    old.close();
    rig.env.fileDialogs.nextPath = rig.target("update");
    rig.answer({A::Yes, A::No});
    QVERIFY(!rig.info.CheckForUpdate());
    QCOMPARE(rig.boxes().last(),
             "Confirm Save As: " + rig.target("update.EXE") + " already exists.|Do you want to replace it?");
    QCOMPARE(fileContents(rig.target("update.EXE")), QByteArray("keep me"));
}

void UpdateDownloadTest::cancelKeepsThePartialFile() {
    UpdateRig rig;
    rig.publishPage();
    LocalHttpServer::Response r;
    r.body = QByteArray(200000, 'u');
    r.holdAfter = 5000;  // the rest waits, so Cancel comes in the middle
    rig.server.serve("/files/pelnoria-2000.402.run", r);
    QObject::connect(&rig.info, &TWebFileInfo::OnDownloadProgress, &rig.owner, [&](qint64 received, qint64) {
        if (received < 5000) return;
        QTimer::singleShot(0, &rig.owner, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == "WebDlProgress" && w->isVisible())
                    w->findChild<QPushButton *>("btnCancel")->click();
        });
    });
    rig.env.fileDialogs.nextPath = rig.target("update.run");
    rig.answer({A::Yes, A::Ok});
    QVERIFY(!rig.info.CheckForUpdate());
    QCOMPARE(rig.boxes(), QStringList({kOffered, downloadError("Connection aborted on request")}));
    QCOMPARE(fileContents(rig.target("update.run")), QByteArray(5000, 'u'));
    QCOMPARE(rig.env.processRunner.runs.size(), 0);
    QCOMPARE(rig.env.urlOpener.opened.size(), 0);
    QCOMPARE(rig.server.requestCount("/files/pelnoria-2000.402.run.sig"), 0);
}

void UpdateDownloadTest::missingUpdateFile() {
    UpdateRig rig;
    rig.publishPage();
    rig.server.notFound("/files/pelnoria-2000.402.run", "File Gone Away");
    rig.env.fileDialogs.nextPath = rig.target("update.run");
    rig.answer({A::Yes, A::Ok});
    QVERIFY(!rig.info.CheckForUpdate());
    QCOMPARE(rig.boxes(), QStringList({kOffered, downloadError("File Gone Away")}));
    QCOMPARE(rig.env.processRunner.runs.size(), 0);
}

void UpdateDownloadTest::withoutRunUpdateTheDialogueEndsAfterTheDownload() {
    UpdateRig rig;
    rig.info.setOptions(wfioDisplayReadMe | wfioExitDuringUpdate);
    QVERIFY(rig.info.Options() & wfioDisplayUI);  // always added
    rig.publishPage();
    rig.publishFile("/files/pelnoria-2000.402.run", UpdateRig::programBytes());
    rig.env.fileDialogs.nextPath = rig.target("update.run");
    rig.answer({A::Yes});
    QVERIFY(rig.info.CheckForUpdate());
    QCOMPARE(rig.boxes(), QStringList{kOffered});
    QCOMPARE(rig.env.processRunner.runs.size(), 0);
    QCOMPARE(rig.exits, 0);
}

void UpdateDownloadTest::installAnsweredNoKeepsTheFile() {
    UpdateRig rig;
    rig.publishPage();
    rig.publishFile("/files/pelnoria-2000.402.run", UpdateRig::programBytes());
    rig.env.fileDialogs.nextPath = rig.target("update.run");
    rig.answer({A::Yes, A::No});
    QVERIFY(rig.info.CheckForUpdate());
    QCOMPARE(rig.boxes(), QStringList({kOffered, kInstall}));
    QCOMPARE(fileContents(rig.target("update.run")), UpdateRig::programBytes());
    QCOMPARE(rig.env.processRunner.runs.size(), 0);
    QCOMPARE(rig.server.requestCount("/files/pelnoria-2000.402.run.sig"), 0);
    QCOMPARE(rig.exits, 0);
}

void UpdateDownloadTest::handOver_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("signature");
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<bool>("startWorks");
    QTest::addColumn<QString>("outcome");  // "run", "open" or the last box
    const QByteArray program = UpdateRig::programBytes();
    const QByteArray archive = "PK\x03\x04 archive";
    QTest::newRow("signed program runs") << "u.run" << program << int(Sig::Good) << true << true << "run";
    QTest::newRow("signed script runs")
        << "u.sh" << QByteArray("#!/bin/sh\necho\n") << int(Sig::Good) << true << true << "run";
    QTest::newRow("signed archive is opened")
        << "u.zip" << archive << int(Sig::Good) << true << true << "open";
    QTest::newRow("another key's signature")
        << "u.run" << program << int(Sig::OtherKey) << true << true
        << "Its signature does not match: the file is not the one that was published.";
    QTest::newRow("malformed signature") << "u.run" << program << int(Sig::Malformed) << true << true
                                         << "Its signature file holds no valid signature.";
    QTest::newRow("no signature") << "u.run" << program << int(Sig::Missing) << true << true
                                  << "No signature could be retrieved for it.";
    QTest::newRow("a build without a key") << "u.run" << program << int(Sig::Good) << false << true
                                           << "This copy of Pelnoria holds no key to check downloads with.";
    QTest::newRow("program does not start")
        << "u.run" << program << int(Sig::Good) << true << false << "Error: Can not start program.";
    QTest::newRow("archive does not open")
        << "u.zip" << archive << int(Sig::Good) << true << false << "Error: Can not start program.";
}

void UpdateDownloadTest::handOver() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, data);
    QFETCH(int, signature);
    QFETCH(bool, withKey);
    QFETCH(bool, startWorks);
    QFETCH(QString, outcome);
    UpdateRig rig;
    if (!withKey) rig.info.setUpdatePublicKey(QString());
    rig.publishPage("2000.402", fileName, {{"RunParams", "/S  --dir=/opt/new 'two words'"}});
    rig.publishFile("/files/" + fileName, data, Sig(signature));
    rig.env.processRunner.result = startWorks;
    rig.env.urlOpener.result = startWorks;
    const QString path = rig.target(fileName);
    rig.env.fileDialogs.nextPath = path;
    const bool started = outcome == "run" || outcome == "open";
    rig.answer({A::Yes, A::Yes});
    if (!started) rig.answer({A::Ok});
    QVERIFY(rig.info.CheckForUpdate());
    QCOMPARE(fileContents(path), data);
    QCOMPARE(rig.exits, started ? 1 : 0);
    if (outcome == "run") {
        QCOMPARE(rig.env.processRunner.runs.size(), 1);
        QCOMPARE(rig.env.processRunner.runs.first().program, path);
        QCOMPARE(rig.env.processRunner.runs.first().arguments,
                 QStringList({"/S", "--dir=/opt/new", "'two", "words'"}));
        QVERIFY(QFileInfo(path).isExecutable());
        QCOMPARE(rig.boxes(), QStringList({kOffered, kInstall}));
    } else if (outcome == "open") {
        QCOMPARE(rig.env.processRunner.runs.size(), 0);
        QCOMPARE(rig.env.urlOpener.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
        QVERIFY(!QFileInfo(path).isExecutable());
        QCOMPARE(rig.boxes(), QStringList({kOffered, kInstall}));
    } else if (outcome.startsWith("Error:")) {
        QCOMPARE(rig.boxes(), QStringList({kOffered, kInstall, outcome}));
    } else {
        QCOMPARE(rig.boxes(), QStringList({kOffered, kInstall, notVerified(outcome, path)}));
        QCOMPARE(rig.env.urlOpener.opened.size(), 0);
        QCOMPARE(rig.env.processRunner.runs.size(), 0);
        QVERIFY(!QFileInfo(path).isExecutable());
    }
}

void UpdateDownloadTest::progressWindowCountsTheBytes_data() {
    QTest::addColumn<bool>("announced");
    QTest::addColumn<QString>("lastText");
    QTest::addColumn<int>("lastPercent");
    QTest::newRow("length announced") << true << "2,000,000 of 2,000,000 bytes received." << 100;
    QTest::newRow("length unknown") << false << "2,000,000 of -1 bytes received." << 0;
}

void UpdateDownloadTest::progressWindowCountsTheBytes() {
    QFETCH(bool, announced);
    QFETCH(QString, lastText);
    QFETCH(int, lastPercent);
    UpdateRig rig;
    rig.info.setOptions(rig.info.Options() & ~TWfiOptions(wfioRunUpdate));
    rig.publishPage();
    LocalHttpServer::Response r;
    r.body = QByteArray(2000000, 'x');
    r.sendLength = announced;
    rig.server.serve("/files/pelnoria-2000.402.run", r);
    QString caption, heading, text;
    int percent = -1, lastSeen = -1;
    bool backwards = false;
    QObject::connect(&rig.info, &TWebFileInfo::OnDownloadProgress, &rig.owner, [&](qint64, qint64) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != "WebDlProgress" || !w->isVisible()) continue;
            caption = w->windowTitle();
            heading = w->findChild<QLabel *>("lblDownloading")->text();
            text = w->findChild<QLabel *>("lblProgress")->text();
            percent = w->findChild<QProgressBar *>("pbarProgress")->value();
            backwards |= percent < lastSeen;
            lastSeen = percent;
        }
    });
    rig.env.fileDialogs.nextPath = rig.target("update.run");
    rig.answer({A::Yes});
    QVERIFY(rig.info.CheckForUpdate());
    QCOMPARE(caption, QString("Download Progress"));
    QCOMPARE(heading, QString("Downloading Update"));
    QCOMPARE(text, lastText);
    QCOMPARE(percent, lastPercent);
    QVERIFY(!backwards);
    QCOMPARE(QFileInfo(rig.target("update.run")).size(), 2000000);
}

// A body that cannot be stored is this side's failure: said as such, then as a failed download.
void UpdateDownloadTest::fileThatCannotBeWritten() {
    if (!QFileInfo::exists("/dev/full")) QSKIP("needs /dev/full");
    UpdateRig rig;
    rig.publishPage();
    rig.publishFile("/files/pelnoria-2000.402.run", QByteArray(100000, 'x'));
    rig.env.fileDialogs.nextPath = "/dev/full";
    rig.env.fileDialogs.nextFilterIndex = 2;
    rig.answer({A::Yes, A::Ok, A::Ok});
    QVERIFY(!rig.info.CheckForUpdate());
    QCOMPARE(rig.boxes().size(), 3);
    QVERIFY2(rig.boxes().at(1).startsWith(
                 "Exception: Error retrieving update information.|Exception: The file could "
                 "not be written: "),
             qPrintable(rig.boxes().at(1)));
    QVERIFY2(rig.boxes().at(2).startsWith("Download Error: Error occurred while downloading update.|Error: "
                                          "\"The file could not be written: "),
             qPrintable(rig.boxes().at(2)));

    // A target that cannot be created at all.
    rig.env.fileDialogs.nextPath = rig.target("no-such-folder/update.run");
    rig.answer({A::Yes, A::Ok});
    QVERIFY(!rig.info.CheckForUpdate());
    QCOMPARE(rig.boxes().last(),
             downloadError("The file " + rig.target("no-such-folder/update.run") + " could not be created"));
}

void UpdateDownloadTest::downloadStopsAtItsLimit_data() {
    QTest::addColumn<QString>("stated");  // the page's DownloadSize; empty: none
    QTest::addColumn<bool>("announced");  // the server sends the length
    QTest::addColumn<int>("limit");       // of the download as the file finally holds it
    QTest::newRow("without end, the program's limit") << "" << false << 100000;
    QTest::newRow("the page's size, more comes") << "5000" << false << 5000;
    QTest::newRow("the page's size, more announced") << "5000" << true << 5000;
    QTest::newRow("a page's size above the program's limit") << "900000000" << false << 100000;
    QTest::newRow("a page's size that is no number") << "lots" << false << 100000;
}

// A server that sends more than the update can be: the download stops there, says so and
// leaves what it wrote, as a cancelled one does; nothing is checked or started.
void UpdateDownloadTest::downloadStopsAtItsLimit() {
    QFETCH(QString, stated);
    QFETCH(bool, announced);
    QFETCH(int, limit);
    UpdateRig rig;
    rig.info.setMaxDownloadBytes(100000);
    QList<std::pair<QString, QString>> more;
    if (!stated.isEmpty()) more.append({"DownloadSize", stated});
    rig.publishPage("2000.402", "pelnoria-2000.402.run", more);
    LocalHttpServer::Response r;
    r.body = QByteArray(6000, 'u');
    r.endless = !announced;
    r.sendLength = announced;
    rig.server.serve("/files/pelnoria-2000.402.run", r);
    rig.env.fileDialogs.nextPath = rig.target("update.run");
    rig.answer({A::Yes, A::Ok});
    QVERIFY(!rig.info.CheckForUpdate());
    QCOMPARE(
        rig.boxes(),
        QStringList({kOffered, downloadError(QString("The server sent more than %1 bytes").arg(limit))}));
    const qint64 kept = QFileInfo(rig.target("update.run")).size();
    QVERIFY2(kept <= limit && (announced || kept > 0), qPrintable(QString::number(kept)));
    QCOMPARE(rig.env.processRunner.runs.size(), 0);
    QCOMPARE(rig.server.requestCount("/files/pelnoria-2000.402.run.sig"), 0);
}

void UpdateDownloadTest::endOfProgramStopsTheDownload() {
    UpdateRig rig;
    rig.publishPage();
    LocalHttpServer::Response r;
    r.body = QByteArray(100000, 'u');
    r.holdAfter = 100;
    rig.server.serve("/files/pelnoria-2000.402.run", r);
    rig.whenShown("WebDlProgress", [&](QWidget *) { rig.info.endWithProgram(); });
    rig.env.fileDialogs.nextPath = rig.target("update.run");
    rig.answer({A::Yes});
    QVERIFY(!rig.info.CheckForUpdate());
    QCOMPARE(rig.boxes(), QStringList{kOffered});  // nothing more is said to a program that ends
    QVERIFY(QFileInfo::exists(rig.target("update.run")));
}

void UpdateDownloadTest::plainReadMe() {
    UpdateRig rig;
    rig.publishPage("2000.402", "pelnoria-2000.402.run", {{"ProductReadMe", rig.server.url("/readme.txt")}});
    // U+FDD0 would begin a frame of the window's document.
    rig.server.serve("/readme.txt", "What is new\r\n\x1b[1mBold?\r\nLine \xef\xb7\x90three", "text/plain");
    QString caption, shown;
    rig.whenShown("WebReadMeForm", [&](QWidget *w) {
        caption = w->windowTitle();
        shown = w->findChild<QPlainTextEdit *>("memReadMe")->toPlainText();
        w->findChild<QPushButton *>("btnOk")->click();
    });
    rig.answer({A::Yes, A::No});
    QVERIFY(!rig.info.CheckForUpdate());
    QCOMPARE(rig.boxes(), QStringList({kReadMeQuestion, kOffered}));
    QCOMPARE(caption, QString("Read Me"));
    QCOMPARE(shown, QString::fromUtf8("What is new\n\uFFFD[1mBold?\nLine \uFFFDthree"));
    QCOMPARE(rig.env.urlOpener.opened.size(), 0);
}

void UpdateDownloadTest::readMeAnsweredNo() {
    UpdateRig rig;
    rig.publishPage("2000.402", "pelnoria-2000.402.run",
                    {{"ProductReadMe", rig.server.url("/readme.txt")},
                     {"ProductReadMeExt", rig.server.url("/readme.pdf")}});
    rig.answer({A::No, A::No});
    QVERIFY(!rig.info.CheckForUpdate());
    QCOMPARE(rig.boxes(), QStringList({kReadMeQuestion, kOffered}));
    QCOMPARE(rig.server.requests, QStringList{"/pelnoreupd.htm"});
}

void UpdateDownloadTest::externalReadMe_data() {
    QTest::addColumn<int>("signature");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("withPlainReadMe");
    QTest::addColumn<QStringList>("boxesBetween");  // after the read-me question, before the offer
    QTest::addColumn<bool>("plainShown");
    QTest::newRow("signed, opened") << int(Sig::Good) << true << true << QStringList() << false;
    QTest::newRow("signed, cannot be opened")
        << int(Sig::Good) << false << true << QStringList{"Error: Can not start program."} << true;
    QTest::newRow("unsigned, the plain read-me instead")
        << int(Sig::Missing) << true << true << QStringList{"verify"} << true;
    QTest::newRow("badly signed, nothing else")
        << int(Sig::OtherKey) << true << false << QStringList{"verify"} << false;
}

void UpdateDownloadTest::externalReadMe() {
    QFETCH(int, signature);
    QFETCH(bool, opens);
    QFETCH(bool, withPlainReadMe);
    QFETCH(QStringList, boxesBetween);
    QFETCH(bool, plainShown);
    for (const QString &old : QDir(m_temp.path()).entryList({"pelnoria-readme-*"}, QDir::Dirs))
        QDir(m_temp.filePath(old)).removeRecursively();
    UpdateRig rig;
    QList<std::pair<QString, QString>> facts{{"ProductReadMeExt", rig.server.url("/notes/readme.pdf")}};
    if (withPlainReadMe) facts.append({"ProductReadMe", rig.server.url("/readme.txt")});
    rig.publishPage("2000.402", "pelnoria-2000.402.run", facts);
    rig.publishFile("/notes/readme.pdf", "%PDF-1.4 notes", Sig(signature));
    rig.server.serve("/readme.txt", "plain notes", "text/plain");
    rig.env.urlOpener.result = opens;
    bool shownPlain = false;
    rig.whenShown("WebReadMeForm", [&](QWidget *w) {
        shownPlain = true;
        w->findChild<QPushButton *>("btnOk")->click();
    });
    rig.answer({A::Yes});
    for (int i = 0; i < boxesBetween.size(); ++i) rig.answer({A::Ok});
    rig.answer({A::No});
    QVERIFY(!rig.info.CheckForUpdate());

    // The file lies in a folder of its own below the temporary folder, under its plain name.
    const QStringList folders = QDir(m_temp.path()).entryList({"pelnoria-readme-*"}, QDir::Dirs);
    QCOMPARE(folders.size(), 1);
    const QString file = QDir(m_temp.path()).filePath(folders.first() + "/readme.pdf");
    QCOMPARE(fileContents(file), QByteArray("%PDF-1.4 notes"));
    QCOMPARE(QFileInfo(QFileInfo(file).path()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
             QFile::Permissions());

    QStringList expected{kReadMeQuestion};
    for (const QString &b : boxesBetween)
        expected << (b == "verify"
                         ? notVerified(signature == int(Sig::Missing)
                                           ? "No signature could be retrieved for it."
                                           : "Its signature does not match: the file is not the one "
                                             "that was published.",
                                       file, "opened")
                         : b);
    expected << kOffered;
    QCOMPARE(rig.boxes(), expected);
    const bool openedIt = signature == int(Sig::Good);
    QCOMPARE(rig.env.urlOpener.opened, openedIt ? QList<QUrl>{QUrl::fromLocalFile(file)} : QList<QUrl>{});
    QCOMPARE(shownPlain, plainShown);
}

void UpdateDownloadTest::externalReadMeAtARefusedAddressLeavesNothing_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("a local file") << "file:///etc/hostname";
    QTest::newRow("ftp") << "ftp://updates.example/readme.pdf";
    QTest::newRow("no host") << "https:///readme.pdf";
}

void UpdateDownloadTest::externalReadMeAtARefusedAddressLeavesNothing() {
    QFETCH(QString, address);
    for (const QString &old : QDir(m_temp.path()).entryList({"pelnoria-readme-*"}, QDir::Dirs))
        QDir(m_temp.filePath(old)).removeRecursively();
    UpdateRig rig;
    rig.publishPage("2000.402", "pelnoria-2000.402.run", {{"ProductReadMeExt", address}});
    rig.answer({A::Yes, A::Ok, A::No});
    QVERIFY(!rig.info.CheckForUpdate());
    QCOMPARE(rig.boxes(), QStringList({kReadMeQuestion, "Error: Can not start program.", kOffered}));
    QCOMPARE(QDir(m_temp.path()).entryList({"pelnoria-readme-*"}, QDir::Dirs | QDir::Files), QStringList());
    QCOMPARE(rig.server.requests, QStringList{"/pelnoreupd.htm"});
    QVERIFY(rig.env.urlOpener.opened.isEmpty());
}

QTEST_MAIN(UpdateDownloadTest)
#include "tst_update_download.moc"
