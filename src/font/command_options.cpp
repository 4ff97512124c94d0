#include "font/command_options.h"

#include "font/character_set.h"
#include "model/char_tables.h"
#include "model/code_page.h"
#include "model/user_error.h"
#include "model/utf8.h"

#include <algorithm>

namespace zw {

namespace {

bool IsAsciiLetter(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

bool IsAsciiDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// A word none of the three shells reads as anything but itself: all digits; an option
// ("-", then letters, digits and "-": Windows PowerShell splits "-a.b" at the dot and
// reads "-a:b" as a parameter with its value); or a name that starts with a letter, "_",
// "." or "/" and goes on with those, digits, "-" and ":". A word that starts with a
// digit and goes on otherwise may be a PowerShell number ("1kb", "0x10", "1d"); ","
// makes a PowerShell array, "@" and "+" are its operators, "~" and "#" mean something
// at a POSIX word's start; all of these are quoted.
bool StaysBare(std::string_view word) {
    if (word.empty()) {
        return false;
    }
    if (std::all_of(word.begin(), word.end(), IsAsciiDigit)) {
        return true;
    }
    if (word.front() == '-') {
        return std::all_of(word.begin(), word.end(), [](char ch) {
            return IsAsciiLetter(ch) || IsAsciiDigit(ch) || ch == '-';
        });
    }
    const char first = word.front();
    if (!IsAsciiLetter(first) && first != '_' && first != '.' && first != '/') {
        return false;
    }
    return std::all_of(word.begin(), word.end(), [](char ch) {
        return IsAsciiLetter(ch) || IsAsciiDigit(ch) || ch == '_' || ch == '.' || ch == '/' ||
               ch == '-' || ch == ':';
    });
}

// What keeps `word` from standing between double quotes alike in all three shells
// ("enthält „$“"), or nothing. Between double quotes cmd.exe still expands "%" and, with
// delayed expansion, "!"; PowerShell "$" and the backtick, and it ends the string at
// any double quote, the typographic ones too; a POSIX shell expands "$" and the
// backtick, bash "!" as well, and makes one backslash of two. A backslash before the
// closing quote would escape it for a Windows program's argument parser. A control
// character could end the line, and Windows PowerShell drops an empty word.
std::optional<std::string> QuotingProblem(std::string_view word) {
    if (word.empty()) {
        return "ist leer";
    }
    if (!IsValidUtf8(word)) {
        return std::string("ist ") + kNotUtf8;
    }
    for (std::size_t at = 0; at < word.size();) {
        const Utf8Character next = *NextUtf8(word, at);
        const std::string_view character = word.substr(at, next.length);
        at += next.length;
        if (IsControlCharacter(next.codePoint)) {
            return "enthält ein Steuerzeichen";
        }
        switch (next.codePoint) {
        case '"':
        case '$':
        case '`':
        case '%':
        case '!':
        case U'\u201C':
        case U'\u201D':
        case U'\u201E':
            return "enthält „" + std::string(character) + "“";
        case '\\':
            if (at == word.size()) {
                return "endet mit einem Backslash";
            }
            if (word[at] == '\\') {
                return "enthält zwei Backslashes hintereinander";
            }
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> CommandOptions(const FontSpec& font, const RunSettings& settings,
                                        const BlankEdges& changed) {
    std::vector<std::string> words;
    if (!settings.commandFamily.empty()) {
        words.insert(words.end(), {"--font", settings.commandFamily});
    } else if (font.file.empty()) {
        words.insert(words.end(), {"--font", font.family});
    } else {
        // A relative path that begins with a dash ("-x.ttf") would be read as an option;
        // "./-x.ttf" names the same file.
        words.insert(words.end(),
                     {"--font-file", font.file.starts_with('-') ? "./" + font.file : font.file});
        if (font.faceIndex != 0) {
            words.insert(words.end(), {"--face", std::to_string(font.faceIndex)});
        }
    }
    if (font.pixelSize > 0) {
        words.insert(words.end(), {"--pixels", std::to_string(font.pixelSize)});
    } else {
        words.insert(words.end(), {"--size", std::to_string(font.pointSize)});
    }
    if (font.hinting != FontSpec::Hinting::Font) {
        words.insert(words.end(), {"--hinting", NameOf(kHintingNames, font.hinting)});
    }
    if (font.cell != FontSpec::Cell::Font) {
        words.insert(words.end(), {"--cell", NameOf(kCellNames, font.cell)});
    }
    if (font.charset != CodePageId::Windows1252) {
        words.insert(words.end(), {"--codepage", std::string(CodePage::nameOf(font.charset))});
    }
    for (const auto& [on, flag] : {std::pair{font.bold, "--bold"},
                                   {font.italic, "--italic"},
                                   {font.underline, "--underline"},
                                   {font.strikeOut, "--strikeout"}}) {
        if (on) {
            words.emplace_back(flag);
        }
    }
    words.insert(words.end(), {"--last", std::to_string(settings.to)});
    std::vector<int> blanks;
    std::copy_if(settings.blankCodes.begin(), settings.blankCodes.end(), std::back_inserter(blanks),
                 [&](int code) { return code >= settings.from && code <= settings.to; });
    if (!blanks.empty()) {
        words.insert(words.end(), {"--blank", CodeRanges(blanks)});
    }
    std::vector<CodeMap> maps;
    std::copy_if(
        settings.maps.begin(), settings.maps.end(), std::back_inserter(maps),
        [&](const CodeMap& map) { return map.code >= settings.from && map.code <= settings.to; });
    for (const std::string& word : CodeMapWords(maps)) {
        words.insert(words.end(), {"--map", word});
    }
    words.insert(words.end(), {"--name", settings.labelName});
    if (settings.format != RunSettings{}.format) {
        words.push_back("--" + std::string(RowOf(settings.format).name));
    }
    if (settings.spacing != 0) {
        words.insert(words.end(), {"--spacing", std::to_string(settings.spacing)});
    }
    if (settings.maxBytes > 0) {
        words.insert(words.end(), {"--max-bytes", std::to_string(settings.maxBytes)});
    }
    words.insert(words.end(),
                 {"--top", std::to_string(changed.top), "--bottom", std::to_string(changed.bottom),
                  "--left", std::to_string(changed.left), "--right",
                  std::to_string(changed.right)});
    if (settings.commandComment) {
        words.emplace_back("--comment");
    }
    return words;
}

std::vector<std::string> CommandCall(const FontSpec& font, const RunSettings& settings,
                                     const BlankEdges& changed) {
    std::vector<std::string> words = {"zeichenwerk-cli"};
    const std::vector<std::string> options = CommandOptions(font, settings, changed);
    words.insert(words.end(), options.begin(), options.end());
    words.insert(words.end(), {"-o", settings.labelName + ".font"});
    return words;
}

std::optional<std::string> ShellWordsProblem(const std::vector<std::string>& words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (StaysBare(words[i])) {
            continue;
        }
        if (const std::optional<std::string> problem = QuotingProblem(words[i])) {
            const bool afterOption = i > 0 && words[i - 1].starts_with("--");
            return "Keine Befehlszeile möglich: " + (afterOption ? words[i - 1] + " " : "") + "„" +
                   ShownInput(words[i]) + "“ " + *problem +
                   "; das lesen cmd.exe, PowerShell und POSIX-Shells nicht gleich.";
        }
    }
    return std::nullopt;
}

std::string ShellWords(const std::vector<std::string>& words) {
    if (const std::optional<std::string> problem = ShellWordsProblem(words)) {
        throw UserError(*problem);
    }
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) {
            text += ' ';
        }
        text += StaysBare(word) ? word : '"' + word + '"';
    }
    return text;
}

} // namespace zw
