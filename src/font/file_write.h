#pragma once
// Writing files so that a file is replaced whole or not at all, one implementation per
// system (file_write_posix.cpp, file_write_windows.cpp).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

// How a regular file that is there already gets its new bytes.
enum class Replace {
    // Always by a new file renamed over it: all or nothing.
    ByRename,
    // By a rename where that keeps what the user has; otherwise by writing into the file
    // itself, once its new bytes are complete in memory: a file with more than one name
    // (a rename would leave the other names with the old bytes) and a writable file in a
    // folder where no new file can be made.
    InPlaceWhereNeeded,
};

// The new bytes of one file, made ready before anything at the target changes. A regular
// file (or a new one) gets a temporary file beside it, written and synced here and renamed
// over it by commit(); a link is followed and stays, a dangling one gets the file it points
// to. An open descriptor of this process (/dev/stdout, /dev/fd/N, /proc/self/fd/N and links
// to them) is written into where it stands, and a device or a pipe (opened here) from its
// start, both by commit(). The temporary file is removed when commit() is never called, and
// also when SIGINT, SIGTERM, SIGHUP or SIGPIPE end the process while it exists (where that
// signal does what it does by default). An existing file keeps its mode, and its owner and
// group where this process may give them. Throws UserError with a German sentence
// (UTF-8) naming the file and the system's reason, here or in commit(); an existing file is
// then left as it was, and so is a write-protected one, which the rename alone would replace.
// The bytes are not copied: they must stay until commit() (a font text can be megabytes).
class PreparedWrite {
  public:
    PreparedWrite(const std::string& path, std::string_view bytes,
                  Replace replace = Replace::ByRename);
    ~PreparedWrite();
    PreparedWrite(const PreparedWrite&) = delete;
    PreparedWrite& operator=(const PreparedWrite&) = delete;

    // Whether commit() only renames, which takeBack() can undo.
    bool renames() const;
    void commit();
    // After commit(): puts back what the target was before, the old file or no file, where
    // the file system lets a rename swap two files; does nothing for what was written into.
    void takeBack() noexcept;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Puts the writes in place as one: first the renames, then what is written into, then
// `last` (such as writing to a stream). When one of them throws, the files renamed already
// are taken back and the exception goes on.
void CommitTogether(const std::vector<PreparedWrite*>& writes,
                    const std::function<void()>& last = {});

// PreparedWrite and commit() in one: the file is replaced whole or not at all.
void WriteFileAtomically(const std::string& path, std::string_view bytes,
                         Replace replace = Replace::ByRename);

} // namespace zw
