// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/mail/MailSocket.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <utility>

namespace pelnoria::test {

// The server side of a scripted POP3 conversation. The control owns the socket; the test keeps a
// guarded pointer to the newest one and plays the server through it.
class FakeMailSocket final : public MailSocket {
    Q_OBJECT
public:
    void connectToHost(const QString &h, quint16 p, bool t) override {
        host = h;
        port = p;
        tls = t;
        opened = true;
    }
    void startEncryption() override { encryptionStarted = true; }
    void write(const QByteArray &data) override {
        written += data;
        ++writes;
    }
    QByteArray readAll() override { return std::exchange(incoming, {}); }
    void abort() override { aborted = true; }

    // Server actions.
    void accept() {
        emit reached();
        emit connected();
    }
    void reachOnly() { emit reached(); }  // TCP up, and then nothing
    void sends(const QByteArray &bytes) {
        incoming += bytes;
        emit readyRead();
    }
    void finishTls() { emit encrypted(); }
    void fails(Failure failure) { emit failed(failure, QStringLiteral("scripted failure")); }

    QString host;
    quint16 port = 0;
    bool tls = false;
    bool opened = false;
    bool encryptionStarted = false;
    bool aborted = false;
    QByteArray written;
    int writes = 0;

private:
    QByteArray incoming;
};

// Hands out FakeMailSockets and remembers the newest.
struct FakeSocketFactory {
    QPointer<FakeMailSocket> socket;
    int made = 0;
    MailSocketFactory factory() {
        return [this]() -> std::unique_ptr<MailSocket> {
            auto s = std::make_unique<FakeMailSocket>();
            socket = s.get();
            ++made;
            return s;
        };
    }
};

}  // namespace pelnoria::test
