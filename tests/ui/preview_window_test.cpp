// The "Vorschau" page and Datei › "Font öffnen…": the memo's font text laid out as the
// display shows it, hand edits included, and files read back into the memo whole or
// not at all.

#include "window_test.h"

#include "ui/display_view.h"
#include "ui/font_table_view.h"
#include "ui/glyph_edit_grid.h"
#include "ui/glyph_editor.h"
#include "ui/preview_page.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace zw {
namespace {

// A fixed font 3 columns wide and one band high holding the codes 32..65: "!" is a
// column of four pixels in the middle, "A" a box, every other code blank.
QString TinyFontText(int spacing = 0) {
    QStringList lines{QStringLiteral("Tiny:"), QStringLiteral("$asm"),
                      QStringLiteral(".db 1,3,3,%1").arg(spacing)};
    for (int code = 32; code <= 65; ++code) {
        QString values = QStringLiteral("0,0,0");
        if (code == 33) {
            values = QStringLiteral("0,15,0");
        } else if (code == 65) {
            values = QStringLiteral("15,9,15");
        }
        lines.append(QStringLiteral(".db %1 ; x").arg(values));
    }
    lines.append(QStringLiteral("$end asm"));
    return lines.join(QLatin1Char('\n'));
}

// A fixed font 3 columns wide and one band high holding every code from 32 to 255, each
// a column of four pixels: its table is taller than the page shows.
QString FullFontText() {
    QStringList lines{QStringLiteral("Voll:"), QStringLiteral("$asm"),
                      QStringLiteral(".db 1,3,3,0")};
    for (int code = 32; code <= 255; ++code) {
        lines.append(QStringLiteral(".db 0,15,0 ; x"));
    }
    lines.append(QStringLiteral("$end asm"));
    return lines.join(QLatin1Char('\n'));
}

// The scroll area a widget is shown in.
QScrollArea* ScrollAreaOf(const QWidget* shown) {
    for (QWidget* above = shown->parentWidget(); above != nullptr; above = above->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(above)) {
            return area;
        }
    }
    return nullptr;
}

class PreviewWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        openWindowWithFakeFont(FakeFont{});
        page = widget<PreviewPage>("Vorschau1");
        showPage("TabSheet4");
    }
    // The memo's text, read by the page at once.
    void setMemo(const QString& text) {
        WindowTest::setMemo(text);
        page->refresh();
    }
    void setSample(const QString& text) {
        widget<QPlainTextEdit>("MemoBeispiel")->setPlainText(text);
    }
    // The display's pixels, '#' for ink, one string per row, as far as `width` reaches.
    std::vector<std::string> shown(int width, int rows) const {
        const QImage image = page->displayView()->displayImage();
        const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
        std::vector<std::string> picture;
        for (int r = 0; r < rows; ++r) {
            std::string row;
            for (int c = 0; c < width; ++c) {
                row += image.pixel(c, r) == background ? '.' : '#';
            }
            picture.push_back(row);
        }
        return picture;
    }
    void open(const QString& path) {
        dialogs.openAnswers.push_back(path);
        widget<QAction>("FontOeffnen1")->trigger();
        page->refresh();
    }
    QString inFolder(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    PreviewPage* page = nullptr;
};

TEST_F(PreviewWindowTest, TheSampleIsLaidOutAsTheDisplayDrawsItFixedAndTT) {
    const struct {
        int spacing;
        std::vector<std::string> picture;
    } cases[] = {
        // Fixed: every character its three columns, blank ones included.
        {0, {".#.###.", ".#.#.#.", ".#.#.#.", ".#.###.", "......."}},
        // TT with d = 2: "!" shrinks to its inked column, two blank columns follow.
        {2, {"#..###.", "#..#.#.", "#..#.#.", "#..###.", "......."}},
    };
    for (const auto& c : cases) {
        setMemo(TinyFontText(c.spacing));
        setSample(QStringLiteral("!A"));
        EXPECT_EQ(shown(7, 5), c.picture) << "d = " << c.spacing;
        EXPECT_EQ(page->note(), QString()) << "d = " << c.spacing;
    }
}

TEST_F(PreviewWindowTest, TheSampleStartsAsFarAsTheFontHoldsItAndATypedOneStays) {
    setMemo(TinyFontText());
    EXPECT_EQ(widget<QPlainTextEdit>("MemoBeispiel")->toPlainText(),
              QStringLiteral("0123456789\n@\n!"));
    setSample(QStringLiteral("A!"));
    setMemo(TinyFontText(2));
    EXPECT_EQ(widget<QPlainTextEdit>("MemoBeispiel")->toPlainText(), QStringLiteral("A!"));
}

TEST_F(PreviewWindowTest, HandEditsOfTheMemoShowAtOnce) {
    setMemo(TinyFontText());
    setSample(QStringLiteral("!"));
    QString edited = TinyFontText();
    edited.replace(QStringLiteral(".db 0,15,0 ; x"), QStringLiteral(".db 1,0,128 ; x"));
    setMemo(edited);
    EXPECT_EQ(shown(3, 8),
              (std::vector<std::string>{"#..", "...", "...", "...", "...", "...", "...", "..#"}));
}

TEST_F(PreviewWindowTest, CharactersTheFontLacksAreBoxesNamedBelowThePicture) {
    setMemo(TinyFontText());
    setSample(QStringLiteral("A~Ж"));
    const QString note = page->note();
    EXPECT_TRUE(note.contains(QStringLiteral("„~“ (126)"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("„Ж“"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("Windows-1252"))) << note.toStdString();
    // Both stand as hollow boxes of the full cell beside "A".
    const std::vector<std::string> picture = shown(9, 8);
    EXPECT_EQ(picture[0], "#########");
    EXPECT_EQ(picture[4], "...#.##.#");
    EXPECT_EQ(picture[7], "...######");
}

TEST_F(PreviewWindowTest, AMemoThatIsNoFontTextIsNamedWithItsLine) {
    setMemo(
        TinyFontText().replace(QStringLiteral(".db 15,9,15 ; x"), QStringLiteral(".db 15,9 ; x")));
    EXPECT_FALSE(page->font().has_value());
    EXPECT_TRUE(page->note().contains(QStringLiteral("Zeile 37"))) << page->note().toStdString();
    // The fault can be selected and copied from the page as it is shown.
    auto* note = widget<QLabel>("LabelHinweis");
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    setMemo(QString());
    EXPECT_FALSE(page->font().has_value());
    EXPECT_FALSE(page->note().isEmpty());
}

TEST_F(PreviewWindowTest, TheDisplayCutsTheTextAtItsEdgeInItsOwnColours) {
    setMemo(TinyFontText());
    setSample(QString(50, QLatin1Char('A')));
    auto* size = widget<QComboBox>("ComboAnzeige");
    size->setCurrentIndex(size->findText(QStringLiteral("122 x 32")));
    const QImage image = page->displayView()->displayImage();
    EXPECT_EQ(image.size(), QSize(122, 32));
    auto* look = widget<QComboBox>("ComboDarstellung");
    look->setCurrentIndex(look->findText(QStringLiteral("OLED")));
    const QImage oled = page->displayView()->displayImage();
    EXPECT_EQ(QColor(oled.pixel(121, 31)), QColor(Qt::black));
    EXPECT_NE(QColor(oled.pixel(120, 0)), QColor(Qt::black)) << "the 41st A reaches the edge";
}

// A preset display fixes "Breite" and "Höhe"; "Eigene Größe" hands them to the user,
// starting from the preset before.
TEST_F(PreviewWindowTest, TheSizeFieldsAreTheUsersOnlyForAnOwnSize) {
    setMemo(TinyFontText());
    auto* size = widget<QComboBox>("ComboAnzeige");
    auto* width = widget<QSpinBox>("SpinAnzeigeBreite");
    auto* height = widget<QSpinBox>("SpinAnzeigeHoehe");
    const struct {
        const char* item;
        bool own;
        QSize shown;
    } cases[] = {
        {"128 x 64", false, {128, 64}},     {"240 x 128", false, {240, 128}},
        {"Eigene Größe", true, {240, 128}}, {"122 x 32", false, {122, 32}},
        {"320 x 240", false, {320, 240}},   {"Eigene Größe", true, {320, 240}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const int index = size->findText(QString::fromUtf8(c.item));
        ASSERT_GE(index, 0);
        size->setCurrentIndex(index);
        EXPECT_EQ(width->isEnabled(), c.own);
        EXPECT_EQ(height->isEnabled(), c.own);
        EXPECT_EQ(QSize(width->value(), height->value()), c.shown);
        EXPECT_EQ(page->displayView()->displaySize(), c.shown);
    }
    width->setValue(200);
    height->setValue(50);
    EXPECT_EQ(page->displayView()->displaySize(), QSize(200, 50));
    EXPECT_EQ(page->displayView()->displayImage().size(), QSize(200, 50));
}

// A sample too long for any picture is refused below the display, which stays empty,
// until the text fits again.
TEST_F(PreviewWindowTest, ASampleTooLargeForAPictureIsRefusedBelowTheDisplay) {
    setMemo(TinyFontText());
    // 333 334 characters of three columns: 1 000 002 columns.
    setSample(QString(333334, QLatin1Char('A')));
    EXPECT_EQ(page->note(), QStringLiteral("Das Vorschaubild wäre mit 1.000.002 × 8 Pixel zu groß "
                                           "(höchstens 1.000.000 Pixel je Seite und 268.435.456 "
                                           "insgesamt)."));
    EXPECT_EQ(shown(3, 4), (std::vector<std::string>{"...", "...", "...", "..."}));
    setSample(QStringLiteral("A"));
    EXPECT_EQ(page->note(), QString());
    EXPECT_EQ(shown(3, 4), (std::vector<std::string>{"###", "#.#", "#.#", "###"}));
}

TEST_F(PreviewWindowTest, AClickInTheFontViewChoosesItsCode) {
    setMemo(TinyFontText());
    auto* table = page->fontTable();
    QSignalSpy chosen(page, &PreviewPage::codeChosen);
    QTest::mouseClick(table, Qt::LeftButton, {}, table->cellRect(65).center());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.front().front().toInt(), 65);
    EXPECT_EQ(table->codeAt(table->cellRect(33).center()), 33);
}

// The arrow keys move the chosen character of "Alle Zeichen": the table scrolls to it,
// fills it with the highlight and frames it while the table has the focus, and Enter
// opens the character seen.
TEST_F(PreviewWindowTest, TheKeysMoveAVisibleHighlightedCellThroughAllCharacters) {
    // Wide enough for sixteen codes a row, which the moves below count with.
    window->resize(1300, 602);
    setMemo(FullFontText());
    QApplication::processEvents();
    auto* table = widget<FontTableView>("Zeichentabelle1");
    ASSERT_EQ(table->columns(), FontTableView::kColumns);
    QScrollArea* area = ScrollAreaOf(table);
    ASSERT_NE(area, nullptr);
    ASSERT_GT(table->height(), area->viewport()->height()) << "the table must need scrolling";
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    table->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(table->hasFocus());
    QSignalSpy chosen(page, &PreviewPage::codeChosen);

    // A cell's inside is filled with the highlight where the glyph's picture and its
    // number leave it free: well over a third of it (a little under half in the narrower
    // cells of Windows' digits), and none of a cell that is not filled.
    const auto highlighted = [table](int code) {
        const QRect inside = table->cellRect(code).adjusted(3, 3, -3, -3);
        const QImage image = table->grab(inside).toImage();
        const QRgb highlight = table->palette().highlight().color().rgb();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixel(x, y) == highlight ? 1 : 0;
            }
        }
        return count * 3 > image.width() * image.height();
    };
    const auto inView = [table, area](int code) {
        const QRect cell = table->cellRect(code);
        const QRect shown(table->mapTo(area->viewport(), cell.topLeft()), cell.size());
        return area->viewport()->rect().contains(shown);
    };

    const struct {
        Qt::Key key;
        int presses;
        int code;
    } moves[] = {{Qt::Key_Down, 13, 240},
                 {Qt::Key_Right, 15, 255},
                 {Qt::Key_Left, 3, 252},
                 {Qt::Key_Up, 13, 44},
                 {Qt::Key_Left, 12, 32}};
    for (const auto& move : moves) {
        for (int i = 0; i < move.presses; ++i) {
            QTest::keyClick(table, move.key);
        }
        SCOPED_TRACE(move.code);
        ASSERT_EQ(table->currentCode(), move.code);
        EXPECT_TRUE(inView(move.code));
        EXPECT_TRUE(highlighted(move.code));
    }
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Down);
    ASSERT_EQ(table->currentCode(), 64);
    EXPECT_FALSE(highlighted(32)) << "only the chosen cell is filled";
    QTest::keyClick(table, Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.front().front().toInt(), 64);
    EXPECT_EQ(page->glyphEditor()->currentCode(), 64);

    // Without the focus the chosen cell keeps its frame only.
    widget<QPlainTextEdit>("MemoBeispiel")->setFocus();
    ASSERT_FALSE(table->hasFocus());
    EXPECT_FALSE(highlighted(64));
}

// "Einpassen" shows the whole display, bezel included, without scroll bars: at the
// largest whole zoom that fits the space, or made smaller where not even zoom 1 fits.
TEST_F(PreviewWindowTest, FittingShowsTheWholeDisplayWithoutScrollBars) {
    setMemo(TinyFontText());
    auto* size = widget<QComboBox>("ComboAnzeige");
    size->setCurrentIndex(size->findText(QStringLiteral("320 x 240")));
    auto* zoom = widget<QComboBox>("ComboZoom");
    DisplayView* display = page->displayView();
    QScrollArea* area = ScrollAreaOf(display);
    ASSERT_NE(area, nullptr);
    const QSize pixels(320, 240);
    const QSize bezel(2 * DisplayView::kFrame, 2 * DisplayView::kFrame);

    const struct {
        const char* name;
        QSize window;
        const char* zoom; // chosen before "Einpassen", so that the fit follows a change
    } cases[] = {
        {"small window", {700, 500}, "1x"},
        {"medium window", {1100, 900}, "8x"},
        {"large window", {1800, 1400}, "1x"},
        {"larger window", {2600, 1800}, "3x"},
    };
    bool madeSmaller = false;
    bool wholeAboveOne = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->resize(c.window);
        zoom->setCurrentIndex(zoom->findText(QString::fromLatin1(c.zoom)));
        QApplication::processEvents();
        zoom->setCurrentIndex(zoom->findText(QStringLiteral("Einpassen")));
        QApplication::processEvents();

        const QSize space = area->viewport()->size();
        SCOPED_TRACE(
            QStringLiteral("%1 x %2").arg(space.width()).arg(space.height()).toStdString());
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
        const QRect picture = display->pictureRect();
        const QRect withBezel(display->mapTo(area->viewport(), picture.topLeft()) -
                                  QPoint(DisplayView::kFrame, DisplayView::kFrame),
                              picture.size() + bezel);
        EXPECT_TRUE(area->viewport()->rect().contains(withBezel));

        const double scale = display->shownScale();
        const QSize room = space - bezel;
        if (pixels.width() <= room.width() && pixels.height() <= room.height()) {
            // The largest whole zoom that fits, up to the largest offered.
            ASSERT_EQ(scale, std::floor(scale));
            const int z = static_cast<int>(scale);
            EXPECT_EQ(picture.size(), pixels * z);
            EXPECT_TRUE(z == DisplayView::kMaxZoom || pixels.width() * (z + 1) > room.width() ||
                        pixels.height() * (z + 1) > room.height())
                << "zoom " << z << " leaves room for " << z + 1;
            wholeAboveOne = wholeAboveOne || z > 1;
        } else {
            // Smaller than the display, filling the space across or down.
            EXPECT_LT(scale, 1.0);
            EXPECT_TRUE(picture.width() >= room.width() - 1 ||
                        picture.height() >= room.height() - 1)
                << picture.width() << " x " << picture.height();
            madeSmaller = true;
        }
    }
    EXPECT_TRUE(madeSmaller) << "no window was too small for zoom 1";
    EXPECT_TRUE(wholeAboveOne) << "no window was large enough for zoom 2";
}

TEST_F(PreviewWindowTest, AnOpenedFileIsSavedBackByteForByte) {
    // As this program writes it: CR LF, a comment line before the label.
    QByteArray bytes("' zeichenwerk-cli --font-file x.ttf\r\nTiny:\r\n$asm\r\n.db 1,3,3,0\r\n");
    for (int code = 32; code <= 65; ++code) {
        bytes += ".db 0,0,0 ; " + QByteArray(1, static_cast<char>(code)) + "\r\n";
    }
    bytes += "$end asm\r\n";
    const QString path = inFolder(QStringLiteral("tiny.font"));
    WriteAll(path, bytes);
    open(path);
    EXPECT_TRUE(dialogs.shownTexts().empty());
    EXPECT_EQ(widget<QTabWidget>("PageControl1")->currentWidget(), widget<QWidget>("TabSheet4"));
    ASSERT_TRUE(page->font().has_value());
    EXPECT_EQ(page->font()->lastCode(), 65);
    EXPECT_TRUE(enabled("Button10"));
    EXPECT_TRUE(dialogs.calls.front().openRequest.filter.startsWith(
        QStringLiteral("BASCOM Fontdateien (*.font)")));

    const QString copy = inFolder(QStringLiteral("copy.font"));
    dialogs.saveAnswers.push_back(copy);
    click("Button10");
    EXPECT_EQ(ReadAll(copy), bytes);
}

TEST_F(PreviewWindowTest, AFileWithLfAndAmpersandHexValuesIsRead) {
    QByteArray bytes("Tiny:\n$asm\n.db &H01,&H03,&H03,&H00\n");
    for (int code = 32; code <= 33; ++code) {
        bytes += ".db &H00,&h0f,&H00 ; x\n";
    }
    bytes += "$end asm\n";
    const QString path = inFolder(QStringLiteral("lf.font"));
    WriteAll(path, bytes);
    open(path);
    EXPECT_TRUE(dialogs.shownTexts().empty());
    ASSERT_TRUE(page->font().has_value());
    EXPECT_EQ(page->font()->lastCode(), 33);
    EXPECT_EQ(memo(), QString::fromLatin1(bytes).trimmed());
}

TEST_F(PreviewWindowTest, AFileThatFailsIsRefusedWithItsLineAndChangesNothing) {
    setMemo(QStringLiteral("bisher"));
    const QString path = inFolder(QStringLiteral("kaputt.font"));
    WriteAll(path, "Tiny:\r\n$asm\r\n.db 1,3,3,0\r\n.db 0,0,256 ; x\r\n$end asm\r\n");
    open(path);
    const auto errors = dialogs.texts(DialogKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("kaputt.font"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Zeile 4"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("256"))) << errors[0].toStdString();
    EXPECT_EQ(memo(), QStringLiteral("bisher"));

    // A folder is no font text either, and is named as what it is.
    open(folder.path());
    ASSERT_EQ(dialogs.texts(DialogKind::Error).size(), 2u);
    EXPECT_TRUE(dialogs.texts(DialogKind::Error)[1].contains(QStringLiteral("Ordner")));
    EXPECT_EQ(memo(), QStringLiteral("bisher"));

    // A binary file, under a name with a control character: the message calls it no text
    // instead of quoting its bytes, and holds no control character of its own. (Windows
    // allows no control character in a file name.)
#ifdef _WIN32
    const QString binary = inFolder(QStringLiteral("bin[2J.font"));
    const QString shownName = QStringLiteral("bin[2J.font");
#else
    const QString binary = inFolder(QStringLiteral("bin\x1b[2J.font"));
    const QString shownName = QStringLiteral("bin\\x1B[2J.font");
#endif
    WriteAll(binary, QByteArray("\x7f"
                                "ELF\x02\x01\x00\x00\x1b[31mrot\x07\x08",
                                18));
    open(binary);
    ASSERT_EQ(dialogs.texts(DialogKind::Error).size(), 3u);
    const QString refusal = dialogs.texts(DialogKind::Error)[2];
    for (const QChar ch : refusal) {
        EXPECT_TRUE(ch == QLatin1Char('\n') || (ch.unicode() >= 0x20 && ch.unicode() != 0x7f &&
                                                (ch.unicode() < 0x80 || ch.unicode() > 0x9f)))
            << "U+" << std::hex << static_cast<int>(ch.unicode()) << " in "
            << refusal.toStdString();
    }
    EXPECT_EQ(refusal, QStringLiteral("„%1“ ist keine Textdatei und damit kein Fonttext: sie "
                                      "enthält Bytes wie ein Bild, ein Programm oder eine "
                                      "Schriftdatei. Es wurde nichts geändert.")
                           .arg(shownName));
    EXPECT_FALSE(refusal.contains(QStringLiteral("\\x00"))) << refusal.toStdString();
    EXPECT_EQ(memo(), QStringLiteral("bisher"));

    dialogs.openAnswers.push_back(std::nullopt);
    widget<QAction>("FontOeffnen1")->trigger();
    EXPECT_EQ(memo(), QStringLiteral("bisher"));
    EXPECT_EQ(dialogs.texts(DialogKind::Error).size(), 3u);
}

// The editor on the page works on the memo: a pixel set and taken over changes one value
// of one line, the saved file differs from the opened one in exactly that byte run, and
// the font view marks the code.
TEST_F(PreviewWindowTest, AnEditedGlyphChangesOneValueOfTheOpenedFile) {
    const QByteArray header("Tiny:\r\n$asm\r\n.db 2,3,6,0\r\n");
    QByteArray bytes = header;
    for (int code = 32; code <= 66; ++code) {
        bytes += ".db 0,0,0,0,0,0 ; " + QByteArray(1, static_cast<char>(code)) + "\r\n";
    }
    bytes += "$end asm\r\n";
    const QString path = inFolder(QStringLiteral("zwei.font"));
    WriteAll(path, bytes);
    open(path);
    ASSERT_TRUE(page->font().has_value());

    auto* table = page->fontTable();
    QTest::mouseClick(table, Qt::LeftButton, {}, table->cellRect(65).center());
    EXPECT_EQ(page->glyphEditor()->currentCode(), 65);
    // Column 1, row 10: the second band's value of column 1, bit 2.
    auto* grid = page->findChild<GlyphEditGrid*>();
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(1, 10).center());
    EXPECT_TRUE(page->glyphEditor()->hasUnappliedChange());
    page->findChild<QPushButton*>(QStringLiteral("GlyphApply"))->click();
    page->refresh();
    EXPECT_TRUE(table->editedCodes().contains(65));

    const QString copy = inFolder(QStringLiteral("kopie.font"));
    dialogs.saveAnswers.push_back(copy);
    click("Button10");
    QByteArray expected = bytes;
    expected.replace(".db 0,0,0,0,0,0 ; A", ".db 0,0,0,0,4,0 ; A");
    ASSERT_NE(expected, bytes);
    EXPECT_EQ(ReadAll(copy), expected);

    // Undone, the memo is the opened file again.
    page->glyphEditor()->undoStack()->undo();
    page->refresh();
    EXPECT_EQ(
        memo(),
        QString::fromLatin1(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed());
}

TEST_F(PreviewWindowTest, OpeningAnotherFileAsksAboutAGlyphNotTakenOver) {
    const QString first = inFolder(QStringLiteral("a.font"));
    WriteAll(first, TinyFontText().toLatin1());
    open(first);
    auto* grid = page->findChild<GlyphEditGrid*>();
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(0, 0).center());
    ASSERT_TRUE(page->glyphEditor()->hasUnappliedChange());
    const QString before = memo();

    const QString second = inFolder(QStringLiteral("b.font"));
    WriteAll(second, TinyFontText(2).toLatin1());
    dialogs.keepChangeAnswers.push_back(KeepChangeAnswer::Cancel);
    open(second);
    EXPECT_EQ(memo(), before) << "cancelled: the first file stays";
    EXPECT_TRUE(page->glyphEditor()->hasUnappliedChange());

    dialogs.keepChangeAnswers.push_back(KeepChangeAnswer::Discard);
    open(second);
    EXPECT_EQ(memo(), TinyFontText(2));
    EXPECT_FALSE(page->glyphEditor()->hasUnappliedChange());
    EXPECT_FALSE(page->glyphEditor()->undoStack()->canUndo()) << "a new file starts afresh";
    EXPECT_TRUE(page->fontTable()->editedCodes().isEmpty());
}

} // namespace
} // namespace zw

namespace zw {
namespace {

// Without a mouse: Alt+Z goes to "Zeichen:", a code and Enter open it, Tab reaches the
// grid, which shows its cursor, the arrows move the cursor and Space sets and clears
// the pixel under it; Ctrl+Z and Ctrl+Y undo and redo also from the code field.
TEST_F(PreviewWindowTest, AGlyphIsEditedWithTheKeyboardAlone) {
    setMemo(TinyFontText());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    GlyphEditor* editor = page->glyphEditor();
    auto* grid = page->findChild<GlyphEditGrid*>();
    ASSERT_NE(grid, nullptr);

    QTest::keyClick(window.get(), Qt::Key_Z, Qt::AltModifier);
    auto* code = widget<QSpinBox>("GlyphCode");
    ASSERT_TRUE(code->hasFocus());
    code->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("65"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(editor->currentCode(), 65);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    // The cursor cell is framed in the highlight colour.
    const QImage shown = grid->grab().toImage();
    const QRect cursor = grid->cellRect(grid->cursorCell().x(), grid->cursorCell().y());
    EXPECT_EQ(shown.pixelColor(cursor.left() + 2, cursor.center().y()),
              grid->palette().color(QPalette::Highlight));

    // "A" is a box: its middle column is blank between the top and the bottom row.
    const InkGrid before = editor->editedGlyph();
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->cursorCell(), QPoint(1, 1));
    ASSERT_FALSE(before.ink(1, 1));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_TRUE(editor->editedGlyph().ink(1, 1));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_FALSE(editor->editedGlyph().ink(1, 1));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_TRUE(editor->editedGlyph().ink(1, 1));

    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(code->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(editor->editedGlyph().ink(1, 1)) << "Ctrl+Z in the code field";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->editedGlyph(), before);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(editor->editedGlyph().ink(1, 1)) << "Ctrl+Y in the code field";
    EXPECT_EQ(code->value(), 65) << "the field's digits are not undone";
}

// Ctrl+PgDn in "Anzeige:" chooses the next display; the page stays.
TEST_F(PreviewWindowTest, CtrlPageDownInABoxOfThePageChoosesItsNextItem) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* displays = widget<QComboBox>("ComboAnzeige");
    displays->setFocus();
    const int first = displays->currentIndex();
    QTest::keyClick(displays, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(displays->currentIndex(), first + 1);
    EXPECT_EQ(widget<QTabWidget>("PageControl1")->currentWidget(), widget<QWidget>("TabSheet4"));
    QTest::keyClick(displays, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(displays->currentIndex(), first);
    EXPECT_EQ(widget<QTabWidget>("PageControl1")->currentWidget(), widget<QWidget>("TabSheet4"));
}

} // namespace
} // namespace zw

namespace zw {
namespace {

// At the window's first size, "Alle Zeichen" shows its sixteen columns whole: only the
// rows scroll, for fonts narrow and wide.
TEST_F(PreviewWindowTest, AllCharactersNeedNoSidewaysScrollingAtTheFirstSize) {
    window->resize(986, 602);
    for (const int width : {3, 8, 16}) {
        SCOPED_TRACE(width);
        QStringList lines{QStringLiteral("Breit:"), QStringLiteral("$asm"),
                          QStringLiteral(".db 2,%1,%2,0").arg(width).arg(width * 2)};
        for (int code = 32; code <= 255; ++code) {
            lines.append(
                QStringLiteral(".db %1 ; x")
                    .arg(QStringList(width * 2, QStringLiteral("1")).join(QLatin1Char(','))));
        }
        lines.append(QStringLiteral("$end asm"));
        setMemo(lines.join(QLatin1Char('\n')));
        QApplication::processEvents();
        QScrollArea* area = ScrollAreaOf(page->fontTable());
        ASSERT_NE(area, nullptr);
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        EXPECT_LE(page->fontTable()->width(), area->viewport()->width()) << "all columns in sight";
        // The keys go down a row of the table as it is laid out.
        const int columns = page->fontTable()->columns();
        page->fontTable()->setCurrentCode(32);
        QTest::keyClick(page->fontTable(), Qt::Key_Down);
        EXPECT_EQ(page->fontTable()->currentCode(), 32 + columns);
        EXPECT_EQ(page->fontTable()->cellRect(32 + columns).top(),
                  page->fontTable()->cellRect(32).bottom() + 1);
        EXPECT_TRUE(area->verticalScrollBar()->isVisible()) << "224 codes do not fit";
    }
}

} // namespace
} // namespace zw
