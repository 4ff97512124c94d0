// The Windows forms of reading and writing files safely (file_write_windows.cpp,
// same_file_windows.cpp, readable_file_windows.cpp): the counterparts of
// font_file_test.cpp's POSIX cases (a write-protected file, a file another program holds
// open, names of one file by another spelling, devices).
#include "font/font_file.h"

#include "model/windows_reason.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <windows.h>

namespace zw {
namespace {

namespace fs = std::filesystem;

// The tests make files read-only; they are made writable again before the folder goes.
void GiveBackWriting(const fs::path& folder) {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

class WindowsFileTest : public ::testing::Test {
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
    // The message of the write, or "" when it went through.
    static std::string Refusal(const std::string& path, const std::string& bytes,
                               Replace replace = Replace::ByRename) {
        try {
            WriteFileAtomically(path, bytes, replace);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return {};
    }

    testing::ScratchFolder scratch_{"zw-font-file", GiveBackWriting};
    const fs::path folder_ = scratch_.path();
};

TEST_F(WindowsFileTest, WritesExactlyTheBytesAndReplacesALongerFileWhole) {
    const fs::path path = folder_ / "a.font";
    const std::string bytes = std::string("Font:\r\n$asm\r\n\x1A\0\xFF", 16);
    WriteFileAtomically(path.string(), bytes);
    EXPECT_EQ(Read(path), bytes);
    Put(path, std::string(5000, 'x'));
    WriteFileAtomically(path.string(), "short\r\n");
    EXPECT_EQ(Read(path), "short\r\n");
    WriteFileAtomically(path.string(), "");
    EXPECT_EQ(Read(path), "");
    EXPECT_EQ(Strays({"a.font"}), std::vector<std::string>{});
}

// ReplaceFileW gives the new file the old one's attributes (and access rights), as an
// editor that saves in place would keep them.
TEST_F(WindowsFileTest, AReplacedFileKeepsItsAttributes) {
    if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr) {
        GTEST_SKIP() << "Wine's ReplaceFileW does not carry the old file's attributes over";
    }
    const fs::path path = folder_ / "hidden.font";
    Put(path, "old\r\n");
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
    WriteFileAtomically(path.string(), "new\r\n");
    EXPECT_EQ(Read(path), "new\r\n");
    EXPECT_NE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(Strays({"hidden.font"}), std::vector<std::string>{});
}

// Every refusal names the file and the reason in German, on one line, leaves the old
// bytes and no temporary file.
TEST_F(WindowsFileTest, RefusalsLeaveEverythingAsItWas) {
    const fs::path readOnly = folder_ / "read-only.font";
    Put(readOnly, "old\r\n");
    ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    fs::create_directory(folder_ / "sub");
    const struct {
        const char* name;
        fs::path path;
        std::string reason;
    } cases[] = {
        {"read-only file", readOnly, "kann nicht überschrieben werden: sie ist schreibgeschützt."},
        {"folder missing", folder_ / "missing" / "a.font",
         "kann nicht angelegt werden: Ordner oder Datei nicht vorhanden."},
        {"a folder", folder_ / "sub", "kann nicht angelegt werden: ist ein Ordner."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = Refusal(c.path.string(), "new\r\n");
        EXPECT_EQ(message, "Die Datei \"" + c.path.string() + "\" " + c.reason);
    }
    EXPECT_EQ(Read(readOnly), "old\r\n");
    EXPECT_EQ(Strays({"read-only.font", "sub"}), std::vector<std::string>{});
}

// Another program that holds the file open without letting others remove it (as most
// editors and viewers open a file) keeps it from being replaced: a clean error, the old
// bytes kept. One that lets others replace it does not stand in the way.
TEST_F(WindowsFileTest, AFileHeldOpenByAnotherProgramIsRefusedCleanly) {
    const fs::path path = folder_ / "open.font";
    Put(path, "old\r\n");
    for (const Replace replace : {Replace::ByRename, Replace::InPlaceWhereNeeded}) {
        HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        EXPECT_EQ(Refusal(path.string(), "new\r\n", replace),
                  "Die Datei \"" + path.string() +
                      "\" kann nicht überschrieben werden: ein anderes Programm hat sie "
                      "geöffnet. Bitte dort schließen und noch einmal versuchen.");
        CloseHandle(held);
        EXPECT_EQ(Read(path), "old\r\n");
        EXPECT_EQ(Strays({"open.font"}), std::vector<std::string>{});
    }
    HANDLE sharing = CreateFileW(path.c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(sharing, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Refusal(path.string(), "new\r\n"), "");
    CloseHandle(sharing);
    EXPECT_EQ(Read(path), "new\r\n");
}

// A device is written into, never replaced: NUL takes the bytes and no file appears.
TEST_F(WindowsFileTest, TheNullDeviceIsWrittenInto) {
    EXPECT_EQ(Refusal("NUL", "bytes\r\n"), "");
    EXPECT_EQ(Refusal((folder_ / "NUL").string(), "bytes\r\n"), "");
    EXPECT_EQ(Strays({}), std::vector<std::string>{});
}

// A file with a second name (a hard link on NTFS) stays one file when the command line
// writes it: written into, both names give the new bytes.
TEST_F(WindowsFileTest, AFileWithMoreThanOneNameIsWrittenIntoAndStaysOneFile) {
    const fs::path first = folder_ / "first.font";
    const fs::path second = folder_ / "second.font";
    Put(first, std::string(300, 'o'));
    if (!CreateHardLinkW(second.c_str(), first.c_str(), nullptr)) {
        GTEST_SKIP() << "this file system has no hard links";
    }
    WriteFileAtomically(first.string(), "new\r\n", Replace::InPlaceWhereNeeded);
    EXPECT_EQ(Read(first), "new\r\n");
    EXPECT_EQ(Read(second), "new\r\n");
    EXPECT_TRUE(SameFile(first.string(), second.string()));
}

// Both files land, or neither: a failure after the replaces puts the old file back and
// takes the new one away.
TEST_F(WindowsFileTest, PreparedWritesLandTogetherOrNotAtAll) {
    const fs::path old = folder_ / "old.font";
    const fs::path made = folder_ / "made.png";
    Put(old, "old\r\n");
    {
        PreparedWrite text(old.string(), "new\r\n");
        PreparedWrite picture(made.string(), "picture");
        EXPECT_TRUE(text.renames());
        EXPECT_THROW(CommitTogether({&text, &picture},
                                    [] { throw std::runtime_error("standard output failed"); }),
                     std::runtime_error);
    }
    EXPECT_EQ(Read(old), "old\r\n");
    EXPECT_FALSE(fs::exists(made));
    EXPECT_EQ(Strays({"old.font"}), std::vector<std::string>{});
    {
        PreparedWrite text(old.string(), "new\r\n");
        PreparedWrite picture(made.string(), "picture");
        CommitTogether({&text, &picture});
    }
    EXPECT_EQ(Read(old), "new\r\n");
    EXPECT_EQ(Read(made), "picture");
    EXPECT_EQ(Strays({"old.font", "made.png"}), std::vector<std::string>{});
}

// Arguments and file names are UTF-8 (the programs' manifest makes them so); a name that
// is no UTF-8 is refused in German rather than written under a garbled name.
TEST_F(WindowsFileTest, FileNamesAreUtf8) {
    const std::string name = "\xC5\x81\xC3\xB3\x64\xC5\xBA.font"; // Łódź.font
    const fs::path path = folder_ / fs::u8path(name);
    WriteFileAtomically((folder_.string() + "\\" + name), "Lodz\r\n");
    EXPECT_EQ(Read(path), "Lodz\r\n");
    EXPECT_EQ(ReadFontTextFile(folder_.string() + "\\" + name), "Lodz\r\n");
    EXPECT_EQ(Refusal(folder_.string() + "\\bad\xFF.font", "x"),
              "Die Datei \"" + folder_.string() +
                  "\\bad\xFF.font\" kann nicht angelegt werden: ungültige Zeichenfolge im "
                  "Dateinamen.");
}

// Windows' errors have German reasons of their own, as errno values have.
TEST(WindowsReason, IsGermanForTheErrorsOfFileOperations) {
    for (const unsigned long error :
         {ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_SHARING_VIOLATION,
          ERROR_LOCK_VIOLATION, ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL, ERROR_WRITE_PROTECT,
          ERROR_INVALID_NAME, ERROR_FILENAME_EXCED_RANGE, ERROR_NOT_READY, ERROR_BROKEN_PIPE,
          ERROR_NOT_SAME_DEVICE, ERROR_USER_MAPPED_FILE, ERROR_NO_UNICODE_TRANSLATION}) {
        const std::string reason = WindowsReason(error);
        EXPECT_FALSE(reason.empty()) << error;
        EXPECT_EQ(reason.find("Windows-Fehler"), std::string::npos) << error;
    }
    EXPECT_EQ(WindowsReason(ERROR_SHARING_VIOLATION),
              "die Datei ist von einem anderen Programm geöffnet");
    EXPECT_EQ(WindowsReason(4711), "Windows-Fehler 4711");
}

// A font text file is read up to the size of the largest font text; a sparse file
// stands for one. A folder, a device and a missing file are named as what they are.
TEST_F(WindowsFileTest, AFontTextIsReadUpToItsLimitAndOtherNamesAreRefused) {
    const fs::path path = folder_ / "large.font";
    Put(path, "Tiny:");
    fs::resize_file(path, kMaxFontTextBytes);
    const std::string bytes = ReadFontTextFile(path.string());
    EXPECT_EQ(bytes.size(), kMaxFontTextBytes);
    EXPECT_EQ(bytes.substr(0, 5), "Tiny:");
    fs::resize_file(path, kMaxFontTextBytes + 1);
    const struct {
        std::string path;
        std::string refusal;
    } cases[] = {
        {path.string(), "ist mit 67108865 Bytes zu groß für einen Fonttext."},
        {folder_.string(), "ist ein Ordner."},
        {"NUL", "ist keine gewöhnliche Datei."},
        {(folder_ / "none.font").string(), "gibt es nicht."},
        {(folder_ / "none" / "a.font").string(), "gibt es nicht."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            ReadFontTextFile(c.path);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Die Datei \"" + c.path + "\" " + c.refusal);
        }
    }
}

// Windows spells one file many ways: either slash, any case, "." and "..", its short
// 8.3 name, a second (hard) name; a file not there yet by its folder and name alike.
TEST_F(WindowsFileTest, SameFileThroughEverySpelling) {
    const fs::path file = folder_ / "a long name.font";
    Put(file, "a");
    Put(folder_ / "b.font", "b");
    fs::create_directory(folder_ / "sub");
    const std::string f = folder_.string();
    wchar_t shortName[MAX_PATH];
    const DWORD shortLength = GetShortPathNameW(file.c_str(), shortName, MAX_PATH);
    ASSERT_GT(shortLength, 0u);
    const std::string shortPath = fs::path(std::wstring(shortName, shortLength)).string();
    ASSERT_NE(shortPath, file.string()) << "no 8.3 name";
    std::string upper = file.string();
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; });
    std::string forward = file.string();
    std::replace(forward.begin(), forward.end(), '\\', '/');
    const struct {
        std::string first;
        std::string second;
        bool same;
    } cases[] = {
        {file.string(), shortPath, true},
        {file.string(), upper, true},
        {file.string(), forward, true},
        {file.string(), f + "\\sub\\..\\.\\a long name.font", true},
        {f + "\\later.font", f + "\\sub\\..\\LATER.font", true}, // neither there yet
        {"NUL", "nul", true},
        {file.string(), f + "\\b.font", false},
        {f + "\\later.font", f + "\\other.font", false},
        {f + "\\later.font", f + "\\sub\\later.font", false},
        {f + "\\sub", f + "\\sub\\a.font", false},
        {f + "\\missing\\x.font", f + "\\b.font", false},
        {file.string(), "NUL", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + " / " + c.second);
        EXPECT_EQ(SameFile(c.first, c.second), c.same);
        EXPECT_EQ(SameFile(c.second, c.first), c.same);
    }
    EXPECT_TRUE(NamesOpenDescriptor("/dev/stdout"));
    EXPECT_FALSE(NamesOpenDescriptor(file.string()));
}

} // namespace
} // namespace zw
