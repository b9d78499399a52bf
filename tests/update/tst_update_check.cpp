// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/UpdateRig.h"

#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QtTest>

using namespace pelnoria;
using test::LocalHttpServer;
using test::UpdateRig;
using A = MessageBoxes::Answer;

namespace {

const QString kOffered = QStringLiteral(
    "Update Available: Current version is 2000.401.|Version 2000.402 is "
    "available.|Download the update?");
const QString kNoUpdate = QStringLiteral("No Update Found: There is no update available.");

QString connectionError(const QString &error) {
    return QStringLiteral(
               "Connection Error: Could not retrieve version information from the Internet.|Error: \"%1.\"")
        .arg(error);
}

}  // namespace

// Reading the update page and deciding whether to offer the update, against a local server.
class UpdateCheckTest : public QObject {
    Q_OBJECT
private slots:
    void offeredVersion_data();
    void offeredVersion();
    void twoChecksMakeOneRequest();
    void checkLongAfterTheLastOneWorks();
    void homeUrl_data();
    void homeUrl();
    void missingHomeUrlOrTags();
    void pageRedirectIsFollowed();
    void redirectLoopsAreStopped_data();
    void redirectLoopsAreStopped();
    void failedFetch_data();
    void failedFetch();
    void silentServerTimesOut();
    void waitingWindowShowsWhileThePageIsRead();
    void waitingWindowStopsTheRead_data();
    void waitingWindowStopsTheRead();
    void releaseDateIsReadWhenAsked();
    void proxyIsAskedInstead();
};

void UpdateCheckTest::offeredVersion_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("newer") << "2000.402" << QStringList{kOffered};
    QTest::newRow("same") << "2000.401" << QStringList{kNoUpdate};
    QTest::newRow("older") << "2000.400" << QStringList{kNoUpdate};
    QTest::newRow("fewer parts") << "2000" << QStringList{kNoUpdate};
    QTest::newRow("no version on the page") << "" << QStringList{kNoUpdate};
}

void UpdateCheckTest::offeredVersion() {
    QFETCH(QString, version);
    QFETCH(QStringList, boxes);
    UpdateRig rig;
    if (version.isEmpty())
        rig.server.serve("/pelnoreupd.htm", UpdateRig::page({{"ProductName", "Pelnoria"}}));
    else
        rig.publishPage(version);
    rig.answer({boxes.first().startsWith("Update") ? A::No : A::Ok});
    QVERIFY(!rig.info.CheckForUpdate());
    QCOMPARE(rig.boxes(), boxes);
    QVERIFY(rig.info.Active());
    // No read-me named: nothing asked about one, and nothing but the page fetched.
    QCOMPARE(rig.server.requests, QStringList{"/pelnoreupd.htm"});
    QCOMPARE(rig.env.urlOpener.opened.size(), 0);
}

void UpdateCheckTest::twoChecksMakeOneRequest() {
    UpdateRig rig;
    rig.publishPage();
    rig.answer({A::No, A::No});
    rig.info.CheckForUpdate();
    rig.info.CheckForUpdate();
    QCOMPARE(rig.server.requestCount("/pelnoreupd.htm"), 1);
    QCOMPARE(rig.boxes(), QStringList({kOffered, kOffered}));
    QCOMPARE(rig.info.DownloadURL(), rig.server.url("/files/pelnoria-2000.402.run"));
    QCOMPARE(rig.info.downloadFileName(), QString("pelnoria-2000.402.run"));
}

// Each request's time-out starts with it: a check long after the last one is not timed out at once.
void UpdateCheckTest::checkLongAfterTheLastOneWorks() {
    UpdateRig rig;
    rig.publishPage();
    rig.answer({A::No, A::No});
    rig.info.CheckForUpdate();
    rig.steady.advance(2 * 60 * 1000);
    rig.info.setActive(false);
    rig.info.CheckForUpdate();
    QCOMPARE(rig.server.requestCount("/pelnoreupd.htm"), 2);
    QCOMPARE(rig.boxes(), QStringList({kOffered, kOffered}));
}

void UpdateCheckTest::homeUrl_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("taken");
    QTest::newRow("http") << "http://www.pelnoria.example/pelnoreupd.htm" << true;
    QTest::newRow("https") << "https://www.pelnoria.example/pelnoreupd.htm" << true;
    QTest::newRow("capitals") << "HTTP://WWW.PELNORIA.EXAMPLE/x" << true;
    QTest::newRow("seven characters") << "http://" << true;
    QTest::newRow("six characters") << "http:/" << false;
    QTest::newRow("no scheme") << "www.pelnoria.example/pelnoreupd.htm" << false;
    QTest::newRow("ftp") << "ftp://www.pelnoria.example/pelnoreupd.htm" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("empty") << "" << false;
}

void UpdateCheckTest::homeUrl() {
    QFETCH(QString, url);
    QFETCH(bool, taken);
    UpdateRig rig;
    rig.publishPage("2000.401");
    rig.answer({A::Ok});
    rig.info.CheckForUpdate();
    QVERIFY(rig.info.Active());
    const QString before = rig.info.HomeURL();
    rig.info.setHomeURL(url);
    QCOMPARE(rig.info.HomeURL(), taken ? url : before);
    QCOMPARE(rig.info.Active(), !taken);  // a new address must be read anew
}

void UpdateCheckTest::missingHomeUrlOrTags() {
    UpdateRig rig;
    TWebFileInfo bare({rig.env.messageBoxes, rig.env.fileDialogs, rig.env.urlOpener, rig.env.processRunner,
                       rig.windows, rig.steady});
    rig.answer({A::Ok, A::Ok, A::Ok, A::Ok});
    QVERIFY(!bare.CheckForUpdate());
    bare.setHomeURL(rig.server.url("/pelnoreupd.htm"));
    bare.InfoTags().AuthorEMailTag = "x";  // the mail address alone does not count
    QVERIFY(!bare.CheckForUpdate());
    QCOMPARE(rig.boxes(),
             QStringList(
                 {"Missing Home URL: Can not retrieve version information|because no home url was provided.",
                  connectionError("x").section('|', 0, 0) + "|Error unknown.",
                  "Missing Tag Information: Can not retrieve version information|because no tag "
                  "information was provided.",
                  connectionError("x").section('|', 0, 0) + "|Error unknown."}));
    QCOMPARE(rig.server.requests.size(), 0);
}

void UpdateCheckTest::pageRedirectIsFollowed() {
    UpdateRig rig;
    rig.server.serve("/pelnoreupd.htm", UpdateRig::page({{"ProductVersion", "1999.1"},
                                                         {"RedirectURL", rig.server.url("/moved.htm")}}));
    rig.server.redirect("/moved.htm", rig.server.url("/real.htm"));  // and a redirection of the server
    rig.server.serve("/real.htm", UpdateRig::page({{"ProductVersion", "2000.402"},
                                                   {"DownloadURL", rig.server.url("/files/new.run")}}));
    rig.answer({A::No});
    rig.info.CheckForUpdate();
    QCOMPARE(rig.boxes(), QStringList{kOffered});
    QCOMPARE(rig.server.requests, QStringList({"/pelnoreupd.htm", "/moved.htm", "/real.htm"}));
    QCOMPARE(rig.info.DownloadURL(), rig.server.url("/files/new.run"));
    // The next check reuses the facts of the last page.
    rig.answer({A::No});
    rig.info.CheckForUpdate();
    QCOMPARE(rig.server.requests.size(), 3);
}

void UpdateCheckTest::redirectLoopsAreStopped_data() {
    QTest::addColumn<bool>("byPage");  // the page's RedirectURL, else the server's 302
    QTest::newRow("page redirects to itself") << true;
    QTest::newRow("server redirects in a circle") << false;
}

void UpdateCheckTest::redirectLoopsAreStopped() {
    QFETCH(bool, byPage);
    UpdateRig rig;
    if (byPage) {
        rig.server.serve("/pelnoreupd.htm",
                         UpdateRig::page({{"ProductVersion", "2000.402"},
                                          {"RedirectURL", rig.server.url("/pelnoreupd.htm")}}));
    } else {
        rig.server.redirect("/pelnoreupd.htm", rig.server.url("/a.htm"));
        rig.server.redirect("/a.htm", rig.server.url("/pelnoreupd.htm"));
    }
    rig.answer({A::Ok});
    QVERIFY(!rig.info.CheckForUpdate());
    QCOMPARE(rig.boxes(), QStringList{connectionError("Too many redirects")});
    // The first request and five redirections; Qt now and then sends one of them again on a
    // new connection after the server closed the last (on a busy machine, any of them), so up to
    // twice as many may show. What matters is that the circle ends.
    QVERIFY2(rig.server.requests.size() >= 1 + 5 && rig.server.requests.size() <= 2 * (1 + 5),
             qPrintable(rig.server.requests.join(' ')));
    QVERIFY(!rig.info.Active());
    QCOMPARE(rig.info.DownloadURL(), QString());
}

void UpdateCheckTest::failedFetch_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("404") << "404" << QStringList({"Pelnoria: 404", connectionError("Not Found")});
    QTest::newRow("404 without a reason phrase")
        << "404 bare"
        << QStringList({"Pelnoria: 404", connectionError("The server answered with status 404")});
    QTest::newRow("503") << "503" << QStringList({"Pelnoria: 503", connectionError("Service Unavailable")});
    QTest::newRow("redirected page missing")
        << "redirect to 404" << QStringList({"Pelnoria: 404", connectionError("Not Found")});
    QTest::newRow("nobody listening") << "closed" << QStringList{connectionError("Connection refused")};
    QTest::newRow("page over 1 MiB") << "huge"
                                     << QStringList{
                                            connectionError("The server sent more than 1048576 bytes")};
    QTest::newRow("page over 1 MiB without a length")
        << "huge unannounced" << QStringList{connectionError("The server sent more than 1048576 bytes")};
}

void UpdateCheckTest::failedFetch() {
    QFETCH(QString, kind);
    QFETCH(QStringList, boxes);
    UpdateRig rig;
    LocalHttpServer::Response r;
    if (kind == "404") {
        rig.server.notFound("/pelnoreupd.htm");
    } else if (kind == "404 bare") {
        r.status = 404;
        r.reason = "";
        rig.server.serve("/pelnoreupd.htm", r);
    } else if (kind == "503") {
        r.status = 503;
        r.reason = "Service Unavailable";
        rig.server.serve("/pelnoreupd.htm", r);
    } else if (kind == "redirect to 404") {
        rig.server.serve("/pelnoreupd.htm", UpdateRig::page({{"RedirectURL", rig.server.url("/gone.htm")}}));
    } else if (kind == "closed") {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        rig.info.setHomeURL(QStringLiteral("http://127.0.0.1:%1/pelnoreupd.htm").arg(port));
    } else {
        r.body = UpdateRig::page({{"ProductVersion", "2000.402"}}) + QByteArray(1 << 20, ' ');
        r.sendLength = kind == "huge";
        rig.server.serve("/pelnoreupd.htm", r);
    }
    for (int i = 0; i < boxes.size(); ++i) rig.answer({A::Ok});
    QVERIFY(!rig.info.CheckForUpdate());
    QCOMPARE(rig.boxes(), boxes);
    QVERIFY(!rig.info.Active());
    if (kind.startsWith("404") || kind == "503")
        QCOMPARE(rig.env.messageBoxes.shown.first().icon, MessageBoxes::Icon::None);
}

void UpdateCheckTest::silentServerTimesOut() {
    UpdateRig rig;
    LocalHttpServer::Response r;
    r.body = UpdateRig::page({{"ProductVersion", "2000.402"}});
    r.holdAfter = 10;  // the rest never comes
    rig.server.serve("/pelnoreupd.htm", r);
    // Data arriving restarts the wait; a server silent for the whole time-out ends it.
    bool waitingAfterAlmostTheTimeOut = false;
    rig.whenShown("WebWaitForm", [&](QWidget *w) {
        QTimer::singleShot(50, w, [&, w] {  // the first bytes have arrived by now
            rig.steady.advance(HttpRequest::kIdleTimeoutMs - 1);
            waitingAfterAlmostTheTimeOut = w->isVisible();
            rig.steady.advance(2);
        });
    });
    rig.answer({A::Ok});
    QVERIFY(!rig.info.CheckForUpdate());
    QCOMPARE(rig.boxes(), QStringList{connectionError("The server did not answer in time")});
    QVERIFY(waitingAfterAlmostTheTimeOut);
}

void UpdateCheckTest::waitingWindowShowsWhileThePageIsRead() {
    UpdateRig rig;
    LocalHttpServer::Response r;
    r.body = UpdateRig::page({{"ProductVersion", "2000.401"}});
    r.holdAfter = 10;
    rig.server.serve("/pelnoreupd.htm", r);
    QString caption, text;
    rig.whenShown("WebWaitForm", [&](QWidget *w) {
        caption = w->windowTitle();
        text = w->findChild<QLabel *>("lblWait")->text();
        rig.server.release();
    });
    rig.answer({A::Ok});
    rig.info.CheckForUpdate();
    QCOMPARE(caption, QString("Please Wait"));
    QCOMPARE(text, QString("Checking For Update..."));
    QCOMPARE(rig.boxes(), QStringList{kNoUpdate});
}

void UpdateCheckTest::waitingWindowStopsTheRead_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("close box") << "close";
    QTest::newRow("Escape") << "Escape";
}

// A page that never finishes: the user's stop ends the read at once, without a box, and the
// next check reads the page anew.
void UpdateCheckTest::waitingWindowStopsTheRead() {
    QFETCH(QString, how);
    UpdateRig rig;
    LocalHttpServer::Response r;
    r.body = UpdateRig::page({{"ProductVersion", "2000.402"}});
    r.holdAfter = 10;
    rig.server.serve("/pelnoreupd.htm", r);
    bool hadCancel = false;
    rig.whenShown("WebWaitForm", [&](QWidget *w) {
        auto *cancel = w->findChild<QPushButton *>("btnCancel");
        hadCancel = cancel && cancel->isVisible();
        if (how == "Cancel" && cancel) cancel->click();
        if (how == "close") w->close();
        if (how == "Escape") QTest::keyClick(w, Qt::Key_Escape);
    });
    QVERIFY(!rig.info.CheckForUpdate());
    QVERIFY(hadCancel);
    QCOMPARE(rig.boxes(), QStringList());
    QVERIFY(!rig.info.Active());
    QCOMPARE(rig.info.LastError(), QString(HttpRequest::kAbortedPhrase));

    rig.publishPage();
    rig.answer({A::No});
    rig.info.CheckForUpdate();
    QCOMPARE(rig.boxes(), QStringList{kOffered});
}

void UpdateCheckTest::releaseDateIsReadWhenAsked() {
    UpdateRig rig;
    rig.server.serve("/pelnoreupd.htm", UpdateRig::page({{"ProductVersion", "2000.401"},
                                                         {"ProductDateStr", "Apr 01, 2000"},
                                                         {"ProductAuthor", "Quorvane"},
                                                         {"RunParams", "/S"}}));
    QVERIFY(rig.info.fetchPage());
    QCOMPARE(rig.info.ProductDate(), QDate());  // the program's setting: no date reading
    QCOMPARE(rig.info.ProductAuthor(), QString("Quorvane"));
    QCOMPARE(rig.info.RunParams(), QString("/S"));
    rig.info.setDateFormat(TWfiDateFormat::wfidDFSDate);
    rig.info.setActive(false);
    QVERIFY(rig.info.fetchPage());
    QCOMPARE(rig.info.ProductDate(), QDate(2000, 4, 1));
}

// With a proxy set, the request goes to it, naming the whole address.
void UpdateCheckTest::proxyIsAskedInstead() {
    UpdateRig rig;
    rig.info.setHomeURL("http://update.invalid/pelnoreupd.htm");
    rig.info.setProxyHost("127.0.0.1");
    rig.info.setProxyPort(rig.server.port());
    rig.server.serve("http://update.invalid/pelnoreupd.htm",
                     UpdateRig::page({{"ProductVersion", "2000.402"}}));
    rig.answer({A::No});
    rig.info.CheckForUpdate();
    QCOMPARE(rig.boxes(), QStringList{kOffered});
    QCOMPARE(rig.server.requests, QStringList{"http://update.invalid/pelnoreupd.htm"});
}

QTEST_MAIN(UpdateCheckTest)
#include "tst_update_check.moc"
