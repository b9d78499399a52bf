// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>

namespace pelnoria::bench {

// A delayed loopback link to a local port, run by bench_delayed_link in a process of its own so
// that neither its work nor its buffers count against the client being measured, and a busy
// client never holds the link up. Ends with this object.
class DelayedLink {
public:
    DelayedLink(quint16 targetPort, int delayMs);
    ~DelayedLink();
    DelayedLink(const DelayedLink &) = delete;
    DelayedLink &operator=(const DelayedLink &) = delete;

    bool ok() const { return m_port != 0; }
    quint16 port() const { return m_port; }  // where clients connect
    int delayMs() const { return m_delayMs; }
    QString error() const { return m_error; }

private:
    QProcess m_process;
    quint16 m_port = 0;
    int m_delayMs;
    QString m_error;
};

}  // namespace pelnoria::bench
