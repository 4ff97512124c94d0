// The window and zeichenwerk-cli drive the same engine, so the same settings must give
// the same file byte for byte: the window driven click by click and saved with
// "Speichern unter", the command line run as its own process.

#include "window_test.h"

#include "model/font_text.h"
#include "support/bitmap_font_files.h"
#include "support/font_collection.h"
#include "ui/cell_grid_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

namespace zw {
namespace {

// Blank rows and columns to leave at each edge of the overlay.
struct Edges {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
};

// A row of "Zuordnung:", and the same map as zeichenwerk-cli --map takes it.
struct MapRow {
    const char* code;
    const char* character;      // UTF-8, as typed
    const char* file = nullptr; // a DejaVu file for "Schrift"; nullptr: the run's font
};

struct ParityCharacterSet {
    std::vector<MapRow> maps = {};
    // A program whose characters make the font ("Zeichen aus Programm…", --chars-from):
    // its text, written as `programFile`; the setting's `last` is the code it leads to.
    const char* program = nullptr;
    const char* programFile = "programm.bas";
    bool pack = false;
    long long maxBytes = 0; // "Höchstens Bytes:", --max-bytes
    bool comment = false;   // "Befehlszeile als Kommentar", --comment
};

struct ParitySetting {
    const char* name;
    const char* fontFile;
    int pointSize;
    int pixelSize = 0;             // --pixels instead of --size
    const char* hinting = nullptr; // --hinting; nullptr: the font's own
    bool inkCell = false;          // the chooser's "Zeichenzelle: nach Tinte", --cell ink
    // The font file is face 1 of a collection, after DejaVu Sans (--face 1).
    bool secondOfCollection = false;
    // The font file is a gzip'd PCF bitmap font the test writes instead, with a strike
    // of 12 and one of 24 pixels.
    bool bitmapFont = false;
    bool bold = false;
    int last = 255;                   // "Bis:", --last
    const char* blankList = nullptr;  // --blank
    std::vector<int> blankCodes = {}; // the same codes, typed over in the range table
    const char* label = nullptr;      // "Fontname:", --name; nullptr keeps the default
    bool hex = false;
    int spacing = 0;                         // "Abstand (TT):", --spacing
    std::optional<Edges> edges = {};         // nothing: the edges stay as "Start" found them
    std::optional<CodePageId> codePage = {}; // the chooser's "Skript:", --codepage
    ParityCharacterSet characterSet = {};
};

void PrintTo(const ParitySetting& setting, std::ostream* out) {
    *out << setting.name;
}

const ParitySetting kFullRange{.name = "FullRange", .fontFile = "DejaVuSans.ttf", .pointSize = 12};
// The bold flag on a regular face: FreeType has to embolden, so a front that dropped
// the flag would draw other glyphs. The range stops at 126 so that the overlay has
// blank edges to trim on three sides.
const ParitySetting kTrimmedBoldHex{.name = "TrimmedBoldHex",
                                    .fontFile = "DejaVuSerif.ttf",
                                    .pointSize = 14,
                                    .bold = true,
                                    .last = 126,
                                    .hex = true,
                                    .edges = Edges{}};
const ParitySetting kPartialRangeWithBlanks{.name = "PartialRangeWithBlanks",
                                            .fontFile = "DejaVuSansMono.ttf",
                                            .pointSize = 10,
                                            .last = 90,
                                            .blankList = "65,67-69",
                                            .blankCodes = {65, 67, 68, 69},
                                            .label = "Mono10"};
// Codes above 127 draw other characters, and the window's tables and memo show them
// through the code page before the memo is saved in it.
const ParitySetting kCyrillic{.name = "Cyrillic",
                              .fontFile = "DejaVuSans.ttf",
                              .pointSize = 11,
                              .blankList = "200-201",
                              .blankCodes = {200, 201},
                              .label = "Kyrillisch11",
                              .codePage = CodePageId::Windows1251};

// An em height that no whole point size gives, fitted to the pixels by FreeType.
const ParitySetting kPixelsAutoHinting{.name = "PixelsAutoHinting",
                                       .fontFile = "DejaVuSans.ttf",
                                       .pointSize = 12,
                                       .pixelSize = 14,
                                       .hinting = "auto",
                                       .last = 126};
const ParitySetting kNoHinting{.name = "NoHinting",
                               .fontFile = "DejaVuSerif.ttf",
                               .pointSize = 9,
                               .hinting = "none",
                               .last = 126};

// A proportional ("TT") font: the spacing is the header's 4th byte.
const ParitySetting kSpacingTT{.name = "SpacingTT",
                               .fontFile = "DejaVuSans.ttf",
                               .pointSize = 8,
                               .last = 126,
                               .spacing = 2,
                               .edges = Edges{}};

const ParitySetting kFaceOfCollection{.name = "FaceOfCollection",
                                      .fontFile = "DejaVuSansMono.ttf",
                                      .pointSize = 10,
                                      .secondOfCollection = true,
                                      .last = 126};

// DejaVu Sans 8 pt: "@" and "‰" reach past the font's cell on the right, "J" below and
// to the left of it.
const ParitySetting kInkCell{
    .name = "InkCell", .fontFile = "DejaVuSans.ttf", .pointSize = 8, .inkCell = true};
// The oblique face reaches left of the font's cell with many glyphs; the edits of the
// margins work on the cell that holds them.
const ParitySetting kInkCellTrimmed{.name = "InkCellTrimmed",
                                    .fontFile = "DejaVuSans-Oblique.ttf",
                                    .pointSize = 9,
                                    .inkCell = true,
                                    .last = 126,
                                    .edges = Edges{}};
const ParitySetting kBitmapFont{.name = "BitmapFont",
                                .fontFile = "",
                                .pointSize = 18,
                                .bitmapFont = true,
                                .last = 126,
                                .edges = Edges{0, 0, 0, 1}};

// The program's own character set. "°" on 127, the last code: the digits-and-°C font.
const ParitySetting kMapOfTheRunsFont{.name = "MapOfTheRunsFont",
                                      .fontFile = "DejaVuSansMono.ttf",
                                      .pointSize = 10,
                                      .last = 127,
                                      .characterSet = {.maps = {{"127", "°"}}}};
// An arrow from a second font, beside a character of the run's font given as U+XXXX;
// the command comment names both maps and the limit as the copied command does.
const ParitySetting kMapOfASecondFont{
    .name = "MapOfASecondFont",
    .fontFile = "DejaVuSerif.ttf",
    .pointSize = 11,
    .last = 127,
    .characterSet = {.maps = {{"127", "U+2192", "DejaVuSansMono.ttf"}, {"126", "U+00B5"}},
                     .maxBytes = 20000,
                     .comment = true}};
// The characters of a BASCOM program's strings, "°" packed onto the highest free code.
const ParitySetting kProgramPacked{
    .name = "ProgramPacked",
    .fontFile = "DejaVuSansMono.ttf",
    .pointSize = 10,
    .last = 127,
    .characterSet = {.program = "Lcdat 1 , 1 , \"0123456789°C\"\nLcdat 2 , 1 , \"-5°C\"\r\n",
                     .pack = true,
                     .comment = true}};
// A text without packing: "ä" keeps its code of Windows-1252, the last one the font holds;
// a map given beforehand joins the plan.
const ParitySetting kProgramText{.name = "ProgramText",
                                 .fontFile = "DejaVuSans.ttf",
                                 .pointSize = 9,
                                 .last = 228,
                                 .characterSet = {.maps = {{"100", "U+2192"}},
                                                  .program = "Bär: 25 kg\n",
                                                  .programFile = "zeichen.txt"}};

FontSpec::Hinting HintingNamed(const char* name) {
    const std::string hinting = name != nullptr ? name : "font";
    return hinting == "auto"   ? FontSpec::Hinting::Auto
           : hinting == "none" ? FontSpec::Hinting::None
                               : FontSpec::Hinting::Font;
}

// Where two font texts part: the first line that differs, numbered from 1.
std::string FirstDifference(const QByteArray& window, const QByteArray& cli) {
    const QList<QByteArray> windowLines = window.split('\n');
    const QList<QByteArray> cliLines = cli.split('\n');
    for (qsizetype i = 0; i < std::max(windowLines.size(), cliLines.size()); ++i) {
        const QByteArray none = "<no line>";
        const QByteArray& fromWindow = i < windowLines.size() ? windowLines[i] : none;
        const QByteArray& fromCli = i < cliLines.size() ? cliLines[i] : none;
        if (fromWindow != fromCli) {
            // A line end is part of the bytes; shown as text it would vanish.
            const auto shown = [](QByteArray line) {
                return "\"" + line.replace("\r", "\\r").toStdString() + "\"";
            };
            return "line " + std::to_string(i + 1) + ": window " + shown(fromWindow) +
                   ", zeichenwerk-cli " + shown(fromCli);
        }
    }
    return {};
}

// The header follows the label and "$asm", and the command comment line before them.
std::string HeaderLine(const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    const qsizetype header = bytes.startsWith('\'') ? 3 : 2;
    return lines.size() > header ? lines[header].trimmed().toStdString() : std::string();
}

class CliParityTest : public WindowTest {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // zeichenwerk-cli with the setting's options; the file it wrote.
    QByteArray cliFile(const ParitySetting& setting, const QString& fileName) {
        QStringList args = {
            QStringLiteral("--font-file"),
            QString::fromStdString(fontFileOf(setting)),
            QString::fromLatin1(setting.pixelSize > 0 ? "--pixels" : "--size"),
            QString::number(setting.pixelSize > 0 ? setting.pixelSize : setting.pointSize),
        };
        const ParityCharacterSet& characterSet = setting.characterSet;
        // The program sets the last code; --last beside --chars-from is a usage error.
        if (characterSet.program != nullptr) {
            args << QStringLiteral("--chars-from") << programPath(setting);
            if (characterSet.pack) {
                args << QStringLiteral("--pack");
            }
        } else {
            args << QStringLiteral("--last") << QString::number(setting.last);
        }
        for (const MapRow& map : characterSet.maps) {
            QString word =
                QString::fromUtf8(map.code) + QLatin1Char('=') + QString::fromUtf8(map.character);
            if (map.file != nullptr) {
                word += QLatin1Char('@') + QString::fromStdString(DejaVu(map.file, 10).file);
            }
            args << QStringLiteral("--map") << word;
        }
        if (characterSet.maxBytes > 0) {
            args << QStringLiteral("--max-bytes") << QString::number(characterSet.maxBytes);
        }
        if (characterSet.comment) {
            args << QStringLiteral("--comment");
        }
        if (setting.secondOfCollection) {
            args << QStringLiteral("--face") << QStringLiteral("1");
        }
        if (setting.hinting != nullptr) {
            args << QStringLiteral("--hinting") << QString::fromLatin1(setting.hinting);
        }
        if (setting.inkCell) {
            args << QStringLiteral("--cell") << QStringLiteral("ink");
        }
        if (setting.bold) {
            args << QStringLiteral("--bold");
        }
        if (setting.blankList != nullptr) {
            args << QStringLiteral("--blank") << QString::fromLatin1(setting.blankList);
        }
        if (setting.label != nullptr) {
            args << QStringLiteral("--name") << QString::fromLatin1(setting.label);
        }
        if (setting.hex) {
            args << QStringLiteral("--hex");
        }
        if (setting.spacing != 0) {
            args << QStringLiteral("--spacing") << QString::number(setting.spacing);
        }
        if (setting.codePage) {
            const std::string_view name = CodePage::nameOf(*setting.codePage);
            args << QStringLiteral("--codepage")
                 << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
        }
        if (setting.edges) {
            // --trim takes every edge to 0; an edge given on its own wins over it.
            args << QStringLiteral("--trim");
            const std::pair<const char*, int> kept[] = {{"--top", setting.edges->top},
                                                        {"--bottom", setting.edges->bottom},
                                                        {"--left", setting.edges->left},
                                                        {"--right", setting.edges->right}};
            for (const auto& [option, count] : kept) {
                if (count != 0) {
                    args << QString::fromLatin1(option) << QString::number(count);
                }
            }
        }
        const QString path = folder.filePath(fileName);
        args << QStringLiteral("-o") << path;

        QProcess cli;
        cli.start(QStringLiteral(ZW_CLI_PATH), args);
        EXPECT_TRUE(cli.waitForFinished(60000)) << "zeichenwerk-cli did not finish";
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(cli.exitCode(), 0) << args.join(QLatin1Char(' ')).toStdString();
        // The window showed no warning either; a warning here would be a difference.
        // The same warnings and notes as the window listed, each once.
        std::set<QString> cliWarnings;
        const QString warning = QStringLiteral("zeichenwerk-cli: Warnung: ");
        const QString note = QStringLiteral("zeichenwerk-cli: Hinweis: ");
        for (const QString& line :
             QString::fromUtf8(cli.readAllStandardError()).split(QLatin1Char('\n'))) {
            if (!line.isEmpty()) {
                EXPECT_TRUE(line.startsWith(warning) || line.startsWith(note))
                    << line.toStdString();
                cliWarnings.insert(line.mid(warning.size()));
            }
        }
        std::set<QString> shown;
        for (const QString& warning : warnings()) {
            shown.insert(warning);
        }
        // The packing's hints: below "Zuordnung:" in the window.
        if (const auto* packed = window->findChild<QLabel*>(QStringLiteral("LabelGepackt"));
            packed != nullptr && !packed->text().isEmpty()) {
            for (const QString& hint : packed->text().split(QLatin1Char('\n'))) {
                shown.insert(hint);
            }
        }
        EXPECT_EQ(cliWarnings, shown);
        return ReadAll(path);
    }

    // The window driven through the same steps as a user would take them; the file
    // that "Speichern unter" wrote.
    QByteArray windowFile(const ParitySetting& setting, const QString& fileName) {
        openWindow();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        FontSpec font = DejaVu(setting.fontFile, setting.pointSize, setting.bold);
        font.charset = setting.codePage.value_or(font.charset);
        font.pixelSize = setting.pixelSize;
        font.hinting = HintingNamed(setting.hinting);
        font.cell = setting.inkCell ? FontSpec::Cell::Ink : FontSpec::Cell::Font;
        font.file = fontFileOf(setting);
        font.faceIndex = setting.secondOfCollection ? 1 : 0;
        chooseFont(font);
        showPage("TabSheet2");
        const ParityCharacterSet& characterSet = setting.characterSet;
        if (characterSet.program == nullptr) {
            layOutRange(setting.last);
        }
        for (const MapRow& map : characterSet.maps) {
            addMapRow(QString::fromUtf8(map.code), QString::fromUtf8(map.character),
                      map.file != nullptr ? QString::fromStdString(DejaVu(map.file, 10).file)
                                          : QString());
        }
        if (characterSet.program != nullptr) {
            dialogs.programAnswers.push_back(
                ProgramChoice{programPath(setting), characterSet.pack});
            click("ButtonProgramm");
            EXPECT_EQ(widget<QSpinBox>("SpinEdit2")->value(), setting.last) << "Bis:";
        }
        for (const int code : setting.blankCodes) {
            typeOverRangeCell(code);
        }
        if (characterSet.maxBytes > 0) {
            setText("EditHoechstensBytes", QString::number(characterSet.maxBytes));
        }
        if (characterSet.comment) {
            widget<QCheckBox>("CheckBox1")->setChecked(true);
        }
        click("Button7");
        // The cell the run settled, as the window shows it and its working grid has it.
        startCell = {text("Edit13").toInt(), text("Edit14").toInt()};
        EXPECT_EQ(window->workingGrid().rowCount(), startCell.height);
        EXPECT_EQ(window->workingGrid().colCount(), startCell.width);
        if (setting.edges) {
            trimTo(*setting.edges);
        }
        if (setting.hex) {
            widget<QRadioButton>("RadioHex")->click();
        }
        if (setting.spacing != 0) {
            widget<QSpinBox>("SpinEdit3")->setValue(setting.spacing);
        }
        if (setting.label != nullptr) {
            setText("Edit12", QString::fromLatin1(setting.label));
        }
        click("Button8");
        showPage("TabSheet3");
        const QString path = folder.filePath(fileName);
        dialogs.saveAnswers.push_back(path);
        click("Button10");
        EXPECT_EQ(dialogs.shownTexts(), std::vector<QString>());
        return ReadAll(path);
    }

    // The setting's program, written once into the test's folder.
    QString programPath(const ParitySetting& setting) {
        const QString path = folder.filePath(QString::fromLatin1(setting.characterSet.programFile));
        if (!QFile::exists(path)) {
            WriteAll(path, QByteArray(setting.characterSet.program));
        }
        return path;
    }

    // The setting's DejaVu file, the collection it is face 1 of, or the bitmap font.
    std::string fontFileOf(const ParitySetting& setting) {
        if (setting.bitmapFont) {
            const testing::BdfFont small = testing::FullCellBdfFont();
            const std::string stem = folder.filePath(QStringLiteral("bitmap")).toStdString();
            return testing::WriteBitmapFont(stem, {small, testing::Doubled(small)},
                                            testing::BitmapFormat::PcfGz)
                .back();
        }
        const std::string file = DejaVu(setting.fontFile, setting.pointSize).file;
        if (!setting.secondOfCollection) {
            return file;
        }
        const std::string collection =
            folder.filePath(QStringLiteral("sammlung.ttc")).toStdString();
        std::ofstream(collection, std::ios::binary) << testing::TrueTypeCollection(
            {testing::FileBytes(DejaVu("DejaVuSans.ttf", 8).file), testing::FileBytes(file)});
        return collection;
    }

    // Clicks the code's character in the range table and types "x" over it.
    void typeOverRangeCell(int code) {
        typeIntoCell("StringGrid3", code - 32, 1, QStringLiteral("x"));
        ASSERT_EQ(window->rangeTable().cell(code - 32, 1), "x") << "code " << code;
    }

    // "Löschen" under "Leerzeilen:" / "Leerspalten:" at the four edges of the working
    // grid until the "Geändert" counts read the wanted numbers.
    void trimTo(const Edges& edges) {
        const struct {
            const char* button;
            std::size_t count;
            int wanted;
            bool lastLine;
            bool row;
        } series[] = {{"Button11", 0, edges.top, false, true},
                      {"Button11", 1, edges.bottom, true, true},
                      {"Button13", 2, edges.left, false, false},
                      {"Button13", 3, edges.right, true, false}};
        for (const auto& s : series) {
            const CellGrid& working = window->workingGrid();
            const int line = s.lastLine ? (s.row ? working.rowCount() : working.colCount()) - 1 : 0;
            clickCell("StringGrid4", s.row ? 0 : line, s.row ? line : 0);
            for (int presses = 0; presses < 255 && std::stoi(changedCounts()[s.count]) > s.wanted;
                 ++presses) {
                click(s.button);
            }
            ASSERT_EQ(changedCounts()[s.count], std::to_string(s.wanted)) << s.button;
        }
    }

    QTemporaryDir folder;
    GlyphCell startCell;
};

class CliParitySettingTest : public CliParityTest,
                             public ::testing::WithParamInterface<ParitySetting> {};

TEST_P(CliParitySettingTest, TheCommandLineWritesTheFileTheWindowSaves) {
    const ParitySetting& setting = GetParam();
    const QByteArray fromWindow = windowFile(setting, QStringLiteral("fenster.font"));
    const QByteArray fromCli = cliFile(setting, QStringLiteral("cli.font"));

    // Both sides could agree on an empty or untrimmed text; the window's own analysis
    // says what the header must announce.
    const std::vector<std::string> found = originalCounts();
    const Edges kept = setting.edges.value_or(
        Edges{std::stoi(found[0]), std::stoi(found[1]), std::stoi(found[2]), std::stoi(found[3])});
    const int height =
        startCell.height - std::stoi(found[0]) - std::stoi(found[1]) + kept.top + kept.bottom;
    const int width =
        startCell.width - std::stoi(found[2]) - std::stoi(found[3]) + kept.left + kept.right;
    // "Höhe:" and "Breite:" show the cell of the run, also where the ink grew it.
    EXPECT_EQ(startCell.height, text("Edit1").toInt()) << "the cell of the run";
    EXPECT_EQ(startCell.width, text("Edit2").toInt()) << "the cell of the run";
    EXPECT_EQ(HeaderLine(fromWindow), BuildHeaderLine(height, width, setting.spacing));
    EXPECT_EQ(fromWindow.count("\r\n"),
              (setting.characterSet.comment ? 1 : 0) + 3 + (setting.last - 32 + 1) + 1);
    EXPECT_EQ(fromWindow.contains(",$"), setting.hex);

    EXPECT_TRUE(fromCli == fromWindow) << FirstDifference(fromWindow, fromCli);
}

INSTANTIATE_TEST_SUITE_P(Settings, CliParitySettingTest,
                         ::testing::Values(kFullRange, kTrimmedBoldHex, kPartialRangeWithBlanks,
                                           kCyrillic, kPixelsAutoHinting, kNoHinting,
                                           kFaceOfCollection, kInkCell, kInkCellTrimmed,
                                           kBitmapFont, kSpacingTT, kMapOfTheRunsFont,
                                           kMapOfASecondFont, kProgramPacked, kProgramText),
                         [](const auto& info) { return std::string(info.param.name); });

// One press of "Löschen" less at the top must show in the bytes, and match the
// command line asked for that one blank row.
TEST_F(CliParityTest, OneTrimStepLessIsADifferentFileThatTheCommandLineAlsoGives) {
    ParitySetting oneRowLeft = kTrimmedBoldHex;
    oneRowLeft.edges->top = 1;
    const QByteArray fromWindow = windowFile(oneRowLeft, QStringLiteral("fenster.font"));
    ASSERT_GT(std::stoi(originalCounts()[0]), 1) << "the overlay needs two blank rows on top";

    EXPECT_NE(cliFile(kTrimmedBoldHex, QStringLiteral("ganz.font")), fromWindow);
    const QByteArray fromCli = cliFile(oneRowLeft, QStringLiteral("eine-zeile.font"));
    EXPECT_TRUE(fromCli == fromWindow) << FirstDifference(fromWindow, fromCli);
}

} // namespace
} // namespace zw
