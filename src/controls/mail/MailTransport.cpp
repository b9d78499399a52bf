// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/mail/MailTransport.h"

namespace pelnoria {

// Keeps at most one socket at a time and relays its signals as the transport's own. open()
// replaces the current socket, and drop() cuts it off before aborting it. With no socket, writes
// and encryption requests do nothing.
MailTransport::MailTransport(MailSocketFactory factory, QObject *parent)
    : QObject(parent), m_factory(std::move(factory)) {}

MailTransport::~MailTransport() {
    if (m_socket) m_socket->abort();
}

void MailTransport::open(const QString &host, quint16 port, bool tls) {
    // An earlier connection ends here silently, without failed().
    drop();
    m_socket = m_factory();
    MailSocket *socket = m_socket.get();
    connect(socket, &MailSocket::reached, this, &MailTransport::reached);
    connect(socket, &MailSocket::connected, this, &MailTransport::connected);
    connect(socket, &MailSocket::encrypted, this, &MailTransport::encrypted);
    connect(socket, &MailSocket::readyRead, this, [this, socket] {
        // Only the current socket is read, so bytes of a replaced one never mix into the new
        // stream.
        if (socket == m_socket.get()) emit received(socket->readAll());
    });
    connect(socket, &MailSocket::failed, this, &MailTransport::failed);
    socket->connectToHost(host, port, tls);
}

void MailTransport::startEncryption() {
    if (m_socket) m_socket->startEncryption();
}

void MailTransport::write(const QByteArray &bytes) {
    if (m_socket) m_socket->write(bytes);
}

void MailTransport::drop() {
    if (!m_socket) return;
    // Cutting the signals first keeps anything abort() sets off from reaching the session.
    m_socket->disconnect(this);
    m_socket->abort();
    // The socket may be inside one of its own signals right now; it goes with the transport at
    // the latest.
    MailSocket *old = m_socket.release();
    old->setParent(this);
    old->deleteLater();
}

}  // namespace pelnoria
