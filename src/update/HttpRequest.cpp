// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/HttpRequest.h"

#include "BuildConfig.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace pelnoria {

namespace {

constexpr int kFailed = -1;  // error code of a request that ended without the server's word

}  // namespace

HttpRequest::HttpRequest(SteadyClock &clock, QObject *parent)
    : QObject(parent), m_idle(clock), m_deadline(clock) {
    connect(&m_idle, &DeadlineTimer::timeout, this,
            [this] { endEarly(Ending::TimedOut, tr("The server did not answer in time")); });
    connect(&m_deadline, &DeadlineTimer::timeout, this, [this] {
        endEarly(
            Ending::TimedOut,
            tr("The server did not send everything within %1 seconds").arg(m_deadline.intervalMs() / 1000));
    });
}

HttpRequest::~HttpRequest() {
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply;
    }
}

void HttpRequest::setProxy(const QString &host, int port) {
    m_proxyHost = host;
    m_proxyPort = port;
}

bool HttpRequest::isRequestable(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void HttpRequest::start(const QUrl &url, QIODevice *file, qint64 maxBodyBytes, qint64 deadlineMs) {
    Q_ASSERT(!m_running);
    m_running = true;
    m_file = file;
    m_maxBody = maxBodyBytes;
    m_ending = Ending::None;
    m_endingWords.clear();
    m_errorCode = 0;
    m_statusCode = 0;
    m_reasonPhrase.clear();
    m_storeFailed = false;
    m_body.clear();
    m_received = 0;
    m_total = -1;

    if (!isRequestable(url)) {
        QTimer::singleShot(0, this, [this] { finishRefused(QString::fromLatin1(kRefusedPhrase)); });
        return;
    }
    if (!m_manager) m_manager = new QNetworkAccessManager(this);
    m_manager->setProxy(m_proxyHost.isEmpty()
                            ? QNetworkProxy(QNetworkProxy::NoProxy)
                            : QNetworkProxy(QNetworkProxy::HttpProxy, m_proxyHost, quint16(m_proxyPort)));
    m_redirects = 0;
    m_deadline.start(deadlineMs);
    get(url);
}

void HttpRequest::get(const QUrl &url) {
    m_url = url;
    m_received = 0;
    m_total = -1;
    QNetworkRequest request(url);
    // Redirections are followed here, not by the reply: it would read a redirection's whole body,
    // however long, before following it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Pelnoria/%1").arg(QLatin1String(build::kProgramVersion)));
    m_reply = m_manager->get(request);
    // Before any data: the reply then holds back reading from the server while this much waits.
    m_reply->setReadBufferSize(kReadChunkBytes);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpRequest::headRead);
    // Read on every piece that arrives: the reply's own progress signal is held back to a few a
    // second, and the progress window and the time-out follow each piece.
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpRequest::drain);
    connect(m_reply, &QNetworkReply::finished, this, &HttpRequest::finish);
    m_idle.start(kIdleTimeoutMs);
}

void HttpRequest::headRead() {
    if (!m_reply || m_ending != Ending::None) return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl location = m_reply->header(QNetworkRequest::LocationHeader).toUrl();
    if ((status == 301 || status == 302 || status == 303 || status == 307 || status == 308) &&
        location.isValid()) {
        m_redirectTo = m_url.resolved(location);
        endEarly(Ending::Redirected, QString());  // its body is not wanted
        return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    m_total = length.isValid() ? length.toLongLong() : -1;
    if (m_total > m_maxBody) endTooLarge();
}

void HttpRequest::abort() {
    if (m_running && m_reply) endEarly(Ending::Cancelled, QString::fromLatin1(kAbortedPhrase));
}

void HttpRequest::drain() {
    if (!m_reply || m_ending != Ending::None) return;
    m_idle.start(kIdleTimeoutMs);
    qint64 read = 0;
    while (m_reply && m_ending == Ending::None && m_reply->bytesAvailable() > 0) {
        // What waits past the cap is never taken in; what comes before it is kept, as a
        // partial file.
        const bool pastCap = m_received + m_reply->bytesAvailable() > m_maxBody;
        const QByteArray data = m_reply->read(qMin(kReadChunkBytes, m_maxBody - m_received));
        if (m_file) {
            if (m_file->write(data) != data.size()) {
                const QString why = m_file->errorString();
                endEarly(Ending::StoreFailed, tr("The file could not be written: %1").arg(why));
                return;
            }
        } else {
            m_body += data;
        }
        m_received += data.size();
        read += data.size();
        if (pastCap && m_received >= m_maxBody) {
            emit progress(m_received, m_total);
            endTooLarge();
            return;
        }
        if (data.isEmpty()) break;
    }
    if (read > 0) emit progress(m_received, m_total);
}

void HttpRequest::endTooLarge() {
    endEarly(Ending::TooLarge, tr("The server sent more than %1 bytes").arg(m_maxBody));
}

void HttpRequest::endEarly(Ending why, const QString &words) {
    if (m_ending != Ending::None || !m_reply) return;
    m_ending = why;
    m_endingWords = words;
    m_reply->abort();  // finished() follows, now or from the event loop
}

void HttpRequest::finish() {
    QNetworkReply *reply = m_reply;
    if (!reply) return;
    m_idle.stop();
    reply->disconnect(this);
    if (m_ending == Ending::None) drain();  // what arrived with the end
    reply->deleteLater();
    m_reply = nullptr;
    if (m_ending == Ending::Redirected) {
        m_ending = Ending::None;
        const QString scheme = m_redirectTo.scheme().toLower();
        QString refused;
        if (++m_redirects > kMaxRedirects)
            refused = tr("Too many redirects");
        else if (scheme != QLatin1String("https") &&
                 (scheme != QLatin1String("http") || m_url.scheme().toLower() == QLatin1String("https")))
            refused = tr("The server redirected to an address that is not as safe");
        if (refused.isEmpty()) {
            get(m_redirectTo);
            return;
        }
        m_ending = Ending::Refused;
        m_endingWords = refused;
    }
    m_deadline.stop();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString phrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const QNetworkReply::NetworkError error = reply->error();
    if (m_ending == Ending::Cancelled) {
        // What the update dialogue has always reported for a download the user stopped.
        m_errorCode = kFailed;
        m_statusCode = 404;
        m_reasonPhrase = m_endingWords;
    } else if (m_ending != Ending::None) {
        m_errorCode = kFailed;
        m_reasonPhrase = m_endingWords;
        m_storeFailed = m_ending == Ending::StoreFailed;
    } else if (error == QNetworkReply::NoError) {
        m_statusCode = status;
        m_reasonPhrase = phrase;
    } else if (error == QNetworkReply::TooManyRedirectsError) {
        m_errorCode = kFailed;
        m_reasonPhrase = tr("Too many redirects");
    } else if (status > 200 && error >= QNetworkReply::ContentAccessDenied) {
        // The server answered with an error status: the request went through, the status tells.
        m_statusCode = status;
        m_reasonPhrase = phrase;
    } else {
        m_errorCode = int(error);
        m_statusCode = status;
        m_reasonPhrase = reply->errorString();
    }
    m_running = false;
    emit done();
}

QString HttpRequest::statusWords() const {
    if (!m_reasonPhrase.isEmpty()) return m_reasonPhrase;
    return tr("The server answered with status %1").arg(m_statusCode);
}

void HttpRequest::finishRefused(const QString &words) {
    m_errorCode = kFailed;
    m_reasonPhrase = words;
    m_running = false;
    emit done();
}

}  // namespace pelnoria
