// The engine for the web page: a thin embind front that reads the page's values, calls
// the engine's entries (the conversion job, reading a font text, the preview layout, the
// command of a state) and hands back plain JavaScript objects. Errors come back as
// {error, field}: a German sentence and the control that caused it.

#include "capture/font_sizes.h"
#include "capture/freetype_rasteriser.h"
#include "font/bascom_font.h"
#include "font/character_set.h"
#include "font/code_list.h"
#include "font/command_options.h"
#include "font/conversion_job.h"
#include "font/font_file.h"
#include "font/font_run.h"
#include "font/number_ranges.h"
#include "font/preview.h"
#include "font/preview_displays.h"
#include "model/code_page.h"
#include "model/font_text.h"
#include "model/ink_grid.h"
#include "model/user_error.h"
#include "model/utf8.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

using emscripten::val;

namespace zw {

namespace {

val ErrorResult(const std::string& field, const std::string& text) {
    val result = val::object();
    result.set("error", text);
    result.set("field", field);
    return result;
}

// What the page handed over and the engine refuses: the control it concerns and the
// German sentence. The readers below throw it; each entry answers it as {error, field}.
struct Refusal {
    std::string field;
    std::string text;
};

// A value as a message quotes it: a text as it is, a number or another plain value as
// JavaScript writes it ("1e+21", "NaN", "true", "null"), an object by its kind ("[object
// Array]"), without running any code of the object's own.
std::string ShownValue(const val& value) {
    if (value.isString()) {
        return value.as<std::string>();
    }
    const std::string type = value.typeOf().as<std::string>();
    if ((type == "object" && !value.isNull()) || type == "function") {
        return val::global("Object")["prototype"]["toString"].call<std::string>("call", value);
    }
    return val::global("String")(value).as<std::string>();
}

// The options of an entry: a plain object, whose fields the readers below take one by one.
void RequireObject(const val& options, const char* what) {
    if (options.typeOf().as<std::string>() != "object" || options.isNull() || options.isArray()) {
        throw Refusal{"start", std::string(what) + " kamen nicht als Objekt an, sondern als " +
                                   ShownInput(ShownValue(options)) + "."};
    }
}

// A text argument or field; `label` names it as the page does.
std::string TextOf(const val& value, const char* field, const char* label) {
    if (!value.isString()) {
        throw Refusal{field, std::string(label) + ": \"" + ShownInput(ShownValue(value)) +
                                 "\" ist kein Text."};
    }
    return value.as<std::string>();
}

// The bytes of a file as the page reads them (a Uint8Array, or an ArrayBuffer); a text
// would arrive as its UTF-8, not as the file's bytes. `what` names the file.
std::string BytesOf(const val& bytes, const char* field, const std::string& what) {
    bool accepted = false;
    for (const char* type : {"Uint8Array", "Int8Array", "Uint8ClampedArray", "ArrayBuffer"}) {
        const val constructor = val::global(type);
        accepted = accepted || bytes.instanceof (constructor);
    }
    if (!accepted) {
        throw Refusal{field, what + " kam nicht als Bytes an, sondern als " +
                                 ShownInput(ShownValue(bytes)) + "."};
    }
    return bytes.as<std::string>();
}

// A whole number of the page's options: the key it comes under, the control it belongs
// to, that control's label on the page, and the range the command line allows.
struct NumberField {
    const char* key;
    const char* field;
    const char* label;
    NumberRange range;
};

constexpr NumberField kPointSizeField{"pointSize", "size", "Größe", kPointSizes};
constexpr NumberField kPixelSizeField{"pixelSize", "size", "Größe", kPixelSizes};
constexpr NumberField kFaceIndexField{"faceIndex", "faceIndex", "Nr. in der Sammlung",
                                      kFaceIndices};
constexpr NumberField kLastCodeField{"to", "to", "Bis", kLastCodes};
constexpr NumberField kSpacingField{"spacing", "spacing", "Abstand (TT)", kSpacings};
constexpr NumberField kMaxBytesField{"maxBytes", "maxBytes", "Höchstens Bytes", kMaxFlashBytes};

// The edges wanted and where each goes.
struct EdgeField {
    NumberField number;
    std::optional<int> EdgeTargets::*target;
};

constexpr EdgeField kEdgeFields[] = {
    {{"top", "edgeTop", "Oben", kEdgeTargets}, &EdgeTargets::top},
    {{"bottom", "edgeBottom", "Unten", kEdgeTargets}, &EdgeTargets::bottom},
    {{"left", "edgeLeft", "Links", kEdgeTargets}, &EdgeTargets::left},
    {{"right", "edgeRight", "Rechts", kEdgeTargets}, &EdgeTargets::right},
};

// The number, unset when the field is undefined or null. A number is read as JavaScript
// writes it and a text as typed, both as zeichenwerk-cli reads its argument, so that
// NaN, 1e9, -1 or 2.5 are refused in its words instead of becoming some int.
std::optional<int> OptionalNumber(const val& options, const NumberField& field) {
    const val value = options[field.key];
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    const WholeNumber number = ReadWholeNumber(ShownValue(value), field.range);
    if (!number.problem.empty()) {
        throw Refusal{field.field, std::string(field.label) + ": " + number.problem + "."};
    }
    return number.value;
}

int Number(const val& options, const NumberField& field, int fallback) {
    return OptionalNumber(options, field).value_or(fallback);
}

bool Flag(const val& object, const char* key) {
    const val value = object[key];
    return !value.isUndefined() && !value.isNull() && value.as<bool>();
}

std::string Text(const val& options, const char* key, const char* label,
                 const std::string& fallback) {
    const val value = options[key];
    if (value.isUndefined() || value.isNull()) {
        return fallback;
    }
    return TextOf(value, key, label);
}

// A choice by its name in the table beside FontSpec, refused in zeichenwerk-cli's words.
template <typename Choice, std::size_t N>
Choice ChoiceOf(const val& options, const char* key, const char* label,
                const std::pair<const char*, Choice> (&names)[N], Choice fallback) {
    const val value = options[key];
    if (value.isUndefined() || value.isNull()) {
        return fallback;
    }
    // Anything but a text is quoted as JavaScript writes it ("5", "[object Object]"),
    // which is none of the names, and so refused with them listed.
    const std::string name = ShownValue(value);
    if (const std::string problem = ChoiceRefusal(names, name); !problem.empty()) {
        throw Refusal{key, std::string(label) + ": " + problem + "."};
    }
    return ChoiceNamed(names, name, fallback);
}

// An entry's answer, whatever it was handed: its result, or a refusal as {error, field};
// anything else that escapes the engine is a fault of the program, said as one.
template <typename Entry> val Answered(Entry entry) {
    try {
        return entry();
    } catch (const Refusal& refusal) {
        return ErrorResult(refusal.field, refusal.text);
    } catch (const std::exception& e) {
        return ErrorResult("start",
                           std::string("Interner Fehler des Programms (bitte mit den Schritten "
                                       "davor melden): ") +
                               e.what());
    }
}

// A copy of the bytes in JavaScript's memory, which stays when the engine's memory grows.
val Uint8ArrayOf(std::span<const std::uint8_t> bytes) {
    val array = val::global("Uint8Array").new_(bytes.size());
    array.call<void>("set", val(emscripten::typed_memory_view(bytes.size(), bytes.data())));
    return array;
}

val Uint8ArrayOf(const std::string& bytes) {
    return Uint8ArrayOf(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// The pixels of a grid as the page draws them: one byte each, row after row, 1 for ink.
val PixelsOf(const InkGrid& grid) {
    return Uint8ArrayOf(grid.cells());
}

val StringArray(const std::vector<std::string>& texts) {
    val array = val::array();
    for (const std::string& text : texts) {
        array.call<void>("push", text);
    }
    return array;
}

// The warnings' German sentences, as the page lists them.
val WarningTexts(const std::vector<RunWarning>& warnings) {
    std::vector<std::string> texts;
    texts.reserve(warnings.size());
    for (const RunWarning& warning : warnings) {
        texts.push_back(warning.text);
    }
    return StringArray(texts);
}

val IntArray(const std::vector<int>& numbers) {
    val array = val::array();
    for (const int number : numbers) {
        array.call<void>("push", number);
    }
    return array;
}

val EdgesObject(const BlankEdges& edges) {
    val result = val::object();
    result.set("top", edges.top);
    result.set("bottom", edges.bottom);
    result.set("left", edges.left);
    result.set("right", edges.right);
    return result;
}

// The preview of a font as the page draws it; a picture too large for the engine's
// memory is refused as an error of the preview, before it is made.
val PreviewObject(const BascomFont& font, const CodePage& codePage,
                  const std::optional<std::string>& sample) {
    const Preview preview = LayOutPreview(font, codePage, sample);
    if (!preview.tooLarge.empty()) {
        return ErrorResult("preview", preview.tooLarge);
    }
    const LaidOutText& picture = preview.picture;
    val result = val::object();
    result.set("width", picture.width);
    result.set("height", picture.height);
    // A picture of no pixels (width or height 0) has none, though its grid keeps one cell.
    const bool empty = picture.width == 0 || picture.height == 0;
    result.set("pixels", empty ? Uint8ArrayOf(std::string()) : PixelsOf(picture.ink));
    result.set("missingCodes", IntArray(picture.missingCodes));
    result.set("outsideCodePage", StringArray(preview.sample.outsideCodePage));
    result.set("problem", preview.sample.problem);
    // The BASCOM string literals that print the sample ("25{127}C"), one a line.
    result.set("bascom", StringArray(preview.bascomStrings));
    return result;
}

// A character on a code: {code, character, name} (UTF-8, "U+00B0 °").
val CharacterOnCode(int code, char32_t character) {
    val entry = val::object();
    std::string utf8;
    AppendUtf8(utf8, character);
    entry.set("code", code);
    entry.set("character", utf8);
    entry.set("name", CharacterName(character));
    return entry;
}

// The characters on codes of their own: [{code, character, name}].
val MappedArray(const std::vector<CodeMap>& maps) {
    val array = val::array();
    for (const CodeMap& map : maps) {
        array.call<void>("push", CharacterOnCode(map.code, map.character));
    }
    return array;
}

val FontFacts(const BascomFont& font, const CodePage& codePage) {
    val result = val::object();
    result.set("label", codePage.toUtf8(font.label));
    result.set("bands", font.bands);
    result.set("width", font.width);
    result.set("spacing", font.spacing);
    result.set("lastCode", font.lastCode());
    result.set("bytes", static_cast<double>(FlashBytes(font.lastCode(), font.bands, font.width)));
    result.set("mapped", MappedArray(font.mapped));
    result.set("warnings", StringArray(font.warnings));
    return result;
}

// The character a code stands for in a code page, for the page's list of all characters.
val CharactersOf(const std::string& codePageName) {
    const std::optional<CodePageId> id = CodePage::byName(codePageName);
    val array = val::array();
    if (!id) {
        return array;
    }
    const CodePage& codePage = CodePage::of(*id);
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<unsigned char>(code);
        array.call<void>("push", codePage.isPrintable(byte)
                                     ? codePage.toUtf8(std::string(1, static_cast<char>(byte)))
                                     : std::string());
    }
    return array;
}

val RangeArray(const NumberRange& range) {
    val pair = val::array();
    pair.call<void>("push", range.min);
    pair.call<void>("push", range.max);
    return pair;
}

val RgbArray(const Rgb& rgb) {
    val triple = val::array();
    for (const int component : {rgb.r, rgb.g, rgb.b}) {
        triple.call<void>("push", component);
    }
    return triple;
}

// The whole numbers a user types, as [min, max] by the page's field: the page's fields and
// messages take the engine's ranges instead of copies.
val NumberRanges() {
    val ranges = val::object();
    ranges.set("pointSize", RangeArray(kPointSizes));
    ranges.set("pixelSize", RangeArray(kPixelSizes));
    ranges.set("faceIndex", RangeArray(kFaceIndices));
    ranges.set("to", RangeArray(kLastCodes));
    ranges.set("spacing", RangeArray(kSpacings));
    ranges.set("edge", RangeArray(kEdgeTargets));
    ranges.set("displaySide", RangeArray(kPreviewDisplaySides));
    ranges.set("maxBytes", RangeArray(kMaxFlashBytes));
    return ranges;
}

// The preview's displays ([width, height]), looks ([name, ink, background], each colour
// [r, g, b]) and largest zoom, as the window's Vorschau page offers them.
val PreviewChoices() {
    val displays = val::array();
    for (const PreviewDisplay& display : kPreviewDisplays) {
        val size = val::array();
        size.call<void>("push", display.width);
        size.call<void>("push", display.height);
        displays.call<void>("push", size);
    }
    val looks = val::array();
    for (const PreviewLook& look : kPreviewLooks) {
        val entry = val::array();
        entry.call<void>("push", std::string(look.name));
        entry.call<void>("push", RgbArray(look.ink));
        entry.call<void>("push", RgbArray(look.background));
        looks.call<void>("push", entry);
    }
    val choices = val::object();
    choices.set("displays", displays);
    choices.set("looks", looks);
    choices.set("maxZoom", kMaxPreviewZoom);
    return choices;
}

val CodePages() {
    val array = val::array();
    for (const CodePageId id : CodePage::all()) {
        val entry = val::object();
        entry.set("name", std::string(CodePage::nameOf(id)));
        entry.set("title", std::string(CodePage::titleOf(id)));
        entry.set("script", std::string(CodePage::scriptOf(id)));
        array.call<void>("push", entry);
    }
    return array;
}

// How many engines were made: each one's files lie in a folder named by its number.
int gEnginesMade = 0;

// A font file's bytes land in the in-memory file system under the user's file name, in
// a folder of each load's own inside the engine's own: the rasteriser reads the name
// from there by its absolute path, while the font, its messages and the command line
// keep the name the user knows. Two engines on one page never read each other's file,
// and no engine changes the process's current folder.
class Engine {
  public:
    Engine() : root_("/fonts/" + std::to_string(++gEnginesMade)) {}
    ~Engine() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The font file of the next runs. A new file starts a new job, so nothing kept from
    // another file with the same name is drawn.
    val loadFontFile(const val& fileName, const val& fileBytes) {
        return Answered([&] { return load(fileName, fileBytes); });
    }

    // The drawing settings: size, style, hinting, cell, code page, collection face.
    val setFont(const val& options) {
        return Answered([&] { return takeFont(options); });
    }

    // The run's settings: last code, blank codes, label, value format, spacing, comment.
    val setSettings(const val& options) {
        return Answered([&] { return takeSettings(options); });
    }

    // The conversion of the state as zeichenwerk-cli makes it: "Start", the edges wanted
    // (unset keeps what was found), the text with CR LF in the code page's bytes. A fault
    // after "Start" went through still carries the cell, the edges found and the warnings
    // of "Start", which the page's "Start" button shows beside the fault.
    val convert(const val& edges) {
        return Answered([&] { return converted(edges); });
    }

    // A second font file that maps draw characters from ("CODE=CHAR@NAME"); it stays for
    // the fonts loaded later.
    val loadMapFont(const val& fileName, const val& fileBytes) {
        return Answered([&] { return loadMap(fileName, fileBytes); });
    }

    // A saved font text, for the preview; a fault names its line ("Zeile N: ...").
    val openFontText(const val& fileBytes, const val& codePageName) {
        return Answered([&] { return opened(fileBytes, codePageName); });
    }

    // The preview of the opened font text, or else of the last conversion.
    val preview(const val& sample) {
        return Answered([&] { return previewed(sample); });
    }

    // Every glyph of the shown font, for the list of all characters: its code and its
    // pixels, one byte each, 1 for ink.
    val glyphs() {
        const BascomFont* font = opened_ ? &*opened_ : converted_ ? &*converted_ : nullptr;
        val array = val::array();
        if (font == nullptr) {
            return array;
        }
        for (int code = 32; code <= font->lastCode(); ++code) {
            const InkGrid& grid = font->glyph(code);
            val entry = val::object();
            entry.set("code", code);
            entry.set("width", grid.width());
            entry.set("height", grid.height());
            entry.set("pixels", PixelsOf(grid));
            array.call<void>("push", entry);
        }
        return array;
    }

    // The whole zeichenwerk-cli call of the state, as cmd.exe, PowerShell and a POSIX
    // shell read it alike ({text}), or why no command line can name it ({error}).
    val commandLine() const {
        if (!job_) {
            return ErrorResult("font", "Erst eine Schriftdatei wählen.");
        }
        const std::vector<std::string> call =
            CommandCall(job_->font(), job_->settings(), job_->changedEdges());
        if (const std::optional<std::string> problem = ShellWordsProblem(call)) {
            return ErrorResult("command", *problem);
        }
        val result = val::object();
        result.set("text", ShellWords(call));
        return result;
    }

    // The label the page offers until the user types one: the drawn face, its style and
    // the cell of the last conversion (ConversionJob::suggestedLabel).
    std::string suggestedLabel() const {
        return job_ ? job_->suggestedLabel() : RunSettings{}.labelName;
    }

    val previewFacts() {
        if (opened_) {
            return FontFacts(*opened_, CodePage::of(openedCodePage_));
        }
        if (converted_) {
            return FontFacts(*converted_, CodePage::of(font_.charset));
        }
        return val::null();
    }

  private:
    val load(const val& fileName, const val& fileBytes) {
        const std::string name = TextOf(fileName, "font", "Schriftdatei");
        const std::string base = std::filesystem::path(name).filename().string();
        if (base.empty() || base == "." || base == "..") {
            return ErrorResult("font", "Der Dateiname \"" + name + "\" taugt nicht.");
        }
        const std::string data = BytesOf(fileBytes, "font", "Die Schriftdatei \"" + base + "\"");
        // The file system would say so naming the folder inside the engine.
        if (data.empty()) {
            return ErrorResult("font", "Die Schriftdatei \"" + base + "\" ist leer.");
        }
        const std::string folder = root_ + "/" + std::to_string(++loads_);
        std::filesystem::create_directories(folder);
        for (const auto& [mapName, mapBytes] : mapFiles_) {
            std::ofstream(folder + "/" + mapName, std::ios::binary)
                .write(mapBytes.data(), static_cast<std::streamsize>(mapBytes.size()));
        }
        {
            std::ofstream out(folder + "/" + base, std::ios::binary);
            out.write(data.data(), static_cast<std::streamsize>(data.size()));
            if (!out) {
                std::filesystem::remove_all(folder);
                return ErrorResult("font", "Die Datei \"" + base + "\" lässt sich nicht ablegen.");
            }
        }
        auto job = std::make_unique<ConversionJob>(std::make_unique<FreeTypeRasteriser>(folder));
        FontSpec spec = font_;
        spec.file = base;
        std::string sizeProblem;
        try {
            job->setFont(spec);
        } catch (const UserError& e) {
            // A bitmap font in a size it has no strike for is still the file the user
            // chose: it is kept, and the size is named as what to change.
            FontSpec stored = spec;
            stored.file = folder + "/" + base;
            try {
                if (!SizeRefusal(spec, SizesOf(stored)).empty()) {
                    sizeProblem = e.what();
                }
            } catch (const UserError&) {
            }
            if (sizeProblem.empty()) {
                std::filesystem::remove_all(folder);
                return ErrorResult("font", e.what());
            }
        }
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_);
        }
        folder_ = folder;
        job_ = std::move(job);
        font_ = spec;
        converted_.reset();
        if (!sizeProblem.empty()) {
            val result = ErrorResult("size", sizeProblem);
            result.set("loaded", true);
            return result;
        }
        return cellObject();
    }

    val loadMap(const val& fileName, const val& fileBytes) {
        const std::string name = TextOf(fileName, "maps", "Schriftdatei");
        const std::string base = std::filesystem::path(name).filename().string();
        if (base.empty() || base == "." || base == ".." || base != name) {
            return ErrorResult("maps", "Der Dateiname \"" + name + "\" taugt nicht.");
        }
        const std::string data = BytesOf(fileBytes, "maps", "Die Schriftdatei \"" + base + "\"");
        if (data.empty()) {
            return ErrorResult("maps", "Die Schriftdatei \"" + base + "\" ist leer.");
        }
        mapFiles_[base] = data;
        if (!folder_.empty()) {
            std::ofstream out(folder_ + "/" + base, std::ios::binary);
            out.write(data.data(), static_cast<std::streamsize>(data.size()));
            if (!out) {
                return ErrorResult("maps", "Die Datei \"" + base + "\" lässt sich nicht ablegen.");
            }
        }
        return val::object();
    }

    val takeFont(const val& options) {
        RequireObject(options, "Die Angaben zur Schrift");
        FontSpec spec = font_;
        spec.pixelSize = Number(options, kPixelSizeField, 0);
        spec.pointSize = Number(options, kPointSizeField, 8);
        spec.bold = Flag(options, "bold");
        spec.italic = Flag(options, "italic");
        spec.underline = Flag(options, "underline");
        spec.strikeOut = Flag(options, "strikeOut");
        spec.faceIndex = Number(options, kFaceIndexField, 0);
        spec.hinting = ChoiceOf(options, "hinting", "Hinting", kHintingNames, FontSpec{}.hinting);
        spec.cell = ChoiceOf(options, "cell", "Zeichenzelle", kCellNames, FontSpec{}.cell);
        const std::string codePageName = Text(options, "codePage", "Codepage", "1252");
        const std::optional<CodePageId> codePage = CodePage::byName(codePageName);
        if (!codePage) {
            return ErrorResult("codePage", "Die Codepage \"" + codePageName + "\" gibt es nicht.");
        }
        spec.charset = *codePage;
        if (!job_) {
            font_ = spec;
            return val::object();
        }
        try {
            job_->setFont(spec);
        } catch (const UserError& e) {
            // The file loaded before, so what fails now is the size or style asked for.
            return ErrorResult("size", e.what());
        }
        font_ = spec;
        return cellObject();
    }

    val takeSettings(const val& options) {
        RequireObject(options, "Die Einstellungen");
        RunSettings settings;
        settings.to = Number(options, kLastCodeField, settings.to);
        const CodePage& codePage = CodePage::of(font_.charset);
        const std::string blank = Text(options, "blank", "Leere Felder", "");
        if (!blank.empty()) {
            CodeListResult codes = ParseCodeList(blank);
            if (!codes.error.empty()) {
                return ErrorResult("blank", codes.error);
            }
            settings.blankCodes = std::move(codes.codes);
        }
        const std::string label = Text(options, "label", "Fontname", settings.labelName);
        LabelBytes name = LabelFromUtf8(label, codePage);
        if (!name.outside.empty()) {
            return ErrorResult("label", "\"" + label + "\" ist in " +
                                            std::string(codePage.title()) + " nicht darstellbar.");
        }
        if (!name.problem.empty()) {
            return ErrorResult("label", name.problem);
        }
        settings.labelName = std::move(name.bytes);
        settings.format = Flag(options, "hex") ? ValueFormat::Hex : ValueFormat::Dezimal;
        settings.spacing = Number(options, kSpacingField, settings.spacing);
        settings.commandComment = Flag(options, "comment");
        settings.commandFamily = Text(options, "family", "Schriftfamilie", "");
        // The program whose characters make the font: {text, basic, pack}.
        std::optional<ProgramText> program;
        if (const val given = options["program"]; !given.isUndefined() && !given.isNull()) {
            RequireObject(given, "Das Programm");
            ProgramText text;
            // A pasted text comes as a text (UTF-8), a chosen file as its bytes, which are
            // read in the run's code page unless they are UTF-8, as --chars-from reads them.
            const val content = given["text"];
            text.bytes = content.isString()
                             ? TextOf(content, "program", "Programmtext")
                             : BytesOf(content, "program", std::string("Das Programm"));
            text.basic = Flag(given, "basic");
            text.pack = Flag(given, "pack");
            text.name = "Programmtext";
            program = std::move(text);
        }
        const std::string maps = Text(options, "maps", "Zuordnungen", "");
        if (!maps.empty()) {
            CodeMapsResult parsed = ParseCodeMaps(maps, program ? 255 : settings.to);
            if (!parsed.error.empty()) {
                return ErrorResult("maps", parsed.error);
            }
            for (const CodeMap& map : parsed.maps) {
                if (std::binary_search(settings.blankCodes.begin(), settings.blankCodes.end(),
                                       map.code)) {
                    return ErrorResult("maps", "Code " + std::to_string(map.code) +
                                                   " ist auch unter „Leere Felder“ genannt.");
                }
            }
            settings.maps = std::move(parsed.maps);
        }
        settings.maxBytes = OptionalNumber(options, kMaxBytesField).value_or(0);
        if (!job_) {
            return ErrorResult("font", "Erst eine Schriftdatei wählen.");
        }
        RunSettings taken = settings;
        if (program) {
            try {
                ApplyPlan(PlanCharacters(*program, codePage, settings.maps), taken);
            } catch (const UserError& e) {
                return ErrorResult("program", e.what());
            }
        }
        try {
            job_->setSettings(taken);
        } catch (const CaptureError& e) {
            return ErrorResult("maps", e.what());
        } catch (const UserError& e) {
            return ErrorResult("label", e.what());
        }
        settings_ = std::move(settings);
        program_ = std::move(program);
        return val::object();
    }

    val converted(const val& edges) {
        RequireObject(edges, "Die gewünschten Leerränder");
        // Before anything is drawn: a count beyond a byte would only grow the cell line by
        // line until the conversion refused it.
        EdgeTargets targets;
        for (const EdgeField& edge : kEdgeFields) {
            targets.*edge.target = OptionalNumber(edges, edge.number);
        }
        if (!job_) {
            return ErrorResult("font", "Erst eine Schriftdatei wählen.");
        }
        // The job holds the font and the settings the page handed over.
        RunRequest request;
        request.edges = targets;
        if (program_) {
            // The plan is made from the settings as handed over, not from those the last
            // plan left in the job.
            request.settings = settings_;
            request.program = program_;
        }
        RunResult run;
        try {
            run = RunFont(*job_, request);
        } catch (const UserError& e) {
            if (!job_->started()) {
                return ErrorResult("start", e.what());
            }
            val started = cellObject();
            started.set("found", EdgesObject(job_->originalEdges()));
            started.set("warnings", WarningTexts(job_->startWarnings()));
            started.set("error", std::string(e.what()));
            // A font over "Höchstens Bytes" is that field's fault.
            const RunSettings& taken = job_->settings();
            const std::optional<std::string> overLimit =
                FlashBytesProblem(taken.maxBytes, taken.to, BandCount(job_->glyphCell().height),
                                  job_->glyphCell().width);
            started.set("field", overLimit == std::string(e.what()) ? "maxBytes" : "start");
            return started;
        }
        val result = cellObject();
        result.set("text", Uint8ArrayOf(run.text));
        result.set("found", EdgesObject(run.found));
        result.set("warnings", WarningTexts(run.warnings));
        result.set("bytes", static_cast<double>(run.flashBytes));
        val packed = val::array();
        for (const PackedCharacter& character : run.packed) {
            val entry = CharacterOnCode(character.code, character.character);
            entry.set("written", character.written);
            entry.set("hint", PackedHint(character));
            packed.call<void>("push", entry);
        }
        result.set("packed", packed);
        try {
            result.set("command", ShellWords(run.command));
        } catch (const UserError&) {
            // commandLine() says why.
            result.set("command", std::string());
        }
        converted_ = std::move(run.font);
        opened_.reset();
        return result;
    }

    val opened(const val& fileBytes, const val& codePageName) {
        const std::string pageName = TextOf(codePageName, "codePage", "Codepage");
        const std::optional<CodePageId> id = CodePage::byName(pageName);
        if (!id) {
            return ErrorResult("codePage", "Die Codepage \"" + pageName + "\" gibt es nicht.");
        }
        const std::string text = BytesOf(fileBytes, "fontText", "Der Fonttext");
        if (text.size() > kMaxFontTextBytes) {
            return ErrorResult("fontText", "Die Datei ist größer als jeder Fonttext.");
        }
        const CodePage& codePage = CodePage::of(*id);
        try {
            opened_ = ReadFontText(text, codePage);
            openedCodePage_ = *id;
        } catch (const FontTextError& e) {
            return ErrorResult("fontText", "Zeile " + std::to_string(e.line()) + ": " + e.what());
        }
        return FontFacts(*opened_, codePage);
    }

    val previewed(const val& sample) {
        const std::optional<std::string> text =
            sample.isNull() || sample.isUndefined()
                ? std::nullopt
                : std::optional(TextOf(sample, "preview", "Beispieltext"));
        if (opened_) {
            return PreviewObject(*opened_, CodePage::of(openedCodePage_), text);
        }
        if (converted_) {
            return PreviewObject(*converted_, CodePage::of(font_.charset), text);
        }
        return ErrorResult("preview", "Noch kein Font für die Vorschau.");
    }

    val cellObject() const {
        val result = val::object();
        result.set("height", job_->glyphCell().height);
        result.set("width", job_->glyphCell().width);
        return result;
    }

    // The folder of this engine's files, and the one of the font file loaded now.
    std::string root_;
    std::string folder_;
    int loads_ = 0;
    std::unique_ptr<ConversionJob> job_;
    FontSpec font_;
    // The settings as the page handed them over, and its program, if any.
    RunSettings settings_;
    std::optional<ProgramText> program_;
    // The second font files of maps, by name, written into each font's folder.
    std::map<std::string, std::string> mapFiles_;
    std::optional<BascomFont> converted_;
    std::optional<BascomFont> opened_;
    CodePageId openedCodePage_ = CodePageId::Windows1252;
};

// One conversion nobody sees, with its preview and the list of all characters, run while
// the page waits for its first font: the browser compiles a WebAssembly function when it
// is first called and optimises the busy ones only later, which made a page's first
// conversion several times as slow as the next. The engine and its folder go afterwards.
void WarmUp(const val& fontBytes) {
    {
        Engine engine;
        val font = val::object();
        font.set("pointSize", 8);
        engine.setFont(font);
        engine.loadFontFile(val("warm-up.ttf"), fontBytes);
        engine.setSettings(val::object());
        engine.convert(val::object());
        engine.preview(val::null());
        engine.glyphs();
    }
}

} // namespace

} // namespace zw

EMSCRIPTEN_BINDINGS(zeichenwerk) {
    emscripten::class_<zw::Engine>("Engine")
        .constructor<>()
        .function("loadFontFile", &zw::Engine::loadFontFile)
        .function("setFont", &zw::Engine::setFont)
        .function("setSettings", &zw::Engine::setSettings)
        .function("convert", &zw::Engine::convert)
        .function("loadMapFont", &zw::Engine::loadMapFont)
        .function("openFontText", &zw::Engine::openFontText)
        .function("preview", &zw::Engine::preview)
        .function("previewFacts", &zw::Engine::previewFacts)
        .function("commandLine", &zw::Engine::commandLine)
        .function("suggestedLabel", &zw::Engine::suggestedLabel)
        .function("glyphs", &zw::Engine::glyphs);
    emscripten::function("codePages", &zw::CodePages);
    emscripten::function("numberRanges", &zw::NumberRanges);
    emscripten::function("previewChoices", &zw::PreviewChoices);
    emscripten::function("charactersOf", &zw::CharactersOf);
    emscripten::function("warmUp", &zw::WarmUp);
}
