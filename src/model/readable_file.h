#pragma once
// A file opened to be read whole, with the checks every such file goes through first:
// there, readable, not a folder. A FIFO is opened without waiting for a writer, so the
// caller can refuse it instead of hanging.

#include <string>
#include <sys/stat.h>

namespace zw {

class ReadableFile {
  public:
    explicit ReadableFile(const std::string& path);
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    // Empty when the file is open and no folder; else why not, as the end of a German
    // sentence that names the file: "gibt es nicht.", "ist ein Ordner.", ...
    const std::string& refusal() const { return refusal_; }
    int descriptor() const { return fd_; }
    const struct stat& status() const { return status_; }

  private:
    int fd_ = -1;
    struct stat status_ {};
    std::string refusal_;
};

// The end of a German sentence about a file whose reading failed with `error`.
std::string ReadFailure(int error);

} // namespace zw
