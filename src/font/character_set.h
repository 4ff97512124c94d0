#pragma once
// The program's own character set: characters put on codes of their own (CodeMap, as
// `--map` writes them), the characters a BASCOM program needs and the font that holds
// just those, the BASCOM string that prints a text with it, and what the font costs in
// flash. Every front reads and shows these through the functions here.

#include "font/bascom_font.h"
#include "font/run_settings.h"
#include "model/code_map.h"
#include "model/code_page.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

// The maps of a list as `--map` and the web page take it: "127=°,128=U+2192",
// "128-137=U+2460" (consecutive characters on consecutive codes), "CODE=CHAR@FILE" (the
// rest of the list after "@" names the file). A character is one UTF-8 character or
// U+XXXX; every code lies in 32..lastCode. Ascending by code, or the first fault in
// German (`error`), naming the part of the list.
struct CodeMapsResult {
    std::vector<CodeMap> maps;
    std::string error;
};
CodeMapsResult ParseCodeMaps(std::string_view list, int lastCode);

// The same maps as list words `--map` parses back: consecutive ones as ranges, those of
// a file of their own in a word each (the file last, as it takes the rest of the word).
std::vector<std::string> CodeMapWords(const std::vector<CodeMap>& maps);

// "U+00B0": how a message and a command name a character.
std::string CodePointName(char32_t character);
// "U+00B0 °" (UTF-8), the character left out where it shows as nothing.
std::string CharacterName(char32_t character);

// The comment of a mapped code's line (bytes of the code page): "U+00B0 °" with the
// character as the code page writes it, or "U+2192" alone when it has none.
std::string MappedComment(char32_t character, const CodePage& codePage);
// The character a glyph line's comment (all after its ";") names as mapped: " U+XXXX",
// maybe followed by a blank and anything; nothing for any other comment.
std::optional<char32_t> MappedCharacterOfComment(std::string_view comment);

// The code `character` is printed with in `font`: its map's, else the code page's;
// nothing when neither puts it on a code the font holds as that character.
std::optional<int> CodeOfCharacter(char32_t character, const BascomFont& font,
                                   const CodePage& codePage);

// A sample text (UTF-8, lines split as the preview splits them) as the BASCOM string
// literals that print it with the font, one a line: printable ASCII as itself, every
// other code as {ddd} ("25{127}C" for "25°C" with ° on 127); a character the font
// cannot print is left out.
std::vector<std::string> BascomStrings(std::string_view utf8, const BascomFont& font,
                                       const CodePage& codePage);

// The flash a font of codes 32..lastCode takes: 4 header bytes and B × W bytes a code.
long long FlashBytes(int lastCode, int bands, int width);
// Why such a font exceeds `maxBytes` (German, naming the last code that fits at this
// cell and the cell that fits at this last code); nothing when it fits.
std::optional<std::string> FlashBytesProblem(long long maxBytes, int lastCode, int bands,
                                             int width);

// A program to take the characters from: a BASCOM program (the characters of its string
// literals, {ddd} codes included) or any other text (all its characters). It is read in
// the run's code page, as the BASCOM editor saves it, unless it starts with a UTF-8 byte
// order mark or is valid UTF-8 with characters beyond ASCII.
struct ProgramText {
    std::string bytes;
    bool basic = false; // a .bas file: only its string literals count
    // The characters above 127 are moved onto the highest codes up to 127 the text does
    // not use, so that the font ends at 127 at most.
    bool pack = false;
    std::string name; // for messages: the file, or what the page calls the text
};

// A character the packing put on a code: the program prints it with {ddd}.
struct PackedCharacter {
    char32_t character = 0;
    int code = 0;
    std::string written; // "{127}"
};

// The font the program needs: the codes up to the highest needed, every code it does not
// use drawn blank, the maps (those given and those of the packing).
struct CharacterPlan {
    int lastCode = 32;
    std::vector<int> blankCodes;
    std::vector<CodeMap> maps;
    std::vector<PackedCharacter> packed;
    bool readAsUtf8 = false;
};

// Throws JobError for a text that is no UTF-8 though it says so, for characters the code
// page lacks without packing, and for more characters to pack than free codes.
CharacterPlan PlanCharacters(const ProgramText& program, const CodePage& codePage,
                             const std::vector<CodeMap>& maps);
// The plan put into the settings: the last code, the blank codes added, the maps.
void ApplyPlan(const CharacterPlan& plan, RunSettings& settings);

// "{127} für „°“ (U+00B0)": how a packed character is told to the user.
std::string PackedHint(const PackedCharacter& packed);

} // namespace zw
