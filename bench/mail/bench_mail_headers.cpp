// SPDX-License-Identifier: GPL-3.0-or-later
// The mail control alone: how long the headers of 2,000 messages take from a real Dovecot over
// POP3S through a link of 20 ms each way (40 ms round trip, connection set-up included), once
// with PIPELINING and once one command at a time, as the check cycle asks for them.
//
//   cmake --build --preset default --target bench_mail_headers
//   build/bench/mail/bench_mail_headers [--pipelined-only]
//
// Needs dovecot and openssl (scripts/install-deps); runs as root or as a plain user. The messages
// are realistic (1-2 KB headers, see bench/support/MessageCorpus.h). One command at a time takes
// about 80 s; --pipelined-only leaves it out. Prints the times; exits 1 only when it cannot run.
#include "BenchDovecot.h"
#include "DelayedLink.h"
#include "FigureReport.h"
#include "controls/mail/TmMail.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace pelnoria;

namespace {

constexpr int kMessages = 2000;
constexpr int kDelayMs = 20;
// TCP, TLS, greeting, CAPA, log-on, STAT/LIST/UIDL, all TOPs, QUIT.
constexpr int kWireRoundTrips = 8;

struct Outcome {
    bool ok = false;
    double seconds = 0;
    QString error;
};

// Connect, every header one after the other as the check cycle asks for them, QUIT.
Outcome timeCheck(const bench::BenchDovecot::Mailbox &box, const QString &host, quint16 port,
                  const QString &pem, bool pipelining) {
    TmMail mail(nullptr, pem);
    mail.Host = host;
    mail.Port = port;
    mail.Security = MailSecurity::Tls;
    mail.LogonName = box.user;
    mail.LogonPassword = box.password;
    mail.UsePipelining = pipelining;
    Outcome out;
    QEventLoop loop;
    int next = 0;  // 0: connecting; 1..n: header n requested; n+1: quitting
    QObject::connect(&mail, &MailControl::OnAsyncError, &loop, [&](int code, const QString &text) {
        out.error = QStringLiteral("%1 %2").arg(code).arg(text);
        loop.quit();
    });
    QObject::connect(&mail, &MailControl::OnDone, &loop, [&] {
        if (next == 0 && mail.PopMessageCount() != box.count) {
            out.error = QStringLiteral("found %1 messages").arg(mail.PopMessageCount());
            loop.quit();
            return;
        }
        if (next == box.count + 1) {
            out.ok = true;
            loop.quit();
            return;
        }
        ++next;
        // The next command goes out from a timer, as the check cycle's step timer does.
        QTimer::singleShot(0, &mail, [&] {
            if (next <= box.count)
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
    out.seconds = clock.nsecsElapsed() / 1e9;
    return out;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool pipelinedOnly = args == QStringList{QStringLiteral("--pipelined-only")};
    if (!args.isEmpty() && !pipelinedOnly) {
        std::fprintf(stderr, "usage: %s [--pipelined-only]\n", argv[0]);
        return 2;
    }
    bench::BenchDovecot dovecot;
    if (!dovecot.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(dovecot.error()));
        return 1;
    }
    const bench::BenchDovecot::Mailbox box = dovecot.fillMailbox(kMessages);
    if (box.user.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(dovecot.error()));
        return 1;
    }
    bench::DelayedLink link(dovecot.server().pop3sPort(), kDelayMs);
    if (!link.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(link.error()));
        return 1;
    }
    QTemporaryDir work;
    const QString pem = work.filePath(QStringLiteral("trusted-certificates.pem"));
    QFile::copy(dovecot.server().certificateFile(), pem);
    const double wire = kWireRoundTrips * 2 * kDelayMs / 1000.0;

    std::printf("headers of %d messages (%lld to %lld bytes, mean %.0f), %d ms each way, wire limit %.2f s\n",
                kMessages, qlonglong(box.minHeader), qlonglong(box.maxHeader), box.meanHeader, kDelayMs,
                wire);
    std::printf("set-up: messages written in %.2f s, first listing by Dovecot %.2f s\n", box.writeSeconds,
                box.indexSeconds);
    const Outcome pipelined = timeCheck(box, dovecot.server().host(), link.port(), pem, true);
    if (!pipelined.ok) {
        std::fprintf(stderr, "pipelined check failed: %s\n", qPrintable(pipelined.error));
        return 1;
    }
    std::printf("pipelined:          %8.2f s  (%.1f x wire limit)\n", pipelined.seconds,
                pipelined.seconds / wire);
    std::fflush(stdout);
    int rc = 0;
    if (!pipelinedOnly) {
        const Outcome single = timeCheck(box, dovecot.server().host(), link.port(), pem, false);
        if (single.ok) {
            std::printf("one at a time:      %8.2f s  (%.1f x wire limit)\n", single.seconds,
                        single.seconds / wire);
            std::printf("ratio:              %8.1f x\n", single.seconds / qMax(1e-6, pipelined.seconds));
        } else {
            std::fprintf(stderr, "check one at a time failed: %s\n", qPrintable(single.error));
            rc = 1;
        }
    }
    return rc;
}
