// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LocalHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace pelnoria::test {

LocalHttpServer::LocalHttpServer(QObject *parent) : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
}

LocalHttpServer::~LocalHttpServer() {
    for (const Pending &held : std::as_const(m_held))
        if (held.socket) held.socket->abort();
}

bool LocalHttpServer::listen() { return m_server.listen(QHostAddress::LocalHost, 0); }

QString LocalHttpServer::url(const QString &path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void LocalHttpServer::serve(const QString &path, const QByteArray &body, const QByteArray &contentType) {
    Response r;
    r.body = body;
    r.headers.append({"Content-Type", contentType});
    m_routes[path] = r;
}

void LocalHttpServer::redirect(const QString &path, const QString &location, int status) {
    Response r;
    r.status = status;
    r.reason = "Found";
    r.headers.append({"Location", location.toUtf8()});
    m_routes[path] = r;
}

void LocalHttpServer::notFound(const QString &path, const QByteArray &reason) {
    Response r;
    r.status = 404;
    r.reason = reason;
    r.body = "<html>missing</html>";
    m_routes[path] = r;
}

void LocalHttpServer::release() {
    // A request that has not arrived yet (a busy machine) is answered whole when it does: a
    // release that came first must not leave it held for ever.
    m_released = true;
    const QList<Pending> held = std::exchange(m_held, {});
    for (const Pending &p : held) {
        if (!p.socket) continue;
        p.socket->write(p.rest);
        p.socket->disconnectFromHost();
    }
}

void LocalHttpServer::accept() {
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { m_buffers.remove(socket); });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            QByteArray &buffer = m_buffers[socket];
            buffer += socket->readAll();
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0) return;
            const QByteArray head = buffer.left(end);
            buffer.clear();
            answer(socket, head);
        });
    }
}

void LocalHttpServer::answer(QTcpSocket *socket, const QByteArray &head) {
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString path = QString::fromUtf8(requestLine.value(1));
    requests.append(path);
    emit requested(path);

    Response r;
    if (auto found = m_routes.constFind(path); found != m_routes.constEnd())
        r = *found;
    else
        r = Response{404, "Not Found", "<html>no such page</html>", {}, true, -1, -1};

    QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + r.reason + "\r\n";
    if (r.endless || r.dripMs > 0 || r.endlessHeaders) {
        if (!r.endlessHeaders) {
            for (const auto &[name, value] : std::as_const(r.headers)) out += name + ": " + value + "\r\n";
            if (r.declaredLength >= 0)
                out += "Content-Length: " + QByteArray::number(r.declaredLength) + "\r\n";
            out += "Connection: close\r\n\r\n";
        }
        socket->write(out);
        stream(socket, r, r.body);
        return;
    }
    for (const auto &[name, value] : std::as_const(r.headers)) out += name + ": " + value + "\r\n";
    if (r.sendLength)
        out += "Content-Length: " +
               QByteArray::number(r.declaredLength >= 0 ? r.declaredLength : r.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (r.holdAfter >= 0 && !m_released) {
        socket->write(out + r.body.left(r.holdAfter));
        m_held.append({socket, r.body.mid(r.holdAfter)});
        return;
    }
    socket->write(out + r.body);
    socket->disconnectFromHost();
}

void LocalHttpServer::stream(QTcpSocket *socket, const Response &r, QByteArray body) {
    constexpr qint64 kKeepQueued = 256 * 1024;
    if (r.dripMs > 0) {
        auto *drip = new QTimer(socket);
        connect(drip, &QTimer::timeout, socket, [this, socket, r, body, next = qsizetype(0)]() mutable {
            if (next < body.size()) {
                socket->write(body.mid(next++, 1));
            } else if (r.endless) {
                socket->write("x");
            } else {
                socket->disconnectFromHost();
                return;
            }
            ++streamedBytes;
        });
        drip->start(r.dripMs);
        return;
    }
    // Tops the socket's queue up whenever it has drained, so the client sets the pace.
    auto topUp = [this, socket, endlessHeaders = r.endlessHeaders, body, sentBody = false]() mutable {
        if (socket->state() != QAbstractSocket::ConnectedState) return;
        if (!sentBody) {
            sentBody = true;
            if (!endlessHeaders && !body.isEmpty()) {
                socket->write(body);
                streamedBytes += body.size();
            }
        }
        static const QByteArray filler(64 * 1024, 'x');
        static const QByteArray headerLines = [] {
            QByteArray lines;
            for (int i = 0; i < 64; ++i) lines += "X-Filler: " + QByteArray(1000, 'h') + "\r\n";
            return lines;
        }();
        const QByteArray &more = endlessHeaders ? headerLines : filler;
        if (streamedBytes > kEndlessGivesUpAt) {
            socket->disconnectFromHost();
            return;
        }
        while (socket->bytesToWrite() < kKeepQueued) {
            socket->write(more);
            streamedBytes += more.size();
        }
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
    topUp();
}

}  // namespace pelnoria::test
