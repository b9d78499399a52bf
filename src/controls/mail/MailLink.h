// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace pelnoria {

// What a mail protocol session asks of the connection under it. The session itself never
// touches a socket: in the program a MailTransport carries out these requests, in tests a script
// does. What the connection then reports (up, encrypted, bytes, failure) goes back to the session
// through its own inputs; after drop() nothing more of that connection is reported.
class MailLink {
public:
    virtual ~MailLink() = default;

    // Opens a new connection; with `tls`, TLS runs from the first byte.
    virtual void open(const QString &host, quint16 port, bool tls) = 0;
    // Turns the open plain connection into TLS (after the protocol agreed to it).
    virtual void startEncryption() = 0;
    virtual void write(const QByteArray &bytes) = 0;
    // Ends the connection at once, without a word to the server.
    virtual void drop() = 0;
};

}  // namespace pelnoria
