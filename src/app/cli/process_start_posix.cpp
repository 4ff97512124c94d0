#include "app/cli/process_start.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace zw {

namespace {

// A standard descriptor that was closed would go to the next file opened, and a font
// file on descriptor 1 would take the font text. /dev/null opened with O_PATH holds its
// place: it can be neither read nor written, as a closed one cannot, and the writer
// tells it from a descriptor open for reading.
void HoldClosedStandardDescriptors() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int held = open("/dev/null", O_PATH);
            if (held >= 0 && held != fd) {
                dup2(held, fd);
                close(held);
            }
        }
    }
}

} // namespace

void PrepareProcess() {
    HoldClosedStandardDescriptors();
    // A file size limit (ulimit -f) is an error like a full disk: the write fails with
    // EFBIG and is reported, rather than the signal ending the run midway.
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace zw
