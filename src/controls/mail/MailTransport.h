// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/mail/MailLink.h"
#include "controls/mail/MailSocket.h"

#include <QObject>

#include <memory>

namespace pelnoria {

// The connection of a mail control: a MailSocket from the factory for each connection (TLS and
// the certificate check are the socket's), its events passed on as signals. Nothing of any mail
// protocol is known here, so every protocol session runs over it alike.
class MailTransport final : public QObject, public MailLink {
    Q_OBJECT
public:
    explicit MailTransport(MailSocketFactory factory, QObject *parent = nullptr);
    ~MailTransport() override;

    void open(const QString &host, quint16 port, bool tls) override;
    void startEncryption() override;
    void write(const QByteArray &bytes) override;
    void drop() override;

signals:
    void reached();    // TCP up; with TLS the handshake runs now
    void connected();  // ready for the protocol
    void encrypted();  // after startEncryption()
    void received(const QByteArray &bytes);
    void failed(pelnoria::MailSocket::Failure failure, const QString &reason);

private:
    MailSocketFactory m_factory;
    std::unique_ptr<MailSocket> m_socket;
};

}  // namespace pelnoria
