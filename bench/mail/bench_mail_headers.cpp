// Times a check of 2,000 message headers from Dovecot through a link with 20 ms each way, once
// with PIPELINING and once one command at a time, and prints both times and their ratio.
#include "DelayingProxy.h"
#include "controls/mail/TmMail.h"
#include "support/DovecotServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace pelnoria;

namespace {

constexpr int kMessages = 2000;
constexpr int kDelayMs = 20;

struct Outcome {
    bool ok = false;
    qint64 ms = 0;
    QString error;
};

// Connect, every header one after the other as the check cycle asks for them, QUIT.
Outcome timeCheck(const test::DovecotServer &server, quint16 port, const QString &user, const QString &pem,
                  bool pipelining) {
    TmMail mail(nullptr, pem);
    mail.Host = server.host();
    mail.Port = port;
    mail.Security = MailSecurity::Tls;
    mail.LogonName = user;
    mail.LogonPassword = QStringLiteral("pw");
    mail.UsePipelining = pipelining;
    Outcome out;
    QEventLoop loop;
    int next = 0;  // 0: connecting; 1..n: header n requested; n+1: quitting
    QObject::connect(&mail, &MailControl::OnAsyncError, &loop, [&](int code, const QString &text) {
        out.error = QStringLiteral("%1 %2").arg(code).arg(text);
        loop.quit();
    });
    QObject::connect(&mail, &MailControl::OnDone, &loop, [&] {
        if (next == 0 && mail.PopMessageCount() != kMessages) {
            out.error = QStringLiteral("found %1 messages").arg(mail.PopMessageCount());
            loop.quit();
            return;
        }
        if (next == kMessages + 1) {
            out.ok = true;
            loop.quit();
            return;
        }
        ++next;
        // The next command goes out from a timer, as the check cycle's step timer does.
        QTimer::singleShot(0, &mail, [&] {
            if (next <= kMessages)
                mail.Retrieve(MailControl::kFlagsHeader, next);
            else
                mail.setAction(MailControl::kActionQuit);
        });
    });
    QElapsedTimer clock;
    clock.start();
    mail.Connect();
    QTimer::singleShot(600000, &loop, [&] {
        out.error = QStringLiteral("no end after 10 minutes");
        loop.quit();
    });
    loop.exec();
    out.ms = clock.elapsed();
    return out;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QString description = work.filePath(QStringLiteral("dovecot.env"));
    const QString script = QStringLiteral(PELNORIA_DOVECOT_SCRIPT);
    if (QProcess::execute(QStringLiteral("bash"), {script, QStringLiteral("start"), description}) != 0) {
        std::fprintf(stderr, "cannot start Dovecot\n");
        return 1;
    }
    int rc = 1;
    {
        const auto server = test::DovecotServer::fromDescription(description);
        if (server) {
            const QString pem = work.filePath(QStringLiteral("trusted-certificates.pem"));
            QFile::copy(server->certificateFile(), pem);
            QList<QByteArray> messages;
            for (int i = 1; i <= kMessages; ++i)
                messages.append("From: Sender " + QByteArray::number(i) +
                                " <s@example.test>\r\nTo: r@example.test\r\n"
                                "Subject: =?UTF-8?Q?Nachricht_Nr=2E_" +
                                QByteArray::number(i) +
                                "?=\r\n"
                                "Date: Mon, 21 Dec 2026 10:00:00 +0000\r\n\r\nBody " +
                                QByteArray::number(i) + "\r\n");
            const QString user = server->createMailbox(QStringLiteral("pw"), messages);
            bench::DelayingProxy proxy(server->pop3sPort(), kDelayMs);
            const Outcome pipelined = timeCheck(*server, proxy.port(), user, pem, true);
            const Outcome single =
                pipelined.ok ? timeCheck(*server, proxy.port(), user, pem, false) : Outcome{};
            if (pipelined.ok && single.ok) {
                std::printf("headers of %d messages, %d ms each way\n", kMessages, kDelayMs);
                std::printf("pipelined:          %8.2f s\n", pipelined.ms / 1000.0);
                std::printf("one at a time:      %8.2f s\n", single.ms / 1000.0);
                std::printf("ratio:              %8.1f x\n",
                            double(single.ms) / double(qMax<qint64>(1, pipelined.ms)));
                rc = 0;
            } else {
                std::fprintf(stderr, "check failed: %s\n",
                             qPrintable(pipelined.ok ? single.error : pipelined.error));
            }
        } else {
            std::fprintf(stderr, "Dovecot described in %s is not running\n", qPrintable(description));
        }
    }
    QProcess::execute(QStringLiteral("bash"), {script, QStringLiteral("stop"), description});
    return rc;
}
