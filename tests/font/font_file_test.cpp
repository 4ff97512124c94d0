// The POSIX forms of reading and writing files safely (file_write_posix.cpp,
// same_file_posix.cpp); font_file_windows_test.cpp has their Windows counterparts.
#include "font/font_file.h"

#include "model/system_reason.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zw {
namespace {

namespace fs = std::filesystem;

// A font text file is read up to the size of the largest font text; a sparse file
// stands for one.
TEST(ReadFontTextFile, ReadsAFileOfTheLimitWholeAndRefusesAByteMore) {
    const testing::ScratchFolder scratch("zw-read-font");
    const fs::path path = scratch.path() / "large.font";
    testing::WriteFileBytes(path, "Tiny:");
    fs::resize_file(path, kMaxFontTextBytes);
    const std::string bytes = ReadFontTextFile(path.string());
    EXPECT_EQ(bytes.size(), kMaxFontTextBytes);
    EXPECT_EQ(bytes.substr(0, 5), "Tiny:");

    fs::resize_file(path, kMaxFontTextBytes + 1);
    try {
        ReadFontTextFile(path.string());
        ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Die Datei \"" + path.string() +
                                             "\" ist mit 67108865 Bytes zu groß für einen "
                                             "Fonttext.");
    }
}

// A socket cannot be opened as a file; the message says what it is, in German.
TEST(ReadFontTextFile, NamesASocketInGerman) {
    const testing::ScratchFolder scratch("zw-read-font");
    const fs::path path = scratch.path() / "socket.font";
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    try {
        ReadFontTextFile(path.string());
        ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Die Datei \"" + path.string() +
                      "\" ist keine gewöhnliche Datei (ein Socket oder ein Gerät ohne Treiber) "
                      "und lässt sich nicht öffnen.");
    }
    close(fd);
}

// The window and the command line speak German, whatever the locale: no reason is the
// C library's text, and the errors a file operation can give have words of their own.
TEST(SystemReason, IsGermanForEveryError) {
    for (int error = 1; error < 150; ++error) {
        EXPECT_NE(SystemReason(error), std::strerror(error)) << error;
        EXPECT_FALSE(SystemReason(error).empty()) << error;
    }
    for (const int error : {EACCES,    ENOENT, ENOTDIR, EISDIR, ENOSPC,    EROFS,     EBADF,  ENXIO,
                            ENODEV,    EFBIG,  EINVAL,  ESPIPE, EPIPE,     ETIMEDOUT, EAGAIN, EINTR,
                            EOVERFLOW, ENOMEM, EXDEV,   EMLINK, ENOTEMPTY, EFAULT,    ESTALE}) {
        EXPECT_EQ(SystemReason(error).find("Systemfehler"), std::string::npos) << error;
    }
    EXPECT_EQ(SystemReason(4711), "Systemfehler 4711");
}

// The tests take write and read permission away inside the folder; it is given back
// before the folder is removed.
void GiveBackPermissions(const fs::path& folder) {
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
}

// A failed write names the file and the system's reason, leaves an existing file
// as it was and no temporary file behind.
struct FailureCase {
    const char* name;
    // Prepares the folder and gives the path to write; `existing` is a file whose
    // bytes must survive, or empty.
    std::function<fs::path(const fs::path& folder, fs::path& existing)> prepare;
    const char* reason; // as the user reads it, in German
    Replace replace = Replace::ByRename;
};

class WriteFileAtomicallyTest : public ::testing::Test {
  protected:
    static std::string Read(const fs::path& path) { return testing::FileBytes(path); }
    static void Put(const fs::path& path, const std::string& bytes) {
        testing::WriteFileBytes(path, bytes);
    }
    // Names in the folder other than the ones given: a left-over temporary file.
    std::vector<std::string> Strays(const std::vector<std::string>& expected) const {
        std::vector<std::string> strays;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (std::find(expected.begin(), expected.end(), name) == expected.end()) {
                strays.push_back(name);
            }
        }
        return strays;
    }

    testing::ScratchFolder scratch_{"zw-font-file", GiveBackPermissions};
    const fs::path folder_ = scratch_.path();

    static constexpr const char* kOld = "old contents\r\n";

    void ExpectRefusedAndUntouched(const FailureCase& c) {
        SCOPED_TRACE(c.name);
        const fs::path case_folder = folder_ / c.name;
        fs::create_directory(case_folder);
        fs::path existing;
        const fs::path path = c.prepare(case_folder, existing);
        try {
            WriteFileAtomically(path.string(), "new text\r\n", c.replace);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(path.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
        if (!existing.empty()) {
            EXPECT_EQ(Read(existing), kOld);
        }
        fs::permissions(case_folder, fs::perms::owner_all, fs::perm_options::add);
        for (const auto& entry : fs::recursive_directory_iterator(case_folder)) {
            EXPECT_EQ(entry.path().filename().string().rfind(".zeichenwerk-", 0), std::string::npos)
                << entry.path();
        }
    }
};

TEST_F(WriteFileAtomicallyTest, WritesExactlyTheBytesGiven) {
    const std::string bytes = std::string("F:\r\n$asm\r\n.db 1 ; \x80\xff\xe4\r\n$end asm\r\n") +
                              std::string(1, '\0') + "x";
    const fs::path path = folder_ / "a.font";
    WriteFileAtomically(path.string(), bytes);
    EXPECT_EQ(Read(path), bytes);
    EXPECT_TRUE(Strays({"a.font"}).empty());
}

TEST_F(WriteFileAtomicallyTest, EmptyTextGivesAnEmptyFile) {
    const fs::path path = folder_ / "empty.font";
    WriteFileAtomically(path.string(), "");
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0U);
}

TEST_F(WriteFileAtomicallyTest, ReplacesALongerFileWholeAndKeepsItsMode) {
    const fs::path path = folder_ / "old.font";
    Put(path, std::string(5000, 'x'));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteFileAtomically(path.string(), "new\r\n");
    EXPECT_EQ(Read(path), "new\r\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(Strays({"old.font"}).empty());
}

TEST_F(WriteFileAtomicallyTest, NewFileGetsTheModeTheUmaskAllows) {
    const mode_t previous = umask(027);
    const fs::path path = folder_ / "new.font";
    WriteFileAtomically(path.string(), "x");
    umask(previous);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640U);
}

TEST_F(WriteFileAtomicallyTest, ARelativeNameIsWrittenInTheWorkingFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(folder_);
    WriteFileAtomically("here.font", "abc");
    fs::current_path(before);
    EXPECT_EQ(Read(folder_ / "here.font"), "abc");
}

TEST_F(WriteFileAtomicallyTest, FollowsALinkAndKeepsIt) {
    const fs::path real = folder_ / "real.font";
    const fs::path link = folder_ / "link.font";
    Put(real, "old old old");
    fs::create_symlink(real, link);
    WriteFileAtomically(link.string(), "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(real), "new");
}

// A pipe (or a device such as /dev/stdout) cannot be replaced by a rename; the
// bytes go into it.
TEST_F(WriteFileAtomicallyTest, WritesIntoAPipeInsteadOfReplacingIt) {
    const fs::path pipe = folder_ / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    WriteFileAtomically(pipe.string(), "through the pipe\r\n");
    char buffer[64] = {};
    const ssize_t n = read(reader, buffer, sizeof buffer);
    close(reader);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0U),
              "through the pipe\r\n");
    EXPECT_TRUE(fs::is_fifo(pipe));
}

// A name that leads to an open descriptor of this process names what the shell put
// there (">> a.font", "{ echo h; ...; } > x"): the text goes into it where it
// stands, and neither the file before it nor the file itself is replaced.
TEST_F(WriteFileAtomicallyTest, ADescriptorIsWrittenIntoWhereItStands) {
    const fs::path target = folder_ / "shared.font";
    Put(target, "KEEP\r\n");
    const int fd = open(target.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct stat before {};
    ASSERT_EQ(fstat(fd, &before), 0);
    const std::string number = std::to_string(fd);
    fs::create_symlink("/dev/fd/" + number, folder_ / "to-fd");
    fs::create_symlink(folder_ / "to-fd", folder_ / "to-link");
    fs::create_symlink("/proc/self/fd/" + number, folder_ / "to-proc");

    std::string expected = "KEEP\r\n";
    for (const std::string& path :
         {"/dev/fd/" + number, "/proc/self/fd/" + number, (folder_ / "to-fd").string(),
          (folder_ / "to-link").string(), (folder_ / "to-proc").string()}) {
        SCOPED_TRACE(path);
        const std::string bytes = "text through " + path + "\r\n";
        WriteFileAtomically(path, bytes);
        expected += bytes;
        EXPECT_EQ(Read(target), expected);
    }
    struct stat after {};
    ASSERT_EQ(stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_TRUE(fs::is_symlink(folder_ / "to-fd"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "to-proc"));
    EXPECT_TRUE(Strays({"shared.font", "to-fd", "to-link", "to-proc"}).empty());
    close(fd);
}

// A closed descriptor (standard output closed, say) is an error, and a link to it stays
// the link it was rather than becoming a regular file.
TEST_F(WriteFileAtomicallyTest, AClosedDescriptorIsAnErrorAndItsLinkStays) {
    const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    close(fd);
    const std::string closed = "/dev/fd/" + std::to_string(fd);
    const fs::path link = folder_ / "closed.font";
    fs::create_symlink(closed, link);
    for (const std::string& path : {closed, link.string()}) {
        SCOPED_TRACE(path);
        try {
            WriteFileAtomically(path, "lost\r\n");
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(SystemReason(EBADF)), std::string::npos)
                << e.what();
        }
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), closed);
        EXPECT_TRUE(Strays({"closed.font"}).empty());
    }
}

// A link whose file is missing gets that file, as the shell's ">" would create it; the
// link itself is never replaced by a regular file.
TEST_F(WriteFileAtomicallyTest, ADanglingLinkGetsTheFileItPointsTo) {
    const fs::path link = folder_ / "link.font";
    fs::create_symlink("made.font", link);
    WriteFileAtomically(link.string(), "new\r\n");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(folder_ / "made.font"), "new\r\n");

    const fs::path nowhere = folder_ / "nowhere.font";
    fs::create_symlink(folder_ / "missing" / "a.font", nowhere);
    EXPECT_THROW(WriteFileAtomically(nowhere.string(), "new\r\n"), std::runtime_error);
    EXPECT_TRUE(fs::is_symlink(nowhere));
    EXPECT_TRUE(Strays({"link.font", "made.font", "nowhere.font"}).empty());
}

// Root passes every permission check of the system; a file that no one may write is
// refused by its mode all the same, replaced or written into, with one name or two.
TEST_F(WriteFileAtomicallyTest, AFailureLeavesEverythingAsItWas) {
    const auto locked = [](const char* name, bool secondName) {
        return [name, secondName](const fs::path& folder, fs::path& existing) {
            existing = folder / name;
            Put(existing, kOld);
            if (secondName) {
                fs::create_hard_link(existing, folder / "other-name.font");
            }
            fs::permissions(existing,
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            return existing;
        };
    };
    const FailureCase cases[] = {
        {"missing folder",
         [](const fs::path& folder, fs::path&) { return folder / "missing" / "a.font"; },
         "Ordner oder Datei nicht vorhanden"},
        {"parent is a file",
         [&](const fs::path& folder, fs::path& existing) {
             existing = folder / "plain";
             Put(existing, kOld);
             return existing / "a.font";
         },
         "ein Teil des Pfades ist kein Ordner"},
        {"name of a folder",
         [](const fs::path& folder, fs::path&) {
             fs::create_directory(folder / "sub.font");
             return folder / "sub.font";
         },
         "ist ein Ordner"},
        {"write-protected file", locked("locked.font", false), "sie ist schreibgeschützt"},
        {"write-protected file, written into where needed", locked("locked.font", false),
         "sie ist schreibgeschützt", Replace::InPlaceWhereNeeded},
        {"write-protected file of two names", locked("locked.font", true),
         "sie ist schreibgeschützt", Replace::InPlaceWhereNeeded},
    };
    for (const FailureCase& c : cases) {
        ExpectRefusedAndUntouched(c);
    }
}

// What the system refuses for want of permission, which root is never refused.
TEST_F(WriteFileAtomicallyTest, WithoutPermissionNothingIsTouched) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root passes every permission check; scripts/test.sh runs this as nobody";
    }
    const FailureCase cases[] = {
        {"read-only folder",
         [&](const fs::path& folder, fs::path& existing) {
             fs::create_directory(folder / "ro");
             existing = folder / "ro" / "a.font";
             Put(existing, kOld);
             fs::permissions(folder / "ro", fs::perms::owner_read | fs::perms::owner_exec);
             return existing;
         },
         "keine Berechtigung"},
    };
    for (const FailureCase& c : cases) {
        ExpectRefusedAndUntouched(c);
    }
}

// Root replacing a file of another user gives the new file back to that user and group,
// with the old mode; as anybody else there is no other owner to keep.
TEST_F(WriteFileAtomicallyTest, AReplacedFileKeepsItsOwnerGroupAndMode) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    const struct passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const gid_t group = nobody->pw_gid;
    const fs::path path = folder_ / "theirs.font";
    Put(path, "old\r\n");
    ASSERT_EQ(chown(path.c_str(), nobody->pw_uid, group), 0);
    ASSERT_EQ(chmod(path.c_str(), 0604), 0);
    for (const Replace replace : {Replace::ByRename, Replace::InPlaceWhereNeeded}) {
        WriteFileAtomically(path.string(), "new\r\n", replace);
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, nobody->pw_uid);
        EXPECT_EQ(info.st_gid, group);
        EXPECT_EQ(info.st_mode & 07777, 0604U);
        EXPECT_EQ(Read(path), "new\r\n");
    }
    EXPECT_TRUE(Strays({"theirs.font"}).empty());
}

// A rename would give one name the new bytes and leave the others with the old ones;
// the file is written into instead, shorter or longer than before.
TEST_F(WriteFileAtomicallyTest, AFileWithMoreThanOneNameIsWrittenIntoAndStaysOneFile) {
    const fs::path first = folder_ / "first.font";
    const fs::path second = folder_ / "second.font";
    Put(first, std::string(300, 'x'));
    fs::create_hard_link(first, second);
    struct stat before {};
    ASSERT_EQ(stat(first.c_str(), &before), 0);
    for (const std::string& bytes : {std::string("short\r\n"), std::string(1000, 'y')}) {
        WriteFileAtomically(second.string(), bytes, Replace::InPlaceWhereNeeded);
        EXPECT_EQ(Read(first), bytes);
        EXPECT_EQ(Read(second), bytes);
    }
    struct stat after {};
    ASSERT_EQ(stat(first.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2U);
    EXPECT_TRUE(Strays({"first.font", "second.font"}).empty());
}

// In a folder where no file can be made, a writable file is written into; a new file or
// a write-protected one is refused as before, and the rename-only writer still refuses.
TEST_F(WriteFileAtomicallyTest, AWritableFileInAReadOnlyFolderIsWrittenInto) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root makes files in read-only folders";
    }
    const fs::path ro = folder_ / "ro";
    fs::create_directory(ro);
    Put(ro / "open.font", "old old old\r\n");
    Put(ro / "locked.font", "locked\r\n");
    fs::permissions(ro / "locked.font", fs::perms::owner_read);
    fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);

    EXPECT_THROW(WriteFileAtomically((ro / "open.font").string(), "new\r\n"), std::runtime_error);
    EXPECT_EQ(Read(ro / "open.font"), "old old old\r\n");
    WriteFileAtomically((ro / "open.font").string(), "new\r\n", Replace::InPlaceWhereNeeded);
    EXPECT_EQ(Read(ro / "open.font"), "new\r\n");
    for (const char* refused : {"new.font", "locked.font"}) {
        SCOPED_TRACE(refused);
        try {
            WriteFileAtomically((ro / refused).string(), "x\r\n", Replace::InPlaceWhereNeeded);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            const char* reason =
                refused == std::string("locked.font") ? "schreibgeschützt" : "keine Berechtigung";
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(Read(ro / "locked.font"), "locked\r\n");
    fs::permissions(ro, fs::perms::owner_all);
    EXPECT_EQ(Strays({"ro"}), std::vector<std::string>{});
    std::vector<std::string> inRo;
    for (const auto& entry : fs::directory_iterator(ro)) {
        inRo.push_back(entry.path().filename().string());
    }
    std::sort(inRo.begin(), inRo.end());
    EXPECT_EQ(inRo, (std::vector<std::string>{"locked.font", "open.font"}));
}

// Prepared writes change nothing until they are committed, and leave nothing when they
// never are; committed together, a failure after the renames puts back the old file and
// takes away the new one.
TEST_F(WriteFileAtomicallyTest, PreparedWritesLandTogetherOrNotAtAll) {
    const fs::path old = folder_ / "old.font";
    const fs::path made = folder_ / "made.png";
    const fs::path pipe = folder_ / "pipe";
    Put(old, "old\r\n");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const std::vector<std::string> names = {"made.png", "old.font", "pipe"};
    {
        PreparedWrite text(old.string(), "new\r\n");
        PreparedWrite picture(made.string(), "picture");
        EXPECT_EQ(Read(old), "old\r\n");
        EXPECT_FALSE(fs::exists(made));
    }
    EXPECT_TRUE(Strays({"old.font", "pipe"}).empty());

    {
        PreparedWrite text(old.string(), "new\r\n");
        PreparedWrite picture(made.string(), "picture");
        PreparedWrite stream(pipe.string(), "stream");
        EXPECT_TRUE(text.renames());
        EXPECT_FALSE(stream.renames());
        bool lastRan = false;
        EXPECT_THROW(CommitTogether({&stream, &text, &picture},
                                    [&] {
                                        lastRan = true;
                                        EXPECT_EQ(Read(old), "new\r\n");
                                        EXPECT_EQ(Read(made), "picture");
                                        throw std::runtime_error("stream broken");
                                    }),
                     std::runtime_error);
        EXPECT_TRUE(lastRan);
        EXPECT_EQ(Read(old), "old\r\n");
        EXPECT_FALSE(fs::exists(made));
    }
    EXPECT_TRUE(Strays({"old.font", "pipe"}).empty());
    char buffer[16] = {};
    EXPECT_EQ(read(reader, buffer, sizeof buffer), 6) << "the stream was written before `last`";

    {
        PreparedWrite text(old.string(), "new\r\n");
        PreparedWrite picture(made.string(), "picture");
        CommitTogether({&text, &picture});
    }
    EXPECT_EQ(Read(old), "new\r\n");
    EXPECT_EQ(Read(made), "picture");
    EXPECT_TRUE(Strays(names).empty());
    close(reader);
}

class SameFileTest : public WriteFileAtomicallyTest {};

TEST_F(SameFileTest, NamesOfOneFileAndOfTwo) {
    const fs::path file = folder_ / "a.font";
    Put(file, "a");
    Put(folder_ / "b.font", "b");
    fs::create_directory(folder_ / "sub");
    fs::create_symlink(file, folder_ / "link.font");
    fs::create_symlink(folder_ / "later.font", folder_ / "dangling.font");
    fs::create_hard_link(file, folder_ / "hard.font");
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::string own = "/dev/fd/" + std::to_string(fd);
    const std::string f = folder_.string();
    const struct {
        std::string first;
        std::string second;
        bool same;
    } cases[] = {
        {f + "/a.font", f + "/a.font", true},
        {f + "/a.font", f + "/./sub/../a.font", true},
        {f + "/a.font", f + "/link.font", true},
        {f + "/a.font", f + "/hard.font", true},
        {f + "/a.font", own, true},
        {own, "/proc/self/fd/" + std::to_string(fd), true},
        {f + "/later.font", f + "/sub/../later.font", true}, // neither there yet
        {f + "/later.font", f + "/dangling.font", true},
        {f + "/a.font", f + "/b.font", false},
        {f + "/later.font", f + "/other.font", false},
        {f + "/later.font", f + "/sub/later.font", false},
        {f + "/a.font", f + "/a.font/x", false},
        {f + "/sub", f + "/sub/a.font", false},
        {f + "/missing/x.font", f + "/b.font", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + " / " + c.second);
        EXPECT_EQ(SameFile(c.first, c.second), c.same);
        EXPECT_EQ(SameFile(c.second, c.first), c.same);
    }
    EXPECT_TRUE(NamesOpenDescriptor(own));
    EXPECT_TRUE(NamesOpenDescriptor("/dev/stdout"));
    EXPECT_FALSE(NamesOpenDescriptor(file.string()));
    EXPECT_FALSE(NamesOpenDescriptor((folder_ / "link.font").string()));
    close(fd);
}

} // namespace
} // namespace zw
