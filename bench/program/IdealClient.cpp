// SPDX-License-Identifier: GPL-3.0-or-later
#include "IdealClient.h"

#include <QElapsedTimer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>

namespace pelnoria::bench {

namespace {

// Lists a mailbox's headers over one blocking TLS socket and times it. The commands go out in two
// batches, and the answers are read back in the same order through LineReader, which keeps the
// bytes that came ahead of the line asked for. A failed step returns early with error set and ok
// still false. This limit holds for each single wait, not for the whole run.
constexpr int kWaitMs = 60000;

// Lines from the socket, waiting for more as needed.
class LineReader {
public:
    explicit LineReader(QSslSocket &socket) : m_socket(socket) {}
    // The line keeps its newline, which the test for the closing dot relies on. When no more data
    // comes, line is left as it was.
    bool next(QByteArray &line) {
        while (true) {
            const qsizetype end = m_buffer.indexOf('\n', m_pos);
            if (end >= 0) {
                line = m_buffer.mid(m_pos, end + 1 - m_pos);
                m_pos = end + 1;
                // Consumed bytes are dropped only once they pass 1 MiB, so the rest of the buffer
                // is not moved for every line.
                if (m_pos > (1 << 20)) {
                    m_buffer.remove(0, m_pos);
                    m_pos = 0;
                }
                return true;
            }
            // Bytes already received are taken at once, since waitForReadyRead() waits for new
            // ones.
            if (!m_socket.bytesAvailable() && !m_socket.waitForReadyRead(kWaitMs)) return false;
            m_buffer += m_socket.readAll();
        }
    }

private:
    QSslSocket &m_socket;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
};

}  // namespace

IdealListing listIdeally(const QString &host, quint16 port, const QString &caFile, const QString &user,
                         const QString &password) {
    IdealListing r;
    QSslSocket socket;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(caFile));
    socket.setSslConfiguration(tls);
    QElapsedTimer clock;
    clock.start();
    socket.connectToHostEncrypted(host, port);
    if (!socket.waitForEncrypted(kWaitMs)) {
        r.error = socket.errorString();
        return r;
    }
    LineReader reader(socket);
    QByteArray line;
    socket.write("USER " + user.toUtf8() + "\r\nPASS " + password.toUtf8() + "\r\nSTAT\r\n");
    for (int answer = 0; answer < 4; ++answer) {  // greeting, USER, PASS, STAT
        if (!reader.next(line) || !line.startsWith("+OK")) {
            r.error = QStringLiteral("log-on failed: %1").arg(QString::fromLatin1(line.trimmed()));
            return r;
        }
    }
    // After the loop, line holds the STAT answer: "+OK 3 1200" gives 3. With 0 messages no TOP is
    // sent and only the QUIT answer is left to read.
    r.messages = line.split(' ').value(1).toInt();
    QByteArray commands;
    for (int i = 1; i <= r.messages; ++i) commands += "TOP " + QByteArray::number(i) + " 0\r\n";
    commands += "QUIT\r\n";
    socket.write(commands);
    for (int done = 0; done < r.messages;) {
        if (!reader.next(line)) {
            r.error = QStringLiteral("the listing stopped after %1 headers").arg(done);
            return r;
        }
        // A lone dot ends each TOP answer. Header text cannot match it, as POP3 doubles a leading
        // dot.
        if (line == ".\r\n") ++done;
    }
    if (!reader.next(line) || !line.startsWith("+OK")) {
        r.error = QStringLiteral("no answer to QUIT");
        return r;
    }
    r.seconds = double(clock.nsecsElapsed()) / 1e9;
    r.ok = true;
    return r;
}

}  // namespace pelnoria::bench
