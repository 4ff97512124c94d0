#include "font/command_options.h"

#include "model/char_tables.h"
#include "model/code_page.h"

#include <algorithm>

namespace zw {

namespace {

bool NeedsQuotes(const std::string& word) {
    return word.empty() ||
           word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                  "0123456789-_./,:=+%@") != std::string::npos;
}

} // namespace

std::vector<std::string> CommandOptions(const FontSpec& font, const RunSettings& settings,
                                        const BlankEdges& changed) {
    std::vector<std::string> words;
    if (font.file.empty()) {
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
    words.insert(words.end(), {"--name", settings.labelName});
    if (settings.format != RunSettings{}.format) {
        words.push_back("--" + std::string(RowOf(settings.format).name));
    }
    if (settings.spacing != 0) {
        words.insert(words.end(), {"--spacing", std::to_string(settings.spacing)});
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

std::string ShellWords(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) {
            text += ' ';
        }
        if (!NeedsQuotes(word)) {
            text += word;
            continue;
        }
        text += '\'';
        for (const char ch : word) {
            text += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
        }
        text += '\'';
    }
    return text;
}

} // namespace zw
