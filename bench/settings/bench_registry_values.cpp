// SPDX-License-Identifier: GPL-3.0-or-later
// A settings key of many values, each read and copied to a scratch value that is removed again,
// as a settings migration or the check of a damaged file does: the time must grow with the
// number of values, not with its square. Prints the times for a key and for one with four times
// the values, and whether the larger stayed within eight times the smaller (exit code 1 if not).
#include "platform/Registry.h"
#include "platform/RegistryTree.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using namespace pelnoria;

namespace {

double copyEach(int values) {
    RegistryHive hive;
    TRegistry reg(hive);
    reg.OpenKey(QStringLiteral("\\Software\\Bench"), true);
    for (int i = 0; i < values; ++i) reg.WriteInteger(QStringLiteral("Value%1").arg(i), i);
    QElapsedTimer timer;
    timer.start();
    for (const QString &name : reg.GetValueNames()) {
        reg.WriteInteger(QStringLiteral("Scratch"), reg.ReadInteger(name));
        reg.DeleteValue(QStringLiteral("Scratch"));
    }
    return timer.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int small = 5000, large = 4 * small;
    double smallSeconds = 1e9, largeSeconds = 1e9;
    for (int i = 0; i < 3; ++i) {  // the best of three: one pause of a busy machine does not decide
        smallSeconds = std::min(smallSeconds, copyEach(small));
        largeSeconds = std::min(largeSeconds, copyEach(large));
    }
    const double ratio = largeSeconds / std::max(smallSeconds, 1e-9);
    const bool held = ratio < 8;
    std::printf(
        "copy and remove beside each value   %6d values %8.3f s   %6d values %8.3f s   x%.1f (linear: x4) "
        "%s\n",
        small, smallSeconds, large, largeSeconds, ratio, held ? "OK" : "MISSED");
    return held ? 0 : 1;
}
