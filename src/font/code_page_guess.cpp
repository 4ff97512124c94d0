#include "font/code_page_guess.h"

#include "font/bascom_font.h"
#include "font/font_file.h"
#include "model/utf8.h"

#include <string>
#include <vector>

namespace zw {

namespace {

enum class Kind { Ascii, Letter, Box, Symbol, Odd };
enum class Script { None, Latin, Greek, Cyrillic };

struct Read {
    Kind kind = Kind::Symbol;
    Script script = Script::None;
    unsigned char byte = 0;
};

Read ReadByte(unsigned char byte, const CodePage& codePage) {
    Read read;
    read.byte = byte;
    if (byte < 0x80) {
        const bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
        read.kind = letter ? Kind::Letter : Kind::Ascii;
        read.script = letter ? Script::Latin : Script::None;
        return read;
    }
    if (!codePage.isPrintable(byte)) {
        read.kind = Kind::Odd;
        return read;
    }
    const char32_t c = *codePage.toUnicode(byte);
    if (c >= 0x2500 && c <= 0x259F) {
        read.kind = Kind::Box;
    } else if ((c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || c == 0xAA || c == 0xBA) {
        read.kind = Kind::Letter;
        read.script = Script::Latin;
    } else if (c >= 0x386 && c <= 0x3FF && c != 0x387) {
        read.kind = Kind::Letter;
        read.script = Script::Greek;
    } else if (c >= 0x400 && c <= 0x4FF) {
        read.kind = Kind::Letter;
        read.script = Script::Cyrillic;
    }
    return read;
}

// The text people wrote: comment lines ("'"), and comments after ";" longer than the
// one character that names a line's code.
std::vector<std::string_view> CommentsOf(std::string_view text) {
    std::vector<std::string_view> comments;
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view line = NextMemoLine(text, at);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) {
            continue;
        }
        if (line[first] == '\'') {
            comments.push_back(line.substr(first + 1));
            continue;
        }
        if (const std::optional<DbLine> db = SplitDbLine(line)) {
            const std::size_t begin = db->comment.find_first_not_of(" \t");
            const std::size_t end = db->comment.find_last_not_of(" \t");
            if (begin != std::string_view::npos && end > begin) {
                comments.push_back(db->comment);
            }
        }
    }
    return comments;
}

int Oddity(std::string_view comment, const CodePage& codePage) {
    std::vector<Read> reads;
    reads.reserve(comment.size());
    for (const char ch : comment) {
        reads.push_back(ReadByte(static_cast<unsigned char>(ch), codePage));
    }
    int oddity = 0;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        const Read& read = reads[i];
        if (read.byte < 0x80) {
            continue;
        }
        const Read* before = i > 0 ? &reads[i - 1] : nullptr;
        const Read* after = i + 1 < reads.size() ? &reads[i + 1] : nullptr;
        const auto isLetter = [](const Read* r) { return r && r->kind == Kind::Letter; };
        switch (read.kind) {
        case Kind::Odd:
            oddity += 4;
            break;
        case Kind::Letter:
            for (const Read* next : {before, after}) {
                if (isLetter(next) && next->script != read.script) {
                    oddity += 2;
                }
            }
            if (before && after && before->byte == read.byte && after->byte == read.byte) {
                oddity += 1;
            }
            break;
        case Kind::Box:
            if (isLetter(before) || isLetter(after)) {
                oddity += 2;
            }
            break;
        case Kind::Symbol:
            if (isLetter(before) && isLetter(after)) {
                oddity += 1;
            }
            break;
        case Kind::Ascii:
            break;
        }
    }
    return oddity;
}

int OddityOf(const std::vector<std::string_view>& comments, const CodePage& codePage) {
    int oddity = 0;
    for (const std::string_view comment : comments) {
        oddity += Oddity(comment, codePage);
    }
    return oddity;
}

// Below this the comments read well enough: one stray byte is no reason to ask.
constexpr int kNoticedOddity = 6;
// "Far better": at most a quarter of the chosen code page's oddity.
constexpr int kFarBetter = 4;

} // namespace

std::optional<CodePageId> BetterCodePageForComments(std::string_view text, CodePageId chosen) {
    const std::vector<std::string_view> comments = CommentsOf(text);
    const auto oddityIn = [&](const CodePage& codePage) { return OddityOf(comments, codePage); };
    const int chosenOddity = oddityIn(CodePage::of(chosen));
    if (chosenOddity < kNoticedOddity) {
        return std::nullopt;
    }
    std::optional<CodePageId> best;
    int bestOddity = chosenOddity;
    for (const CodePageId id : CodePage::all()) {
        if (id == chosen) {
            continue;
        }
        const int oddity = oddityIn(CodePage::of(id));
        if (oddity < bestOddity) {
            best = id;
            bestOddity = oddity;
        }
    }
    if (best && bestOddity * kFarBetter <= chosenOddity) {
        return best;
    }
    return std::nullopt;
}

} // namespace zw
