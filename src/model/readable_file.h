#pragma once
// A file opened to be read whole, with the checks every such file goes through first:
// there, readable, not a folder. A FIFO is opened without waiting for a writer, so the
// caller can refuse it instead of hanging. One implementation per system
// (readable_file_posix.cpp, readable_file_windows.cpp).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace zw {

// What a name leads to, as far as reading it whole goes.
enum class FileKind { Regular, Folder, Pipe, Socket, Device, Other };

// What tells a file's bytes from those it had when read last: the same file (its volume
// and its number there), of the same size, unchanged since.
struct FileStamp {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    long changedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

class ReadableFile {
  public:
    explicit ReadableFile(const std::string& path);
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    // Empty when the file is open and no folder; else why not, as the end of a German
    // sentence that names the file: "gibt es nicht.", "ist ein Ordner.", ...
    const std::string& refusal() const { return refusal_; }
    FileKind kind() const { return kind_; }
    std::uint64_t size() const { return stamp_.size; }
    const FileStamp& stamp() const { return stamp_; }

    // Reads up to `count` bytes into `into`, across interruptions: how many came, 0 at
    // the end of the file. On a failure 0, with `failure` set to the end of a German
    // sentence that names the file ("lässt sich nicht lesen: ...").
    std::size_t read(unsigned char* into, std::size_t count, std::string& failure);

  private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
    FileKind kind_ = FileKind::Other;
    FileStamp stamp_;
    std::string refusal_;
};

} // namespace zw
