// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace pelnoria {

// The byte stream a POP3 connection runs over. The control never touches a QSslSocket itself, so
// tests hand it a scripted socket and the real one stays a thin adapter.
class MailSocket : public QObject {
    Q_OBJECT
public:
    enum class Failure {
        Refused,       // nobody listens at that port
        HostNotFound,  // the name does not resolve
        Closed,        // the server closed the connection
        Network,       // the network went away, the connection was reset, or any other socket error
        Tls,           // the TLS handshake failed or the certificate was not trusted
    };
    Q_ENUM(Failure)

    using QObject::QObject;

    // Opens the connection; with `tls`, TLS runs from the first byte. Then connected(), or failed().
    virtual void connectToHost(const QString &host, quint16 port, bool tls) = 0;
    // Turns the open plain connection into TLS (after STLS). Then encrypted(), or failed().
    virtual void startEncryption() = 0;
    virtual void write(const QByteArray &data) = 0;
    virtual QByteArray readAll() = 0;
    // Drops the connection at once, without a word to the server. No signal follows.
    virtual void abort() = 0;

signals:
    void reached();    // TCP up; with tls the handshake starts now (optional: connected() implies it)
    void connected();  // ready for the protocol: TCP up, and with tls the handshake done
    void encrypted();  // after startEncryption()
    void readyRead();
    void failed(pelnoria::MailSocket::Failure failure, const QString &reason);
};

// Makes the socket of one connection.
using MailSocketFactory = std::function<std::unique_ptr<MailSocket>()>;

// The real socket: QSslSocket, TLS 1.2 at least, the peer's certificate checked against the
// system's trust store plus the PEM file `trustedCertificatesFile` (may be missing; see
// trustedAuthorities for when each is read) and the host name.
MailSocketFactory sslMailSocketFactory(const QString &trustedCertificatesFile);

}  // namespace pelnoria
