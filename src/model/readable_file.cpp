#include "model/readable_file.h"

#include "model/system_reason.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zw {

ReadableFile::ReadableFile(const std::string& path) {
    // Without O_NONBLOCK, opening a FIFO with no writer would wait for one for ever.
    fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            refusal_ = "gibt es nicht.";
        } else if (error == EACCES || error == EPERM) {
            refusal_ = "darf nicht gelesen werden (keine Leseberechtigung).";
        } else if (error == ENXIO || error == ENODEV) {
            // What open() says of a socket, or of a device without its driver.
            refusal_ = "ist keine gewöhnliche Datei (ein Socket oder ein Gerät ohne Treiber) "
                       "und lässt sich nicht öffnen.";
        } else {
            refusal_ = std::string("lässt sich nicht öffnen: ") + SystemReason(error) + ".";
        }
        return;
    }
    if (fstat(fd_, &status_) != 0) {
        refusal_ = ReadFailure(errno);
    } else if (S_ISDIR(status_.st_mode)) {
        refusal_ = "ist ein Ordner.";
    }
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

std::string ReadFailure(int error) {
    return std::string("lässt sich nicht lesen: ") + SystemReason(error) + ".";
}

} // namespace zw
