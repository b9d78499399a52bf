// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DovecotServer.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#ifndef PELNORIA_DOVECOT_DESCRIPTION
#define PELNORIA_DOVECOT_DESCRIPTION ""
#endif

namespace pelnoria::test {
namespace {

QHash<QString, QString> readDescription(const QString &path) {
    QHash<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return values;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const qsizetype eq = raw.indexOf('=');
        if (eq > 0)
            values.insert(QString::fromUtf8(raw.left(eq)), QString::fromUtf8(raw.mid(eq + 1)).trimmed());
    }
    return values;
}

// Dovecot runs the mail processes as nobody when it runs as root; the maildir must then be theirs.
void handOver(const QString &path) {
    if (geteuid() != 0) return;
    const passwd *pw = getpwnam("nobody");
    const group *gr = getgrnam("nogroup");
    if (!pw || !gr) return;
    if (chown(QFile::encodeName(path).constData(), pw->pw_uid, gr->gr_gid) != 0)
        qWarning("DovecotServer: cannot hand %s to nobody", qPrintable(path));
}

bool makeDir(const QString &path) {
    if (!QDir().mkpath(path)) return false;
    ::chmod(QFile::encodeName(path).constData(), 0700);
    handOver(path);
    return true;
}

// Writes the user's own passwd-file (one per user, see tests/fixtures/dovecot-fixture.sh).
bool writePasswdFile(const QString &path, const QByteArray &line) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(line) != line.size() || !file.commit()) return false;
    ::chmod(QFile::encodeName(path).constData(), 0644);
    return true;
}

QString uniqueUserName() {
    static QAtomicInt counter;
    return QStringLiteral("u%1x%2x%3")
        .arg(QCoreApplication::applicationPid())
        .arg(counter.fetchAndAddRelaxed(1) + 1)
        .arg(QRandomGenerator::global()->bounded(1000000));
}

}  // namespace

std::unique_ptr<DovecotServer> DovecotServer::fromDescription(const QString &path) {
    const QHash<QString, QString> d = readDescription(path);
    const qint64 pid = d.value(QStringLiteral("pid")).toLongLong();
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0) return nullptr;
    auto server = std::make_unique<DovecotServer>();
    server->m_host = d.value(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    server->m_pop3Port = quint16(d.value(QStringLiteral("pop3_port")).toUInt());
    server->m_pop3sPort = quint16(d.value(QStringLiteral("pop3s_port")).toUInt());
    server->m_imapPort = quint16(d.value(QStringLiteral("imap_port")).toUInt());
    server->m_imapsPort = quint16(d.value(QStringLiteral("imaps_port")).toUInt());
    server->m_certificate = d.value(QStringLiteral("certificate"));
    server->m_passwdFile = d.value(QStringLiteral("passwd"));
    server->m_homes = d.value(QStringLiteral("homes"));
    if (!server->m_pop3Port || !server->m_pop3sPort || server->m_homes.isEmpty()) return nullptr;
    return server;
}

const DovecotServer *DovecotServer::instance() {
    static const std::unique_ptr<DovecotServer> server = [] {
        QString path = qEnvironmentVariable("PELNORIA_DOVECOT_FIXTURE");
        if (path.isEmpty()) path = QString::fromUtf8(PELNORIA_DOVECOT_DESCRIPTION);
        return path.isEmpty() ? nullptr : fromDescription(path);
    }();
    return server.get();
}

QString DovecotServer::createMailbox(const QString &password, const QList<QByteArray> &messages,
                                     QStringList *files) const {
    const QString user = uniqueUserName();
    const QString home = m_homes + QLatin1Char('/') + user;
    const QString maildir = home + QStringLiteral("/Maildir");
    if (!makeDir(home) || !makeDir(maildir) || !makeDir(maildir + QStringLiteral("/new")) ||
        !makeDir(maildir + QStringLiteral("/cur")) || !makeDir(maildir + QStringLiteral("/tmp"))) {
        qWarning("DovecotServer: cannot create the maildir %s", qPrintable(maildir));
        return {};
    }
    if (files) files->clear();
    // Dovecot gives new messages their numbers in the order of the time in their file names; the
    // times here are one second apart and so is each file's modification time.
    const qint64 base = 1500000000;
    for (int i = 0; i < messages.size(); ++i) {
        const qint64 stamp = base + i;
        const QString name = QStringLiteral("%1.M%2P%3.pelnoria")
                                 .arg(stamp)
                                 .arg(i + 1)
                                 .arg(QCoreApplication::applicationPid());
        const QString path = maildir + QStringLiteral("/new/") + name;
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(messages.at(i)) != messages.at(i).size() ||
            !file.commit()) {
            qWarning("DovecotServer: cannot write %s", qPrintable(path));
            return {};
        }
        const QByteArray native = QFile::encodeName(path);
        ::chmod(native.constData(), 0600);
        timeval times[2] = {{time_t(stamp), 0}, {time_t(stamp), 0}};
        ::utimes(native.constData(), times);
        handOver(path);
        if (files) files->append(path);
    }
    const QByteArray line = user.toUtf8() + ":{PLAIN}" + password.toUtf8() + '\n';
    if (!writePasswdFile(m_passwdFile + QLatin1Char('/') + user, line)) {
        qWarning("DovecotServer: cannot add %s to %s", qPrintable(user), qPrintable(m_passwdFile));
        return {};
    }
    return user;
}

QString DovecotServer::deliver(const QString &user, const QByteArray &message) const {
    static QAtomicInt counter;
    // Later than every message createMailbox() wrote, so it is numbered last.
    const qint64 stamp = qMax<qint64>(QDateTime::currentSecsSinceEpoch(), 1500000000 + 100000);
    const QString name = QStringLiteral("%1.D%2P%3.pelnoria")
                             .arg(stamp)
                             .arg(counter.fetchAndAddRelaxed(1) + 1)
                             .arg(QCoreApplication::applicationPid());
    const QString maildir = m_homes + QLatin1Char('/') + user + QStringLiteral("/Maildir");
    // Written in tmp/ and moved into new/, so the server never sees half a message.
    const QString temporary = maildir + QStringLiteral("/tmp/") + name;
    const QString path = maildir + QStringLiteral("/new/") + name;
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly) || file.write(message) != message.size()) return {};
    file.close();
    const QByteArray native = QFile::encodeName(temporary);
    ::chmod(native.constData(), 0600);
    handOver(temporary);
    if (::rename(native.constData(), QFile::encodeName(path).constData()) != 0) return {};
    return path;
}

QStringList DovecotServer::mailboxFiles(const QString &user) const {
    QStringList result;
    const QString maildir = m_homes + QLatin1Char('/') + user + QStringLiteral("/Maildir/");
    for (const QString &sub : {QStringLiteral("new"), QStringLiteral("cur")}) {
        const QDir dir(maildir + sub);
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) result.append(dir.filePath(name));
    }
    result.sort();
    return result;
}

QString DovecotServer::messageKey(const QString &filePath) {
    const QString name = QFileInfo(filePath).fileName();
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.left(colon);
}

}  // namespace pelnoria::test
