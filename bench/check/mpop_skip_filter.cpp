// SPDX-License-Identifier: GPL-3.0-or-later
// The filter mpop runs for each message when the benchmark asks it for headers only: it reads
// the header mpop pipes to it, adds one byte to the file that MPOP_SKIP_FILTER_COUNT names (so
// the benchmark can tell that every header went through), and exits 2, which tells mpop to skip
// the message. A small program instead of a shell script keeps the cost of a run low.
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

int main() {
    char buffer[4096];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    if (const char *count = std::getenv("MPOP_SKIP_FILTER_COUNT")) {
        const int fd = ::open(count, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, "h", 1) != 1) return 3;  // mpop reports a filter error
        ::close(fd);
    }
    return 2;
}
