// zeichenwerk-cli.exe as a Windows process: what cli_test.cpp checks around POSIX's
// names, here around Windows' own (a write-protected file, a file another program holds
// open, one file by a second spelling, NUL, UTF-8 names, standard output in binary).
#include "cli_run.h"

#include "support/dejavu.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>
#include <windows.h>

namespace zw {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::FileBytes;

const std::string kSans = testing::DejaVuFile("DejaVuSans.ttf");

class CliWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directory(out_); }
    void TearDown() override {
        for (const auto& entry : fs::recursive_directory_iterator(scratch_)) {
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
    }

    // The notes about the code page and the font's own glyphs are left out of `err`, as
    // cli_test.cpp's runs leave them out.
    CliRun Run(const std::vector<std::string>& args) {
        testing::CliStart start;
        start.folder = out_;
        CliRun run = testing::RunCli(args, scratch_, start);
        std::string kept;
        for (std::size_t at = 0; at < run.err.size();) {
            const std::size_t end = std::min(run.err.find('\n', at), run.err.size());
            const std::string line = run.err.substr(at, end - at);
            if (line.rfind("zeichenwerk-cli: Hinweis: ", 0) != 0 &&
                line.rfind("zeichenwerk-cli: Warnung: ", 0) != 0) {
                kept += line + '\n';
            }
            at = end + 1;
        }
        run.err = kept;
        return run;
    }
    // The names in out_ (the working folder), sorted: a stray file shows here.
    std::vector<std::string> OutFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(out_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::size_t LineCount(const std::string& text) {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    testing::ScratchFolder folder_{"zw-cli"};
    const fs::path scratch_ = folder_.path();
    const fs::path out_ = scratch_ / "out";
};

// Standard output is binary: the font text keeps its CR LF (in text mode it would be
// CR CR LF), byte for byte the file -o writes.
TEST_F(CliWindowsTest, StandardOutputGivesTheBytesOfTheFile) {
    const CliRun file = Run({"--font-file", kSans, "--size", "12", "-o", "a.font"});
    ASSERT_EQ(file.exitCode, 0) << file.err;
    const CliRun out = Run({"--font-file", kSans, "--size", "12", "-o", "-"});
    ASSERT_EQ(out.exitCode, 0) << out.err;
    const std::string written = FileBytes(out_ / "a.font");
    EXPECT_EQ(out.out, written);
    EXPECT_EQ(written.find("\r\r\n"), std::string::npos);
    EXPECT_NE(written.find("$asm\r\n"), std::string::npos);
}

// Arguments and file names are UTF-8 through the program's manifest: "Łódź.font" is
// written under its own name, not under "Lódz.font" of the ANSI code page.
TEST_F(CliWindowsTest, AFileNameOutsideTheAnsiCodePageIsKept) {
    const std::string name = "\xC5\x81\xC3\xB3\x64\xC5\xBA.font";
    const CliRun run = Run({"--font-file", kSans, "--size", "8", "-o", name});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(out_ / fs::u8path(name)));
    EXPECT_EQ(OutFolder(), std::vector<std::string>{fs::u8path(name).string()});
}

// Every error is one German line on standard error, an exit code, and no file touched.
TEST_F(CliWindowsTest, EveryErrorIsOneLineAnExitCodeAndNoFile) {
    const fs::path target = out_ / "old.font";
    const std::string old = "old\r\n";
    const fs::path held = out_ / "held.font";
    const fs::path longName = out_ / "a long name.font";
    testing::WriteFileBytes(longName, old);
    wchar_t shortName[MAX_PATH];
    const DWORD shortLength = GetShortPathNameW(longName.c_str(), shortName, MAX_PATH);
    ASSERT_GT(shortLength, 0u);
    const std::string shortPath = fs::path(std::wstring(shortName, shortLength)).string();
    fs::create_directory(out_ / "sub");
    const fs::path fontCopy = out_ / "mine.ttf";
    fs::copy_file(kSans, fontCopy);
    const std::string fontBytes = FileBytes(fontCopy);
    const struct {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string mentions;
        bool readOnly = false;
        bool heldOpen = false;
    } cases[] = {
        {"read-only target",
         {"--font-file", kSans, "-o", target.string()},
         1,
         "kann nicht überschrieben werden: sie ist schreibgeschützt.",
         true},
        {"target held open by another program",
         {"--font-file", kSans, "-o", held.string()},
         1,
         "ein anderes Programm hat sie geöffnet",
         false,
         true},
        {"preview held open by another program, with -o",
         {"--font-file", kSans, "-o", target.string(), "--preview", held.string()},
         1,
         "ein anderes Programm hat sie geöffnet",
         false,
         true},
        {"output folder missing",
         {"--font-file", kSans, "-o", (out_ / "missing" / "a.font").string()},
         1,
         "kann nicht angelegt werden: Ordner oder Datei nicht vorhanden.",
         false},
        {"font file is the null device",
         {"--font-file", "NUL", "-o", "x.font"},
         1,
         "ist ein Gerät"},
        {"font file is a folder",
         {"--font-file", out_.string(), "-o", "x.font"},
         1,
         "ist ein Ordner"},
        {"preview is the output by its short name",
         {"--font-file", kSans, "-o", longName.string(), "--preview", shortPath},
         2,
         "-o und --preview nennen dieselbe Datei"},
        {"preview is the output through ..",
         {"--font-file", kSans, "-o", "old.font", "--preview", "sub\\..\\OLD.FONT"},
         2,
         "-o und --preview nennen dieselbe Datei"},
        {"output replaces the font file through another spelling",
         {"--font-file", fontCopy.string(), "-o", "SUB/../Mine.ttf"},
         2,
         "-o und --font-file nennen dieselbe Datei"},
        {"preview and output to standard output",
         {"--font-file", kSans, "-o", "-", "--preview", "/dev/stdout"},
         2,
         "dasselbe Ziel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::WriteFileBytes(target, old);
        testing::WriteFileBytes(held, old);
        if (c.readOnly) {
            ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        HANDLE holder = INVALID_HANDLE_VALUE;
        if (c.heldOpen) {
            holder = CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(holder, INVALID_HANDLE_VALUE);
        }
        const CliRun run = Run(c.args);
        if (holder != INVALID_HANDLE_VALUE) {
            CloseHandle(holder);
        }
        SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(LineCount(run.err), 1u) << run.err;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(FileBytes(target), old);
        EXPECT_EQ(FileBytes(held), old);
        EXPECT_EQ(FileBytes(longName), old);
        EXPECT_EQ(FileBytes(fontCopy), fontBytes);
        EXPECT_EQ(OutFolder(), (std::vector<std::string>{"a long name.font", "held.font",
                                                         "mine.ttf", "old.font", "sub"}));
    }
}

// A named pipe that another program reads (as a build tool may hand one over) gets the
// font text written into it, byte for byte; it is neither replaced nor looked at before,
// which would take the one instance the reader offers.
TEST_F(CliWindowsTest, ANamedPipeGetsTheFontTextWrittenIntoIt) {
    const std::string name = "\\\\.\\pipe\\zw-cli-test-" + std::to_string(GetCurrentProcessId());
    HANDLE pipe = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                   0, 4096, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    std::string received;
    std::thread reader([&] {
        ConnectNamedPipe(pipe, nullptr);
        char buffer[65536];
        DWORD got = 0;
        while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
            received.append(buffer, got);
        }
    });
    const CliRun run = Run({"--font-file", kSans, "--size", "12", "-o", name});
    reader.join();
    CloseHandle(pipe);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const CliRun file = Run({"--font-file", kSans, "--size", "12", "-o", "a.font"});
    ASSERT_EQ(file.exitCode, 0) << file.err;
    EXPECT_EQ(received, FileBytes(out_ / "a.font"));
}

// NUL takes what is written, as /dev/null does: a run that checks a font without a file.
TEST_F(CliWindowsTest, TheNullDeviceTakesTheOutput) {
    const CliRun run = Run({"--font-file", kSans, "--size", "10", "-o", "NUL", "--preview", "nul"});
    EXPECT_EQ(run.exitCode, 2) << "one device under two spellings is one target";
    const CliRun alone = Run({"--font-file", kSans, "--size", "10", "-o", "NUL"});
    EXPECT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_TRUE(OutFolder().empty());
}

} // namespace
} // namespace zw
