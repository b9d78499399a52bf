// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace pelnoria::test {

// Relays each connection to the server, until cut.
class TcpRelay final : public QObject {
public:
    // No port is given to listen, so the system picks a free one; a test reads it from port() and
    // connects there instead of to the real server.
    TcpRelay(const QString &host, quint16 port) : m_host(host), m_port(port) {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection()) {
                // Being a child of the client, the upstream socket is deleted along with it.
                auto *upstream = new QTcpSocket(client);
                connect(client, &QTcpSocket::readyRead, upstream,
                        [client, upstream] { upstream->write(client->readAll()); });
                connect(upstream, &QTcpSocket::readyRead, client,
                        [client, upstream] { client->write(upstream->readAll()); });
                // Passes on what the client sent before the upstream connection was up and is
                // still unread; with nothing waiting, this writes no bytes.
                connect(upstream, &QTcpSocket::connected, client,
                        [client, upstream] { upstream->write(client->readAll()); });
                connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
                connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
                // Deferred because the client is still emitting its own signal here; its entry in
                // m_clients turns null once it is deleted.
                connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
                upstream->connectToHost(m_host, m_port);
                m_clients << client;
                ++m_accepted;
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    int accepted() const { return m_accepted; }
    int open() const {
        int n = 0;
        for (const auto &c : m_clients)
            if (c && c->state() == QAbstractSocket::ConnectedState) ++n;
        return n;
    }
    void cutAll() {
        // Abort drops unsent bytes and closes at once. Deletion comes later, so the list stays
        // valid during the loop.
        for (const auto &c : std::as_const(m_clients))
            if (c) c->abort();
    }

private:
    QString m_host;
    quint16 m_port;
    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_clients;
    int m_accepted = 0;
};

}  // namespace pelnoria::test
