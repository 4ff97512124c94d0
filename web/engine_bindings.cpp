// The engine for the web page: a thin embind front that reads the page's values, calls
// the engine's entries (the conversion job, reading a font text, the preview layout, the
// command of a state) and hands back plain JavaScript objects. Errors come back as
// {error, field}: a German sentence and the control that caused it.

#include "capture/font_sizes.h"
#include "capture/freetype_rasteriser.h"
#include "font/bascom_font.h"
#include "font/code_list.h"
#include "font/command_options.h"
#include "font/conversion_job.h"
#include "font/font_file.h"
#include "font/preview.h"
#include "model/code_page.h"
#include "model/ink_grid.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <unistd.h>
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

std::string BytesOf(const val& array) {
    return array.as<std::string>();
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

std::optional<int> OptionalInt(const val& object, const char* key) {
    const val value = object[key];
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    return value.as<int>();
}

bool Flag(const val& object, const char* key) {
    const val value = object[key];
    return !value.isUndefined() && !value.isNull() && value.as<bool>();
}

int Number(const val& object, const char* key, int fallback) {
    return OptionalInt(object, key).value_or(fallback);
}

std::string Text(const val& object, const char* key, const std::string& fallback) {
    const val value = object[key];
    if (value.isUndefined() || value.isNull()) {
        return fallback;
    }
    return value.as<std::string>();
}

// The preview of a font as the page draws it.
val PreviewObject(const BascomFont& font, const CodePage& codePage,
                  const std::optional<std::string>& sample) {
    const Preview preview = LayOutPreview(font, codePage, sample);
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
    return result;
}

val FontFacts(const BascomFont& font, const CodePage& codePage) {
    val result = val::object();
    result.set("label", codePage.toUtf8(font.label));
    result.set("bands", font.bands);
    result.set("width", font.width);
    result.set("spacing", font.spacing);
    result.set("lastCode", font.lastCode());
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

// A font file's bytes land in the in-memory file system under the user's file name, in
// a folder of their own, so that messages and the command line name the file as the
// user knows it.
class Engine {
  public:
    Engine() = default;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // The font file goes with the engine that holds it (the page deletes an engine it is
    // done with).
    ~Engine() {
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }

    // The font file of the next runs. A new file starts a new job, so nothing kept from
    // another file with the same name is drawn.
    val loadFontFile(const std::string& name, const val& bytes) {
        const std::string base = std::filesystem::path(name).filename().string();
        if (base.empty() || base == "." || base == "..") {
            return ErrorResult("font", "Der Dateiname \"" + name + "\" taugt nicht.");
        }
        const std::string folder = "/fonts/" + std::to_string(++loads_);
        std::filesystem::create_directories(folder);
        {
            std::ofstream out(folder + "/" + base, std::ios::binary);
            const std::string data = BytesOf(bytes);
            out.write(data.data(), static_cast<std::streamsize>(data.size()));
            if (!out) {
                return ErrorResult("font", "Die Datei \"" + base + "\" lässt sich nicht ablegen.");
            }
        }
        if (chdir(folder.c_str()) != 0) {
            return ErrorResult("font", "Die Datei \"" + base + "\" lässt sich nicht ablegen.");
        }
        auto job = std::make_unique<ConversionJob>(std::make_unique<FreeTypeRasteriser>());
        FontSpec spec = font_;
        spec.file = base;
        std::string sizeProblem;
        try {
            job->setFont(spec);
        } catch (const UserError& e) {
            // A bitmap font in a size it has no strike for is still the file the user
            // chose: it is kept, and the size is named as what to change.
            try {
                if (!SizeRefusal(spec, SizesOf(spec)).empty()) {
                    sizeProblem = e.what();
                }
            } catch (const UserError&) {
            }
            if (sizeProblem.empty()) {
                chdir(folder_.empty() ? "/" : folder_.c_str());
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

    // The drawing settings: size, style, hinting, cell, code page, collection face.
    val setFont(const val& options) {
        FontSpec spec = font_;
        const std::optional<int> pixels = OptionalInt(options, "pixelSize");
        spec.pixelSize = pixels.value_or(0);
        spec.pointSize = Number(options, "pointSize", 8);
        spec.bold = Flag(options, "bold");
        spec.italic = Flag(options, "italic");
        spec.underline = Flag(options, "underline");
        spec.strikeOut = Flag(options, "strikeOut");
        spec.faceIndex = Number(options, "faceIndex", 0);
        spec.hinting = ChoiceNamed(kHintingNames, Text(options, "hinting", "font"),
                                   FontSpec::Hinting::Font);
        spec.cell = ChoiceNamed(kCellNames, Text(options, "cell", "font"), FontSpec::Cell::Font);
        const std::string codePageName = Text(options, "codePage", "1252");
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

    // The run's settings: last code, blank codes, label, value format, spacing, comment.
    val setSettings(const val& options) {
        RunSettings settings;
        settings.to = Number(options, "to", 255);
        const CodePage& codePage = CodePage::of(font_.charset);
        const std::string blank = Text(options, "blank", "");
        if (!blank.empty()) {
            CodeListResult codes = ParseCodeList(blank);
            if (!codes.error.empty()) {
                return ErrorResult("blank", codes.error);
            }
            settings.blankCodes = std::move(codes.codes);
        }
        const std::string label = Text(options, "label", settings.labelName);
        const std::optional<std::string> name = codePage.fromUtf8(label);
        if (!name) {
            return ErrorResult("label", "\"" + label + "\" ist in " + std::string(codePage.title()) +
                                            " nicht darstellbar.");
        }
        if (const std::optional<std::string> problem = LabelProblem(*name, codePage)) {
            return ErrorResult("label", *problem);
        }
        settings.labelName = *name;
        settings.format = Flag(options, "hex") ? ValueFormat::Hex : ValueFormat::Dezimal;
        settings.spacing = Number(options, "spacing", 0);
        settings.commandComment = Flag(options, "comment");
        if (!job_) {
            return ErrorResult("font", "Erst eine Schriftdatei wählen.");
        }
        try {
            job_->setSettings(settings);
        } catch (const std::out_of_range&) {
            return ErrorResult(settings.spacing < 0 || settings.spacing > 255 ? "spacing" : "to",
                               "Der Wert liegt außerhalb von 0 bis 255.");
        } catch (const UserError& e) {
            return ErrorResult("label", e.what());
        }
        return val::object();
    }

    // The conversion of the state as zeichenwerk-cli makes it: "Start", the edges wanted
    // (unset keeps what was found), the text with CR LF in the code page's bytes. A fault
    // after "Start" went through still carries the cell, the edges found and the warnings
    // of "Start", which the page's "Start" button shows beside the fault.
    val convert(const val& edges) {
        if (!job_) {
            return ErrorResult("font", "Erst eine Schriftdatei wählen.");
        }
        EdgeTargets targets;
        targets.top = OptionalInt(edges, "top");
        targets.bottom = OptionalInt(edges, "bottom");
        targets.left = OptionalInt(edges, "left");
        targets.right = OptionalInt(edges, "right");
        try {
            job_->start();
        } catch (const UserError& e) {
            return ErrorResult("start", e.what());
        }
        val started = cellObject();
        started.set("found", EdgesObject(job_->originalEdges()));
        started.set("warnings", WarningTexts(job_->startWarnings()));
        const auto failed = [&started](const std::string& text) {
            started.set("error", text);
            started.set("field", "start");
            return started;
        };
        FontText text;
        try {
            job_->reachEdges(targets);
            text = job_->convert();
        } catch (const UserError& e) {
            return failed(e.what());
        }
        const CodePage& codePage = CodePage::of(font_.charset);
        const std::string bytes = JoinLinesCrLf(text.lines);
        try {
            converted_ = ReadFontText(bytes, codePage);
            opened_.reset();
        } catch (const FontTextError& e) {
            return failed("Zeile " + std::to_string(e.line()) + ": " + e.what());
        }
        val result = cellObject();
        result.set("text", Uint8ArrayOf(bytes));
        result.set("found", EdgesObject(job_->originalEdges()));
        result.set("warnings", WarningTexts(text.warnings));
        result.set("command", ShellWords(CommandOptions(job_->font(), job_->settings(),
                                                        job_->changedEdges())));
        return result;
    }

    // A saved font text, for the preview; a fault names its line ("Zeile N: ...").
    val openFontText(const val& bytes, const std::string& codePageName) {
        const std::optional<CodePageId> id = CodePage::byName(codePageName);
        if (!id) {
            return ErrorResult("codePage", "Die Codepage \"" + codePageName + "\" gibt es nicht.");
        }
        const std::string text = BytesOf(bytes);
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

    // The preview of the opened font text, or else of the last conversion.
    val preview(const val& sample) {
        const std::optional<std::string> text =
            sample.isNull() || sample.isUndefined() ? std::nullopt
                                                    : std::optional(sample.as<std::string>());
        if (opened_) {
            return PreviewObject(*opened_, CodePage::of(openedCodePage_), text);
        }
        if (converted_) {
            return PreviewObject(*converted_, CodePage::of(font_.charset), text);
        }
        return ErrorResult("preview", "Noch kein Font für die Vorschau.");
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
    val cellObject() const {
        val result = val::object();
        result.set("height", job_->glyphCell().height);
        result.set("width", job_->glyphCell().width);
        return result;
    }

    std::unique_ptr<ConversionJob> job_;
    FontSpec font_;
    std::string folder_;
    // Counted for all engines of the page, so that two never share a folder.
    static inline int loads_ = 0;
    std::optional<BascomFont> converted_;
    std::optional<BascomFont> opened_;
    CodePageId openedCodePage_ = CodePageId::Windows1252;
};

// One conversion nobody sees, with its preview and the list of all characters, run while
// the page waits for its first font: the browser compiles a WebAssembly function when it
// is first called and optimises the busy ones only later, which made a page's first
// conversion several times as slow as the next. The working folder, which the engines'
// relative font paths depend on, is the same afterwards.
void WarmUp(const val& fontBytes) {
    const std::filesystem::path folder = std::filesystem::current_path();
    {
        Engine engine;
        val font = val::object();
        font.set("pointSize", 8);
        engine.setFont(font);
        engine.loadFontFile("warm-up.ttf", fontBytes);
        engine.setSettings(val::object());
        engine.convert(val::object());
        engine.preview(val::null());
        engine.glyphs();
    }
    std::filesystem::current_path(folder);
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
        .function("openFontText", &zw::Engine::openFontText)
        .function("preview", &zw::Engine::preview)
        .function("previewFacts", &zw::Engine::previewFacts)
        .function("glyphs", &zw::Engine::glyphs);
    emscripten::function("codePages", &zw::CodePages);
    emscripten::function("charactersOf", &zw::CharactersOf);
    emscripten::function("warmUp", &zw::WarmUp);
}
