// zeichenwerk-cli: a font to a BASCOM AVR font text, for builds that make their fonts.

#include "app/cli/cli_job.h"
#include "app/cli/command_line.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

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

int main(int argc, char** argv) {
    HoldClosedStandardDescriptors();
    // A file size limit (ulimit -f) is an error like a full disk: the write fails with
    // EFBIG and is reported, rather than the signal ending the run midway.
    std::signal(SIGXFSZ, SIG_IGN);
    const zw::CommandLine commandLine = zw::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!commandLine.options) {
        return commandLine.exitCode;
    }
    return zw::RunCliJob(*commandLine.options, std::cout, std::cerr);
}
