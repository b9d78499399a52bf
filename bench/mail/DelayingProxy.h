#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <deque>
#include <list>
#include <memory>

namespace pelnoria::bench {

// A loopback TCP proxy that holds every chunk for `delayMs` before passing it on, in each
// direction, so that each round trip costs twice the delay. Bytes keep their order.
class DelayingProxy : public QObject {
    Q_OBJECT
public:
    DelayingProxy(quint16 targetPort, int delayMs);
    quint16 port() const { return m_server.serverPort(); }

private:
    struct Chunk {
        qint64 due;
        QByteArray bytes;
        bool close = false;  // the sending side hung up: pass that on after the bytes before it
    };
    struct Direction {
        QTcpSocket *to = nullptr;
        std::deque<Chunk> queue;
        QTimer timer;
    };
    struct Link {
        std::unique_ptr<QTcpSocket> client, upstream;
        Direction up, down;
    };
    void accept();
    void forward(Direction &d, QTcpSocket *from);
    void closeLater(Direction &d);
    void drain(Direction &d);

    QTcpServer m_server;
    quint16 m_target;
    int m_delay;
    QElapsedTimer m_clock;
    std::list<std::unique_ptr<Link>> m_links;
};

}  // namespace pelnoria::bench
