// The program's own character set in the window: "Zuordnung:" refuses what --map
// refuses in its words and marks the field, a mapped character shows in the range table
// and the preview, "Bytes:" counts the flash after "Start" and each edge edit as
// zeichenwerk-cli --info does, and "Höchstens Bytes:" refuses a larger font with the
// engine's message and writes nothing. The fonts themselves: cli_parity_test.cpp.

#include "window_test.h"

#include "font/character_set.h"
#include "model/font_text.h"
#include "ui/cell_grid_model.h"
#include "ui/cell_grid_view.h"
#include "ui/preview_page.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTableWidget>
#include <QtTest/QTest>

#include <string>
#include <vector>

namespace zw {
namespace {

const char* const kMono = "DejaVuSansMono.ttf";

class CharacterSetWindowTest : public WindowTest {
  protected:
    // DejaVu Sans Mono 10 over 32..127, on "Datensatz auswählen".
    void openOnRange() {
        openWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        chooseFont(DejaVu(kMono, 10));
        showPage("TabSheet2");
        layOutRange(127);
    }

    // zeichenwerk-cli on the same font and range with `more` options: its exit code and
    // its stdout and stderr.
    struct CliRun {
        int exitCode;
        QString out;
        QString err;
    };
    static CliRun runCli(const QStringList& more) {
        QProcess cli;
        cli.start(QStringLiteral(ZW_CLI_PATH),
                  QStringList{QStringLiteral("--font-file"),
                              QString::fromStdString(DejaVu(kMono, 10).file),
                              QStringLiteral("--size"), QStringLiteral("10"),
                              QStringLiteral("--last"), QStringLiteral("127")} +
                      more);
        EXPECT_TRUE(cli.waitForFinished(60000));
        return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput()),
                QString::fromUtf8(cli.readAllStandardError()).trimmed()};
    }

    QString label(const char* name) const {
        const auto* found = widget<QLabel>(name);
        return found != nullptr ? found->text() : QString();
    }
    QTableWidget* mapTable() const { return widget<QTableWidget>("StringGridZuordnung"); }
    bool marked(int row, int column) const {
        return mapTable()->item(row, column)->background().style() != Qt::NoBrush;
    }
};

// The line "Bytes: N" of --info, or nothing.
QString InfoBytes(const QString& info) {
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Bytes: "))) {
            return line;
        }
    }
    return {};
}

TEST_F(CharacterSetWindowTest, BytesAreTheCommandLinesAfterStartFollowEachEdgeEditAndTheFont) {
    openOnRange();
    addMapRow(QStringLiteral("127"), QStringLiteral("°"));
    EXPECT_EQ(label("LabelBytes"), QString()) << "nothing to count before Start";
    click("Button7");
    const CliRun info =
        runCli({QStringLiteral("--map"), QStringLiteral("127=°"), QStringLiteral("--info")});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    ASSERT_FALSE(InfoBytes(info.out).isEmpty());
    EXPECT_EQ(label("LabelBytes"), InfoBytes(info.out));

    // A blank row off the top, then a blank column off the right: each edit counts anew,
    // and the first takes the cell below 17 rows, one band fewer.
    const QString started = label("LabelBytes");
    const int rows = window->workingGrid().rowCount();
    ASSERT_EQ(rows, 17) << "DejaVu Sans Mono 10 is 17 rows high, three bands";
    clickCell("StringGrid4", 0, 0);
    click("Button11");
    const QString afterRow = label("LabelBytes");
    EXPECT_NE(afterRow, started);
    EXPECT_EQ(afterRow,
              QStringLiteral("Bytes: %1")
                  .arg(FlashBytes(127, BandCount(rows - 1), window->workingGrid().colCount())));
    const int cols = window->workingGrid().colCount();
    clickCell("StringGrid4", cols - 1, 0);
    click("Button13");
    EXPECT_EQ(label("LabelBytes"),
              QStringLiteral("Bytes: %1").arg(FlashBytes(127, BandCount(rows - 1), cols - 1)));

    // What the header of the converted font announces is what was counted.
    click("Button8");
    const QStringList lines = memo().split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 3);
    const QStringList header = lines[2].mid(4).trimmed().split(QLatin1Char(','));
    ASSERT_EQ(header.size(), 4) << lines[2].toStdString();
    EXPECT_EQ(label("LabelBytes"),
              QStringLiteral("Bytes: %1").arg(4 + (127 - 31) * header[2].toLongLong()));
}

TEST_F(CharacterSetWindowTest, AFontAboveTheLimitIsRefusedInTheEnginesWordsAndNothingWritten) {
    openOnRange();
    setText("EditHoechstensBytes", QStringLiteral("1000"));
    click("Button7");
    click("Button8");
    const CliRun refused = runCli({QStringLiteral("--max-bytes"), QStringLiteral("1000"),
                                   QStringLiteral("-o"), QStringLiteral("/dev/null")});
    EXPECT_EQ(refused.exitCode, 1);
    ASSERT_TRUE(refused.err.startsWith(QStringLiteral("zeichenwerk-cli: Der Font braucht")))
        << refused.err.toStdString();
    EXPECT_EQ(dialogs.texts(DialogKind::Error),
              std::vector<QString>{refused.err.mid(QStringLiteral("zeichenwerk-cli: ").size())});
    EXPECT_EQ(memo(), QString()) << "nothing written into the memo";

    // A limit that is no number of the range says so and writes nothing either; empty
    // is no limit, and the same state converts.
    dialogs.calls.clear();
    setText("EditHoechstensBytes", QStringLiteral("3"));
    click("Button8");
    ASSERT_EQ(dialogs.texts(DialogKind::Error).size(), 1U);
    EXPECT_TRUE(dialogs.texts(DialogKind::Error)[0].startsWith(QStringLiteral("Höchstens Bytes: ")))
        << dialogs.texts(DialogKind::Error)[0].toStdString();
    EXPECT_EQ(memo(), QString());
    for (const QString& none : {QString(), QStringLiteral("00")}) {
        dialogs.calls.clear();
        setText("EditHoechstensBytes", none);
        click("Button8");
        EXPECT_EQ(dialogs.shownTexts(), std::vector<QString>()) << none.toStdString();
        EXPECT_TRUE(memo().contains(QStringLiteral("$asm"))) << none.toStdString();
    }
}

struct BadRow {
    const char* code;
    const char* character;
    int markedColumn; // 0 Code, 1 Zeichen
};

// Each row as zeichenwerk-cli --map refuses it, in its words after the row's number.
TEST_F(CharacterSetWindowTest, ARowTheParserRefusesIsNamedBesideTheTableAndItsFieldMarked) {
    openOnRange();
    const BadRow rows[] = {{"127", "ab", 1},    {"127", "U+D800", 1}, {"127", "", 1},
                           {"300", "°", 0},     {"12x", "°", 0},      {"31", "A", 0},
                           {"127", "U+0007", 1}};
    for (const BadRow& bad : rows) {
        const QString item =
            QString::fromUtf8(bad.code) + QLatin1Char('=') + QString::fromUtf8(bad.character);
        SCOPED_TRACE(item.toStdString());
        dialogs.calls.clear();
        addMapRow(QString::fromUtf8(bad.code), QString::fromUtf8(bad.character));
        click("Button7");
        const CliRun cli = runCli({QStringLiteral("--map"), item, QStringLiteral("--info")});
        EXPECT_EQ(cli.exitCode, 2);
        const QString prefix = QStringLiteral("zeichenwerk-cli: --map: ");
        ASSERT_TRUE(cli.err.startsWith(prefix)) << cli.err.toStdString();
        const QString expected =
            QStringLiteral("Zuordnung, Zeile 1: ") + cli.err.mid(prefix.size());
        EXPECT_EQ(label("LabelZuordnungFehler"), expected);
        EXPECT_EQ(dialogs.texts(DialogKind::Error), std::vector<QString>{expected});
        EXPECT_TRUE(marked(0, bad.markedColumn));
        EXPECT_FALSE(marked(0, 1 - bad.markedColumn));
        EXPECT_EQ(label("LabelBytes"), QString()) << "Start did not run";
        // The row goes by the waste bin, or by Entf in its code or character.
        mapTable()->setCurrentCell(0, &bad - rows < 3 ? 0 : 1);
        if ((&bad - rows) % 2 == 0) {
            click("ButtonZuordnungWeg");
        } else {
            mapTable()->setFocus();
            QTest::keyClick(mapTable(), Qt::Key_Delete);
        }
        EXPECT_EQ(mapTable()->rowCount(), 0);
        EXPECT_EQ(label("LabelZuordnungFehler"), QString()) << "the fault goes with its row";
    }
}

TEST_F(CharacterSetWindowTest, ACodeMappedTwiceOrDrawnBlankIsRefusedAsTheCommandLineRefusesIt) {
    openOnRange();
    addMapRow(QStringLiteral("127"), QStringLiteral("°"));
    addMapRow(QStringLiteral("127"), QStringLiteral("µ"));
    click("Button7");
    const CliRun twice =
        runCli({QStringLiteral("--map"), QStringLiteral("127=°"), QStringLiteral("--map"),
                QStringLiteral("127=µ"), QStringLiteral("--info")});
    EXPECT_EQ(twice.err, QStringLiteral("zeichenwerk-cli: --map: Code 127 ist zweimal zugeordnet"));
    EXPECT_EQ(label("LabelZuordnungFehler"),
              QStringLiteral("Zuordnung, Zeile 2: Code 127 ist zweimal zugeordnet"));
    EXPECT_TRUE(marked(1, 0));
    mapTable()->setCurrentCell(1, 0);
    click("ButtonZuordnungWeg");

    // 127 typed over in the range table is drawn blank; a map of it is refused, as
    // --blank 127 --map 127=° is, so that the copied command makes the font.
    typeIntoCell("StringGrid3", 127 - 32, 1, QStringLiteral("x"));
    dialogs.calls.clear();
    click("Button7");
    EXPECT_EQ(runCli({QStringLiteral("--map"), QStringLiteral("127=°"), QStringLiteral("--blank"),
                      QStringLiteral("127"), QStringLiteral("--info")})
                  .exitCode,
              2);
    ASSERT_EQ(dialogs.texts(DialogKind::Error).size(), 1U);
    EXPECT_TRUE(dialogs.texts(DialogKind::Error)[0].contains(QStringLiteral("Code 127")));
    EXPECT_EQ(label("LabelZuordnungFehler"), dialogs.texts(DialogKind::Error)[0]);
    EXPECT_TRUE(marked(0, 0));
    EXPECT_EQ(label("LabelBytes"), QString()) << "Start did not run";
}

// The digits-and-°C font: ° on 127, the last code. The range table shows it there, and
// the preview draws "25°C" with it and names the string that prints it.
TEST_F(CharacterSetWindowTest, AMappedCharacterShowsInTheRangeTableAndThePreviewWithItsString) {
    openOnRange();
    auto* range = widget<CellGridView>("StringGrid3");
    const auto shown = [range](int code) {
        return range->model()->index(0, code - 32).data(Qt::DisplayRole).toString();
    };
    EXPECT_EQ(shown(127), QString(QChar(0x7F)));
    // The view paints the cell itself: its picture changes with the map.
    const QModelIndex cell = range->gridModel()->indexOfCell(127 - 32, 1);
    range->scrollTo(cell);
    QApplication::processEvents();
    const auto picture = [range, cell] {
        return range->viewport()->grab(range->visualRect(cell)).toImage();
    };
    const QImage before = picture();
    addMapRow(QStringLiteral("127"), QStringLiteral("°"));
    EXPECT_EQ(shown(127), QStringLiteral("°"));
    range->scrollTo(cell);
    QApplication::processEvents();
    EXPECT_NE(picture(), before);
    EXPECT_EQ(shown(126), QStringLiteral("~"));

    click("Button7");
    // A map changed after "Start" waits for the next one before it converts.
    addMapRow(QStringLiteral("126"), QStringLiteral("µ"));
    EXPECT_EQ(shown(126), QStringLiteral("µ"));
    EXPECT_FALSE(enabled("Button8"));
    mapTable()->setCurrentCell(1, 0);
    click("ButtonZuordnungWeg");
    EXPECT_EQ(shown(126), QStringLiteral("~"));
    click("Button7");
    click("Button8");
    EXPECT_EQ(dialogs.shownTexts(), std::vector<QString>());

    showPage("TabSheet4");
    auto* preview = widget<PreviewPage>("Vorschau1");
    preview->refresh();
    EXPECT_EQ(preview->bascomHint(), QString()) << "none for the font's own lines";
    widget<QPlainTextEdit>("MemoBeispiel")->setPlainText(QStringLiteral("25°C"));
    EXPECT_EQ(preview->bascomHint(), QStringLiteral("Als BASCOM-String: \"25{127}C\""));
    // Drawn from the font's 127, so nothing of it is missing.
    EXPECT_EQ(preview->note(), QString());
    EXPECT_TRUE(widget<QLabel>("LabelBascomString")->isVisible());
}

} // namespace
} // namespace zw
