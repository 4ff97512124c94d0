#include "ui/form1.h"

#include "ui_form1.h"

#include "capture/freetype_rasteriser.h"
#include "capture/overlay.h"
#include "font/conversion.h"
#include "font/font_file.h"
#include "model/blank_edges.h"
#include "model/char_tables.h"
#include "model/cp1252.h"
#include "model/layout_edits.h"
#include "ui/cell_grid_model.h"
#include "ui/control_states.h"
#include "ui/dialogs.h"
#include "ui/qt_cp1252.h"
#include "ui/window_settings.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QSaveFile>
#include <QScreen>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>
#include <optional>

namespace zw {

namespace {

const QString kPixelsInLine =
    QStringLiteral("Nicht möglich, da Pixel in Zeile / Spalte vorhanden.");
const QString kNoFontYet = QStringLiteral("Bitte zuerst einen Font auswählen.");
const QString kFileExists = QStringLiteral("Datei existiert. Soll diese überschrieben werden?");
const QString kFontFileFilter = QStringLiteral("BASCOM Fontdateien (*.font)");
const QString kFontFileSuffix = QStringLiteral("font");

std::unique_ptr<Rasteriser> OrFreeType(std::unique_ptr<Rasteriser> rasteriser) {
    if (rasteriser) {
        return rasteriser;
    }
    return std::make_unique<FreeTypeRasteriser>();
}

// The numbers the handlers pass on as text are always plain decimal integers written
// by the program itself; anything else means that the step that writes them has not run.
std::optional<int> ParseDecimal(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> ParseDecimal(const std::string& text) {
    return ParseDecimal(QString::fromStdString(text));
}

// Fixed texts of the engine's grids are Windows-1252 like every other cell.
std::string Cp1252Text(const QString& text) {
    return ToCp1252(text).value_or(std::string());
}

QString Decimal(int value) {
    return QString::number(value);
}

QString ErrorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

QString UnicodeName(const QString& character) {
    const auto codePoints = character.toUcs4();
    const char32_t codePoint = codePoints.isEmpty() ? 0 : codePoints.front();
    return QStringLiteral("U+%1")
        .arg(static_cast<uint>(codePoint), 4, 16, QLatin1Char('0'))
        .toUpper();
}

QString CodeList(const std::vector<int>& codes) {
    QStringList texts;
    for (const int code : codes) {
        texts << Decimal(code);
    }
    return texts.join(QStringLiteral(", "));
}

// The memo's text as the user sees it. toPlainText() would turn a no-break space
// (code 160) into a plain one, so the raw text is taken and only the paragraph
// separators become line breaks.
QString MemoText(const QPlainTextEdit& memo) {
    QString text = memo.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// The smallest rectangle of cells holding all of a grid's ink; empty (right < left)
// for a blank grid.
struct InkBounds {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
};

InkBounds FindInkBounds(const CellGrid& grid) {
    InkBounds bounds{grid.colCount(), grid.rowCount(), -1, -1};
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.colCount(); ++c) {
            if (grid.isInk(c, r)) {
                bounds.left = std::min(bounds.left, c);
                bounds.top = std::min(bounds.top, r);
                bounds.right = std::max(bounds.right, c);
                bounds.bottom = std::max(bounds.bottom, r);
            }
        }
    }
    return bounds;
}

void SetGridLook(CellGridView& view, int cellWidth, int cellHeight, int fontPixels,
                 QColor background) {
    QFont font = view.font();
    font.setPixelSize(fontPixels);
    font.setBold(true);
    view.setFont(font);
    view.horizontalHeader()->setFont(font);
    view.verticalHeader()->setFont(font);
    view.setCellSize(cellWidth, cellHeight);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, background);
    view.setPalette(palette);
}

void SetBackground(QWidget& widget, QColor colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace

Form1::Form1(Dialogs& dialogs, std::unique_ptr<Rasteriser> rasteriser, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::Form1>()), dialogs_(dialogs),
      capture_(OrFreeType(std::move(rasteriser))), glyph_(20, 20),
      ansiTable_(kAnsiColumns, 2, 0, 1), rangeTable_(kAnsiColumns, 2, 0, 1), working_(20, 20),
      analysis_(3, 5, 1, 1) {
    ui_->setupUi(this);
    setWindowTitle(WindowTitle());

    const QColor windowText = QApplication::palette().color(QPalette::WindowText);
    chooserFont_.colour = {static_cast<std::uint8_t>(windowText.red()),
                           static_cast<std::uint8_t>(windowText.green()),
                           static_cast<std::uint8_t>(windowText.blue())};

    // Never shown: they exist so that their handlers can be run from other handlers.
    const QList<QWidget*> neverShown = {ui_->Button1, ui_->Button3,     ui_->Button4, ui_->Button5,
                                        ui_->Button9, ui_->StringGrid5, ui_->Label17};
    for (QWidget* hidden : neverShown) {
        hidden->setVisible(false);
    }

    setUpLook();
    setUpGrids();
    ui_->PaintBox1->setRasteriser(&capture_.rasteriser());
    connectHandlers();

    resize(986, 602);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }

    FormCreate();
}

// The views and models read the grids, which as members would be gone before the base
// class destroys its children.
Form1::~Form1() {
    delete takeCentralWidget();
    for (CellGridModel* model :
         {glyphModel_, ansiModel_, rangeModel_, workingModel_, analysisModel_}) {
        delete model;
    }
}

void Form1::setUpLook() {
    // The desktop's own family at 8 points. Not bold: the desktop families are wider
    // than the narrow bitmap face this layout was drawn for, and bold text would no
    // longer fit the window's 986 pixels.
    QFont windowFont = font();
    windowFont.setPointSize(8);
    setFont(windowFont);

    SetBackground(*ui_->GroupBox2, QColor(244, 255, 250));
    SetBackground(*ui_->GroupBox5, QColor(244, 255, 250));

    QFont memoFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    ui_->Memo1->setFont(memoFont);
    QPalette memoPalette = ui_->Memo1->palette();
    memoPalette.setColor(QPalette::Base, QColor(255, 236, 236));
    ui_->Memo1->setPalette(memoPalette);
}

void Form1::setUpGrids() {
    SetGridLook(*ui_->StringGrid1, 15, 15, 21, QColor(255, 255, 196));
    SetGridLook(*ui_->StringGrid2, 36, 24, 16, QColor(249, 249, 0));
    SetGridLook(*ui_->StringGrid3, 36, 24, 16, QColor(164, 255, 255));
    SetGridLook(*ui_->StringGrid4, 15, 15, 21, QColor(221, 255, 255));
    SetGridLook(*ui_->StringGrid5, 80, 24, 12, QColor(255, 255, 255));
    for (CellGridView* table : {ui_->StringGrid2, ui_->StringGrid3}) {
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The one row of characters fills the table's height below the codes.
        table->verticalHeader()->setStretchLastSection(true);
    }

    glyphModel_ = new CellGridModel(glyph_, this);
    ansiModel_ = new CellGridModel(ansiTable_, this);
    rangeModel_ = new CellGridModel(rangeTable_, this);
    workingModel_ = new CellGridModel(working_, this);
    analysisModel_ = new CellGridModel(analysis_, this);

    glyphModel_->setShowsInk(true);
    workingModel_->setShowsInk(true);
    glyphModel_->setEditable(true);
    rangeModel_->setEditable(true);
    workingModel_->setEditable(true);
    // The working grid shows nothing until "Start" has made an overlay to show.
    workingModel_->setDrawsCells(false);

    const auto typing = QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed;
    for (CellGridView* editable : {ui_->StringGrid1, ui_->StringGrid3, ui_->StringGrid4}) {
        editable->setEditTriggers(typing);
    }

    ui_->StringGrid1->setGridModel(glyphModel_);
    ui_->StringGrid2->setGridModel(ansiModel_);
    ui_->StringGrid3->setGridModel(rangeModel_);
    ui_->StringGrid4->setGridModel(workingModel_);
    ui_->StringGrid5->setGridModel(analysisModel_);

    for (CellGridModel* model : {glyphModel_, rangeModel_, workingModel_}) {
        connect(model, &CellGridModel::textRefused, this,
                [this](const QString& /*text*/, const QString& character) {
                    dialogs_.showError(
                        QStringLiteral("Das Zeichen „%1“ (%2) gibt es in Windows-1252 nicht; "
                                       "die Zelle behält ihren Text.")
                            .arg(character, UnicodeName(character)));
                });
    }
}

template <typename Sender, typename Signal>
void Form1::connectHandler(const Sender* sender, Signal signal, void (Form1::*handler)()) {
    connect(sender, signal, this, [this, handler] { runGuarded(handler); });
}

// The last line of defence: an exception must not unwind through Qt's event loop.
void Form1::runGuarded(void (Form1::*handler)()) {
    try {
        (this->*handler)();
    } catch (const std::exception& error) {
        dialogs_.showError(ErrorText(error));
    }
}

void Form1::connectHandlers() {
    const std::pair<QPushButton*, void (Form1::*)()> buttons[] = {
        {ui_->Button1, &Form1::Button1Click},   {ui_->Button2, &Form1::Button2Click},
        {ui_->Button3, &Form1::Button3Click},   {ui_->Button4, &Form1::Button4Click},
        {ui_->Button5, &Form1::Button5Click},   {ui_->Button6, &Form1::Button6Click},
        {ui_->Button7, &Form1::Button7Click},   {ui_->Button8, &Form1::Button8Click},
        {ui_->Button9, &Form1::Button9Click},   {ui_->Button10, &Form1::Button10Click},
        {ui_->Button11, &Form1::Button11Click}, {ui_->Button12, &Form1::Button12Click},
        {ui_->Button13, &Form1::Button13Click}, {ui_->Button14, &Form1::Button14Click},
    };
    for (const auto& [button, handler] : buttons) {
        connectHandler(button, &QPushButton::clicked, handler);
    }
    connectHandler(ui_->StringGrid2, &CellGridView::cellClicked, &Form1::StringGrid2Click);
    connectHandler(ui_->StringGrid3, &CellGridView::cellClicked, &Form1::StringGrid2Click);
    connectHandler(ui_->SpinEdit2, &QSpinBox::textChanged, &Form1::SpinEdit2Change);
    connectHandler(ui_->Beenden1, &QAction::triggered, &Form1::Beenden1Click);
    connectHandler(ui_->Betriebsanleitung1, &QAction::triggered, &Form1::Betriebsanleitung1Click);
    connectHandler(ui_->Kontakt1, &QAction::triggered, &Form1::Kontakt1Click);
    connect(ui_->PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (ui_->PageControl1->widget(index) == ui_->TabSheet2) {
            runGuarded(&Form1::TabSheet2Show);
        }
    });
}

bool Form1::workingGridDrawsCells() const {
    return workingModel_->drawsCells();
}

void Form1::syncGrids() {
    for (CellGridView* view : {ui_->StringGrid1, ui_->StringGrid2, ui_->StringGrid3,
                               ui_->StringGrid4, ui_->StringGrid5}) {
        view->syncFromGrid();
    }
}

int Form1::readFrom() const {
    return ui_->SpinEdit1->textValue();
}

int Form1::readTo() const {
    return ui_->SpinEdit2->textValue();
}

void Form1::FormCreate() {
    Button6Click();
    italicFlag_ = false;
    Button5Click();
}

bool Form1::setSurfaceFont() {
    try {
        capture_.setFont(chooserFont_);
        return true;
    } catch (const CaptureError& error) {
        dialogs_.showError(ErrorText(error));
        return false;
    }
}

void Form1::takeCurrentCodeFromAnsiTable() {
    const std::string& character = ansiTable_.cell(ansiTable_.currentCol(), 1);
    currentCode_ = character.empty() ? kFirstCode : static_cast<std::uint8_t>(character.front());
    ui_->Edit8->setText(FromCp1252(OneCharText(currentCode_)));
}

// Draw, fit, scan. A glyph cell the font text cannot describe stops the chain with a
// message; the caller then leaves out whatever depends on the glyph.
bool Form1::runChain() {
    try {
        Button1Click();
        Button3Click();
        Button4Click();
        return true;
    } catch (const CaptureError& error) {
        ui_->StringGrid1->syncFromGrid();
        dialogs_.showError(ErrorText(error));
        return false;
    }
}

void Form1::Button1Click() {
    capture_.draw(currentCode_);
    ui_->PaintBox1->showPicture();
}

void Form1::Button2Click() {
    ApplyStateRow({ui_->StringGrid2, ui_->GroupBox2, ui_->GroupBox3, ui_->GroupBox5, ui_->GroupBox6,
                   ui_->GroupBox7, ui_->SpinEdit2},
                  true);
    // The overlay's counts and the working grid's size belong to the font they were
    // made with: whatever the chooser gives, they are stale until "Start" runs again.
    ApplyStateRow({ui_->Button11, ui_->Button12, ui_->Button13, ui_->Button14, ui_->RadioGroup1,
                   ui_->Button8},
                  false);
    ui_->PaintBox1->showBackground();

    const FontSpec previous = chooserFont_;
    if (const auto chosen = dialogs_.chooseFont(chooserFont_)) {
        chooserFont_ = *chosen;
    }
    if (!setSurfaceFont()) {
        chooserFont_ = previous;
        return;
    }
    ui_->Edit3->setText(QString::fromStdString(chooserFont_.family));
    ui_->Edit4->setText(Decimal(chooserFont_.pointSize));
    takeCurrentCodeFromAnsiTable();
    italicFlag_ = chooserFont_.italic;
    ui_->Edit5->setText(italicFlag_ ? QStringLiteral("schräg") : QStringLiteral("keine"));
    ui_->Edit7->setText(chooserFont_.bold ? QStringLiteral("fett") : QStringLiteral("normal"));
    if (!runChain()) {
        return;
    }
    working_.setColCount(glyph_.colCount());
    working_.setRowCount(glyph_.rowCount());
    ui_->StringGrid4->syncFromGrid();
    if (!ui_->Edit3->text().isEmpty()) {
        ui_->Button6->setEnabled(true);
    }
}

void Form1::Button3Click() {
    const GlyphCell cell = capture_.fit(italicFlag_, glyph_);
    ui_->Edit1->setText(Decimal(cell.height));
    ui_->Edit2->setText(Decimal(cell.width));
    ui_->StringGrid1->syncFromGrid();
}

void Form1::Button4Click() {
    const auto height = ParseDecimal(ui_->Edit1->text());
    const auto width = ParseDecimal(ui_->Edit2->text());
    if (height && width) {
        capture_.scan(*height, *width, glyph_);
    }
    ui_->StringGrid1->syncFromGrid();
}

void Form1::Button5Click() {
    FillAnsiTable(ansiTable_);
    ui_->StringGrid2->syncFromGrid();
}

void Form1::Button6Click() {
    ApplyStateRow({ui_->Button7, ui_->Button2}, true);
    const int to = readTo();
    const int from = readFrom();
    working_.clearAll();
    LayOutRangeTable(rangeTable_, from, to);
    ui_->StringGrid3->syncFromGrid();
    ui_->StringGrid4->syncFromGrid();
}

void Form1::Button7Click() {
    const auto height = ParseDecimal(ui_->Edit1->text());
    const auto width = ParseDecimal(ui_->Edit2->text());
    if (!height || !width) {
        dialogs_.showInformation(kNoFontYet);
        return;
    }

    const QList<QWidget*> runControls = {ui_->Button2,     ui_->Button6,  ui_->Button11,
                                         ui_->Button12,    ui_->Button13, ui_->Button14,
                                         ui_->RadioGroup1, ui_->Button8,  ui_->SpinEdit2};
    EnabledStateGuard restore(runControls + QList<QWidget*>{ui_->Button7});
    ApplyStateRow(runControls, false);
    // A press of "Start" while it runs would start a second run inside this one.
    ui_->Button7->setEnabled(false);

    workingModel_->setDrawsCells(true);
    ui_->Edit13->setText(ui_->Edit1->text());
    ui_->Edit14->setText(ui_->Edit2->text());
    working_.setRowCount(*height);
    working_.setColCount(*width);
    working_.clearAll();

    OverlayRun run;
    run.from = readFrom();
    run.to = readTo();
    run.italic = italicFlag_;
    ui_->ProgressBar1->setRange(run.from, run.to);
    ui_->ProgressBar1->setValue(run.from);
    // The working grid was emptied above; after that, a pass adds ink only where the
    // glyph of the pass before has ink, so only that part of the view is repainted.
    ui_->StringGrid4->syncFromGrid();
    run.beforeCharacter = [this, from = run.from](int code) {
        ui_->StringGrid1->syncFromGrid();
        if (code > from) {
            const InkBounds ink = FindInkBounds(glyph_);
            ui_->StringGrid4->syncCellsFromGrid(ink.left, ink.top, ink.right, ink.bottom);
        }
        ui_->PaintBox1->showPicture();
        QCoreApplication::processEvents();
        ui_->ProgressBar1->setValue(code);
    };
    try {
        const int lastDrawn = RunOverlay(capture_, rangeTable_, glyph_, working_, run);
        if (lastDrawn >= 0) {
            currentCode_ = static_cast<std::uint8_t>(lastDrawn);
        }
    } catch (const CaptureError& error) {
        syncGrids();
        dialogs_.showError(ErrorText(error));
        return;
    }
    ui_->StringGrid1->syncFromGrid();
    ui_->StringGrid4->syncFromGrid();
    ui_->PaintBox1->showPicture();

    BestimmeLeerzeilen(1);
    BestimmeLeerspalten(1);
    ApplyStateRow(runControls, true);
    ui_->Button7->setEnabled(true);
    restore.keep();
}

void Form1::BestimmeLeerzeilen(std::uint8_t flag) {
    const std::string top = std::to_string(CountBlankTop(working_));
    if (flag == 1) {
        analysis_.setCell(1, 1, top);
    }
    analysis_.setCell(2, 1, top);
    const std::string bottom = std::to_string(CountBlankBottom(working_));
    if (flag == 1) {
        analysis_.setCell(1, 2, bottom);
    }
    analysis_.setCell(2, 2, bottom);
    ui_->StringGrid5->syncFromGrid();
}

void Form1::BestimmeLeerspalten(std::uint8_t flag) {
    const std::string left = std::to_string(CountBlankLeft(working_));
    if (flag == 1) {
        analysis_.setCell(1, 3, left);
    }
    analysis_.setCell(2, 3, left);
    const std::string right = std::to_string(CountBlankRight(working_));
    if (flag == 1) {
        analysis_.setCell(1, 4, right);
    }
    analysis_.setCell(2, 4, right);
    ui_->StringGrid5->syncFromGrid();
}

void Form1::Button8Click() {
    // Everything that could stop the run is read and checked before anything changes,
    // so a refusal leaves the window exactly as it was.
    const QString labelName = ui_->Edit12->text();
    const auto label = ToCp1252(labelName);
    if (!label) {
        const QString character = FirstCharacterOutsideCp1252(labelName);
        dialogs_.showError(QStringLiteral("Der Fontname enthält das Zeichen „%1“ (%2), das es in "
                                          "Windows-1252 nicht gibt.")
                               .arg(character, UnicodeName(character)));
        return;
    }
    int counts[8] = {};
    const int cells[8][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}, {1, 4}, {2, 4}};
    for (int i = 0; i < 8; ++i) {
        const auto count = ParseDecimal(analysis_.cell(cells[i][0], cells[i][1]));
        if (!count || *count < 0 || *count > 255) {
            dialogs_.showError(
                QStringLiteral("Die Analyse fehlt. Bitte zuerst „Start“ ausführen."));
            return;
        }
        counts[i] = *count;
    }
    const auto height = ParseDecimal(ui_->Edit13->text());
    const auto width = ParseDecimal(ui_->Edit14->text());
    if (!height || !width || *height < 1 || *width < 1 || *height > kMaxGlyphSide ||
        *width > kMaxGlyphSide) {
        dialogs_.showError(
            QStringLiteral("Die Zeichenzelle von %1 Zeilen × %2 Spalten passt nicht in eine "
                           "BASCOM-Fontdatei (höchstens 255 × 255).")
                .arg(ui_->Edit13->text(), ui_->Edit14->text()));
        return;
    }

    const QList<QWidget*> runControls = {ui_->Button2,   ui_->Button6,  ui_->Button7,
                                         ui_->SpinEdit2, ui_->Button11, ui_->Button12,
                                         ui_->Button13,  ui_->Button14, ui_->RadioGroup1,
                                         ui_->Button10,  ui_->Button8};
    EnabledStateGuard restore(runControls);
    ApplyStateRow(runControls, false);

    ConversionSettings settings;
    settings.original = {counts[0], counts[2], counts[4], counts[6]};
    settings.changed = {counts[1], counts[3], counts[5], counts[7]};
    ui_->Memo1->clear();
    settings.labelName = *label;
    settings.height = *height;
    settings.width = *width;
    settings.from = readFrom();
    settings.to = readTo();
    settings.italic = italicFlag_;
    settings.format = ui_->RadioHex->isChecked() ? ValueFormat::Hex : ValueFormat::Dezimal;

    ConversionCallbacks callbacks;
    callbacks.afterCopy = [this](int /*code*/, int drawnCode) {
        currentCode_ = static_cast<std::uint8_t>(drawnCode);
        ui_->Edit8->setText(FromCp1252(OneCharText(drawnCode)));
        ui_->Edit1->setText(Decimal(glyph_.rowCount()));
        ui_->Edit2->setText(Decimal(glyph_.colCount()));
        ui_->Edit13->setText(Decimal(working_.rowCount()));
        ui_->Edit14->setText(Decimal(working_.colCount()));
        ui_->StringGrid1->syncFromGrid();
        ui_->StringGrid4->syncFromGrid();
        ui_->PaintBox1->showPicture();
        QCoreApplication::processEvents();
    };
    callbacks.editCarriedOut = [this](bool rowEdit) {
        if (rowEdit) {
            ui_->Edit13->setText(Decimal(working_.rowCount()));
            BestimmeLeerzeilen(0);
        } else {
            ui_->Edit14->setText(Decimal(working_.colCount()));
            BestimmeLeerspalten(0);
        }
    };
    callbacks.editRefused = [this] {
        ui_->StringGrid4->syncFromGrid();
        dialogs_.showMessage(kPixelsInLine);
    };

    ConversionResult result;
    try {
        result = RunConversion(capture_, rangeTable_, glyph_, working_, settings, callbacks);
    } catch (const std::exception& error) {
        syncGrids();
        dialogs_.showError(ErrorText(error));
        return;
    }
    std::string text;
    for (const std::string& line : result.lines) {
        text += line;
        text += '\n';
    }
    ui_->Memo1->setPlainText(FromCp1252(text));
    syncGrids();

    ApplyStateRow({ui_->Button2, ui_->Button6, ui_->SpinEdit2, ui_->Button10}, true);
    restore.keep();
    ui_->Edit9->clear();

    if (!result.cutInkCodes.empty()) {
        dialogs_.showWarning(
            QStringLiteral(
                "Bei den Zeichen %1 lagen Pixel außerhalb der Zeichenzelle von %2 Zeilen "
                "und %3 Spalten; sie fehlen in der Fontdatei.")
                .arg(CodeList(result.cutInkCodes), Decimal(*height), Decimal(*width)));
    }
    if (result.sizeFieldOverflow) {
        const int bands = BandCount(*height);
        dialogs_.showWarning(
            QStringLiteral(
                "Ein Zeichen belegt %1 × %2 = %3 Bytes, das Größenfeld der Kopfzeile fasst "
                "aber höchstens 255. BASCOM findet die Zeichen dieses Fonts nicht; bitte "
                "die Zeichenzelle verkleinern.")
                .arg(Decimal(bands), Decimal(*width), Decimal(bands * *width)));
    }
}

void Form1::Button9Click() {
    ui_->Edit13->setText(ui_->Edit1->text());
    ui_->Edit14->setText(ui_->Edit2->text());
    CopyGlyphToWorking(glyph_, working_);
    ui_->StringGrid4->syncFromGrid();
}

void Form1::Button10Click() {
    const QString text = MemoText(*ui_->Memo1);
    const auto bytes = ToCp1252(text);
    if (!bytes) {
        const QString outside = FirstCharacterOutsideCp1252(text);
        dialogs_.showError(QStringLiteral("Der Text enthält das Zeichen „%1“ (%2), das es in "
                                          "Windows-1252 nicht gibt. Es wurde nichts gespeichert.")
                               .arg(outside, UnicodeName(outside)));
        return;
    }
    const auto chosen = dialogs_.chooseSaveFile({kFontFileFilter, kFontFileSuffix, saveFolder_});
    if (!chosen) {
        return;
    }
    QFileInfo file(*chosen);
    if (file.suffix().isEmpty()) {
        file.setFile(*chosen + QLatin1Char('.') + kFontFileSuffix);
    }
    const QString path = file.absoluteFilePath();
    saveFolder_ = file.absolutePath();
    ui_->Edit9->setText(path);
    if (file.exists() && !dialogs_.askYesNo(QStringLiteral("Information"), kFileExists)) {
        return;
    }
    saveMemo(path, JoinLinesCrLf(SplitMemoLines(*bytes)));
}

void Form1::saveMemo(const QString& path, const std::string& bytes) {
    const auto refuse = [&](const QString& reason) {
        dialogs_.showError(
            QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: %2").arg(path, reason));
    };
    const QFileInfo existing(path);
    if (existing.exists() && existing.isFile() && !existing.isWritable()) {
        refuse(QStringLiteral("Die Datei ist schreibgeschützt."));
        return;
    }
    // QSaveFile writes beside the file and renames over it: an existing file is
    // replaced whole or stays as it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        refuse(out.errorString());
        return;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (out.write(bytes.data(), size) != size) {
        const QString reason = out.errorString();
        out.cancelWriting();
        refuse(reason);
        return;
    }
    if (!out.commit()) {
        refuse(out.errorString());
    }
}

void Form1::Button11Click() {
    if (!DeleteCurrentRow(working_)) {
        dialogs_.showMessage(kPixelsInLine);
        return;
    }
    ui_->Edit13->setText(Decimal(working_.rowCount()));
    BestimmeLeerzeilen(0);
    ui_->StringGrid4->syncFromGrid();
}

void Form1::Button12Click() {
    if (!InsertAtCurrentRow(working_)) {
        dialogs_.showMessage(kPixelsInLine);
        return;
    }
    ui_->Edit13->setText(Decimal(working_.rowCount()));
    BestimmeLeerzeilen(0);
    ui_->StringGrid4->syncFromGrid();
}

void Form1::Button13Click() {
    if (!DeleteCurrentCol(working_)) {
        dialogs_.showMessage(kPixelsInLine);
        return;
    }
    ui_->Edit14->setText(Decimal(working_.colCount()));
    BestimmeLeerspalten(0);
    ui_->StringGrid4->syncFromGrid();
}

void Form1::Button14Click() {
    if (!InsertAtCurrentCol(working_)) {
        dialogs_.showMessage(kPixelsInLine);
        return;
    }
    ui_->Edit14->setText(Decimal(working_.colCount()));
    BestimmeLeerspalten(0);
    ui_->StringGrid4->syncFromGrid();
}

void Form1::StringGrid2Click() {
    ui_->PaintBox1->showBackground();
    if (!setSurfaceFont()) {
        return;
    }
    takeCurrentCodeFromAnsiTable();
    runChain();
}

void Form1::SpinEdit2Change() {
    ApplyStateRow({ui_->Button2, ui_->Button7, ui_->Button11, ui_->Button12, ui_->Button13,
                   ui_->Button14, ui_->RadioGroup1, ui_->Button8},
                  false);
}

void Form1::TabSheet2Show() {
    // reset() rather than setValue(0): a value below the bar's minimum would be ignored.
    ui_->ProgressBar1->reset();
    analysis_.setCell(1, 0, Cp1252Text(QStringLiteral("Original")));
    analysis_.setCell(2, 0, Cp1252Text(QStringLiteral("Geändert")));
    analysis_.setCell(0, 1, Cp1252Text(QStringLiteral("Zeile oben")));
    analysis_.setCell(0, 2, Cp1252Text(QStringLiteral("Zeile unten")));
    analysis_.setCell(0, 3, Cp1252Text(QStringLiteral("Spalte links")));
    analysis_.setCell(0, 4, Cp1252Text(QStringLiteral("Spalte rechts")));
    ui_->StringGrid5->syncFromGrid();
}

void Form1::Beenden1Click() {
    close();
}

void Form1::Betriebsanleitung1Click() {
    dialogs_.showMessage(OperatingManualNotice());
}

void Form1::Kontakt1Click() {
    dialogs_.showMessage(ContactNotice());
}

} // namespace zw
