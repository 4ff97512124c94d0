#pragma once
// The bytes of a saved font text, and writing them so that a file is replaced
// whole or not at all.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

// Every line followed by CR LF; no lines give no bytes.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// How the lines of a text end, so that a text opened is saved as it came: the first
// line break it has (CR LF when it has none) and whether its last line has one.
// The default is how this program writes a font text.
struct LineEnds {
    std::string_view lineBreak = "\r\n"; // "\r\n", "\n" or "\r"
    bool finalBreak = true;
};
LineEnds LineEndsOf(std::string_view text);
// The lines with `ends.lineBreak` between them, and after the last one when
// `ends.finalBreak`; no lines give no bytes.
std::string JoinLines(const std::vector<std::string>& lines, const LineEnds& ends);

// The line of `text` that starts at `at`, without its line break (LF, CR LF or CR);
// `at` moves past the line break. `at` must lie before the end of the text.
std::string_view NextMemoLine(std::string_view text, std::size_t& at);

// Splits a text at its line breaks (LF, CR LF or CR) the way a memo keeps lines:
// a final line break does not start another line; an empty text has no lines.
std::vector<std::string> SplitMemoLines(std::string_view text);

// The largest font text file that is read: 64 MiB. The largest font a header can
// describe, 224 lines of 255 x 255 values of at most three digits or "$FF" with their
// commas, " ; ", the comment character and CR LF, takes 224 x 260109 = 58264416 bytes
// as this program writes it; ReadFontText bounds what may come with it, so that every
// text it accepts is written again within this limit and can be opened again.
inline constexpr std::size_t kMaxFontTextBytes = std::size_t{64} << 20;

// The bytes of a saved font text, for ReadFontText. Only a regular file is read, so a
// pipe without a writer cannot stop a run. Throws UserError with a German
// sentence (UTF-8) naming the file and why it cannot be read: not there, a folder, no
// regular file, no permission, larger than any font text (kMaxFontTextBytes).
std::string ReadFontTextFile(const std::string& path);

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

// Whether two names lead to one file, written or read: the same device and inode for what
// is there (the name of an open descriptor counts as the file it has open), the same folder
// and name for a file that is not there yet; links are followed.
bool SameFile(const std::string& first, const std::string& second);

// Whether the name leads to an open descriptor of this process: /dev/stdout, /dev/fd/N,
// /proc/self/fd/N, or a link to one of them.
bool NamesOpenDescriptor(const std::string& path);

} // namespace zw
