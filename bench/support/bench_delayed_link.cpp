// SPDX-License-Identifier: GPL-3.0-or-later
// A loopback link with a delay each way, for the benchmarks and for trying other clients by hand:
//
//   build/bench/support/bench_delayed_link TARGET-PORT DELAY-MS
//
// listens on a free port of 127.0.0.1, prints "listening PORT" and passes every connection on to
// TARGET-PORT of 127.0.0.1 as a link with DELAY-MS of latency each way would (see DelayingProxy).
// It ends when its standard input closes, so it never outlives the benchmark that started it.
#include "DelayingProxy.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool portOk = false, delayOk = false;
    const uint target = args.value(1).toUInt(&portOk);
    const int delay = args.value(2).toInt(&delayOk);
    if (args.size() != 3 || !portOk || !delayOk || target == 0 || target > 65535 || delay < 0) {
        std::fprintf(stderr, "usage: %s TARGET-PORT DELAY-MS\n", argv[0]);
        return 2;
    }
    pelnoria::bench::DelayingProxy proxy(quint16(target), delay);
    if (!proxy.isListening()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) app.quit();
    });
    std::printf("listening %u\n", unsigned(proxy.port()));
    std::fflush(stdout);
    return app.exec();
}
