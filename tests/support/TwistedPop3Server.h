// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace pelnoria::test {

// A POP3 server of its own for one test: Twisted's (tests/fixtures/twisted_pop3.py) on 127.0.0.1,
// serving a mailbox folder of one file per message, message 1 first. Stopped when destroyed.
class TwistedPop3Server {
public:
    // What the server offers; each switch off makes it answer that command with -ERR and leave it
    // out of CAPA.
    struct Offers {
        bool uidl = true;
        bool top = true;
        bool capa = true;
        bool stls = true;  // only with tls
        bool tls = true;   // a TLS port and a throw-away certificate for 127.0.0.1
    };
    // The offers of a test table's row: what it switches off, the rest offered.
    static Offers offering(bool uidl, bool top, bool capa, bool stls = true) {
        Offers offers;
        offers.uidl = uidl;
        offers.top = top;
        offers.capa = capa;
        offers.stls = stls;
        return offers;
    }

    // Starts a server whose mailbox holds `messages`; nullptr with the reason in *error when it
    // cannot (Twisted missing, the script failing).
    static std::unique_ptr<TwistedPop3Server> start(const QList<QByteArray> &messages, const Offers &offers,
                                                    QString *error);
    ~TwistedPop3Server();

    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 pop3Port() const { return m_pop3Port; }    // plain POP3, offering STLS when it may
    quint16 pop3sPort() const { return m_pop3sPort; }  // TLS from the first byte; 0 without tls
    QString certificateFile() const;                   // PEM to trust; empty without tls
    QString user() const { return m_user; }
    QString password() const { return m_password; }

    // The message files now in the folder, in the order the server numbers them.
    QStringList messageFiles() const;
    // The unique id the server gives the message in `file`: its file name.
    static QString uniqueIdOf(const QString &file);
    // The Subject header of each message now in the folder, message 1 first.
    QStringList subjects() const;
    // Adds a message after the others; returns its file path, empty when it cannot be written.
    QString deliver(const QByteArray &message);
    // Another POP3 client logs on to the plain port, deletes message `number` and quits.
    bool deleteAsAnotherClient(int number) const;

    TwistedPop3Server(const TwistedPop3Server &) = delete;
    TwistedPop3Server &operator=(const TwistedPop3Server &) = delete;

private:
    TwistedPop3Server() = default;
    QString mailbox() const;
    bool writeMessage(const QByteArray &message, QString *path);
    bool launch(const Offers &offers, QString *error);

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_user = QStringLiteral("twisted-user");
    QString m_password;
    quint16 m_pop3Port = 0;
    quint16 m_pop3sPort = 0;
    int m_written = 0;  // messages written so far, which names the next file
};

}  // namespace pelnoria::test
