#pragma once
// The main window: every control, grid and chooser of the program. Its handlers read
// the controls, call one operation of the engine and write the controls back. How a
// run shows itself is RunView's; the font text on "Inhalt Datei" is a MemoDocument,
// which MemoFiles opens, saves and asks about before it is replaced.

#include "capture/font_spec.h"
#include "capture/glyph_capture.h"
#include "font/conversion_job.h"
#include "model/cell_grid.h"
#include "model/layout_edits.h"

#include <QList>
#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <optional>

class QComboBox;

namespace Ui {
class Form1;
}

namespace zw {

class CellGridModel;
class CharacterSetControls;
class Dialogs;
class ManualWindow;
class MemoDocument;
class MemoFiles;
class Rasteriser;
class RunView;
class WarningList;

class Form1 : public QMainWindow {
    Q_OBJECT
  public:
    // Without a rasteriser of its own the window draws with FreeType. The window runs
    // FormCreate before it returns.
    explicit Form1(Dialogs& dialogs, std::unique_ptr<Rasteriser> rasteriser = nullptr,
                   QWidget* parent = nullptr);
    ~Form1() override;

    void FormCreate();

    void Button1Click();  // draw CurrentCode on the surface
    void Button2Click();  // "Font auswählen"
    void Button3Click();  // fit the glyph cell to the font
    void Button4Click();  // scan the drawing into the glyph grid
    void Button5Click();  // fill the ANSI table
    void Button6Click();  // "Anzeigen / Gitter löschen"
    void Button7Click();  // "Start"
    void Button8Click();  // "Konvertieren (ohne Speichern)"
    void Button9Click();  // copy the glyph grid into the working grid
    void Button10Click(); // "Speichern unter"
    void Button11Click(); // delete the current row of the working grid
    void Button12Click(); // insert a blank row at the current row
    void Button13Click(); // delete the current column
    void Button14Click(); // insert a blank column at the current column
    void StringGrid2Click();
    void SpinEdit2Change();
    // "Zeichen aus Programm…": "Bis:", the blank codes and "Zuordnung:" as the engine
    // plans them for the program's characters (PlanCharacters, ApplyPlan).
    void ButtonProgrammClick();
    void TabSheet2Show();
    void Beenden1Click();
    // Datei › "Befehlszeile kopieren": the zeichenwerk-cli call that writes the memo's
    // font text, shown and put on the clipboard.
    void BefehlszeileKopieren1Click();
    // Datei › "Font öffnen…": an existing font text into the memo and the preview.
    void FontOeffnen1Click();
    // "Codepage:": the memo's bytes shown, previewed and saved as the chosen code page.
    void ComboCodepageChange();
    void Betriebsanleitung1Click();
    void Kontakt1Click();

    // Count the working grid's blank rows (columns) into the analysis table: the
    // "Geändert" column always, the "Original" column too when flag is 1.
    void BestimmeLeerzeilen(std::uint8_t flag);
    void BestimmeLeerspalten(std::uint8_t flag);

    std::uint8_t currentCode() const { return currentCode_; }
    // The fit of the glyph cell follows the italic rule for an italic font.
    bool italicFlag() const { return job_.font().italic; }
    const FontSpec& chooserFont() const;
    const GlyphCapture& capture() const { return job_.capture(); }

    const CellGrid& glyphGrid() const;     // StringGrid1
    const CellGrid& ansiTable() const;     // StringGrid2
    const CellGrid& rangeTable() const;    // StringGrid3
    const CellGrid& workingGrid() const;   // StringGrid4
    const CellGrid& analysisTable() const; // StringGrid5
    bool workingGridDrawsCells() const;

  protected:
    // Closing asks first about a glyph not taken over and a memo not saved.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The rows of the state table: the controls a step switches on or off together.
    struct StateRows {
        QList<QWidget*> fontChosen;      // "Font auswählen" switches these on
        QList<QWidget*> analysisStale;   // and these off: they need a new "Start"
        QList<QWidget*> rangeLaidOut;    // "Anzeigen / Gitter löschen" switches these on
        QList<QWidget*> startRun;        // off while "Start" runs, on again after it
        QList<QWidget*> conversionRun;   // off while the conversion runs
        QList<QWidget*> afterConversion; // on again after it
        QList<QWidget*> rangeChanged;    // a new "Bis:" switches these off
    };

    // The window's first size and place: whole on the screen.
    void placeOnScreen();
    void setUpStateRows();
    void setUpPageKeys();
    void setUpGrids();
    void setUpLook();
    void setUpViews();
    // What the first picture of the window does not show: made once it is painted.
    void setUpUnseen();
    void connectHandlers();
    template <typename Sender, typename Signal>
    void connectHandler(const Sender* sender, Signal signal, void (Form1::*handler)());
    void runGuarded(void (Form1::*handler)());

    bool setSurfaceFont();
    void takeCurrentCodeFromAnsiTable();
    bool runChain();
    int readFrom() const;
    int readTo() const;
    // The job's settings with the range and its typed-over codes as the controls hold them.
    RunSettings rangeSettings() const;
    // "Fontname:" in the code page's bytes; nothing, after saying why, when that is no
    // label a BASCOM program could use.
    std::optional<std::string> readLabel() const;
    // The memo shows the text the job converted last, with the zeichenwerk-cli call that
    // writes it, or why no command line can name it.
    void showConversion(const FontText& text);
    // Button11Click..Button14Click: a guarded edit at the working grid's current line.
    void editWorkingGrid(LineEdit edit);
    // "Font:", "Größe:", "Neigung:", "Stärke:" as the surface draws its font.
    void showFontFields();
    // The chosen font's code page: the characters of the tables, and of the font text
    // the next conversion writes.
    const CodePage& codePage() const;
    // The tables as the chosen code page reads them.
    void showInCodePage();
    // "Codepage:" beside the pages, shown with "Inhalt Datei" and "Vorschau".
    void setUpCodePageChoice();
    // "Codepage:" says the memo's code page.
    void showMemoCodePage();
    // The preview reads the memo as it is, in the memo's code page.
    void showMemoInPreview();
    // The glyph editor's "Übernehmen": one line of the memo rewritten, no other byte.
    void writeGlyphIntoMemo(int code, const InkGrid& glyph);
    // Ink typed or copied into the working grid while it shows the overlay is ink of
    // the overlay.
    void takeOverlayFromWorkingGrid();
    // A character chosen in "Hinweise:": selected in the ANSI table and drawn, as a
    // click on it there does.
    void showWarnedCode(int code);
    // "Zuordnung:", "Zeichen aus Programm…", "Bytes:" and "Höchstens Bytes:".
    void setUpCharacterSet();
    // The range table shows a mapped code's character, as the run draws it there.
    void showMapsInRangeTable();

    std::unique_ptr<Ui::Form1> ui_;
    Dialogs& dialogs_;
    ConversionJob job_;
    StateRows states_;

    // Each keeps its grid; the window changes a grid through its model alone.
    CellGridModel* glyphModel_ = nullptr;
    CellGridModel* ansiModel_ = nullptr;
    CellGridModel* rangeModel_ = nullptr;
    CellGridModel* workingModel_ = nullptr;
    CellGridModel* analysisModel_ = nullptr;

    std::unique_ptr<MemoDocument> memo_;
    std::unique_ptr<MemoFiles> memoFiles_;
    QComboBox* codePageChoice_ = nullptr; // "Codepage:"
    std::unique_ptr<RunView> runView_;
    CharacterSetControls* characterSet_ = nullptr;
    // "Hinweise:" beside the working grid, under the page's "Start" and "Konvertieren".
    WarningList* warningList_ = nullptr;
    // Hilfe › "Betriebsanleitung", made when first asked for.
    ManualWindow* manual_ = nullptr;

    // The font chooser's font: each run of the chooser opens on it. Until chooserFont()
    // is first asked, its family is the one the design names, which may not be there.
    mutable FontSpec chooserFont_;
    mutable bool startFamilySettled_ = false;
    // The working grid shows the job's overlay (after "Start", until a conversion).
    bool overlayShown_ = false;
    std::uint8_t currentCode_ = 32;
};

} // namespace zw
