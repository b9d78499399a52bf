#include "DelayingProxy.h"

#include <QHostAddress>

namespace pelnoria::bench {

DelayingProxy::DelayingProxy(quint16 targetPort, int delayMs) : m_target(targetPort), m_delay(delayMs) {
    m_clock.start();
    connect(&m_server, &QTcpServer::newConnection, this, &DelayingProxy::accept);
    m_server.listen(QHostAddress::LocalHost, 0);
}

void DelayingProxy::accept() {
    while (QTcpSocket *incoming = m_server.nextPendingConnection()) {
        auto link = std::make_unique<Link>();
        link->client.reset(incoming);
        incoming->setParent(nullptr);
        link->upstream = std::make_unique<QTcpSocket>();
        link->client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        link->upstream->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Link *l = link.get();
        l->up.to = l->upstream.get();
        l->down.to = l->client.get();
        for (Direction *d : {&l->up, &l->down}) {
            d->timer.setSingleShot(true);
            connect(&d->timer, &QTimer::timeout, this, [this, d] { drain(*d); });
        }
        connect(l->client.get(), &QTcpSocket::readyRead, this,
                [this, l] { forward(l->up, l->client.get()); });
        connect(l->upstream.get(), &QTcpSocket::readyRead, this,
                [this, l] { forward(l->down, l->upstream.get()); });
        connect(l->upstream.get(), &QTcpSocket::disconnected, this, [this, l] { closeLater(l->down); });
        connect(l->client.get(), &QTcpSocket::disconnected, this, [this, l] { closeLater(l->up); });
        l->upstream->connectToHost(QHostAddress::LocalHost, m_target);
        m_links.push_back(std::move(link));
    }
}

void DelayingProxy::forward(Direction &d, QTcpSocket *from) {
    d.queue.push_back({m_clock.elapsed() + m_delay, from->readAll()});
    if (!d.timer.isActive()) d.timer.start(m_delay);
}

void DelayingProxy::closeLater(Direction &d) {
    d.queue.push_back({m_clock.elapsed() + m_delay, {}, true});
    if (!d.timer.isActive()) d.timer.start(m_delay);
}

void DelayingProxy::drain(Direction &d) {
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
