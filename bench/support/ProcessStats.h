// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pelnoria::bench {

// User plus system CPU time of this process so far, every thread included, in seconds.
double processCpuSeconds();

// A size line of /proc/self/status ("VmRSS", "VmHWM"), in bytes; -1 when it cannot be read.
qint64 processStatusBytes(const char *field);

inline double mebibytes(qint64 bytes) { return double(bytes) / (1024.0 * 1024.0); }

}  // namespace pelnoria::bench
