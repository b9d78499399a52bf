// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/mail/MailSocket.h"

#include "controls/mail/TrustStore.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QStringList>

namespace pelnoria {
namespace {

class SslMailSocket final : public MailSocket {
public:
    explicit SslMailSocket(QString trustedFile) : m_trustedFile(std::move(trustedFile)) {
        connect(&m_socket, &QSslSocket::connected, this, [this] {
            emit reached();
            if (!m_tls) {
                emit connected();
                return;
            }
            // The authorities are read while TCP connects; the handshake needs them.
            m_socket.setSslConfiguration(configuration());
            m_socket.startClientEncryption();
        });
        connect(&m_socket, &QSslSocket::encrypted, this, [this] {
            if (m_upgrading) {
                m_upgrading = false;
                emit encrypted();
            } else {
                emit connected();
            }
        });
        connect(&m_socket, &QSslSocket::readyRead, this, &MailSocket::readyRead);
        connect(&m_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
            QStringList reasons;
            for (const QSslError &e : errors) reasons.append(e.errorString());
            m_tlsReason = reasons.join(QStringLiteral("; "));
        });
        connect(&m_socket, &QSslSocket::errorOccurred, this,
                [this](QAbstractSocket::SocketError error) { report(error); });
        connect(&m_socket, &QSslSocket::disconnected, this,
                [this] { report(QAbstractSocket::RemoteHostClosedError); });
    }

    // With tls, TLS starts once TCP is up, before any byte of POP3.
    void connectToHost(const QString &host, quint16 port, bool tls) override {
        m_tls = tls;
        readSystemAuthoritiesAhead();
        m_socket.setPeerVerifyName(host);
        m_socket.connectToHost(host, port);
    }

    void startEncryption() override {
        m_upgrading = true;
        m_socket.setSslConfiguration(configuration());
        m_socket.startClientEncryption();
    }

    void write(const QByteArray &data) override { m_socket.write(data); }
    QByteArray readAll() override { return m_socket.readAll(); }

    void abort() override {
        m_done = true;
        m_socket.abort();
    }

private:
    QSslConfiguration configuration() const {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setProtocol(QSsl::TlsV1_2OrLater);
        conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
        conf.setCaCertificates(trustedAuthorities(m_trustedFile));
        return conf;
    }

    // Reports the first failure only: a refused handshake is followed by an error and a
    // disconnect, which say nothing new.
    void report(QAbstractSocket::SocketError error) {
        if (m_done) return;
        // What the server sent before it closed is read first: a QUIT's answer comes right
        // before the end of the connection.
        if (m_socket.bytesAvailable() > 0) emit readyRead();
        if (m_done) return;  // the reader dropped the connection meanwhile
        m_done = true;
        const bool tlsPhase = m_upgrading || (m_tls && !m_socket.isEncrypted());
        Failure failure = Failure::Network;
        QString reason = m_socket.errorString();
        if (!m_tlsReason.isEmpty() || error == QAbstractSocket::SslHandshakeFailedError ||
            error == QAbstractSocket::SslInternalError || error == QAbstractSocket::SslInvalidUserDataError) {
            failure = Failure::Tls;
            if (!m_tlsReason.isEmpty()) reason = m_tlsReason;
        } else if (error == QAbstractSocket::ConnectionRefusedError) {
            failure = Failure::Refused;
        } else if (error == QAbstractSocket::HostNotFoundError) {
            failure = Failure::HostNotFound;
        } else if (error == QAbstractSocket::RemoteHostClosedError) {
            // A server that hangs up in the middle of the handshake has refused TLS.
            failure = tlsPhase ? Failure::Tls : Failure::Closed;
        }
        emit failed(failure, reason);
    }

    QSslSocket m_socket;
    QString m_trustedFile;
    QString m_tlsReason;
    bool m_tls = false;
    bool m_upgrading = false;
    bool m_done = false;
};

}  // namespace

MailSocketFactory sslMailSocketFactory(const QString &trustedCertificatesFile) {
    return [trustedCertificatesFile]() -> std::unique_ptr<MailSocket> {
        return std::make_unique<SslMailSocket>(trustedCertificatesFile);
    };
}

}  // namespace pelnoria
