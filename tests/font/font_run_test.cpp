// The run entry of the command line and the web page: a request of a real font (or of
// a font text to read) gives the font, its text, the warnings, the command and the
// preview, each what the job's own steps and the reader give for the same state.

#include "font/font_run.h"

#include "capture/freetype_rasteriser.h"
#include "font/command_options.h"
#include "font/font_file.h"
#include "support/dejavu.h"
#include "support/grid_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zw {
namespace {

using testing::RowsOf;

ConversionJob NewJob() {
    return ConversionJob(std::make_unique<FreeTypeRasteriser>());
}

// What replaces a font text's own label, spacing and value format.
FontTextInput Given(std::optional<std::string> label, std::optional<int> spacing,
                    std::optional<ValueFormat> format) {
    FontTextInput input;
    input.label = std::move(label);
    input.spacing = spacing;
    input.format = format;
    return input;
}

RunRequest DrawnRequest() {
    RunRequest request;
    FontSpec font;
    font.file = testing::DejaVuFile("DejaVuSans.ttf");
    font.pointSize = 12;
    font.charset = CodePageId::Windows1250;
    request.font = font;
    RunSettings settings;
    settings.to = 200;
    settings.blankCodes = {127, 129, 150};
    settings.labelName = "Probe";
    settings.format = ValueFormat::Hex;
    settings.spacing = 1;
    settings.commandComment = true;
    request.settings = settings;
    request.edges = {0, {}, 1, 0};
    return request;
}

// A drawn run is the job's steps in their order, and its preview is laid out from the
// font it gives, which is the picture of the text read back.
TEST(RunFont, ADrawnRunGivesTheJobsFontTextCommandAndThePreviewOfThatFont) {
    RunRequest request = DrawnRequest();
    request.preview = PreviewRequest{"Grüße\nAb", 2};
    ConversionJob job = NewJob();
    const RunResult run = RunFont(job, request);

    ConversionJob steps = NewJob();
    steps.setFont(*request.font);
    steps.setSettings(*request.settings);
    steps.start();
    const GlyphCell cell = steps.glyphCell();
    const BlankEdges found = steps.originalEdges();
    steps.reachEdges(request.edges);
    const FontText converted = steps.convert();

    EXPECT_EQ(run.text, FontTextBytes(converted.lines));
    EXPECT_EQ(run.text.substr(0, 18), "' zeichenwerk-cli ");
    EXPECT_EQ(run.command, CommandOptions(steps.font(), steps.settings(), steps.changedEdges()));
    EXPECT_EQ(run.cell, cell);
    EXPECT_EQ(run.found, found);
    ASSERT_EQ(run.warnings.size(), converted.warnings.size());
    for (std::size_t i = 0; i < run.warnings.size(); ++i) {
        EXPECT_EQ(run.warnings[i].text, converted.warnings[i].text);
    }
    EXPECT_EQ(run.font.lastCode(), 200);

    const CodePage& codePage = CodePage::of(CodePageId::Windows1250);
    const Preview fromText =
        LayOutPreview(ReadFontText(run.text, codePage), codePage, request.preview->sample, 2);
    ASSERT_TRUE(run.preview.has_value());
    EXPECT_EQ(run.preview->tooLarge, "");
    EXPECT_EQ(run.preview->sample.lines, fromText.sample.lines);
    EXPECT_EQ(run.preview->picture.width, fromText.picture.width);
    EXPECT_EQ(run.preview->picture.height, fromText.picture.height);
    EXPECT_EQ(RowsOf(run.preview->picture.ink), RowsOf(fromText.picture.ink));
    EXPECT_EQ(run.preview->picture.missingCodes, fromText.picture.missingCodes);
}

// Only the outputs asked for are made: "Start" alone, or no text.
TEST(RunFont, MakesOnlyTheOutputsAskedFor) {
    RunRequest request = DrawnRequest();
    request.startOnly = true;
    ConversionJob job = NewJob();
    const RunResult started = RunFont(job, request);
    EXPECT_TRUE(job.started());
    EXPECT_EQ(started.cell, job.glyphCell());
    EXPECT_EQ(started.found, job.originalEdges());
    EXPECT_EQ(started.warnings.size(), job.startWarnings().size());
    EXPECT_TRUE(started.font.glyphs.empty());
    EXPECT_EQ(started.text, "");
    EXPECT_TRUE(started.command.empty());
    EXPECT_FALSE(started.preview.has_value());

    request.startOnly = false;
    request.text = false;
    const RunResult untexted = RunFont(job, request);
    EXPECT_EQ(untexted.text, "");
    EXPECT_EQ(untexted.font.lastCode(), 200);
    EXPECT_FALSE(untexted.preview.has_value());
}

// The web page hands the job its font and settings as they change; a request without
// them runs what the job holds, and a job without a font refuses before "Start".
TEST(RunFont, ARequestWithoutFontAndSettingsRunsWhatTheJobHolds) {
    const RunRequest full = DrawnRequest();
    ConversionJob job = NewJob();
    job.setFont(*full.font);
    job.setSettings(*full.settings);
    RunRequest bare;
    bare.edges = full.edges;
    ConversionJob other = NewJob();
    EXPECT_EQ(RunFont(job, bare).text, RunFont(other, full).text);

    ConversionJob empty = NewJob();
    EXPECT_THROW(RunFont(empty, bare), JobError);
    EXPECT_FALSE(empty.started());
}

// A font text read is written again as this program writes it, with the label, spacing
// and value format given instead of its own; its command comment line stays only while
// it still makes the text.
TEST(RunFont, AFontTextIsWrittenAgainWithWhatIsGivenInsteadOfItsOwn) {
    RunRequest drawn = DrawnRequest();
    drawn.settings->to = 40;
    ConversionJob job = NewJob();
    const std::string written = RunFont(job, drawn).text;
    const std::string ampersand = "Amp:\r\n$asm\r\n.db 1,2,2,0\r\n.db &h0,&H00 ;  \r\n"
                                  ".db &H5F,&h3 ; !\r\n$end asm\r\n";
    const struct {
        const char* name;
        std::string text;
        FontTextInput given;
        std::vector<std::string> startsWith; // the lines the written text starts with
        bool commentDropped;
    } cases[] = {
        {"nothing given: as it was", written, Given({}, {}, {}), {"' zeichenwerk-cli "}, false},
        {"the same label: as it was",
         written,
         Given("Probe", {}, {}),
         {"' zeichenwerk-cli "},
         false},
        {"another label", written, Given("Neu", {}, {}), {"Neu:"}, true},
        {"another spacing", written, Given({}, 4, {}), {"Probe:", "$asm", ".db 2,"}, true},
        {"decimal", written, Given({}, {}, ValueFormat::Dezimal), {"Probe:"}, true},
        {"\"&H\" values come back as \"$\"",
         ampersand,
         Given({}, {}, {}),
         {"Amp:", "$asm", ".db 1,2,2,0", ".db $00,$00 ;  ", ".db $5F,$03 ; !"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunRequest request;
        request.font = drawn.font;
        request.fontText = c.given;
        request.fontText->bytes = c.text;
        request.preview = PreviewRequest{};
        const RunResult run = RunFont(job, request);
        const std::vector<std::string> lines = SplitMemoLines(run.text);
        ASSERT_GE(lines.size(), c.startsWith.size());
        for (std::size_t i = 0; i < c.startsWith.size(); ++i) {
            EXPECT_TRUE(lines[i].starts_with(c.startsWith[i])) << lines[i];
        }
        if (c.given.spacing) {
            EXPECT_TRUE(lines[2].ends_with(",4")) << lines[2];
        }
        const bool warned = !run.warnings.empty() &&
                            run.warnings.back().kind == RunWarning::Kind::ReadText &&
                            run.warnings.back().text.find("Kommentarzeile") != std::string::npos;
        EXPECT_EQ(warned, c.commentDropped);
        EXPECT_EQ(run.text, FontTextBytes(WriteFontText(run.font, run.font.valueFormat,
                                                        CodePage::of(drawn.font->charset))))
            << "the font given is the font of the text";
        EXPECT_TRUE(run.command.empty());
        ASSERT_TRUE(run.preview.has_value());
        EXPECT_GT(run.preview->picture.width, 0);
    }
}

} // namespace
} // namespace zw
