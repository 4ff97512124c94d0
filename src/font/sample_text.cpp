#include "font/sample_text.h"

#include "font/font_file.h"
#include "model/utf8.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <utility>

namespace zw {

namespace {

// The length of the UTF-8 character at `at`, or 0 when the bytes there are none.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const std::optional<Utf8Character> next = NextUtf8(text, at);
    return next ? next->length : 0;
}

// How a message names a character the font lacks: a control character by its code,
// since it shows as nothing.
std::string FontLacks(const std::string& character, unsigned char code, int lastCode,
                      const CodePage& codePage) {
    const std::string name =
        codePage.isPrintable(code)
            ? "Das Zeichen „" + character + "“ (Code " + std::to_string(code) + ")"
            : "Das Steuerzeichen " + std::to_string(code);
    return name + " hat der Font nicht; er reicht von Code 32 bis " + std::to_string(lastCode) +
           ".";
}

// Goes through the sample as the preview lays it out, line by line (split at LF, CR LF
// or CR; a final line break starts no line): each UTF-8 character with its bytes in
// the code page (nothing when the code page lacks it), or an empty character for a
// byte that is no UTF-8 and is left out; then the end of the line. Nothing of the text
// is copied.
// A character put on a code of its own (CodeMap) stands as that code; one whose code
// holds another character by a map is handed over with that code as `mappedAway`.
template <class OnCharacter, class OnLineEnd>
void WalkSample(std::string_view utf8, const CodePage& codePage, const std::vector<CodeMap>& mapped,
                OnCharacter onCharacter, OnLineEnd onLineEnd) {
    for (std::size_t lineAt = 0; lineAt < utf8.size();) {
        const std::string_view line = NextMemoLine(utf8, lineAt);
        for (std::size_t at = 0; at < line.size();) {
            const std::size_t length = CharacterLength(line, at);
            if (length == 0) {
                onCharacter(std::string_view(), std::nullopt, -1);
                ++at;
                continue;
            }
            const std::string_view character = line.substr(at, length);
            const char32_t codePoint = NextUtf8(line, at)->codePoint;
            at += length;
            const auto map = std::find_if(mapped.begin(), mapped.end(), [&](const CodeMap& m) {
                return m.character == codePoint;
            });
            if (map != mapped.end()) {
                onCharacter(character, std::string(1, static_cast<char>(map->code)), -1);
                continue;
            }
            const std::optional<std::string> byte = codePage.fromUtf8(character);
            const bool away =
                byte && std::any_of(mapped.begin(), mapped.end(), [&](const CodeMap& m) {
                    return m.code == static_cast<unsigned char>(byte->front());
                });
            onCharacter(character, byte, away ? static_cast<unsigned char>(byte->front()) : -1);
        }
        onLineEnd();
    }
}

// Names the first character the code page or the font cannot hold (`byte` is its bytes
// in the code page, nothing when the code page lacks it; an empty character stands for
// bytes that are no UTF-8); later ones leave `character` and `problem` as they are.
void NameFirstProblem(std::string& character, std::string& problem, std::string_view found,
                      const std::optional<std::string>& byte, int mappedAway, int lastCode,
                      const CodePage& codePage) {
    if (!problem.empty()) {
        return;
    }
    if (mappedAway >= 0) {
        character = found;
        problem = "Das Zeichen „" + character + "“ hat der Font nicht: auf seinem Code " +
                  std::to_string(mappedAway) + " liegt ein anderes Zeichen.";
    } else if (found.empty()) {
        problem = "Der Text ist kein gültiges UTF-8.";
    } else if (!byte) {
        character = found;
        problem = "Das Zeichen „" + character + "“ gibt es in " + std::string(codePage.title()) +
                  " nicht.";
    } else if (const auto code = static_cast<unsigned char>(byte->front());
               code < 32 || code > lastCode) {
        character = found;
        problem = FontLacks(character, code, lastCode, codePage);
    }
}

} // namespace

SampleText EncodeSampleText(std::string_view utf8, const BascomFont& font,
                            const CodePage& codePage) {
    return EncodeSampleText(utf8, font.lastCode(), codePage, font.mapped);
}

SampleText EncodeSampleText(std::string_view utf8, int lastCode, const CodePage& codePage,
                            const std::vector<CodeMap>& mapped) {
    SampleText sample;
    std::string bytes;
    // The characters named in outsideCodePage, so that a text of many is not searched
    // through for each.
    std::unordered_set<std::string_view> outside;
    WalkSample(
        utf8, codePage, mapped,
        [&](std::string_view character, const std::optional<std::string>& byte, int mappedAway) {
            NameFirstProblem(sample.character, sample.problem, character, byte, mappedAway,
                             lastCode, codePage);
            if (character.empty()) {
                return;
            }
            if (mappedAway >= 0) {
                bytes += '\0';
                return;
            }
            if (!byte) {
                if (outside.insert(character).second) {
                    sample.outsideCodePage.emplace_back(character);
                }
                // Code 0 is below every font's first code: it is drawn as a hollow box.
                bytes += '\0';
                return;
            }
            bytes += *byte;
        },
        [&] { sample.lines.push_back(std::exchange(bytes, std::string())); });
    return sample;
}

MeasuredSample MeasureSampleText(std::string_view utf8, const BascomFont& font,
                                 const CodePage& codePage) {
    MeasuredSample measured;
    TextMeasure measure(font);
    WalkSample(
        utf8, codePage, font.mapped,
        [&](std::string_view character, const std::optional<std::string>& byte, int mappedAway) {
            NameFirstProblem(measured.character, measured.problem, character, byte, mappedAway,
                             font.lastCode(), codePage);
            if (character.empty()) {
                return;
            }
            if (!byte || mappedAway >= 0) {
                measure.addCode(0);
                return;
            }
            for (const char ch : *byte) {
                measure.addCode(static_cast<unsigned char>(ch));
            }
        },
        [&] { measure.endLine(); });
    measured.size = measure.size();
    return measured;
}

std::vector<std::string> DefaultSampleLines(const BascomFont& font, const CodePage& codePage) {
    static const char* const kLines[] = {"Zeichenwerk 0123456789", "ÄÖÜ äöü ß € @", "Hallo Welt!"};
    std::vector<std::string> lines;
    for (const char* text : kLines) {
        std::string line;
        std::string word;
        const auto endWord = [&] {
            if (!word.empty()) {
                line += (line.empty() ? "" : " ") + word;
                word.clear();
            }
        };
        const std::string_view utf8 = text;
        for (std::size_t at = 0; at < utf8.size();) {
            const std::size_t length = std::max<std::size_t>(CharacterLength(utf8, at), 1);
            const std::optional<std::string> byte = codePage.fromUtf8(utf8.substr(at, length));
            at += length;
            if (byte && *byte == " ") {
                endWord();
            } else if (byte && font.holds(static_cast<unsigned char>(byte->front())) &&
                       std::none_of(font.mapped.begin(), font.mapped.end(), [&](const CodeMap& m) {
                           return m.code == static_cast<unsigned char>(byte->front());
                       })) {
                word += *byte;
            }
        }
        endWord();
        if (!line.empty()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

} // namespace zw
