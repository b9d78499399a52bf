// The filter mpop runs for each message when the benchmark asks it for headers only: it reads
// the header mpop pipes to it and exits 2, which tells mpop to skip the message. One small
// program instead of a shell script keeps the cost of a filter run at one process start.
#include <unistd.h>

int main() {
    char buffer[4096];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    return 2;
}
