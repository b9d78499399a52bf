// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace pelnoria::test {

// A small HTTP/1.1 server on 127.0.0.1 for tests, run by the test's own event loop. Each path
// has a scripted answer; every request is logged. Connections close after each answer.
class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        bool sendLength = true;  // false: no Content-Length, the end of the connection ends the body
        // With holdAfter >= 0 only that many body bytes are sent at first; the rest waits for
        // release() (or never comes, when the client gives up first).
        qsizetype holdAfter = -1;
        qint64 declaredLength = -1;  // >= 0: this Content-Length whatever the body's size
        // After the body, filler without end for as long as the client reads it (no length is
        // sent unless declaredLength says one). So that a client that never stops fails its test
        // instead of filling the disk, the server itself gives up after kEndlessGivesUpAt bytes.
        bool endless = false;
        // > 0: the body (and any endless filler) goes out one byte every dripMs milliseconds.
        int dripMs = 0;
        // The head never ends: header lines follow one another for as long as the client reads.
        bool endlessHeaders = false;
    };

    static constexpr qint64 kEndlessGivesUpAt = qint64(256) << 20;

    explicit LocalHttpServer(QObject *parent = nullptr);
    ~LocalHttpServer() override;

    bool listen();  // on a free port of 127.0.0.1
    quint16 port() const { return m_server.serverPort(); }
    QString url(const QString &path) const;

    void serve(const QString &path, const Response &response) { m_routes[path] = response; }
    void serve(const QString &path, const QByteArray &body, const QByteArray &contentType = "text/html");
    void redirect(const QString &path, const QString &location, int status = 302);
    void notFound(const QString &path, const QByteArray &reason = "Not Found");
    void remove(const QString &path) { m_routes.remove(path); }

    // Sends the rest of every held body.
    void release();
    // Paths asked for, in order.
    QStringList requests;
    // Body and filler bytes handed to the sockets of all endless and dripping answers so far.
    qint64 streamedBytes = 0;
    int requestCount(const QString &path) const { return int(requests.count(path)); }

signals:
    void requested(const QString &path);

private:
    struct Pending {
        QPointer<QTcpSocket> socket;
        QByteArray rest;
    };
    void accept();
    void answer(QTcpSocket *socket, const QByteArray &head);
    // Keeps an endless or dripping answer going on socket after its head and body.
    void stream(QTcpSocket *socket, const Response &r, QByteArray body);

    // Before the server: its connections, deleted with it, still clear their entries.
    QHash<QTcpSocket *, QByteArray> m_buffers;  // what each connection sent so far
    QList<Pending> m_held;
    bool m_released = false;  // release() came: nothing more is held
    QHash<QString, Response> m_routes;
    QTcpServer m_server;
};

}  // namespace pelnoria::test
