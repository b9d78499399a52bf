// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TwistedPop3Server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTcpSocket>

#include <csignal>
#include <sys/prctl.h>

#ifndef PELNORIA_TWISTED_POP3_SCRIPT
#define PELNORIA_TWISTED_POP3_SCRIPT ""
#endif
// Debian's python3-twisted belongs to the system's Python, whatever other python3 comes first on
// the PATH.
#ifndef PELNORIA_SYSTEM_PYTHON
#define PELNORIA_SYSTEM_PYTHON "/usr/bin/python3"
#endif

namespace pelnoria::test {
namespace {

constexpr int kStartSeconds = 30;  // a busy machine may take a while to import Twisted

bool writeFile(const QString &path, const QByteArray &data) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

// A certificate for 127.0.0.1 and localhost, like the one of the Dovecot fixture.
bool makeCertificate(const QString &dir, QString *error) {
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(
        QStringLiteral("openssl"),
        {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "7",
         "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1", "-keyout",
         dir + "/key.pem", "-out", dir + "/cert.pem"});
    if (openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit &&
        openssl.exitCode() == 0)
        return true;
    *error = QStringLiteral("openssl could not make a certificate: ") + QString::fromUtf8(openssl.readAll()) +
             openssl.errorString();
    return false;
}

}  // namespace

std::unique_ptr<TwistedPop3Server> TwistedPop3Server::start(const QList<QByteArray> &messages,
                                                            const Offers &offers, QString *error) {
    std::unique_ptr<TwistedPop3Server> server(new TwistedPop3Server);
    if (!server->m_dir.isValid() || !QDir().mkpath(server->mailbox())) {
        *error = QStringLiteral("cannot make a temporary folder");
        return nullptr;
    }
    for (const QByteArray &message : messages) {
        if (!server->writeMessage(message, nullptr)) {
            *error = QStringLiteral("cannot write a message into ") + server->mailbox();
            return nullptr;
        }
    }
    if (offers.tls && !makeCertificate(server->m_dir.path(), error)) return nullptr;
    if (!server->launch(offers, error)) return nullptr;
    return server;
}

bool TwistedPop3Server::launch(const Offers &offers, QString *error) {
    m_password = QStringLiteral("pw-%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
    // The password goes in a file only this user can read, never on the command line.
    const QString passwordFile = m_dir.filePath(QStringLiteral("password"));
    if (!writeFile(passwordFile, m_password.toUtf8() + '\n')) {
        *error = QStringLiteral("cannot write ") + passwordFile;
        return false;
    }
    QFile::setPermissions(passwordFile, QFile::ReadOwner | QFile::WriteOwner);

    QStringList arguments{QString::fromUtf8(PELNORIA_TWISTED_POP3_SCRIPT),
                          "--mailbox",
                          mailbox(),
                          "--user",
                          m_user,
                          "--password-file",
                          passwordFile};
    if (offers.tls)
        arguments << "--certificate" << m_dir.filePath("cert.pem") << "--key" << m_dir.filePath("key.pem");
    if (!offers.uidl) arguments << "--no-uidl";
    if (!offers.top) arguments << "--no-top";
    if (!offers.capa) arguments << "--no-capa";
    if (!offers.stls) arguments << "--no-stls";

    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // The server goes with the test even when the test crashes.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process.start(QString::fromUtf8(PELNORIA_SYSTEM_PYTHON), arguments);

    // It prints its ports, then "ready", once it listens.
    const QDeadlineTimer deadline(kStartSeconds * 1000);
    QByteArray printed;
    while (!printed.contains("ready\n")) {
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired() ||
            !m_process.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1)))) {
            if (m_process.state() != QProcess::NotRunning) m_process.waitForFinished(0);
            *error = QStringLiteral(
                         "the Twisted POP3 server did not start (python3-twisted is installed by "
                         "scripts/install-deps): ") +
                     m_process.errorString() + QLatin1Char(' ') + QString::fromUtf8(printed) +
                     QString::fromUtf8(m_process.readAllStandardError());
            return false;
        }
        printed += m_process.readAllStandardOutput();
    }
    for (const QByteArray &line : printed.split('\n')) {
        if (line.startsWith("pop3_port=")) m_pop3Port = quint16(line.mid(10).toUInt());
        if (line.startsWith("pop3s_port=")) m_pop3sPort = quint16(line.mid(11).toUInt());
    }
    if (!m_pop3Port || (offers.tls && !m_pop3sPort)) {
        *error = QStringLiteral("the Twisted POP3 server named no port: ") + QString::fromUtf8(printed);
        return false;
    }
    return true;
}

TwistedPop3Server::~TwistedPop3Server() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.terminate();  // the reactor stops on SIGTERM
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

QString TwistedPop3Server::mailbox() const { return m_dir.filePath(QStringLiteral("mailbox")); }

QString TwistedPop3Server::certificateFile() const {
    return m_pop3sPort ? m_dir.filePath(QStringLiteral("cert.pem")) : QString();
}

bool TwistedPop3Server::writeMessage(const QByteArray &message, QString *path) {
    // Numbered names sort in the order written; the server numbers the files in that order.
    const QString name = QStringLiteral("msg-%1").arg(++m_written, 5, 10, QLatin1Char('0'));
    const QString file = mailbox() + QLatin1Char('/') + name;
    if (!writeFile(file, message)) return false;
    if (path) *path = file;
    return true;
}

QString TwistedPop3Server::deliver(const QByteArray &message) {
    QString path;
    return writeMessage(message, &path) ? path : QString();
}

QStringList TwistedPop3Server::messageFiles() const {
    QStringList files;
    const QDir dir(mailbox());
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) files << dir.filePath(name);
    return files;
}

QString TwistedPop3Server::uniqueIdOf(const QString &file) { return QFileInfo(file).fileName(); }

QStringList TwistedPop3Server::subjects() const {
    QStringList out;
    for (const QString &path : messageFiles()) {
        QFile file(path);
        QString subject = QStringLiteral("<unreadable>");
        if (file.open(QIODevice::ReadOnly)) {
            subject = QStringLiteral("<none>");
            for (const QByteArray &line : file.readAll().split('\n')) {
                if (line.trimmed().isEmpty()) break;  // the end of the header
                if (line.startsWith("Subject: ")) subject = QString::fromUtf8(line.mid(9).trimmed());
            }
        }
        out << subject;
    }
    return out;
}

bool TwistedPop3Server::deleteAsAnotherClient(int number) const {
    QTcpSocket socket;
    socket.connectToHost(host(), m_pop3Port);
    if (!socket.waitForConnected(10000)) return false;
    auto reply = [&socket] {
        while (!socket.canReadLine())
            if (!socket.waitForReadyRead(10000)) return QByteArray();
        return socket.readLine();
    };
    auto command = [&](const QByteArray &line) {
        socket.write(line + "\r\n");
        return reply().startsWith("+OK");
    };
    const bool ok = reply().startsWith("+OK") && command("USER " + m_user.toUtf8()) &&
                    command("PASS " + m_password.toUtf8()) && command("DELE " + QByteArray::number(number)) &&
                    command("QUIT");
    // The server removes the file before it answers QUIT, and closes the connection after.
    socket.waitForDisconnected(5000);
    return ok;
}

}  // namespace pelnoria::test
