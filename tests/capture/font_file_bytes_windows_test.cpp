// Font files read on Windows (readable_file_windows.cpp, font_memory_windows.cpp): the
// counterparts of the POSIX cases of freetype_rasteriser_test.cpp that Wine cannot show
// (access rights) or Windows does not have (FIFOs, sockets).
#include "capture_fixture.h"

#include "support/dejavu.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <windows.h>

namespace zw {
namespace {

using testing::ExpectRefused;

// A font another program holds open for itself alone cannot be read; the message says
// so, and the same file draws once it is let go.
TEST(FontFileBytesWindows, AFontFileHeldByAnotherProgramIsNamedSo) {
    const testing::ScratchFolder folder("zw-held");
    const std::filesystem::path held = folder.path() / "held.ttf";
    std::filesystem::copy_file(testing::DejaVuFile("DejaVuSans.ttf"), held);
    FontSpec font = testing::DejaVu("DejaVuSans.ttf", 12);
    font.file = held.string();
    HANDLE alone = CreateFileW(held.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(alone, INVALID_HANDLE_VALUE);
    ExpectRefused(font, "\" lässt sich nicht öffnen: die Datei ist von einem anderen Programm "
                        "geöffnet.");
    CloseHandle(alone);
    testing::FreeTypeCapture drawn(font);
    EXPECT_GT(testing::InkCount(drawn.grab('A')), 0);
}

// Devices and folders are named as what they are; a font is read only from a file.
TEST(FontFileBytesWindows, DevicesAndFoldersAreNamedAsWhatTheyAre) {
    const testing::ScratchFolder folder("zw-kinds");
    FontSpec font = testing::DejaVu("DejaVuSans.ttf", 12);
    const struct {
        std::string file;
        const char* refusal;
    } cases[] = {
        {"NUL", "\"NUL\" ist ein Gerät; eine Schrift wird nur aus einer gewöhnlichen Datei "
                "gelesen."},
        {folder.path().string(), "\" ist ein Ordner."},
        {(folder.path() / "none.ttf").string(), "none.ttf\" gibt es nicht."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        font.file = c.file;
        ExpectRefused(font, c.refusal);
    }
}

} // namespace
} // namespace zw
