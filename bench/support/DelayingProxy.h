// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <deque>
#include <list>
#include <memory>

namespace pelnoria::bench {

// A loopback TCP proxy that behaves like a link with `delayMs` of latency each way, so that each
// round trip costs twice the delay. Bytes keep their order; the bandwidth is not limited.
//
// Connection set-up costs what it costs on a real link. A client's connect() on loopback ends at
// once, where on the link its SYN and the server's SYN-ACK take a round trip, and the server sees
// the connection half a round trip later still (with the client's ACK). So the proxy connects
// upstream 3 x delay after it accepted, and passes bytes that the client sent before then on
// only at that moment: a server that speaks first is heard after two round trips, and a TLS
// handshake's first reply arrives after two round trips too, as on the link.
//
// It runs on the event loop of the thread that made it; the benchmarks run it in a process of
// its own (bench_delayed_link), so that a busy client never delays the link.
class DelayingProxy : public QObject {
    Q_OBJECT
public:
    DelayingProxy(quint16 targetPort, int delayMs);
    ~DelayingProxy() override;
    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }

private:
    struct Chunk {
        qint64 due;
        QByteArray bytes;
        bool close = false;  // the sending side hung up: pass that on after the bytes before it
    };
    struct Direction {
        QTcpSocket *to = nullptr;
        bool open = true;  // false until the upstream connection stands
        std::deque<Chunk> queue;
        QTimer timer;
    };
    struct Link {
        std::unique_ptr<QTcpSocket> client, upstream;
        Direction up, down;
    };
    void accept();
    void connectUpstream(Link &l);
    void push(Direction &d, Chunk chunk);
    void drain(Direction &d);

    QTcpServer m_server;
    quint16 m_target;
    int m_delay;
    QElapsedTimer m_clock;
    // Links live as long as the proxy: a benchmark opens a few dozen at most.
    std::list<std::unique_ptr<Link>> m_links;
};

}  // namespace pelnoria::bench
