// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchDovecot.h"

#include "MessageCorpus.h"
#include "controls/mail/TmMail.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <fcntl.h>
#include <grp.h>
#include <limits>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pelnoria::bench {
namespace {

const QString kScript = QStringLiteral(PELNORIA_DOVECOT_SCRIPT);

QString descriptionValue(const QString &path, const QByteArray &key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith(key + '=')) return QString::fromUtf8(line.mid(key.size() + 1)).trimmed();
    return {};
}

// A benchmark stopped with Ctrl+C or by a time limit must not leave its Dovecot running (the
// fixture starts it in a session of its own). The handler runs the fixture's stop from prepared
// strings with async-signal-safe calls only, then lets the signal end the process as usual.
QByteArray g_stopArguments[3];
char *g_stopArgv[5];
const int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void stopOnSignal(int signalNumber) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execv(g_stopArgv[0], g_stopArgv);
        ::_exit(127);
    }
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

void stopDovecotOnSignals(const QString &description) {
    g_stopArguments[0] = QFile::encodeName(kScript);
    g_stopArguments[1] = "stop";
    g_stopArguments[2] = QFile::encodeName(description);
    g_stopArgv[0] = const_cast<char *>("/bin/bash");
    for (int i = 0; i < 3; ++i) g_stopArgv[i + 1] = g_stopArguments[i].data();
    g_stopArgv[4] = nullptr;
    struct sigaction action {};
    action.sa_handler = stopOnSignal;
    sigemptyset(&action.sa_mask);
    for (int s : kStopSignals) ::sigaction(s, &action, nullptr);
}

void keepSignalsDefault() {
    for (int s : kStopSignals) ::signal(s, SIG_DFL);
}

}  // namespace

BenchDovecot::BenchDovecot() {
    m_description = m_work.filePath(QStringLiteral("dovecot.env"));
    stopDovecotOnSignals(m_description);
    QProcess start;
    start.setProcessChannelMode(QProcess::ForwardedChannels);
    start.start(QStringLiteral("bash"), {kScript, QStringLiteral("start"), m_description});
    if (!start.waitForFinished(120000) || start.exitCode() != 0) {
        m_error = QStringLiteral("cannot start Dovecot with %1").arg(kScript);
        return;
    }
    m_server = test::DovecotServer::fromDescription(m_description);
    m_homes = descriptionValue(m_description, "homes");
    if (!m_server || m_homes.isEmpty()) {
        m_server.reset();
        m_error = QStringLiteral("Dovecot described in %1 is not running").arg(m_description);
    }
}

BenchDovecot::~BenchDovecot() {
    if (QFile::exists(m_description))
        QProcess::execute(QStringLiteral("bash"), {kScript, QStringLiteral("stop"), m_description});
    keepSignalsDefault();
}

BenchDovecot::Mailbox BenchDovecot::fillMailbox(int count) {
    Mailbox box;
    box.password = QStringLiteral("bench-pw");
    // The user, its folders and its passwd entry as the tests make them, with no message yet.
    const QString user = m_server->createMailbox(box.password, {});
    if (user.isEmpty()) {
        m_error = QStringLiteral("cannot add a Dovecot user");
        return {};
    }
    QElapsedTimer clock;
    clock.start();
    if (!writeMessages(m_homes + QLatin1Char('/') + user + QStringLiteral("/Maildir/new"), count, box))
        return {};
    box.writeSeconds = clock.nsecsElapsed() / 1e9;
    box.user = user;
    box.count = count;
    clock.restart();
    if (!listOnce(box)) return {};
    box.indexSeconds = clock.nsecsElapsed() / 1e9;
    return box;
}

bool BenchDovecot::writeMessages(const QString &newDir, int count, Mailbox &box) {
    // Dovecot's mail processes run as nobody when it runs as root: the files must be theirs.
    uid_t uid = uid_t(-1);
    gid_t gid = gid_t(-1);
    if (geteuid() == 0) {
        const passwd *pw = getpwnam("nobody");
        const group *gr = getgrnam("nogroup");
        if (pw && gr) {
            uid = pw->pw_uid;
            gid = gr->gr_gid;
        }
    }
    const qint64 base = 1500000000;
    qint64 headerSum = 0;
    box.minHeader = std::numeric_limits<qsizetype>::max();
    for (int n = 1; n <= count; ++n) {
        const QByteArray message = corpusMessage(n);
        const qsizetype header = headerLength(message);
        box.minHeader = qMin(box.minHeader, header);
        box.maxHeader = qMax(box.maxHeader, header);
        headerSum += header;
        box.bytes += message.size();
        // Dovecot numbers new messages in the order of the time their file names start with.
        // The names have the form a delivery gives them, seconds, then microseconds that differ
        // from one message to the next: Dovecot's hash of the names is weak for names that
        // differ only in a few digits, and with 20,000 such names each log-on would spend a second
        // looking them up, a cost no real mailbox has.
        const qint64 stamp = base + n;
        const int microseconds = int((qint64(n) * 7919 + 104729) % 1000000);
        const QByteArray path = QFile::encodeName(QStringLiteral("%1/%2.M%3P%4.bench")
                                                      .arg(newDir)
                                                      .arg(stamp)
                                                      .arg(microseconds, 6, 10, QLatin1Char('0'))
                                                      .arg(::getpid()));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        bool written = fd >= 0 && ::write(fd, message.constData(), size_t(message.size())) == message.size();
        if (fd >= 0) {
            const timespec times[2] = {{time_t(stamp), 0}, {time_t(stamp), 0}};
            written = written && ::futimens(fd, times) == 0;
            if (uid != uid_t(-1)) written = written && ::fchown(fd, uid, gid) == 0;
            written = ::close(fd) == 0 && written;
        }
        if (!written) {
            m_error = QStringLiteral("cannot write %1").arg(QFile::decodeName(path));
            return false;
        }
    }
    box.meanHeader = count ? double(headerSum) / count : 0;
    return true;
}

bool BenchDovecot::listOnce(const Mailbox &box) {
    const QString pem = m_work.filePath(QStringLiteral("trusted-certificates.pem"));
    if (!QFile::exists(pem)) QFile::copy(m_server->certificateFile(), pem);
    TmMail mail(nullptr, pem);
    mail.Host = m_server->host();
    mail.Port = m_server->pop3sPort();
    mail.Security = MailSecurity::Tls;
    mail.LogonName = box.user;
    mail.LogonPassword = box.password;
    QEventLoop loop;
    bool connected = false, ok = false;
    QObject::connect(&mail, &MailControl::OnAsyncError, &loop, [&](int code, const QString &text) {
        m_error = QStringLiteral("listing the new mailbox failed: %1 %2").arg(code).arg(text);
        loop.quit();
    });
    QObject::connect(&mail, &MailControl::OnDone, &loop, [&] {
        if (connected) {
            ok = true;
            loop.quit();
            return;
        }
        connected = true;
        if (mail.PopMessageCount() != box.count) {
            m_error =
                QStringLiteral("Dovecot lists %1 of %2 messages").arg(mail.PopMessageCount()).arg(box.count);
            loop.quit();
            return;
        }
        QTimer::singleShot(0, &mail, [&] { mail.setAction(MailControl::kActionQuit); });
    });
    QTimer::singleShot(0, &mail, [&] { mail.Connect(); });
    QTimer::singleShot(300000, &loop, [&] {
        m_error = QStringLiteral("listing the new mailbox took more than 5 minutes");
        loop.quit();
    });
    loop.exec();
    return ok;
}

}  // namespace pelnoria::bench
