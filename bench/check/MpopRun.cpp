// SPDX-License-Identifier: GPL-3.0-or-later
#include "MpopRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace pelnoria::bench {
namespace {

// mpop's configuration syntax: an argument in double quotes, with \ and " escaped.
QByteArray quoted(const QString &value) {
    QByteArray out = value.toUtf8();
    out.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + out + '"';
}

}  // namespace

QString MpopRun::program() { return QStandardPaths::findExecutable(QStringLiteral("mpop")); }

MpopRun::MpopRun(const QString &host, quint16 port, const QString &user, const QString &password,
                 const QString &certificateFile)
    : m_host(host), m_user(user), m_password(password), m_certificate(certificateFile), m_port(port) {}

bool MpopRun::writeConfig(Mode mode) {
    const QString maildir = m_dir.filePath(QStringLiteral("maildir"));
    QDir(maildir).removeRecursively();
    for (const char *sub : {"cur", "new", "tmp"})
        if (!QDir().mkpath(maildir + QLatin1Char('/') + QLatin1String(sub))) return false;
    const QString filter = QStringLiteral(PELNORIA_MPOP_FILTER_PROGRAM);
    QByteArray config;
    config += "defaults\ntimeout 300\n";
    config += "account bench\n";
    config += "host " + quoted(m_host) + "\nport " + QByteArray::number(m_port) + "\n";
    config += "user " + quoted(m_user) + "\npassword " + quoted(m_password) + "\nauth on\n";
    config += "tls on\ntls_starttls off\ntls_trust_file " + quoted(m_certificate) + "\n";
    config += "keep on\nonly_new off\nreceived_header off\n";
    config += "uidls_file " + quoted(m_dir.filePath(QStringLiteral("uidls"))) + "\n";
    config += "delivery maildir " + quoted(maildir) + "\n";
    if (mode == Mode::HeadersOnly) config += "filter " + quoted(filter) + "\n";
    // The file holds a password: mpop refuses it unless only its owner can read it.
    QFile file(m_dir.filePath(QStringLiteral("mpoprc")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return file.write(config) == config.size();
}

MpopRun::Result MpopRun::run(Mode mode, int expectedMessages, int timeoutSeconds) {
    Result result;
    if (!m_dir.isValid() || !writeConfig(mode)) {
        result.error = QStringLiteral("cannot write mpop's configuration");
        return result;
    }
    const QString count = m_dir.filePath(QStringLiteral("filtered"));
    QFile::remove(count);
    QProcess mpop;
    mpop.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MPOP_SKIP_FILTER_COUNT"), count);
    mpop.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    // Quiet, as from a timer or a script: progress lines would cost it time on a pipe.
    mpop.start(program(), {QStringLiteral("--quiet"),
                           QStringLiteral("--file=") + m_dir.filePath(QStringLiteral("mpoprc")),
                           QStringLiteral("bench")});
    const bool finished = mpop.waitForFinished(timeoutSeconds * 1000);
    result.seconds = clock.nsecsElapsed() / 1e9;
    const QString output = QString::fromUtf8(mpop.readAll()).trimmed();
    if (!finished) {
        mpop.kill();
        mpop.waitForFinished();
        result.error = QStringLiteral("no end after %1 s").arg(timeoutSeconds);
        return result;
    }
    if (mpop.exitStatus() != QProcess::NormalExit || mpop.exitCode() != 0) {
        result.error = QStringLiteral("mpop ended with %1: %2").arg(mpop.exitCode()).arg(output.right(300));
        return result;
    }
    // Whole messages land in the maildir; each header mpop filtered left a byte in `count`.
    const int delivered =
        int(QDir(m_dir.filePath(QStringLiteral("maildir/new"))).entryList(QDir::Files).size());
    const int filtered = int(QFileInfo(count).size());
    const bool whole = mode == Mode::WholeMessages;
    if (delivered != (whole ? expectedMessages : 0) || filtered != (whole ? 0 : expectedMessages)) {
        result.error = QStringLiteral("%1 messages delivered and %2 headers filtered of %3; %4")
                           .arg(delivered)
                           .arg(filtered)
                           .arg(expectedMessages)
                           .arg(output.right(300));
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace pelnoria::bench
