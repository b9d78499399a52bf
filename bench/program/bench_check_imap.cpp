// SPDX-License-Identifier: GPL-3.0-or-later
// `pelnoria --check` over IMAP, measured on the real program as a process: one account on a real
// Dovecot over IMAPS through a loopback link of 20 ms each way (40 ms round trip). What the link
// costs the check (its wall time there less its wall time with no delay) is held against the wire
// limit of the conversation, the round trips it cannot do without times the round-trip time: TCP,
// the TLS handshake, the greeting, the log-on, SELECT, the one UID FETCH of the listing and LOGOUT.
// Beside it the same check over POP3S on the same link. Wall time from the fork, CPU of every
// thread and the peak resident set from wait4().
//
//   cmake --build --preset default --target bench_check_imap pelnoria
//   build/bench/program/bench_check_imap [--runs N] [--sizes 2000,20000]
//
// Needs dovecot and openssl (scripts/install-deps). Exits 0 whatever the figures, 1 only when it
// cannot run at all, 2 for unknown options.
#include "BenchDovecot.h"
#include "BenchProfile.h"
#include "DelayedLink.h"
#include "FigureReport.h"
#include "ProcessStats.h"
#include "ProgramProcess.h"
#include "platform/Registry.h"
#include "settings/AccountStore.h"
#include "settings/AccountTable.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace pelnoria;
using namespace pelnoria::bench;

namespace {

constexpr int kDelayMs = 20;
constexpr int kRoundTrips = 7;      // TCP, TLS, greeting, AUTHENTICATE, SELECT, UID FETCH, LOGOUT
constexpr double kWireBound = 2.0;  // x the wire limit
constexpr double kMemoryMb = 60;    // peak of --check, 20,000 rows, as for POP3

// The bench profile with its account turned to IMAP.
bool writeImapProfile(const QString &dir, const BenchDovecot::Mailbox &box, quint16 port, const QString &ca,
                      QString *why) {
    if (!writeBenchProfile(dir, box.user, box.password, port, ca, why)) return false;
    RegistryHive hive;
    hive.load(dir + QStringLiteral("/user.reg"));
    AccountStore store(hive);
    store.setKeyring(nullptr);
    AccountTable table;
    try {
        store.load(table);
        Account account = table.row(0);
        account.Type = QStringLiteral("imap");
        table.replace(0, account);
        store.save(table);
    } catch (const std::exception &e) {
        *why = QString::fromLocal8Bit(e.what());
        return false;
    }
    return hive.save(why);
}

struct Run {
    bool ok = false;
    QString error;
    double seconds = 0, cpu = 0, peakMb = 0;
};

Run headlessCheck(const QString &profile) {
    Run r;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    ProgramProcess p;
    if (!p.start(QStringLiteral(PELNORIA_EXECUTABLE),
                 {QStringLiteral("--check"), QStringLiteral("--profile"), profile}, env,
                 profile + QStringLiteral("/bench-stderr.txt"))) {
        r.error = QStringLiteral("cannot start the program");
        return r;
    }
    const ProgramProcess::Result done = p.finish(600);
    if (!done.ok || done.exitCode != 0) {
        r.error = done.ok ? QStringLiteral("--check ended with %1").arg(done.exitCode) : done.error;
        return r;
    }
    r.ok = true;
    r.seconds = done.wallSeconds;
    r.cpu = done.cpuSeconds;
    r.peakMb = mebibytes(done.peakRssBytes);
    return r;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int runs = 3;
    QList<int> sizes{2000, 20000};
    for (qsizetype i = 1; i < args.size(); ++i) {
        bool ok = true;
        if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size()) {
            runs = args.at(++i).toInt(&ok);
        } else if (args.at(i) == QLatin1String("--sizes") && i + 1 < args.size()) {
            sizes.clear();
            for (const QString &s : args.at(++i).split(QLatin1Char(','))) sizes << s.toInt(&ok);
        } else {
            ok = false;
        }
        if (!ok || runs < 1) {
            std::fprintf(stderr, "usage: %s [--runs N] [--sizes 2000,20000]\n", argv[0]);
            return 2;
        }
    }
    std::printf("pelnoria --check over IMAPS: Dovecot through a link of %d ms each way, medians of %d\n",
                kDelayMs, runs);
    BenchDovecot dovecot;
    if (!dovecot.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(dovecot.error()));
        return 1;
    }
    DelayedLink link(dovecot.server().imapsPort(), kDelayMs);
    if (!link.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(link.error()));
        return 1;
    }
    DelayedLink pop3Link(dovecot.server().pop3sPort(), kDelayMs);
    if (!pop3Link.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(pop3Link.error()));
        return 1;
    }
    const double wireLimit = kRoundTrips * 2 * kDelayMs / 1000.0;
    FigureReport report;
    report.info(QStringLiteral("wire limit: %1 round trips x %2 ms = %3")
                    .arg(kRoundTrips)
                    .arg(2 * kDelayMs)
                    .arg(seconds(wireLimit)));
    for (int count : sizes) {
        const BenchDovecot::Mailbox box = dovecot.fillMailbox(count);
        if (box.user.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(dovecot.error()));
            return 1;
        }
        QTemporaryDir profile, directProfile, pop3Profile;
        QString why;
        const QString ca = dovecot.server().certificateFile();
        if (!writeImapProfile(profile.path(), box, link.port(), ca, &why) ||
            !writeImapProfile(directProfile.path(), box, dovecot.server().imapsPort(), ca, &why) ||
            !writeBenchProfile(pop3Profile.path(), box.user, box.password, pop3Link.port(), ca, &why)) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            return 1;
        }
        const QString size = QStringLiteral("%L1 headers").arg(count);
        QList<double> wall, cpu, peak, directWall, pop3Wall, pop3Peak;
        QString error;
        for (int i = 0; i < runs && error.isEmpty(); ++i) {
            const Run r = headlessCheck(profile.path());
            const Run d = headlessCheck(directProfile.path());
            const Run p = headlessCheck(pop3Profile.path());
            if (!r.ok || !d.ok || !p.ok) {
                error = !r.ok ? r.error : !d.ok ? d.error : p.error;
                break;
            }
            pop3Wall << p.seconds;
            pop3Peak << p.peakMb;
            wall << r.seconds;
            cpu << r.cpu;
            peak << r.peakMb;
            directWall << d.seconds;
        }
        if (!error.isEmpty()) {
            report.notMeasured(size + QStringLiteral(", --check over IMAP"), error);
            continue;
        }
        // What the link costs the check: the same check with no delay does all the rest (start-up,
        // the rows, the server's own time), so the difference is the conversation's round trips
        // and transfer, held against the round trips it cannot do without.
        const double linkCost = median(wall) - median(directWall);
        report.figure(size + QStringLiteral(", --check over IMAP, cost of the link"), seconds(linkCost),
                      QStringLiteral("%1x the wire limit, bound %2x")
                          .arg(linkCost / wireLimit, 0, 'f', 2)
                          .arg(kWireBound, 0, 'f', 1),
                      linkCost <= kWireBound * wireLimit);
        report.info(size + QStringLiteral(", --check over IMAP: %1 (%2 with no delay, %3 CPU); over POP3S on "
                                          "the same link %4, peak RSS %5 MB")
                               .arg(seconds(median(wall)), seconds(median(directWall)), seconds(median(cpu)),
                                    seconds(median(pop3Wall)))
                               .arg(median(pop3Peak), 0, 'f', 0));
        report.figure(size + QStringLiteral(", --check over IMAP, peak RSS"),
                      QStringLiteral("%1 MB").arg(median(peak), 0, 'f', 0),
                      QStringLiteral("bound %1 MB").arg(kMemoryMb, 0, 'f', 0),
                      count < 20000 || median(peak) <= kMemoryMb);
    }
    report.finish();
    return 0;
}
