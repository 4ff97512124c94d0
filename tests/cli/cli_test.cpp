// zeichenwerk-cli run as a build would run it: exit codes, what it prints, and
// the files it leaves (or leaves alone).

#include "cli_run.h"
#include "usage_error_line.h"

#include "capture/freetype_rasteriser.h"
#include "font/bascom_font.h"
#include "font/conversion_job.h"
#include "font/preview_png.h"
#include "font/sample_text.h"
#include "font/text_layout.h"
#include "model/blank_edges.h"
#include "model/code_page.h"
#include "model/font_text.h"
#include "model/ink_bits.h"
#include "support/bdf_font.h"
#include "support/bitmap_font_files.h"
#include "support/dejavu.h"
#include "support/font_collection.h"
#include "support/font_text_decoder.h"
#include "support/scratch_folder.h"
#include "version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace zw {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::DecodedFont;
using testing::DecodeFontText;
using testing::FileBytes;

const std::string kSans = testing::DejaVuFile("DejaVuSans.ttf");
const std::string kSerif = testing::DejaVuFile("DejaVuSerif.ttf");
const std::string kSansBold = testing::DejaVuFile("DejaVuSans-Bold.ttf");

class CliTest : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directory(out_); }

    // The output folder is the working folder too, so a file written under an
    // unexpected name shows there.
    // The warnings about the font's own glyphs (missing, or cut by the cell) and the
    // note about the code page's codes without a character are left out of `err`: most
    // fonts draw some code of 32..255 so, and GlyphWarningsAndStrict tests them.
    CliRun Run(const std::vector<std::string>& args, testing::CliStart start = {}) {
        CliRun run = RunWithGlyphWarnings(args, std::move(start));
        std::string kept;
        std::istringstream lines(run.err);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("Warnung: Die Schrift hat kein Zeichen") == std::string::npos &&
                line.find("reicht die Tinte über die Zeichenzelle") == std::string::npos &&
                line.find("zeichenwerk-cli: Hinweis: In ") == std::string::npos) {
                kept += line + '\n';
            }
        }
        run.err = kept;
        return run;
    }
    CliRun RunWithGlyphWarnings(const std::vector<std::string>& args,
                                testing::CliStart start = {}) {
        start.folder = out_;
        return testing::RunCli(args, scratch_, start);
    }

    std::vector<std::string> OutFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(out_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::vector<std::string> Lines(const std::string& bytes) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos;
             start = at + 2) {
            lines.push_back(bytes.substr(start, at - start));
        }
        EXPECT_EQ(start, bytes.size()) << "text after the last CR LF";
        return lines;
    }

    static std::map<std::string, int> InfoOf(const std::string& text) {
        std::map<std::string, int> info;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            const std::size_t colon = line.find(": ");
            if (colon != std::string::npos) {
                info[line.substr(0, colon)] = std::stoi(line.substr(colon + 2));
            }
        }
        return info;
    }

    // A font text of three codes (32..34), 2 columns wide, in scratch_: read in a blink,
    // and its text is far smaller than its preview at a large scale.
    fs::path WriteSmallFontText() const {
        const fs::path path = scratch_ / "small.font";
        std::ofstream(path, std::ios::binary)
            << "Small:\r\n$asm\r\n.db 1,2,2,0\r\n.db 0,0 ;  \r\n.db 95,0 ; !\r\n.db 3,0 ; "
               "\"\r\n$end asm\r\n";
        return path;
    }

    // The names in out_ that start like the writer's temporary files.
    std::vector<std::string> TempFilesInOut() const {
        std::vector<std::string> names = OutFolder();
        std::erase_if(names,
                      [](const std::string& name) { return name.rfind(".zeichenwerk-", 0) != 0; });
        return names;
    }

    testing::ScratchFolder folder_{"zw-cli"};
    const fs::path scratch_ = folder_.path();
    const fs::path out_ = scratch_ / "out";
};

struct ErrorCase {
    const char* name;
    // "{scratch}" and "{out}" at the start stand for the folders, "{target}" anywhere for
    // the name of the file -o writes (in {out}, the working folder)
    std::vector<std::string> args;
    int exitCode;
    std::string mentions;
    bool takesOutput; // -o is prepended: once a new file, once an existing one
    bool stdoutClosed = false;
    // A descriptor the program starts with, open only for reading; -1 none.
    int readOnlyDescriptor = -1;
    bool stdinClosed = false;
};

// "!" on 8000 lines, for a preview too high for a PNG.
const std::string kManyLines = [] {
    std::string text = "!";
    for (int line = 1; line < 8000; ++line) {
        text += "\\n!";
    }
    return text;
}();

#ifndef _WIN32 // POSIX's names, descriptors, FIFOs, links, signals and limits;
               // cli_windows_test.cpp has the Windows counterparts
// The errors that only a process shows: the font and font-text files read, the files and
// descriptors written, names that lead to one file, a closed standard output. A wrong
// call that the options alone show is tested in-process (command_line_test.cpp).
TEST_F(CliTest, EveryErrorIsOneLineAnExitCodeAndNoFile) {
    const ErrorCase cases[] = {
        {"bitmap font without the pixel size",
         {"--font-file", "{scratch}/small.bdf", "--pixels", "13"},
         1,
         "in 13 Pixel, nur in 12 Pixel.",
         true},
        // The font's cell fits at this size, the ink of "‰" reaches past column 255.
        {"a cell by ink over 255",
         {"--font-file", kSans, "--pixels", "200", "--cell", "ink"},
         1,
         "Die Zeichenzelle für alle Tinte des Bereichs (234 × 269 Pixel",
         true},
        {"face the file does not have",
         {"--font-file", kSans, "--face", "1"},
         1,
         "hat keine Schrift Nummer 1, nur die Nummer 0.",
         true},
        {"family not installed",
         {"--font", "Zeichenwerk Nirgends"},
         1,
         "Zeichenwerk Nirgends",
         true},
        {"font file missing",
         {"--font-file", "{scratch}/none.ttf"},
         1,
         "none.ttf\" gibt es nicht",
         true},
        {"file that is no font",
         {"--font-file", "{scratch}/plain.ttf"},
         1,
         "plain.ttf\" ist in keinem Schriftformat",
         true},
        {"file shorter than any font",
         {"--font-file", "{scratch}/short.ttf"},
         1,
         "short.ttf\" ist zu kurz für ein Schriftformat",
         true},
        {"font file is a folder", {"--font-file", "{scratch}/fonts"}, 1, "ist ein Ordner", true},
        {"font file is a pipe", {"--font-file", "{scratch}/pipe"}, 1, "ist eine Pipe", true},
        {"font file is a device", {"--font-file", "/dev/null"}, 1, "ist ein Gerät", true},
        {"font file empty", {"--font-file", "{scratch}/empty.ttf"}, 1, "ist leer", true},
        {"font file cut short",
         {"--font-file", "{scratch}/cut.ttf"},
         1,
         "cut.ttf\" ist abgeschnitten",
         true},
        {"bitmap font without the size",
         {"--font-file", "{scratch}/small.bdf", "--size", "12"},
         1,
         "nur in 9 Punkt (12 Pixel)",
         true},
        {"bitmap font without a bold face",
         {"--font-file", "{scratch}/small.bdf", "--size", "9", "--bold"},
         1,
         "nicht fett",
         true},
        {"bitmap font without an italic face",
         {"--font-file", "{scratch}/small.bdf", "--size", "9", "--italic"},
         1,
         "nicht kursiv",
         true},
        {"glyph cell over 255", {"--font-file", kSans, "--size", "500"}, 1, "255", true},
        {"edited cell over 255",
         {"--font-file", kSans, "--size", "150", "--last", "32", "--top", "255"},
         1,
         "255",
         true},
        {"output folder missing",
         {"--font-file", kSans, "-o", "{out}/missing/a.font"},
         1,
         "missing/a.font",
         false},
        {"output descriptor not open",
         {"--font-file", kSans, "-o", "/dev/fd/987"},
         1,
         "/dev/fd/987",
         false},
        // Open, but only for reading: "7< file", standard input (/dev/null here).
        {"output descriptor open for reading",
         {"--font-file", kSans, "-o", "/dev/fd/7"},
         1,
         "Die Datei \"/dev/fd/7\" konnte nicht geschrieben werden: der Dateideskriptor 7 ist "
         "nur zum Lesen geöffnet.",
         false,
         false,
         7},
        {"output to standard input",
         {"--font-file", kSans, "-o", "/dev/stdin"},
         1,
         "Die Datei \"/dev/stdin\" konnte nicht geschrieben werden: der Dateideskriptor 0 ist "
         "nur zum Lesen geöffnet.",
         false},
        {"output to a closed standard input",
         {"--font-file", kSans, "-o", "/dev/stdin"},
         1,
         "Die Datei \"/dev/stdin\" konnte nicht geschrieben werden: der Dateideskriptor ist "
         "nicht geöffnet.",
         false,
         false,
         -1,
         true},
        // Refused by its mode, as root too, whom the system lets write any file.
        {"output file write-protected",
         {"--font-file", kSans, "-o", "{scratch}/locked.font"},
         1,
         "locked.font\" kann nicht überschrieben werden: sie ist schreibgeschützt.",
         false},
        {"preview file write-protected",
         {"--font-file", kSans, "--last", "40", "--preview", "{scratch}/locked.font"},
         1,
         "locked.font\" kann nicht überschrieben werden: sie ist schreibgeschützt.",
         true},
        // What a path holds is escaped: every error stays one line, and no control
        // sequence reaches the terminal.
        {"output folder missing, its name with a line break",
         {"--font-file", kSans, "-o", "{out}/miss\ning/a.font"},
         1,
         "miss\\x0Aing/a.font\" kann nicht angelegt werden",
         false},
        {"font file missing, its name with an escape sequence",
         {"--font-file", "{scratch}/\x1b[2J\x1b]0;x\x07none.ttf"},
         1,
         "\\x1B[2J\\x1B]0;x\\x07none.ttf\" gibt es nicht",
         true},
        {"file that is no font, its name with a line break",
         {"--font-file", "{scratch}/plain\n.ttf"},
         1,
         "plain\\x0A.ttf\" ist in keinem Schriftformat",
         true},
        {"font text out of format, its name with a line break and an escape",
         {"--font-text", "{scratch}/bad\n\x1b[1m.font"},
         1,
         "bad\\x0A\\x1B[1m.font:5: Die Zeile hat 1 Wert statt 2.",
         true},
        {"standard output closed",
         {"--font-file", kSans, "-o", "-"},
         1,
         "Standardausgabe",
         false,
         true},
        {"font text missing",
         {"--font-text", "{scratch}/none.font"},
         1,
         "none.font\" gibt es nicht",
         true},
        {"font text a folder", {"--font-text", "{scratch}/fonts"}, 1, "ist ein Ordner", true},
        {"font text out of format",
         {"--font-text", "{scratch}/bad.font"},
         1,
         "bad.font:5: Die Zeile hat 1 Wert statt 2.",
         true},
        {"a font file read as a font text",
         {"--font-text", "{scratch}/mine.ttf"},
         1,
         "mine.ttf:1: Das ist keine Textdatei und damit kein Fonttext",
         true},
        {"preview text beyond a font text's range",
         {"--font-text", "{scratch}/small.font", "--preview", "{out}/p.png", "--preview-text",
          " !#"},
         2,
         "--preview-text: Das Zeichen „#“ (Code 35) hat der Font nicht; er reicht von Code 32 "
         "bis 34.",
         true},
        {"preview of nothing but line breaks",
         {"--font-text", "{scratch}/small.font", "--preview", "{out}/p.png", "--preview-text",
          "\\n\\n"},
         1,
         "also leer",
         true},
        {"preview into a missing folder",
         {"--font-file", kSans, "--preview", "{out}/missing/p.png"},
         1,
         "missing/p.png",
         false},
        {"preview and output to the same place",
         {"--font-file", kSans, "-o", "-", "--preview", "/dev/stdout"},
         2,
         "dasselbe Ziel",
         false},
        // Held by the program with a descriptor of no access, which is not one open
        // for reading.
        {"link to standard output, closed",
         {"--font-file", kSans, "-o", "{scratch}/stdout.font"},
         1,
         "stdout.font\" konnte nicht geschrieben werden: der Dateideskriptor ist nicht geöffnet.",
         false,
         true},
        // The preview is written after the font text is ready and fails: the font text
        // stays as it was.
        {"preview into a missing folder, with -o",
         {"--font-text", "{scratch}/small.font", "--preview", "{out}/missing/p.png"},
         1,
         "missing/p.png",
         true},
        // The file was renamed into place already; standard output fails last and the
        // file is put back.
        {"preview to a closed standard output, with -o",
         {"--font-text", "{scratch}/small.font", "--preview", "-"},
         1,
         "Standardausgabe",
         true,
         true},
        // 8000 lines of 8 rows at scale 16 are 1.024.000 pixels high.
        {"preview beyond the pixel limit",
         {"--font-text", "{scratch}/small.font", "--preview", "{out}/p.png", "--preview-scale",
          "16", "--preview-text", kManyLines},
         1,
         "zu groß (höchstens 1.000.000 Pixel je Seite",
         true},
        // The text's own fault is named first, as for a picture that fits.
        {"preview text with a character the font lacks, beyond the pixel limit",
         {"--font-text", "{scratch}/small.font", "--preview", "{out}/p.png", "--preview-scale",
          "16", "--preview-text", kManyLines + "A"},
         2,
         "--preview-text: Das Zeichen „A“ (Code 65) hat der Font nicht",
         true},
        {"preview is the output by another spelling",
         {"--font-text", "{scratch}/small.font", "--preview", "./{target}"},
         2,
         "-o und --preview nennen dieselbe Datei",
         true},
        {"preview is the output by a relative path",
         {"--font-text", "{scratch}/small.font", "--preview", "../out/{target}"},
         2,
         "-o und --preview nennen dieselbe Datei",
         true},
        {"preview is the output through a link",
         {"--font-text", "{scratch}/small.font", "--preview", "{scratch}/link-{target}"},
         2,
         "-o und --preview nennen dieselbe Datei",
         true},
        {"output through a link to standard output, preview to standard output",
         {"--font-text", "{scratch}/small.font", "-o", "{scratch}/stdout.font", "--preview", "-"},
         2,
         "-o und --preview nennen dasselbe Ziel",
         false},
        {"output to /dev/fd/1, preview to standard output",
         {"--font-text", "{scratch}/small.font", "-o", "/dev/fd/1", "--preview", "-"},
         2,
         "-o und --preview nennen dasselbe Ziel",
         false},
        {"output to /proc/self/fd/1, preview to /dev/stdout",
         {"--font-text", "{scratch}/small.font", "-o", "/proc/self/fd/1", "--preview",
          "/dev/stdout"},
         2,
         "-o und --preview nennen dasselbe Ziel",
         false},
        {"preview replaces the font text read",
         {"--font-text", "{scratch}/small.font", "--preview", "{scratch}/small.font"},
         2,
         "--preview und --font-text nennen dieselbe Datei",
         true},
        {"output replaces the font text read",
         {"--font-text", "{scratch}/small.font", "--hex", "-o", "{scratch}/small.font"},
         2,
         "-o und --font-text nennen dieselbe Datei",
         false},
        {"output replaces the font file through another name",
         {"--font-file", "{scratch}/mine.ttf", "-o", "{scratch}/mine-too.ttf"},
         2,
         "-o und --font-file nennen dieselbe Datei",
         false},
        {"preview replaces the font file",
         {"--font-file", "{scratch}/mine.ttf", "--preview", "{scratch}/mine.ttf"},
         2,
         "--preview und --font-file nennen dieselbe Datei",
         true},
        // The program's own character set: maps, a program's characters, the flash limit.
        {"map outside the range",
         {"--font-file", kSans, "--last", "127", "--map", "200=A"},
         2,
         "--map: „200=A“: Code 200 liegt nicht im Bereich 32..127",
         true},
        {"map of a code twice",
         {"--font-file", kSans, "--map", "127=A", "--map", "127=B"},
         2,
         "--map: Code 127 ist zweimal zugeordnet",
         true},
        {"map of a blank code",
         {"--font-file", kSans, "--map", "127=A", "--blank", "127"},
         2,
         "--map und --blank nennen beide Code 127",
         true},
        {"map of no single character",
         {"--font-file", kSans, "--map", "127=°C"},
         2,
         "nach dem Zeichen steht mehr",
         true},
        {"map of a character the font lacks",
         {"--font-file", kSans, "--last", "127", "--map", "127=U+E000"},
         1,
         "hat kein Zeichen „U+E000“ für Code 127.",
         true},
        {"map from a file that is no font",
         {"--font-file", kSans, "--map", "127=A@/dev/null"},
         1,
         "ist ein Gerät",
         true},
        {"program with a character the code page lacks",
         {"--font-file", kSans, "--chars-from", "{scratch}/arrow.bas"},
         1,
         "das Zeichen „U+2192 →“ gibt es in Windows-1252 nicht; --pack",
         true},
        {"program missing",
         {"--font-file", kSans, "--chars-from", "{scratch}/none.bas"},
         1,
         "none.bas\" gibt es nicht",
         true},
        {"pack without a program",
         {"--font-file", kSans, "--pack"},
         2,
         "--pack gilt nur mit --chars-from",
         true},
        {"program and last code",
         {"--font-file", kSans, "--last", "127", "--chars-from", "{scratch}/arrow.bas"},
         2,
         "--last und --chars-from schließen einander aus",
         true},
        {"font over its flash limit",
         {"--font-file", kSans, "--last", "127", "--max-bytes", "1000"},
         1,
         "erlaubt sind höchstens 1000. Bei dieser Zeichenzelle",
         true},
        {"flash limit below a header and a byte",
         {"--font-file", kSans, "--max-bytes", "4"},
         2,
         "--max-bytes",
         true},
    };
    std::ofstream(scratch_ / "arrow.bas") << "Lcd \"\xE2\x86\x92 Start\"\r\n";
    std::ofstream(scratch_ / "short.ttf") << "not a font\n";
    std::ofstream plain(scratch_ / "plain.ttf");
    for (int line = 0; line < 100; ++line) {
        plain << "This line of plain text is not a font, however it is named.\n";
    }
    plain.close();
    std::ofstream(scratch_ / "empty.ttf").flush();
    const std::string sans = FileBytes(kSans);
    std::ofstream(scratch_ / "cut.ttf", std::ios::binary) << sans.substr(0, sans.size() / 2);
    fs::create_directory(scratch_ / "fonts");
    testing::WriteBdf((scratch_ / "small.bdf").string(), testing::SmallBdfFont());
    WriteSmallFontText();
    std::ofstream(scratch_ / "bad.font", std::ios::binary)
        << "Bad:\r\n$asm\r\n.db 1,2,2,0\r\n.db 0,0 ;  \r\n.db 95 ; !\r\n$end asm\r\n";
    fs::create_symlink("/dev/stdout", scratch_ / "stdout.font");
    for (const char* target : {"new.font", "existing.font"}) {
        fs::create_symlink(out_ / target, scratch_ / (std::string("link-") + target));
    }
    fs::copy_file(kSans, scratch_ / "mine.ttf");
    fs::create_hard_link(scratch_ / "mine.ttf", scratch_ / "mine-too.ttf");
    const std::string smallFont = FileBytes(scratch_ / "small.font");
    ASSERT_EQ(mkfifo((scratch_ / "pipe").c_str(), 0600), 0);
    // Held open for writing, so that a program that opened the pipe would not wait
    // for a writer for ever but fail.
    const int pipeWriter = open((scratch_ / "pipe").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(pipeWriter, 0);
    const std::string old = "old contents\r\n";
    testing::WriteFileBytes(scratch_ / "locked.font", old);
    fs::permissions(scratch_ / "locked.font",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::copy_file(scratch_ / "plain.ttf", scratch_ / "plain\n.ttf");
    fs::copy_file(scratch_ / "bad.font", scratch_ / "bad\n\x1b[1m.font");
    const int readOnly = open((scratch_ / "small.font").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(readOnly, 0);
    for (const ErrorCase& c : cases) {
        for (const bool existing : {false, true}) {
            if (existing && !c.takesOutput) {
                continue;
            }
            SCOPED_TRACE(std::string(c.name) + (existing ? ", existing file" : ", new file"));
            const fs::path target = out_ / (existing ? "existing.font" : "new.font");
            if (existing) {
                std::ofstream(target, std::ios::binary) << old;
            }
            std::vector<std::string> args;
            if (c.takesOutput) {
                args = {"-o", target.string()};
            }
            for (std::string arg : c.args) {
                for (const auto& [key, folder] : {std::pair{std::string("{scratch}"), scratch_},
                                                  std::pair{std::string("{out}"), out_}}) {
                    if (arg.rfind(key, 0) == 0) {
                        arg = folder.string() + arg.substr(key.size());
                    }
                }
                if (const std::size_t at = arg.find("{target}"); at != std::string::npos) {
                    arg.replace(at, 8, target.filename().string());
                }
                args.push_back(arg);
            }
            testing::CliStart start;
            if (c.stdoutClosed) {
                start.descriptors[1] = -1;
            }
            if (c.stdinClosed) {
                start.descriptors[0] = -1;
            }
            if (c.readOnlyDescriptor >= 0) {
                start.descriptors[c.readOnlyDescriptor] = readOnly;
            }
            const CliRun run = Run(args, start);
            EXPECT_EQ(run.exitCode, c.exitCode);
            EXPECT_EQ(run.out, "");
            testing::ExpectOneErrorLineNaming(run.err, c.mentions);
            if (existing) {
                EXPECT_EQ(OutFolder(), std::vector<std::string>{"existing.font"});
                EXPECT_EQ(FileBytes(target), old);
                fs::remove(target);
            } else {
                EXPECT_EQ(OutFolder(), std::vector<std::string>{});
            }
        }
    }
    close(pipeWriter);
    close(readOnly);
    EXPECT_EQ(FileBytes(scratch_ / "locked.font"), old);
    EXPECT_TRUE(fs::is_symlink(scratch_ / "stdout.font"));
    EXPECT_TRUE(fs::is_fifo(scratch_ / "pipe"));
    EXPECT_EQ(FileBytes(scratch_ / "small.font"), smallFont);
    EXPECT_TRUE(FileBytes(scratch_ / "mine.ttf") == sans);
}

// /dev/stdout and the other names of an open descriptor lead to what the shell put
// there: a file opened for appending (">> x"), or one that a group of commands writes
// in turn ("{ echo h; ...; echo f; } > x"). The text goes in where the descriptor
// stands; what was written before and after stays.
TEST_F(CliTest, StandardOutputAndOtherDescriptorsAreWrittenIntoNotReplaced) {
    const std::vector<std::string> args = {"--font-file", kSans, "--last", "40", "-o"};
    std::vector<std::string> toStdout = args;
    toStdout.push_back("-");
    const CliRun reference = Run(toStdout);
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    fs::create_symlink("/dev/stdout", scratch_ / "stdout.font");
    const struct {
        std::string output;
        int descriptor;
    } cases[] = {
        {"/dev/stdout", 1},
        {"/dev/fd/1", 1},
        {"/proc/self/fd/1", 1},
        {"/dev/fd/3", 3},
        {(scratch_ / "stdout.font").string(), 1},
    };
    const fs::path shared = scratch_ / "shared.font";
    for (const auto& c : cases) {
        for (const bool append : {true, false}) {
            SCOPED_TRACE(c.output + (append ? ", appending" : ", in turn"));
            const int fd =
                open(shared.c_str(),
                     O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (append ? O_APPEND : 0), 0644);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(write(fd, "KEEP\r\n", 6), 6);
            std::vector<std::string> run = args;
            run.push_back(c.output);
            testing::CliStart start;
            start.descriptors[c.descriptor] = fd;
            const CliRun written = Run(run, start);
            ASSERT_EQ(write(fd, "f\r\n", 3), 3);
            close(fd);
            EXPECT_EQ(written.exitCode, 0) << written.err;
            EXPECT_EQ(written.err, "");
            EXPECT_EQ(FileBytes(shared), "KEEP\r\n" + reference.out + "f\r\n");
        }
    }
    EXPECT_TRUE(fs::is_symlink(scratch_ / "stdout.font"));
    EXPECT_EQ(OutFolder(), std::vector<std::string>{});
}
#endif

// Every number is decimal: CLI11 alone would read a leading zero as octal ("010" as 8)
// and refuse "08" in English.
TEST_F(CliTest, NumbersWithLeadingZerosAreDecimal) {
    const struct {
        std::vector<std::string> withZeros;
        std::vector<std::string> plain;
    } cases[] = {
        {{"--size", "010"}, {"--size", "10"}},
        {{"--size", "08"}, {"--size", "8"}},
        {{"--last", "077"}, {"--last", "77"}},
        {{"--top", "010", "--right", "0009"}, {"--top", "10", "--right", "9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withZeros[1]);
        std::vector<std::string> zeros = {"--font-file", kSans, "-o", "-"};
        std::vector<std::string> plain = zeros;
        zeros.insert(zeros.end(), c.withZeros.begin(), c.withZeros.end());
        plain.insert(plain.end(), c.plain.begin(), c.plain.end());
        const CliRun fromZeros = Run(zeros);
        const CliRun fromPlain = Run(plain);
        ASSERT_EQ(fromPlain.exitCode, 0) << fromPlain.err;
        EXPECT_EQ(fromZeros.exitCode, 0) << fromZeros.err;
        EXPECT_TRUE(fromZeros.out == fromPlain.out) << "not read as decimal";
    }
}

// Codes past --last are never drawn; a list that names them is said to have no effect,
// and the file is the one the list without them gives.
TEST_F(CliTest, BlankCodesAboveTheLastCodeAreWarnedAboutAndWrittenAllTheSame) {
    const CliRun run =
        Run({"--font-file", kSans, "--last", "126", "--blank", "65,120-130,200", "-o", "-"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "zeichenwerk-cli: Warnung: --blank: 127-130,200 liegt über --last 126 und "
                       "bleibt ohne Wirkung\n");
    const CliRun within =
        Run({"--font-file", kSans, "--last", "126", "--blank", "65,120-126", "-o", "-"});
    EXPECT_EQ(within.err, "");
    EXPECT_TRUE(run.out == within.out);
}

// Under --strict every warning fails the run, whichever part of it warns: an option
// without effect, a glyph the font lacks; with --info as with a conversion.
TEST_F(CliTest, StrictFailsOnEveryWarningWithInfoToo) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string warning;
    } cases[] = {
        {"option warning, conversion",
         {"--font-file", kSans, "--size", "12", "--last", "63", "--blank", "40,100", "-o",
          "{out}/a.font"},
         "--blank: 100 liegt über --last 63"},
        {"option warning, info",
         {"--font-file", kSans, "--size", "12", "--last", "63", "--blank", "100", "--info"},
         "--blank: 100 liegt über --last 63"},
        {"glyph warning, info",
         {"--font-file", kSans, "--size", "8", "--info"},
         "Bei den Codes 64 @, "},
        {"a font text's size field",
         {"--font-text", "{scratch}/wide.font", "-o", "{out}/a.font"},
         "Ein Zeichen belegt 2 × 200 = 400 Bytes"},
    };
    // Two bands of 200 columns: 400 bytes a character, more than the size field holds.
    std::string zeros = "0";
    for (int i = 1; i < 400; ++i) {
        zeros += ",0";
    }
    std::ofstream(scratch_ / "wide.font", std::ios::binary)
        << "Wide:\r\n$asm\r\n.db 2,200,144,0\r\n.db " << zeros << " ;  \r\n$end asm\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args;
        for (const std::string& arg : c.args) {
            args.push_back(arg.rfind("{out}", 0) == 0       ? out_.string() + arg.substr(5)
                           : arg.rfind("{scratch}", 0) == 0 ? scratch_.string() + arg.substr(9)
                                                            : arg);
        }
        const CliRun lenient = RunWithGlyphWarnings(args);
        EXPECT_EQ(lenient.exitCode, 0) << lenient.err;
        EXPECT_NE(lenient.err.find("Warnung: " + c.warning), std::string::npos) << lenient.err;
        fs::remove(out_ / "a.font");

        args.push_back("--strict");
        const CliRun strict = RunWithGlyphWarnings(args);
        EXPECT_EQ(strict.exitCode, 1);
        EXPECT_EQ(strict.out, "");
        EXPECT_NE(strict.err.find("Warnung: " + c.warning), std::string::npos) << strict.err;
        EXPECT_NE(strict.err.find("--strict: Warnungen wie oben, es wurde nichts geschrieben."),
                  std::string::npos)
            << strict.err;
        EXPECT_EQ(OutFolder(), std::vector<std::string>{});
    }
}

TEST_F(CliTest, WritesTheWholeFontTextWithCrLfAndSingleByteComments) {
    const fs::path target = out_ / "sans.font";
    std::ofstream(target, std::ios::binary) << std::string(100000, 'x');
    const CliRun run = Run({"--font-file", kSans, "-o", target.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(OutFolder(), std::vector<std::string>{"sans.font"});

    const std::string bytes = FileBytes(target);
    ASSERT_GE(bytes.size(), 10U);
    EXPECT_EQ(bytes.substr(bytes.size() - 10), "$end asm\r\n");
    const std::vector<std::string> lines = Lines(bytes);
    ASSERT_EQ(lines.size(), 224U + 4U);
    EXPECT_EQ(lines[0], "MyFont8x16:");
    EXPECT_EQ(lines[1], "$asm");
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_EQ(line.find('\r'), std::string::npos);
    }
    EXPECT_EQ(lines[3 + 228 - 32].substr(lines[3 + 228 - 32].size() - 4), " ; \xe4");
    EXPECT_EQ(lines[3 + 255 - 32].substr(lines[3 + 255 - 32].size() - 4), " ; \xff");
    EXPECT_EQ(lines[3 + 128 - 32].substr(lines[3 + 128 - 32].size() - 4), " ; \x80");

    // The same settings give the same bytes, to a file or to standard output.
    const CliRun again = Run({"--font-file", kSans, "-o", "-"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, bytes);
}

TEST_F(CliTest, TheCodePageDecidesWhichCharacterACodeDraws) {
    std::map<std::string, std::vector<std::string>> linesOf;
    const auto line = [&](const std::string& page, int code) {
        if (!linesOf.contains(page)) {
            const CliRun run = Run({"--font-file", kSans, "--codepage", page, "-o", "-"});
            EXPECT_EQ(run.exitCode, 0) << page << ": " << run.err;
            linesOf[page] = Lines(run.out);
            EXPECT_EQ(linesOf[page].size(), 224U + 4U) << page;
        }
        const std::vector<std::string>& lines = linesOf[page];
        const auto at = static_cast<std::size_t>(3 + code - 32);
        return at < lines.size() ? lines[at] : std::string();
    };
    const auto values = [](const std::string& text) { return text.substr(0, text.rfind(" ; ")); };

    // The same character at its code in another code page draws the same glyph.
    const struct {
        const char* page;
        int code;
        const char* otherPage;
        int otherCode;
        const char* character;
    } same[] = {
        {"1251", 198, "866", 134, "Ж"},        {"437", 129, "1252", 252, "ü"},
        {"437", 225, "1252", 223, "ß"},        {"iso-8859-2", 169, "1250", 138, "Š"},
        {"iso-8859-5", 198, "1251", 214, "Ц"}, {"852", 138, "1250", 213, "Ő"},
    };
    for (const auto& c : same) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.code) + " " + c.character);
        EXPECT_EQ(values(line(c.page, c.code)), values(line(c.otherPage, c.otherCode)));
        EXPECT_NE(values(line(c.page, c.code)), values(line("1252", c.code)))
            << "drawn as in Windows-1252";
    }

    // The comment is the code's byte, left out where the code page has no character
    // to show: the C1 controls of ISO-8859-1.
    const struct {
        const char* page;
        int code;
        std::string ending;
    } comments[] = {
        {"1251", 198, " ; \xc6"},       {"1252", 133, " ; \x85"}, {"iso-8859-1", 133, " ; "},
        {"iso-8859-1", 198, " ; \xc6"}, {"1253", 210, " ; "}, // undefined in Windows-1253
    };
    for (const auto& c : comments) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.code));
        const std::string text = line(c.page, c.code);
        ASSERT_GE(text.size(), c.ending.size());
        EXPECT_EQ(text.substr(text.size() - c.ending.size()), c.ending);
    }
}

struct InfoCase {
    const char* name;
    std::string file;
    int pointSize;
    bool bold;
    bool italic;
    int last;
    std::vector<int> blank;
    std::vector<std::string> args;
    FontSpec::Cell cell = FontSpec::Cell::Font;
};

// Codes a..b, the extra ones, then c..d.
std::vector<int> Codes(int a, int b, std::vector<int> extra, int c, int d) {
    for (int code = a; code <= b; ++code) {
        extra.push_back(code);
    }
    for (int code = c; code <= d; ++code) {
        extra.push_back(code);
    }
    return extra;
}

// What "Start" finds, asked of the engine itself.
std::map<std::string, int> StartFinds(const InfoCase& c) {
    FontSpec font;
    font.file = c.file;
    font.pointSize = c.pointSize;
    font.bold = c.bold;
    font.italic = c.italic;
    font.cell = c.cell;
    ConversionJob job(std::make_unique<FreeTypeRasteriser>());
    job.setFont(font);
    RunSettings settings;
    settings.to = c.last;
    settings.blankCodes = c.blank;
    job.setSettings(settings);
    job.start();
    const GlyphCell& cell = job.glyphCell();
    const BlankEdges& edges = job.originalEdges();
    // 4 header bytes and bands x width for each of the codes 32..last.
    const int bytes = 4 + (c.last - 31) * BandCount(cell.height) * cell.width;
    return {{"Höhe", cell.height},   {"Breite", cell.width}, {"Oben", edges.top},
            {"Unten", edges.bottom}, {"Links", edges.left},  {"Rechts", edges.right},
            {"Bytes", bytes}};
}

TEST_F(CliTest, InfoPrintsTheCellAndTheCountsStartFinds) {
    const InfoCase cases[] = {
        {"sans 12 full range", kSans, 12, false, false, 255, {}, {"--size", "12"}},
        {"serif 10 up to 126",
         kSerif,
         10,
         false,
         false,
         126,
         {},
         {"--size", "10", "--last", "126"}},
        {"bold italic 14",
         kSansBold,
         14,
         true,
         true,
         255,
         {},
         {"--bold", "--italic", "--size", "14"}},
        {"digits only", kSans, 9, false, false, 57, {}, {"--size", "9", "--last", "57"}},
        {"capitals without Q",
         kSans,
         9,
         false,
         false,
         126,
         Codes(33, 64, {81}, 91, 126),
         {"--size", "9", "--last", "126", "--blank", "33-64,81,91-126"}},
        {"sans 8 in the cell by ink",
         kSans,
         8,
         false,
         false,
         255,
         {},
         {"--cell", "ink"},
         FontSpec::Cell::Ink},
        {"sans 8 slanted, in the cell by ink up to 126",
         kSans,
         8,
         false,
         true,
         126,
         {},
         {"--italic", "--cell", "ink", "--last", "126"},
         FontSpec::Cell::Ink},
    };
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--font-file", c.file, "--info"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = Run(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(InfoOf(run.out), StartFinds(c));
        EXPECT_EQ(OutFolder(), std::vector<std::string>{});
    }
}

struct EdgeCase {
    const char* name;
    std::vector<std::string> args;
    // The counts wanted; -1 keeps what the overlay found.
    int top, bottom, left, right;
};

// The glyphs the file describes, laid over one another, leave exactly the blank
// edges asked for.
TEST_F(CliTest, EdgeOptionsGiveTheOverlayOfTheWrittenGlyphsThoseEdges) {
    const EdgeCase cases[] = {
        {"as found", {}, -1, -1, -1, -1},
        {"trim", {"--trim"}, 0, 0, 0, 0},
        {"trim with a left margin", {"--trim", "--left", "2"}, 0, 0, 2, 0},
        {"more at top and right", {"--top", "4", "--right", "3"}, 4, -1, -1, 3},
        {"more at the bottom", {"--bottom", "3"}, -1, 3, -1, -1},
    };
    CliRun info = Run({"--font-file", kSans, "--size", "10", "--info"});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const std::map<std::string, int> found = InfoOf(info.out);
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--font-file", kSans, "--size", "10", "-o", "-"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = Run(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const DecodedFont font = DecodeFontText(Lines(run.out));
        const int top = c.top < 0 ? found.at("Oben") : c.top;
        const int bottom = c.bottom < 0 ? found.at("Unten") : c.bottom;
        const int left = c.left < 0 ? found.at("Links") : c.left;
        const int right = c.right < 0 ? found.at("Rechts") : c.right;
        const int height = found.at("Höhe") - found.at("Oben") + top - found.at("Unten") + bottom;
        const int width =
            found.at("Breite") - found.at("Links") + left - found.at("Rechts") + right;
        EXPECT_EQ(font.bands, BandCount(height));
        EXPECT_EQ(font.width, width);

        InkBits united(width, font.bands * 8);
        for (const testing::DecodedGlyph& glyph : font.glyphs) {
            united.unite(InkBits(InkOf(glyph.bits)));
        }
        InkGrid overlay;
        united.unpack(overlay);
        // The last band's rows below H read as blank, so they add to the bottom.
        EXPECT_EQ(CountBlankEdges(overlay),
                  (BlankEdges{top, bottom + font.bands * 8 - height, left, right}));
    }
}

TEST_F(CliTest, BlankNameAndHexReachTheText) {
    const CliRun run = Run({"--font-file", kSans, "--last", "126", "--blank", "65,97-99", "--name",
                            "Schrift_12", "--hex", "-o", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const DecodedFont font = DecodeFontText(Lines(run.out));
    EXPECT_EQ(font.label, "Schrift_12");
    ASSERT_EQ(font.glyphs.size(), 126U - 32U + 1U);
    for (int code = 32; code <= 126; ++code) {
        SCOPED_TRACE(code);
        const testing::DecodedGlyph& glyph = font.glyphs[static_cast<std::size_t>(code - 32)];
        EXPECT_EQ(glyph.style, testing::ValueStyle::Hex);
        const bool blanked = code == 65 || (code >= 97 && code <= 99);
        int ink = 0;
        for (int r = 0; r < glyph.bits.rowCount(); ++r) {
            for (int k = 0; k < glyph.bits.colCount(); ++k) {
                ink += glyph.bits.isInk(k, r) ? 1 : 0;
            }
        }
        if (blanked || code == 32) {
            EXPECT_EQ(ink, 0);
            EXPECT_EQ(glyph.comment, " ");
        } else {
            EXPECT_GT(ink, 0);
        }
    }

    // The last code of the table can be blanked too.
    const CliRun last = Run({"--font-file", kSans, "--blank", "255", "-o", "-"});
    ASSERT_EQ(last.exitCode, 0) << last.err;
    EXPECT_EQ(last.err, "");
    const DecodedFont full = DecodeFontText(Lines(last.out));
    ASSERT_EQ(full.glyphs.size(), 224U);
    EXPECT_EQ(full.glyphs.back().comment, " ");
    EXPECT_NE(full.glyphs[254 - 32].comment, " ");
}

// The spacing changes the header's 4th byte and nothing else; 0 is the default.
TEST_F(CliTest, SpacingIsTheHeadersFourthByte) {
    const std::vector<std::string> font = {"--font-file", kSans, "--last", "100", "-o", "-"};
    std::map<std::string, std::vector<std::string>> bySpacing;
    for (const char* spacing : {"", "0", "2", "255"}) {
        std::vector<std::string> args = font;
        if (*spacing != '\0') {
            args.insert(args.end(), {"--spacing", spacing});
        }
        const CliRun run = Run(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        bySpacing[spacing] = Lines(run.out);
    }
    EXPECT_EQ(bySpacing["0"], bySpacing[""]);
    const std::string fixedHeader = bySpacing[""].at(2);
    ASSERT_EQ(fixedHeader.substr(fixedHeader.size() - 2), ",0");
    for (const char* spacing : {"2", "255"}) {
        std::vector<std::string> expected = bySpacing[""];
        expected[2] = fixedHeader.substr(0, fixedHeader.size() - 1) + spacing;
        EXPECT_EQ(bySpacing[spacing], expected) << spacing;
    }
}

TEST_F(CliTest, ASizeFieldOverItsByteWarnsAndWritesAllTheSame) {
    const fs::path target = out_ / "big.font";
    const CliRun run =
        Run({"--font-file", kSans, "--size", "40", "--last", "90", "-o", target.string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("Warnung"), std::string::npos) << run.err;
    const DecodedFont font = DecodeFontText(Lines(FileBytes(target)));
    EXPECT_GT(font.bands * font.width, 255);
    EXPECT_EQ(font.sizeField, (font.bands * font.width) % 256);
}

#ifndef _WIN32 // runs zeichenwerk-cli through a POSIX shell
// The comment line names options that, run again, make the same file, comment included;
// without --comment the text is as before, without the line.
TEST_F(CliTest, TheCommentLineMakesTheSameFileAgain) {
    const fs::path oddFile = scratch_ / "Mein 'Font' €.ttf";
    fs::copy_file(kSerif, oddFile);
    const std::vector<std::vector<std::string>> settings = {
        {"--font", "DejaVu Sans", "--size", "10"},
        {"--font-file", oddFile.string(), "--size", "9", "--bold", "--last", "90", "--blank",
         "33,35-40,65", "--name", "Odd_1", "--hex", "--trim", "--left", "1"},
        {"--font", "DejaVu Sans Mono", "--italic", "--underline", "--strikeout", "--bottom", "3"},
        {"--font", "DejaVu Sans", "--codepage", "1251", "--last", "200"},
        {"--font-file", kSans, "--pixels", "14", "--hinting", "auto"},
        {"--font-file", kSerif, "--hinting", "none", "--hex"},
        {"--font-file", kSans, "--italic", "--cell", "ink", "--trim", "--right", "1"},
        {"--font-file", kSans, "--spacing", "2"},
    };
    for (const std::vector<std::string>& options : settings) {
        SCOPED_TRACE(options[1]);
        std::vector<std::string> args = options;
        args.insert(args.end(), {"--comment", "-o", "-"});
        const CliRun first = Run(args);
        ASSERT_EQ(first.exitCode, 0) << first.err;
        const std::string comment = first.out.substr(0, first.out.find("\r\n"));
        const std::string start = "' zeichenwerk-cli ";
        ASSERT_EQ(comment.rfind(start, 0), 0U) << comment;
        EXPECT_EQ(comment.find(" -o"), std::string::npos) << "no output file in the comment";

        // As a user would copy it out of the Windows-1252 text into a shell.
        testing::CliStart shell;
        shell.program = "/bin/sh";
        const CliRun again =
            Run({"-c",
                 "exec \"$0\" " +
                     CodePage::of(CodePageId::Windows1252).toUtf8(comment.substr(start.size())) +
                     " -o -",
                 ZW_CLI_PATH},
                shell);
        ASSERT_EQ(again.exitCode, 0) << again.err;
        EXPECT_TRUE(again.out == first.out) << comment;

        args.erase(args.end() - 3); // without --comment
        const CliRun plain = Run(args);
        EXPECT_EQ(plain.out, first.out.substr(first.out.find("\r\n") + 2));
    }
}
#endif

// The em height is what draws: a size in pixels gives the bytes of the point size
// that has that em, and an em between two point sizes gives a font of its own.
TEST_F(CliTest, PixelsGiveTheBytesOfThePointSizeWithThatEm) {
    const auto convert = [&](const std::vector<std::string>& size) {
        std::vector<std::string> args = {"--font-file", kSans, "--last", "126", "-o", "-"};
        args.insert(args.end(), size.begin(), size.end());
        const CliRun run = Run(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return run.out;
    };
    EXPECT_EQ(convert({"--pixels", "16"}), convert({"--size", "12"}));
    EXPECT_EQ(convert({"--pixels", "11"}), convert({})); // the default 8 pt
    // 10 pt is 13 px, 11 pt is 15 px.
    const std::string pixels14 = convert({"--pixels", "14"});
    EXPECT_NE(pixels14, convert({"--size", "10"}));
    EXPECT_NE(pixels14, convert({"--size", "11"}));
}

TEST_F(CliTest, HintingChoosesTheRenderingAndFontIsTheDefault) {
    std::map<std::string, std::string> byHinting;
    for (const char* hinting : {"", "font", "auto", "none"}) {
        std::vector<std::string> args = {"--font-file", kSans, "--size", "9", "-o", "-"};
        if (*hinting != '\0') {
            args.insert(args.end(), {"--hinting", hinting});
        }
        const CliRun run = Run(args);
        EXPECT_EQ(run.exitCode, 0) << hinting << ": " << run.err;
        byHinting[hinting] = run.out;
    }
    EXPECT_EQ(byHinting["font"], byHinting[""]);
    EXPECT_NE(byHinting["auto"], byHinting["font"]);
    EXPECT_NE(byHinting["none"], byHinting["font"]);
    EXPECT_NE(byHinting["none"], byHinting["auto"]);
}

// DejaVu Sans 8 pt loses ink at the font's cell ("@", "J", "‰"); the cell by ink keeps
// it, so the warning about cut ink and the failure under --strict go away with it.
TEST_F(CliTest, TheCellByInkKeepsWhatTheFontsCellCutsAndFontIsTheDefault) {
    std::map<std::string, CliRun> byCell;
    for (const char* cell : {"", "font", "ink"}) {
        // Without the codes DejaVu Sans has no glyph for, cut ink is the only warning.
        std::vector<std::string> args = {"--font-file", kSans, "--blank", "127,129,141,143-144,157",
                                         "--strict",    "-o",  "-"};
        if (*cell != '\0') {
            args.insert(args.end(), {"--cell", cell});
        }
        byCell[cell] = RunWithGlyphWarnings(args);
    }
    EXPECT_EQ(byCell["font"].exitCode, byCell[""].exitCode);
    EXPECT_EQ(byCell["font"].err, byCell[""].err);
    EXPECT_EQ(byCell["font"].exitCode, 1);
    EXPECT_NE(byCell["font"].err.find("Warnung: Bei den Codes 64 @, 74 J, "), std::string::npos)
        << byCell["font"].err;

    const CliRun& ink = byCell["ink"];
    EXPECT_EQ(ink.exitCode, 0) << ink.err;
    EXPECT_EQ(ink.err, "");
    const DecodedFont font = DecodeFontText(Lines(ink.out));
    EXPECT_EQ(font.headerLine, BuildHeaderLine(14, 15)) << "the font's cell is 14 x 10";
}

TEST_F(CliTest, FaceChoosesTheFontOfACollectionFile) {
    const fs::path collection = scratch_ / "zwei.ttc";
    std::ofstream(collection, std::ios::binary)
        << testing::TrueTypeCollection({FileBytes(kSans), FileBytes(kSerif)});
    const auto convert = [&](const std::string& file, const std::vector<std::string>& face) {
        std::vector<std::string> args = {"--font-file", file, "--last", "126", "-o", "-"};
        args.insert(args.end(), face.begin(), face.end());
        const CliRun run = Run(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    };
    const std::string serif = convert(kSerif, {});
    EXPECT_EQ(convert(collection.string(), {"--face", "1"}), serif);
    EXPECT_EQ(convert(collection.string(), {}), convert(kSans, {}));
    EXPECT_NE(convert(collection.string(), {"--face", "0"}), serif);
}

#ifndef _WIN32 // families through a fontconfig setup of the test's own
// A bitmap font in each format, by file and by family, gives the same bytes at a
// strike; another size is refused naming the strikes in the unit asked. The families
// are found through a fontconfig setup that rejects bitmap fonts, as Debian's does.
TEST_F(CliTest, BitmapFontsInEveryFormatByFileAndByFamily) {
    const fs::path fonts = scratch_ / "bitmap-fonts";
    fs::create_directory(fonts);
    std::ofstream(scratch_ / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
           "<fontconfig>\n  <dir>"
        << fonts.string() << "</dir>\n  <cachedir>" << (scratch_ / "cache").string()
        << "</cachedir>\n  <selectfont><rejectfont><pattern>\n"
           "    <patelt name=\"scalable\"><bool>false</bool></patelt>\n"
           "  </pattern></rejectfont></selectfont>\n</fontconfig>\n";
    testing::CliStart withFonts;
    withFonts.environment = {"FONTCONFIG_FILE=" + (scratch_ / "fonts.conf").string()};

    std::string atStrike;
    for (const auto& [format, extension] : testing::kBitmapFormats) {
        SCOPED_TRACE(extension);
        std::string stem = extension + 1;
        std::replace(stem.begin(), stem.end(), '.', '-');
        testing::BdfFont small = testing::FullCellBdfFont();
        small.family = "Zw Cli " + stem;
        const std::vector<std::string> files = testing::WriteBitmapFont(
            (fonts / stem).string(), {small, testing::Doubled(small)}, format);
        const std::string strikes =
            format == testing::BitmapFormat::Otb ? "nur in 12 und 24 Pixel." : "nur in 12 Pixel.";
        const struct {
            std::vector<std::string> args;
            int exitCode;
            std::string said; // in stderr when refused
        } cases[] = {
            {{"--font-file", files.front(), "--pixels", "12"}, 0, ""},
            {{"--font-file", files.front(), "--size", "9"}, 0, ""},
            {{"--font", small.family, "--pixels", "12"}, 0, ""},
            {{"--font", small.family, "--size", "9"}, 0, ""},
            {{"--font-file", files.front(), "--pixels", "13"}, 1, "nicht in 13 Pixel, " + strikes},
            {{"--font-file", files.front(), "--size", "10"},
             1,
             "nicht in 10 Punkt (13 Pixel), nur in 9 Punkt (12 Pixel)"},
            {{"--font", small.family, "--pixels", "13"}, 1, "nur in 12 und 24 Pixel."},
            {{"--font", small.family, "--size", "10"},
             1,
             "nur in 9 Punkt (12 Pixel) und 18 Punkt (24 Pixel)."},
            {{"--font", small.family, "--pixels", "12", "--bold"}, 1, "ist nicht fett,"},
        };
        for (const auto& c : cases) {
            std::vector<std::string> args = c.args;
            args.insert(args.end(), {"--last", "127", "-o", "-"});
            const CliRun run = Run(args, withFonts);
            SCOPED_TRACE(::testing::PrintToString(args));
            EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
            if (c.exitCode != 0) {
                EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
                EXPECT_EQ(run.out, "");
                continue;
            }
            EXPECT_EQ(run.err, "");
            atStrike = atStrike.empty() ? run.out : atStrike;
            EXPECT_EQ(run.out, atStrike) << "the bytes of the BDF file at its strike";
        }
    }
    EXPECT_NE(atStrike.find("MyFont8x16:"), std::string::npos);
}
#endif

// Glyphs the cell cuts are warned about, each code with its character, and the file is
// written all the same, unless --strict makes any warning a failure. The codes Windows-1252
// leaves without a character are a note, said once as what they are: no font has a glyph
// for them, so --strict lets them pass.
TEST_F(CliTest, GlyphWarningsAndStrict) {
    const fs::path target = out_ / "acht.font";
    const std::vector<std::string> args = {"--font-file", kSans, "--size",
                                           "8",           "-o",  target.string()};
    const CliRun warned = RunWithGlyphWarnings(args);
    EXPECT_EQ(warned.exitCode, 0);
    EXPECT_EQ(warned.err.find("Die Schrift hat kein Zeichen"), std::string::npos) << warned.err;
    EXPECT_NE(warned.err.find("zeichenwerk-cli: Hinweis: In Windows-1252 ist Code 127 ein "
                              "Steuerzeichen und sind die Codes 129, 141, 143, 144, 157 nicht "
                              "belegt; die Schrift zeichnet dort ihr Ersatzzeichen (meist ein "
                              "Kästchen).\n"),
              std::string::npos)
        << warned.err;
    EXPECT_NE(warned.err.find("Warnung: Bei den Codes 64 @, 74 J, "), std::string::npos)
        << warned.err;
    ASSERT_TRUE(fs::exists(target));
    fs::remove(target);

    std::vector<std::string> strict = args;
    strict.push_back("--strict");
    const CliRun refused = RunWithGlyphWarnings(strict);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("--strict"), std::string::npos) << refused.err;
    EXPECT_EQ(OutFolder(), std::vector<std::string>{});

    // A range the font draws whole passes --strict.
    const CliRun clean = RunWithGlyphWarnings(
        {"--font-file", kSans, "--size", "12", "--last", "63", "--strict", "-o", "-"});
    EXPECT_EQ(clean.exitCode, 0) << clean.err;
    EXPECT_EQ(clean.err, "");

    // So does one over codes without a character: the note is printed, the file written.
    // ("j", which the cell cuts at 12 pt, is drawn as the blank.)
    const CliRun gaps = RunWithGlyphWarnings({"--font-file", kSans, "--size", "12", "--last", "130",
                                              "--blank", "106", "--strict", "-o", "-"});
    EXPECT_EQ(gaps.exitCode, 0) << gaps.err;
    EXPECT_EQ(gaps.err, "zeichenwerk-cli: Hinweis: In Windows-1252 ist Code 127 ein "
                        "Steuerzeichen und ist Code 129 nicht belegt; die Schrift zeichnet dort "
                        "ihr Ersatzzeichen (meist ein Kästchen).\n");
    EXPECT_NE(gaps.out.find("$end asm"), std::string::npos);
}

// A font text read and written again as this program writes it: a text it wrote comes
// back byte for byte, whatever it was made with; --hex, --name and --spacing change
// what they name and nothing else.
// A program's characters make the font: "25°C" packed puts ° on 127, the last code, and
// says so; the file holds the digits, C and ° and blanks elsewhere, and reads back with
// its map, whose preview names the code in the BASCOM string.
TEST_F(CliTest, AProgramsCharactersMakeAFontThatEndsAtTheCodesItNeeds) {
    std::ofstream(out_ / "temp.bas") << "Lcd \"25\xB0"
                                        "C\" ' in \xB5s\r\n";
    const std::string font = (out_ / "temp.font").string();
    const CliRun packed = Run({"--font-file", kSans, "--chars-from", (out_ / "temp.bas").string(),
                               "--pack", "--comment", "-o", font});
    ASSERT_EQ(packed.exitCode, 0) << packed.err;
    EXPECT_NE(packed.err.find("Hinweis: „U+00B0 °“ steht auf Code 127; im Programm {127} "
                              "schreiben."),
              std::string::npos)
        << packed.err;
    const std::string text = FileBytes(out_ / "temp.font");
    EXPECT_NE(text.find("; U+00B0 \xB0\r\n$end asm"), std::string::npos);
    // The comment's command makes the same file without the program.
    EXPECT_NE(text.find("--last 127 --blank \"33-49,51-52,54-66,68-126\" --map \"127=U+00B0\""),
              std::string::npos)
        << text.substr(0, text.find('\r'));
    // 4 header bytes and bands x width for each code up to the last.
    const auto flash = [](const std::string& info, int last) {
        std::map<std::string, int> counts = InfoOf(info);
        return 4 + (last - 31) * BandCount(counts["Höhe"]) * counts["Breite"];
    };
    const CliRun info = Run(
        {"--font-file", kSans, "--chars-from", (out_ / "temp.bas").string(), "--pack", "--info"});
    EXPECT_EQ(InfoOf(info.out)["Bytes"], flash(info.out, 127)) << info.out;
    const CliRun read = Run(
        {"--font-text", font, "--preview", (out_ / "temp.png").string(), "--preview-text", "25°C"});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_NE(read.err.find("Hinweis: der Text als BASCOM-String: \"25{127}C\"\n"),
              std::string::npos)
        << read.err;
    // Unpacked, ° stays on 176, the last code; nothing is said about it.
    const CliRun plain =
        Run({"--font-file", kSans, "--chars-from", (out_ / "temp.bas").string(), "--info"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.err.find("Hinweis: „U+00B0"), std::string::npos) << plain.err;
    EXPECT_EQ(InfoOf(plain.out)["Bytes"], flash(plain.out, 176)) << plain.out;
}

TEST_F(CliTest, AFontTextReadIsWrittenAgainAsThisProgramWritesIt) {
    const std::vector<std::vector<std::string>> made = {
        {"--font-file", kSans, "--size", "10"},
        {"--font-file", kSerif, "--last", "200", "--blank", "65,127-130", "--hex", "--comment",
         "--spacing", "3", "--name", "Serif_8"},
        {"--font-file", kSans, "--codepage", "437", "--hex"},
        {"--font-file", kSans, "--size", "40", "--last", "60"}, // size field over 255
        {"--font-file", kSans, "--last", "130", "--map", "127=°,128=U+2192,130=A"},
    };
    for (const std::vector<std::string>& options : made) {
        SCOPED_TRACE(options[2] + " " + options[3]);
        std::vector<std::string> args = options;
        args.insert(args.end(), {"-o", (out_ / "made.font").string()});
        ASSERT_EQ(Run(args).exitCode, 0);
        const std::string bytes = FileBytes(out_ / "made.font");
        std::vector<std::string> again = {"--font-text", (out_ / "made.font").string(), "-o",
                                          (out_ / "again.font").string()};
        if (options[2] == "--codepage") {
            again.insert(again.end(), {"--codepage", options[3]});
        }
        if (std::find(options.begin(), options.end(), "--hex") != options.end()) {
            again.push_back("--hex");
        }
        const CliRun run = Run(again);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The text whose size field BASCOM cannot use is warned about when read, as when
        // it was made.
        EXPECT_EQ(run.err.find("das Größenfeld der Kopfzeile fasst aber höchstens 255") !=
                      std::string::npos,
                  options[3] == "40")
            << run.err;
        EXPECT_TRUE(FileBytes(out_ / "again.font") == bytes);
    }

    // A hand-written text: LF, "&H" values, a comment of its own; normalised, renamed,
    // spaced.
    std::ofstream(out_ / "hand.font", std::ios::binary)
        << "' von Hand\nHand:\n$asm\n.db &H1,&H2,&H2,&H0\n.db 0,0 ; leer\n.db &H5F,&h3\n$end asm\n";
    const CliRun run = Run({"--font-text", (out_ / "hand.font").string(), "--name", "Neu",
                            "--spacing", "2", "-o", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "' von Hand\r\nNeu:\r\n$asm\r\n.db 1,2,2,2\r\n.db 0,0 ;  \r\n.db 95,3 ; "
                       "!\r\n$end asm\r\n");
}

// Normalising keeps what the text had: its value format unless --hex or --decimal says
// otherwise, and its command comment line as long as that line still makes the file.
TEST_F(CliTest, AFontTextKeepsItsValueFormatAndOnlyACommentLineThatStillMakesIt) {
    const fs::path made = out_ / "made.font";
    ASSERT_EQ(Run({"--font-file", kSans, "--size", "9", "--last", "60", "--hex", "--comment",
                   "--name", "Sans9", "-o", made.string()})
                  .exitCode,
              0);
    const std::string bytes = FileBytes(made);
    ASSERT_EQ(bytes.rfind("' zeichenwerk-cli ", 0), 0u);
    const std::string commentLine = bytes.substr(0, bytes.find("\r\n") + 2);

    const struct {
        const char* name;
        std::vector<std::string> options;
        bool keepsComment;
        const char* values; // in the header and the glyph of "!"
    } cases[] = {
        {"nothing asked", {}, true, ".db 2,16,32,0\r\n"},
        {"the format it has", {"--hex"}, true, "$00,$00,$F8,$00"},
        {"its own name", {"--name", "Sans9"}, true, "$00,$00,$F8,$00"},
        {"decimal", {"--decimal"}, false, ".db 0,0,248,0,"},
        {"another name", {"--name", "Andere"}, false, "$00,$00,$F8,$00"},
        {"a spacing", {"--spacing", "1"}, false, ".db 2,16,32,1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--font-text", made.string(), "-o", "-"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun run = Run(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find(c.values), std::string::npos) << run.out.substr(0, 200);
        EXPECT_EQ(run.out.rfind(commentLine, 0) == 0, c.keepsComment);
        EXPECT_EQ(run.out.find("zeichenwerk-cli") == std::string::npos, !c.keepsComment);
        if (c.keepsComment) {
            EXPECT_EQ(run.err, "");
            EXPECT_TRUE(run.out == bytes);
        } else {
            EXPECT_EQ(run.err, "zeichenwerk-cli: Warnung: Die Kommentarzeile mit dem Aufruf von "
                               "zeichenwerk-cli macht den geänderten Fonttext nicht mehr und ist "
                               "weggelassen.\n");
            args.push_back("--strict");
            const CliRun strict = Run(args);
            EXPECT_EQ(strict.exitCode, 1);
            EXPECT_EQ(strict.out, "");
        }
    }
}

// The picture is the engine's picture of the text as written: the text read back, laid
// out and encoded, byte for byte; with or without -o, to a file or standard output.
TEST_F(CliTest, PreviewWritesThePictureOfTheWrittenText) {
    const CodePage& codePage = CodePage::of(CodePageId::Windows1252);
    const auto pictureOf = [&](const std::string& fontText, const std::vector<std::string>& lines,
                               int scale) {
        const BascomFont font = ReadFontText(fontText, codePage);
        return EncodePreviewPng(
            LayOutText(font, lines.empty() ? DefaultSampleLines(font, codePage) : lines), scale);
    };

    const fs::path font = out_ / "tt.font";
    const fs::path picture = out_ / "tt.png";
    const CliRun both = Run({"--font-file", kSans, "--size", "9", "--spacing", "1", "-o",
                             font.string(), "--preview", picture.string()});
    ASSERT_EQ(both.exitCode, 0) << both.err;
    const std::string text = FileBytes(font);
    const std::string png = FileBytes(picture);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_TRUE(png == pictureOf(text, {}, 1));

    const CliRun alone = Run({"--font-file", kSans, "--size", "9", "--spacing", "1", "--preview",
                              "-", "--preview-scale", "3"});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_TRUE(alone.out == pictureOf(text, {}, 3));
    EXPECT_EQ(OutFolder(), (std::vector<std::string>{"tt.font", "tt.png"}));

    const CliRun read =
        Run({"--font-text", font.string(), "--preview", picture.string(), "--preview-text",
             "Gr\xc3\xbc\xc3\x9f\\n12:30", "--preview-scale", "2"});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_TRUE(FileBytes(picture) == pictureOf(text, {"Gr\xFC\xDF", "12:30"}, 2));
    EXPECT_TRUE(FileBytes(font) == text) << "no -o, no font text written";
}

#ifndef _WIN32 // POSIX's names, descriptors, FIFOs, links, signals and limits;
               // cli_windows_test.cpp has the Windows counterparts
// Names that reach one open file through descriptors, as the shell's redirections give
// them, are refused before anything is written: the font text and the picture would be
// mixed in one stream. Descriptors of two files are two outputs.
TEST_F(CliTest, TwoOutputsIntoOneOpenFileAreRefused) {
    const fs::path small = WriteSmallFontText();
    const CliRun text = Run({"--font-text", small.string(), "-o", "-"});
    const CliRun png = Run({"--font-text", small.string(), "--preview", "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    ASSERT_EQ(png.exitCode, 0) << png.err;
    const fs::path shared = scratch_ / "shared";
    const fs::path other = scratch_ / "other";
    const auto openForAppending = [](const fs::path& path) {
        return open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    };
    const int sharedFd = openForAppending(shared);
    const int sharedAgain = openForAppending(shared);
    const int otherFd = openForAppending(other);
    ASSERT_GE(sharedFd, 0);
    ASSERT_GE(sharedAgain, 0);
    ASSERT_GE(otherFd, 0);
    const struct {
        const char* name;
        std::vector<std::string> outputs;
        std::map<int, int> descriptors;
        bool refused;
    } cases[] = {
        {"standard output is the -o file",
         {"-o", shared.string(), "--preview", "-"},
         {{1, sharedFd}},
         true},
        {"one open file on two descriptors",
         {"-o", "/dev/fd/3", "--preview", "/dev/fd/4"},
         {{3, sharedFd}, {4, sharedFd}},
         true},
        {"one file opened twice",
         {"-o", "/dev/fd/3", "--preview", "/proc/self/fd/4"},
         {{3, sharedFd}, {4, sharedAgain}},
         true},
        {"two files",
         {"-o", "/dev/fd/3", "--preview", "/dev/fd/4"},
         {{3, sharedFd}, {4, otherFd}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int fd : {sharedFd, otherFd}) {
            ASSERT_EQ(ftruncate(fd, 0), 0);
            ASSERT_EQ(write(fd, "KEEP\r\n", 6), 6);
        }
        std::vector<std::string> args = {"--font-text", small.string()};
        args.insert(args.end(), c.outputs.begin(), c.outputs.end());
        testing::CliStart start;
        start.descriptors = c.descriptors;
        const CliRun run = Run(args, start);
        if (c.refused) {
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_NE(run.err.find("-o und --preview nennen dasselbe Ziel"), std::string::npos)
                << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_EQ(FileBytes(shared), "KEEP\r\n");
        } else {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_TRUE(FileBytes(shared) == "KEEP\r\n" + text.out);
            EXPECT_TRUE(FileBytes(other) == "KEEP\r\n" + png.out);
        }
    }
    for (const int fd : {sharedFd, sharedAgain, otherFd}) {
        close(fd);
    }
    EXPECT_EQ(OutFolder(), std::vector<std::string>{});
}

// A run stopped from outside while its files are being made leaves no temporary file,
// the old file as it was, and an exit status that shows the signal. The picture goes
// into a named pipe that nobody reads: opening it waits, with the font text complete in
// its temporary file beside the target.
TEST_F(CliTest, AStoppedRunLeavesNoTemporaryFileAndTheOldFile) {
    const fs::path small = WriteSmallFontText();
    const fs::path target = out_ / "keep.font";
    const fs::path pipe = out_ / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        testing::WriteFileBytes(target, "old\r\n");
        testing::CliStart start;
        start.folder = out_;
        const testing::StartedCli started = testing::StartCli(
            {"--font-text", small.string(), "-o", target.string(), "--preview", pipe.string()},
            scratch_, start);
        // Until the temporary file is there; a run that ends before has failed. The wait is
        // bounded only so that such a fault cannot hold up the suite.
        bool made = false;
        for (int tries = 0; tries < 6000 && !made; ++tries) {
            made = !TempFilesInOut().empty();
            siginfo_t ended{};
            if (!made && (waitid(P_PID, static_cast<id_t>(started.pid), &ended,
                                 WEXITED | WNOHANG | WNOWAIT) != 0 ||
                          ended.si_pid != 0)) {
                break;
            }
            if (!made) {
                usleep(10000);
            }
        }
        kill(started.pid, signal);
        const CliRun run = testing::FinishCli(started);
        EXPECT_TRUE(made) << "no temporary file; exit " << run.exitCode << ": " << run.err;
        EXPECT_EQ(run.exitCode, 128 + signal) << run.err;
        EXPECT_EQ(OutFolder(), (std::vector<std::string>{"keep.font", "pipe"}));
        EXPECT_EQ(FileBytes(target), "old\r\n");
    }
}

// New files get the mode the umask gives, as the shell's ">" would make them; an existing
// file keeps its own.
TEST_F(CliTest, WrittenFilesGetTheModeTheUmaskGives) {
    const fs::path small = WriteSmallFontText();
    const fs::path old = out_ / "old.font";
    const struct {
        const char* umask;
        mode_t mode;
    } cases[] = {{"027", 0640}, {"022", 0644}, {"077", 0600}};
    const auto modeOf = [](const fs::path& path) {
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 07777;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.umask);
        testing::WriteFileBytes(old, "old\r\n");
        ASSERT_EQ(chmod(old.c_str(), 0604), 0);
        testing::CliStart shell;
        shell.program = "/bin/sh";
        const std::string withUmask = std::string("umask ") + c.umask + "; exec \"$0\" \"$@\"";
        for (const std::vector<std::string>& outputs :
             {std::vector<std::string>{"-o", "new.font", "--preview", "new.png"},
              std::vector<std::string>{"-o", "old.font"}}) {
            std::vector<std::string> args = {"-c", withUmask, ZW_CLI_PATH, "--font-text",
                                             small.string()};
            args.insert(args.end(), outputs.begin(), outputs.end());
            const CliRun run = Run(args, shell);
            ASSERT_EQ(run.exitCode, 0) << run.err;
        }
        EXPECT_EQ(modeOf(out_ / "new.font"), c.mode);
        EXPECT_EQ(modeOf(out_ / "new.png"), c.mode);
        EXPECT_EQ(modeOf(old), 0604U);
        EXPECT_NE(FileBytes(old), "old\r\n");
        fs::remove(out_ / "new.font");
        fs::remove(out_ / "new.png");
    }
    EXPECT_EQ(OutFolder(), std::vector<std::string>{"old.font"});
}

// A write that fails once its temporary file exists, here at the file size limit of the
// shell, leaves no temporary file and every old file as it was: a font text that was
// ready is not put in place when its picture cannot be written.
TEST_F(CliTest, AWriteThatFailsLeavesNoTemporaryFileAndTheOldFiles) {
    const fs::path small = WriteSmallFontText();
    // Lines of the three codes in an order that compresses badly.
    std::string sample;
    for (int line = 0, value = 1; line < 12; ++line) {
        for (int column = 0; column < 40; ++column) {
            value = (value * 75 + 74) % 65537;
            sample += " !\""[value % 3];
        }
        sample += "\\n";
    }
    const auto withBigPicture = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--preview-scale", "16", "--preview-text", sample});
        return args;
    };
    const CliRun text = Run({"--font-text", small.string(), "-o", "-"});
    const CliRun picture = Run(withBigPicture({"--font-text", small.string(), "--preview", "-"}));
    // One block of the limit is 512 bytes (dash) or 1024 (bash): the text fits, the
    // picture does not, and neither does the full font text of DejaVu Sans.
    ASSERT_LT(text.out.size(), 512U);
    ASSERT_GT(picture.out.size(), 1024U);

    const struct {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {
        {"font text over the limit", {"--font-file", kSans, "--last", "126", "-o", "old.font"}},
        {"picture over the limit",
         withBigPicture({"--font-text", small.string(), "-o", "old.font", "--preview", "old.png"})},
        {"picture over the limit, new files",
         withBigPicture({"--font-text", small.string(), "-o", "new.font", "--preview", "new.png"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::WriteFileBytes(out_ / "old.font", "old font\r\n");
        testing::WriteFileBytes(out_ / "old.png", "old picture");
        testing::CliStart shell;
        shell.program = "/bin/sh";
        std::vector<std::string> args = {"-c", "ulimit -f 1; exec \"$0\" \"$@\"", ZW_CLI_PATH};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = Run(args, shell);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find("überschreitet die erlaubte Größe"), std::string::npos) << run.err;
        EXPECT_EQ(OutFolder(), (std::vector<std::string>{"old.font", "old.png"}));
        EXPECT_EQ(FileBytes(out_ / "old.font"), "old font\r\n");
        EXPECT_EQ(FileBytes(out_ / "old.png"), "old picture");
    }
}

// A preview too large is refused before it is made, with the message and exit code of a
// user's mistake, even with far less memory than the picture would take: under a 2 GB
// limit of address space the picture of 100 000 characters of a 190 px font (some 4 GB)
// is refused as it is without one.
TEST_F(CliTest, APreviewTooLargeIsRefusedBeforeItIsMadeWithLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    // 32 bands of 255 columns, the space only: 255 x 256 pixels a character.
    const fs::path tall = scratch_ / "tall.font";
    {
        std::string values;
        for (int i = 0; i < 32 * 255; ++i) {
            values += i == 0 ? "0" : ",0";
        }
        std::ofstream(tall, std::ios::binary)
            << "Tall:\r\n$asm\r\n.db 32,255,224,0\r\n.db " << values << " ;  \r\n$end asm\r\n";
    }
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* size;
    } cases[] = {
        {"100 000 characters of a 190 px font",
         {"--font-file", kSans, "--pixels", "190", "--last", "126", "--preview-text",
          std::string(100000, 'W')},
         "19.300.000 × 224 Pixel"},
        {"100 000 blanks of a font text of 32 bands and 255 columns",
         {"--font-text", tall.string(), "--preview-text", std::string(100000, ' ')},
         "25.500.000 × 256 Pixel"},
        {"a picture of 76 500 x 256 pixels at scale 16",
         {"--font-text", tall.string(), "--preview-text", std::string(300, ' '), "--preview-scale",
          "16"},
         "1.224.000 × 4.096 Pixel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::CliStart shell;
        shell.program = "/bin/sh";
        std::vector<std::string> args = {"-c",        "ulimit -v 2000000; exec \"$0\" \"$@\"",
                                         ZW_CLI_PATH, "-o",
                                         "new.font",  "--preview",
                                         "new.png"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The font's own warnings come first; the refusal is the last line.
        const CliRun run = Run(args, shell);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        const std::size_t last = run.err.rfind('\n', run.err.size() - 2);
        EXPECT_EQ(run.err.substr(last == std::string::npos ? 0 : last + 1),
                  std::string("zeichenwerk-cli: Das Vorschaubild wäre mit ") + c.size +
                      " zu groß (höchstens 1.000.000 Pixel je Seite und 268.435.456 "
                      "insgesamt).\n");
        EXPECT_EQ(run.err.find("interner Fehler"), std::string::npos) << run.err;
        EXPECT_EQ(OutFolder(), std::vector<std::string>{});
    }
}
#endif

// A font text with a second name (a hard link) stays one file: a rename would give one
// name the new text and leave the other with the old one.
TEST_F(CliTest, AFontTextWithTwoNamesStaysOneFile) {
    const fs::path small = WriteSmallFontText();
    const fs::path first = out_ / "first.font";
    testing::WriteFileBytes(first, "old\r\n");
    fs::create_hard_link(first, out_ / "second.font");
    const CliRun run = Run({"--font-text", small.string(), "-o", "second.font"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(FileBytes(first), FileBytes(small));
    EXPECT_EQ(FileBytes(out_ / "second.font"), FileBytes(small));
#ifndef _WIN32 // mingw-w64's C library counts one name for every file
    EXPECT_EQ(fs::hard_link_count(first), 2U);
#endif
    EXPECT_EQ(OutFolder(), (std::vector<std::string>{"first.font", "second.font"}));
}

TEST_F(CliTest, HelpAndVersionGoToStandardOutput) {
    const CliRun help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    for (const char* option :
         {"--cell",         "--font",      "--font-file", "--size",    "--pixels",
          "--hinting",      "--face",      "--codepage",  "--bold",    "--italic",
          "--underline",    "--strikeout", "--last",      "--blank",   "--name",
          "--hex",          "--comment",   "--strict",    "--top",     "--bottom",
          "--left",         "--right",     "--trim",      "--info",    "-o",
          "--version",      "--spacing",   "--font-text", "--preview", "--preview-text",
          "--preview-scale"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const CliRun version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out,
              std::string("zeichenwerk-cli ") + ZW_VERSION + " (" + ZW_RELEASE_DATE + ")\n");
}

} // namespace
} // namespace zw
