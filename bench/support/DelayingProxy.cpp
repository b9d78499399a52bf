// SPDX-License-Identifier: GPL-3.0-or-later
#include "DelayingProxy.h"

#include <QHostAddress>

namespace pelnoria::bench {

DelayingProxy::DelayingProxy(quint16 targetPort, int delayMs) : m_target(targetPort), m_delay(delayMs) {
    m_clock.start();
    connect(&m_server, &QTcpServer::newConnection, this, &DelayingProxy::accept);
    m_server.listen(QHostAddress::LocalHost, 0);
}

DelayingProxy::~DelayingProxy() {
    // The sockets' signals reach lambdas that use the links: cut them before the links go.
    for (const auto &l : m_links) {
        l->client->disconnect(this);
        l->upstream->disconnect(this);
    }
}

void DelayingProxy::accept() {
    while (QTcpSocket *incoming = m_server.nextPendingConnection()) {
        auto link = std::make_unique<Link>();
        link->client.reset(incoming);
        incoming->setParent(nullptr);
        link->upstream = std::make_unique<QTcpSocket>();
        link->client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Link *l = link.get();
        l->up.to = l->upstream.get();
        l->up.open = false;
        l->down.to = l->client.get();
        for (Direction *d : {&l->up, &l->down}) {
            d->timer.setSingleShot(true);
            d->timer.setTimerType(Qt::PreciseTimer);
            connect(&d->timer, &QTimer::timeout, this, [this, d] { drain(*d); });
        }
        connect(l->client.get(), &QTcpSocket::readyRead, this, [this, l] {
            push(l->up, {m_clock.elapsed() + m_delay, l->client->readAll()});
        });
        connect(l->upstream.get(), &QTcpSocket::readyRead, this, [this, l] {
            push(l->down, {m_clock.elapsed() + m_delay, l->upstream->readAll()});
        });
        connect(l->client.get(), &QTcpSocket::disconnected, this, [this, l] {
            push(l->up, {m_clock.elapsed() + m_delay, {}, true});
        });
        connect(l->upstream.get(), &QTcpSocket::disconnected, this, [this, l] {
            push(l->down, {m_clock.elapsed() + m_delay, {}, true});
        });
        connect(l->upstream.get(), &QTcpSocket::connected, this, [this, l] {
            l->upstream->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            l->up.open = true;
            drain(l->up);
        });
        // A server that refuses the connection refuses it to the client, a round trip later.
        connect(l->upstream.get(), &QTcpSocket::errorOccurred, this, [this, l] {
            if (!l->up.open) push(l->down, {m_clock.elapsed() + m_delay, {}, true});
        });
        QTimer::singleShot(3 * m_delay, Qt::PreciseTimer, this, [this, l] { connectUpstream(*l); });
        m_links.push_back(std::move(link));
    }
}

void DelayingProxy::connectUpstream(Link &l) { l.upstream->connectToHost(QHostAddress::LocalHost, m_target); }

void DelayingProxy::push(Direction &d, Chunk chunk) {
    d.queue.push_back(std::move(chunk));
    if (d.open && !d.timer.isActive()) drain(d);
}

void DelayingProxy::drain(Direction &d) {
    if (!d.open) return;
    const qint64 now = m_clock.elapsed();
    while (!d.queue.empty() && d.queue.front().due <= now) {
        if (d.queue.front().close)
            d.to->disconnectFromHost();
        else
            d.to->write(d.queue.front().bytes);
        d.queue.pop_front();
    }
    if (!d.queue.empty()) d.timer.start(int(qMax<qint64>(0, d.queue.front().due - now)));
}

}  // namespace pelnoria::bench
