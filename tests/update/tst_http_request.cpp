// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SteadyClock.h"
#include "support/LocalHttpServer.h"
#include "update/HttpRequest.h"

#include <QSignalSpy>
#include <QtTest>

#include <sys/resource.h>

using namespace pelnoria;
using test::LocalHttpServer;

namespace {

constexpr qint64 kCap = 1 << 20;
// What the client may have let the kernel and its own small buffers take beyond the cap before
// it stopped: far less than a client that reads whatever comes.
constexpr qint64 kSlack = 64 << 20;

// Stands in for the file a download goes to: it counts what it is given and keeps nothing, so a
// request that does not stop fills neither the disk nor memory.
class CountingSink final : public QIODevice {
public:
    CountingSink() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    qint64 size() const override { return m_written; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override {
        m_written += length;
        return length;
    }

private:
    qint64 m_written = 0;
};

qint64 peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace

// One request against servers that never stop: the body, the head and every redirection are
// read within their caps, and a request that goes on too long ends however steadily bytes come.
class HttpRequestTest : public QObject {
    Q_OBJECT
private slots:
    void endlessAnswersStopAtTheCap_data();
    void endlessAnswersStopAtTheCap();
    void drippingServerMeetsTheDeadline_data();
    void drippingServerMeetsTheDeadline();
};

void HttpRequestTest::endlessAnswersStopAtTheCap_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("toFile");
    QTest::addColumn<QString>("words");  // how the failed request begins its reason
    const QString tooMuch = QStringLiteral("The server sent more than 1048576 bytes");
    QTest::newRow("body into memory") << "body" << false << tooMuch;
    QTest::newRow("body into a file") << "body" << true << tooMuch;
    QTest::newRow("length over the cap announced, file") << "announced" << true << tooMuch;
    // The head is read whole before anything of it is handed on, so time is what bounds it: the
    // wait for the first byte of the body runs out however fast the head comes.
    QTest::newRow("head without end") << "head" << false << "The server did not answer in time";
    QTest::newRow("redirection with a body without end") << "redirect" << true << tooMuch;
}

void HttpRequestTest::endlessAnswersStopAtTheCap() {
    QFETCH(QString, kind);
    QFETCH(bool, toFile);
    QFETCH(QString, words);
    LocalHttpServer server;
    QVERIFY(server.listen());
    LocalHttpServer::Response endless;
    endless.endless = true;
    endless.endlessHeaders = kind == "head";
    if (kind == "announced") endless.declaredLength = qint64(1) << 40;
    if (kind == "redirect") {
        endless.status = 302;
        endless.reason = "Found";
        endless.headers.append({"Location", server.url("/endless").toUtf8()});
        server.serve("/start", endless);
        endless.status = 200;
        endless.reason = "OK";
        endless.headers.clear();
        server.serve("/endless", endless);
    } else {
        server.serve("/start", endless);
    }
    CountingSink file;

    ManualSteadyClock clock;
    HttpRequest request(clock);
    QSignalSpy done(&request, &HttpRequest::done);
    QTimer headWatch;
    connect(&headWatch, &QTimer::timeout, this, [&] {
        if (server.streamedBytes <= kCap) return;
        headWatch.stop();
        clock.advance(HttpRequest::kIdleTimeoutMs);
    });
    if (kind == "head") headWatch.start(1);
    request.start(QUrl(server.url("/start")), toFile ? &file : nullptr, kCap);
    QVERIFY(done.wait(60000));
    QVERIFY(request.errorCode() != 0);
    QVERIFY2(request.reasonPhrase().startsWith(words), qPrintable(request.reasonPhrase()));
    QVERIFY(request.body().isEmpty() || request.body().size() <= kCap);
    QVERIFY(file.size() <= kCap);
    QVERIFY2(server.streamedBytes < kCap + kSlack, qPrintable(QString::number(server.streamedBytes)));
    QVERIFY2(peakResidentMiB() < 1024, qPrintable(QString::number(peakResidentMiB())));
}

void HttpRequestTest::drippingServerMeetsTheDeadline_data() {
    QTest::addColumn<bool>("toFile");
    QTest::newRow("into memory") << false;
    QTest::newRow("into a file") << true;
}

// One byte now and then keeps the gap time-out from ever running out; the request's own
// deadline still ends it.
void HttpRequestTest::drippingServerMeetsTheDeadline() {
    QFETCH(bool, toFile);
    LocalHttpServer server;
    QVERIFY(server.listen());
    LocalHttpServer::Response drip;
    drip.endless = true;
    drip.dripMs = 5;
    server.serve("/drip", drip);
    CountingSink file;

    ManualSteadyClock clock;
    HttpRequest request(clock);
    QSignalSpy done(&request, &HttpRequest::done);
    // Each byte moves the clock on by a third of the gap time-out, up to a day in all.
    qint64 moved = 0;
    connect(&request, &HttpRequest::progress, this, [&] {
        QMetaObject::invokeMethod(
            this,
            [&] {
                if (done.isEmpty() && moved < 24 * 3600 * 1000) {
                    clock.advance(HttpRequest::kIdleTimeoutMs / 3);
                    moved += HttpRequest::kIdleTimeoutMs / 3;
                }
            },
            Qt::QueuedConnection);
    });
    request.start(QUrl(server.url("/drip")), toFile ? &file : nullptr, kCap);
    QVERIFY(done.wait(60000));
    QVERIFY(request.errorCode() != 0);
    QVERIFY2(request.reasonPhrase().startsWith("The server did not send everything within"),
             qPrintable(request.reasonPhrase()));
    QVERIFY(moved > HttpRequest::kIdleTimeoutMs);
}

QTEST_GUILESS_MAIN(HttpRequestTest)
#include "tst_http_request.moc"
