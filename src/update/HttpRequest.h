// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/DeadlineTimer.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;

namespace pelnoria {

// One asynchronous HTTP GET at a time over QNetworkAccessManager, with the facts the update
// component reads when it is done: an error code (0 when the request itself went through, whatever
// its status), the status code and the reason phrase. Only http and https addresses are requested;
// at most kMaxRedirects redirections are followed, never from https to http.
//
// Nothing a server sends can outgrow its bounds: the body, into memory or into a file, ends the
// request as failed once it passes its cap (at once when an announced length does), and the reply
// buffers at most kReadChunkBytes ahead of what was read, so a fast server waits for the reader
// instead of filling memory. A server that sends nothing for kIdleTimeoutMs, or has not finished
// when the request's own deadline comes, ends it as failed too; both are read from the clock.
class HttpRequest : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRedirects = 5;
    static constexpr qint64 kIdleTimeoutMs = 30000;
    static constexpr qint64 kDefaultDeadlineMs = 2 * 60 * 1000;
    static constexpr qint64 kReadChunkBytes = 64 * 1024;
    static constexpr const char *kAbortedPhrase = "Connection aborted on request";

    explicit HttpRequest(SteadyClock &clock, QObject *parent = nullptr);
    ~HttpRequest() override;

    // An empty host: straight to the server.
    void setProxy(const QString &host, int port);

    // Only http and https addresses with a host are requested; start() refuses every other.
    static bool isRequestable(const QUrl &url);
    static constexpr const char *kRefusedPhrase = "Only http and https addresses can be requested";

    // The body goes into `file` as it arrives when one is given, else into memory; more than
    // maxBodyBytes ends the request as failed, what was written so far staying in the file. The
    // whole request has deadlineMs from its start. done() always comes later, from the event loop.
    void start(const QUrl &url, QIODevice *file = nullptr, qint64 maxBodyBytes = 1 << 20,
               qint64 deadlineMs = kDefaultDeadlineMs);
    // The user's cancel: done() follows with status 404 and "Connection aborted on request".
    void abort();
    bool isRunning() const { return m_running; }

    int errorCode() const { return m_errorCode; }
    int statusCode() const { return m_statusCode; }
    // The status line's phrase; for a failed request the words for what failed.
    QString reasonPhrase() const { return m_reasonPhrase; }
    // The reason phrase, or words naming the status when the status line had none (HTTP/2 sends
    // none), so that a failed status never reads as "no error".
    QString statusWords() const;
    // The failure was on this side: the body could not be stored (the words are in reasonPhrase()).
    bool storeFailed() const { return m_storeFailed; }
    QByteArray body() const { return m_body; }

signals:
    // Every piece of the body as it arrives: the bytes so far and the announced length (-1: none).
    void progress(qint64 received, qint64 total);
    void done();

private:
    enum class Ending { None, Cancelled, TimedOut, TooLarge, StoreFailed, Redirected, Refused };
    void get(const QUrl &url);
    void headRead();
    void drain();
    void endEarly(Ending why, const QString &words);
    void finish();
    void finishRefused(const QString &words);
    void endTooLarge();

    QNetworkAccessManager *m_manager = nullptr;  // made at the first request
    QString m_proxyHost;
    int m_proxyPort = 80;
    QPointer<QNetworkReply> m_reply;
    QUrl m_url;         // of the response now read
    QUrl m_redirectTo;  // where the last redirection pointed
    int m_redirects = 0;
    DeadlineTimer m_idle;
    DeadlineTimer m_deadline;
    QIODevice *m_file = nullptr;
    qint64 m_maxBody = 0;
    bool m_running = false;
    Ending m_ending = Ending::None;
    QString m_endingWords;
    int m_errorCode = 0;
    int m_statusCode = 0;
    QString m_reasonPhrase;
    bool m_storeFailed = false;
    QByteArray m_body;
    qint64 m_received = 0;
    qint64 m_total = -1;  // the announced length; -1: none
};

}  // namespace pelnoria
