// Reading font texts near the size limit of a font text file, as `--font-text FILE -o OUT`
// does it: the file read whole and checked, then also written again as this program
// writes it.
// Each case runs in a child process of its own, so that its peak memory (getrusage's
// ru_maxrss of that child) is its own and not the largest case's.
//
//     font_text_bench [RUNS]      (3 runs each; the median time and the largest peak)

#include "font/bascom_font.h"
#include "font/font_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLimit = std::size_t{64} << 20;

// A font of 255 bands and 255 columns for codes 32..255, every value three digits, the
// largest font text a header can describe: about 58 MB.
std::string LargestFont() {
    std::string text = "Big:\r\n$asm\r\n.db 255,255,1,0\r\n";
    for (int code = 32; code <= 255; ++code) {
        text += ".db ";
        for (int i = 0; i < 255 * 255; ++i) {
            text += std::to_string(100 + (i * 7 + code) % 156);
            text += ',';
        }
        text.back() = ' ';
        text += "; x\r\n";
    }
    return text + "$end asm\r\n";
}

const std::string kSmallFont = "Tiny:\r\n$asm\r\n.db 1,2,2,0\r\n.db 0,0\r\n$end asm\r\n";

struct Case {
    const char* name;
    std::function<std::string()> text;
};

// The file's text read and checked, and with `writeAgain` written again as the
// command line does it, the bytes read given up first; what became of it.
std::string ReadAndCheck(const std::string& path, bool writeAgain) {
    std::optional<zw::BascomFont> font;
    try {
        font = zw::ReadFontText(zw::ReadFontTextFile(path));
    } catch (const zw::FontTextError& e) {
        return "refused, line " + std::to_string(e.line()) + ": " + e.what();
    }
    if (!writeAgain) {
        return "read";
    }
    const std::string written = zw::JoinLinesCrLf(zw::WriteFontText(
        *font, zw::ValueFormat::Dezimal, zw::CodePage::of(zw::CodePageId::Windows1252)));
    return "read, written again as " + std::to_string(written.size()) + " bytes";
}

struct Run {
    double seconds = 0;
    long peakKiB = 0;
    std::string outcome;
};

Run RunInChild(const std::string& path, bool writeAgain) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        std::string outcome;
        try {
            outcome = ReadAndCheck(path, writeAgain);
        } catch (const std::exception& e) {
            outcome = std::string("failed: ") + e.what();
        }
        outcome.resize(std::min<std::size_t>(outcome.size(), 200));
        const ssize_t written = write(pipeEnds[1], outcome.data(), outcome.size());
        _exit(written < 0 ? 1 : 0);
    }
    close(pipeEnds[1]);
    Run run;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        run.outcome.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKiB = usage.ru_maxrss;
    return run;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const Case cases[] = {
        {"64 MiB of LF", [] { return std::string(kLimit, '\n'); }},
        {"64 MiB of comment lines, then a font",
         [] {
             std::string text;
             const std::size_t lines = (kLimit - kSmallFont.size()) / 2;
             text.reserve(lines * 2 + kSmallFont.size());
             for (std::size_t i = 0; i < lines; ++i) {
                 text += "'\n";
             }
             return text + kSmallFont;
         }},
        {"1000 comment lines, then a font",
         [] {
             std::string text;
             for (int i = 0; i < 1000; ++i) {
                 text += "' a comment line before the label\r\n";
             }
             return text + kSmallFont;
         }},
        {"a font, then 64 MiB of blank lines",
         [] { return kSmallFont + std::string(kLimit - kSmallFont.size(), '\n'); }},
        {"255 x 255 font, codes 32..255", [] { return LargestFont(); }},
    };
    const fs::path folder =
        fs::temp_directory_path() / ("zw-font-text-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::printf("%-38s %9s | %8s %9s | %8s %9s | %s\n", "case", "bytes", "read s", "peak MiB",
                "+write s", "peak MiB", "outcome");
    for (const Case& c : cases) {
        const fs::path path = folder / "case.font";
        std::size_t size = 0;
        {
            // The text is gone before the children are forked, so they start small.
            const std::string text = c.text();
            size = text.size();
            std::ofstream(path, std::ios::binary)
                .write(text.data(), static_cast<std::streamsize>(size));
        }
        std::printf("%-38s %9zu", c.name, size);
        std::string outcome;
        for (const bool writeAgain : {false, true}) {
            std::vector<Run> results;
            for (int i = 0; i < runs; ++i) {
                results.push_back(RunInChild(path.string(), writeAgain));
            }
            std::sort(results.begin(), results.end(),
                      [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
            long peak = 0;
            for (const Run& run : results) {
                peak = std::max(peak, run.peakKiB);
            }
            const Run& median = results[results.size() / 2];
            std::printf(" | %8.3f %9.1f", median.seconds, static_cast<double>(peak) / 1024.0);
            std::fflush(stdout);
            outcome = median.outcome;
        }
        std::printf(" | %s\n", outcome.c_str());
    }
    fs::remove_all(folder);
    return 0;
}
