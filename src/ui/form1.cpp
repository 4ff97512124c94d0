#include "ui/form1.h"

#include "ui_form1.h"

#include "capture/freetype_rasteriser.h"
#include "capture/installed_fonts.h"
#include "font/bascom_font.h"
#include "font/command_options.h"
#include "model/blank_edges.h"
#include "model/char_tables.h"
#include "model/ink_grid.h"
#include "ui/cell_grid_model.h"
#include "ui/character_set_controls.h"
#include "ui/code_map_editor.h"
#include "ui/control_states.h"
#include "ui/dialogs.h"
#include "ui/error_text.h"
#include "ui/manual_window.h"
#include "ui/memo_document.h"
#include "ui/memo_files.h"
#include "ui/page_relayout.h"
#include "ui/preview_page.h"
#include "ui/qt_code_page.h"
#include "ui/run_view.h"
#include "ui/warning_list.h"
#include "ui/window_settings.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace zw {

namespace {

const QString kNoFontYet = QStringLiteral("Bitte zuerst einen Font auswählen.");

std::unique_ptr<Rasteriser> OrFreeType(std::unique_ptr<Rasteriser> rasteriser) {
    if (rasteriser) {
        return rasteriser;
    }
    return std::make_unique<FreeTypeRasteriser>();
}

// The analysis grid's captions are the window's own German words, not characters of the
// font, so that grid keeps Windows-1252 whatever the code page.
std::string Cp1252Text(const QString& text) {
    return ToCodePage(CodePage::of(CodePageId::Windows1252), text).value_or(std::string());
}

QString Decimal(int value) {
    return QString::number(value);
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

// Runs `work` in the pass of the event loop after `window` was first painted.
class AfterFirstPicture : public QObject {
  public:
    AfterFirstPicture(QWidget& window, std::function<void()> work)
        : QObject(&window), work_(std::move(work)) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == parent()) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    work_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    std::function<void()> work_;
};

// A page's controls in a scroll area of the page: on a small screen, or with large
// text, the window stays within the screen and a page larger than its room scrolls,
// instead of the window growing past the screen's edges. The controls keep their
// places on the page and their names.
void ScrollWhenTooSmall(QWidget& page) {
    auto* content = new QWidget;
    content->setObjectName(page.objectName() + QStringLiteral("Inhalt"));
    // Takes the layout, and with it the page's controls, from the page.
    content->setLayout(page.layout());
    auto* area = new QScrollArea(&page);
    area->setObjectName(page.objectName() + QStringLiteral("Bereich"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    // No tab stop of its own: Tab goes to the controls, and the area scrolls to each.
    area->setFocusPolicy(Qt::NoFocus);
    // The page's own background shows through, as it did behind the controls.
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
}

// While a run switches controls off, the one with the focus among them would hand it
// on to the next one still on, "Fontname:" with its text selected, and what the user
// types next would replace the label. The focus is put down for the run and taken up
// again where it was, once the run has switched the controls on again.
class FocusKept {
  public:
    FocusKept() : widget_(QApplication::focusWidget()) {
        if (widget_ != nullptr) {
            widget_->clearFocus();
        }
    }
    ~FocusKept() {
        if (widget_ != nullptr && widget_->isEnabled() && widget_->isVisible()) {
            widget_->setFocus(Qt::OtherFocusReason);
        }
    }
    FocusKept(const FocusKept&) = delete;
    FocusKept& operator=(const FocusKept&) = delete;

  private:
    QPointer<QWidget> widget_;
};

void SetBackground(QWidget& widget, QColor colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace

Form1::Form1(Dialogs& dialogs, std::unique_ptr<Rasteriser> rasteriser, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::Form1>()), dialogs_(dialogs),
      job_(OrFreeType(std::move(rasteriser))) {
    ui_->setupUi(this);
    for (QWidget* page : {ui_->TabSheet1, ui_->TabSheet2, ui_->TabSheet3, ui_->TabSheet4}) {
        ScrollWhenTooSmall(*page);
    }
    // The pages scroll, the row of tabs does not: every tab stays in sight and in reach.
    ui_->PageControl1->setUsesScrollButtons(false);
    new PageRelayout(*ui_->PageControl1);
    setWindowTitle(WindowTitle());
    ui_->Vorschau1->setDialogs(&dialogs_);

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

    setUpCharacterSet();
    setUpLook();
    setUpStateRows();
    setUpGrids();
    setUpViews();
    setUpCodePageChoice();
    ui_->PaintBox1->setRasteriser(&job_.capture().rasteriser());
    connectHandlers();
    setUpPageKeys();

    placeOnScreen();

    FormCreate();
    new AfterFirstPicture(*this, [this] { setUpUnseen(); });
}

// The widgets point at the job's surface and call back into the window; they go while
// the window's members are still there.
Form1::~Form1() {
    delete takeCentralWidget();
}

void Form1::placeOnScreen() {
    // The size the layout was drawn for, or what the pages need without scrolling when
    // the desktop's text is larger; never more than the screen holds, so that the
    // window opens whole on it, its title bar and frame included.
    const QSize windowMinimum = minimumSizeHint();
    // What the window needs for the pages' controls without scrolling: its minimum
    // with each page's area held at its controls' minimum for a moment.
    QList<QScrollArea*> areas;
    for (QWidget* page : {ui_->TabSheet1, ui_->TabSheet2, ui_->TabSheet3, ui_->TabSheet4}) {
        areas.append(page->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly));
    }
    for (QScrollArea* area : areas) {
        area->setMinimumSize(area->widget()->minimumSizeHint());
    }
    const QSize wanted = QSize(986, 602).expandedTo(minimumSizeHint());
    for (QScrollArea* area : areas) {
        area->setMinimumSize(0, 0);
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        resize(wanted);
        return;
    }
    // Room for the frame and the title bar, which the window system adds around it.
    const QRect room = screen->availableGeometry();
    const QSize frame(16, 40);
    resize(wanted.boundedTo(room.size() - frame).expandedTo(windowMinimum));
    const QSize whole = size() + frame;
    move(room.x() + std::max(0, (room.width() - whole.width()) / 2),
         room.y() + std::max(0, (room.height() - whole.height()) / 2));
}

void Form1::setUpPageKeys() {
    // Ctrl+Tab and Ctrl+PgDn turn to the next page, Ctrl+Shift+Tab and Ctrl+PgUp back,
    // from any control of the window, as in a Windows dialog with tabs: also from a
    // grid or a field, which would otherwise keep the keys.
    const auto turn = [this](int step) {
        QTabWidget& pages = *ui_->PageControl1;
        pages.setCurrentIndex((pages.currentIndex() + step + pages.count()) % pages.count());
    };
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [key, step] : keys) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, [turn, step = step] { turn(step); });
    }
}

void Form1::setUpLook() {
    // The desktop's own family at 8 points. Not bold: the desktop families are wider
    // than the narrow bitmap face this layout was drawn for, and bold text would no
    // longer fit the window's 986 pixels. Setting it before the controls are made saves
    // nothing: each of them then resolves it as it is made.
    QFont windowFont = font();
    windowFont.setPointSize(8);
    setFont(windowFont);

    SetBackground(*ui_->GroupBox2, QColor(244, 255, 250));
    SetBackground(*ui_->GroupBox5, QColor(244, 255, 250));

    // The row of group boxes is as high as the layout was drawn, unless the desktop's
    // font needs more for the fullest of them ("Font nach BASCOM:"); then all of them
    // grow alike, and no caption is cut off.
    const QList<QWidget*> row = {ui_->GroupBox2, ui_->GroupBox3, ui_->GroupBox7, ui_->GroupBox6,
                                 ui_->GroupBox5};
    int rowHeight = 0;
    for (QWidget* box : row) {
        rowHeight = std::max({rowHeight, box->minimumHeight(), box->minimumSizeHint().height()});
    }
    for (QWidget* box : row) {
        box->setFixedHeight(rowHeight);
    }

    // Opaque, so that moving the bar once per character repaints the bar alone and not
    // every widget under it.
    ui_->ProgressBar1->setAutoFillBackground(true);

    QPalette memoPalette = ui_->Memo1->palette();
    memoPalette.setColor(QPalette::Base, QColor(255, 236, 236));
    ui_->Memo1->setPalette(memoPalette);
}

void Form1::setUpStateRows() {
    states_.fontChosen = {ui_->StringGrid2, ui_->GroupBox2, ui_->GroupBox3, ui_->GroupBox5,
                          ui_->GroupBox6,   ui_->GroupBox7, ui_->SpinEdit2};
    // The overlay's counts and the working grid's size belong to the font they were
    // made with: whatever the chooser gives, they are stale until "Start" runs again.
    states_.analysisStale = {ui_->Button11, ui_->Button12,    ui_->Button13,
                             ui_->Button14, ui_->RadioGroup1, ui_->Button8};
    states_.rangeLaidOut = {ui_->Button7, ui_->Button2};
    states_.startRun = {ui_->Button2,     ui_->Button6,  ui_->Button11,
                        ui_->Button12,    ui_->Button13, ui_->Button14,
                        ui_->RadioGroup1, ui_->Button8,  ui_->SpinEdit2};
    states_.conversionRun = {ui_->Button2,     ui_->Button6,  ui_->Button7,  ui_->SpinEdit2,
                             ui_->Button11,    ui_->Button12, ui_->Button13, ui_->Button14,
                             ui_->RadioGroup1, ui_->Button10, ui_->Button8};
    states_.afterConversion = {ui_->Button2, ui_->Button6, ui_->SpinEdit2, ui_->Button10};
    states_.rangeChanged = {ui_->Button2,  ui_->Button7,  ui_->Button11,    ui_->Button12,
                            ui_->Button13, ui_->Button14, ui_->RadioGroup1, ui_->Button8};
    // "Zeichen aus Programm…" sets "Bis:" and follows it; a run reads the maps as they
    // were at its start.
    QWidget* program = characterSet_->programButton();
    QWidget* maps = &characterSet_->mapEditor();
    states_.fontChosen.append(program);
    states_.startRun += {program, maps};
    states_.conversionRun += {program, maps};
    states_.afterConversion += {program, maps};
}

void Form1::setUpCharacterSet() {
    characterSet_ =
        new CharacterSetControls(*ui_->GroupBox2Layout, *ui_->GroupBox5Layout,
                                 *ui_->TabSheet2, dialogs_, this);
    // At the top of the column beside the working grid, above "Hinweise:".
    ui_->AnalysisLayout->insertWidget(0, &characterSet_->mapEditor(), 2);
    connect(&characterSet_->mapEditor(), &CodeMapEditor::mapsEdited, this, [this] {
        showMapsInRangeTable();
        // The overlay and its counts were made with the maps before.
        if (job_.started()) {
            ApplyStateRow(states_.analysisStale, false);
        }
    });
}

void Form1::showMapsInRangeTable() {
    std::map<std::pair<int, int>, CellGridModel::ShownText> shown;
    const int from = readFrom();
    const int to = std::min(readTo(), rangeTable().colCount() + from - 1);
    for (const CodeMap& map : characterSet_->mapEditor().shownMaps()) {
        if (map.code >= from && map.code <= to) {
            const char32_t character[] = {map.character};
            shown[{map.code - from, 1}] = {OneCharText(map.code), QString::fromUcs4(character, 1)};
        }
    }
    rangeModel_->setShownTexts(std::move(shown));
}

void Form1::ButtonProgrammClick() {
    const std::optional<ProgramText> program = characterSet_->chooseProgram();
    if (!program) {
        return;
    }
    // The maps given join those of the packing, as --map does with --chars-from.
    const std::optional<RunSettings> given = characterSet_->withMaps([this] {
        RunSettings settings = rangeSettings();
        settings.to = kLastCode;
        return settings;
    }());
    if (!given) {
        return;
    }
    RunSettings settings = *given;
    CharacterPlan plan;
    try {
        plan = PlanCharacters(*program, codePage(), settings.maps);
    } catch (const UserError& error) {
        dialogs_.showError(ErrorText(error));
        return;
    }
    ApplyPlan(plan, settings);
    ui_->SpinEdit2->setValue(settings.to);
    Button6Click();
    rangeModel_->change([&settings](CellGrid& range) {
        for (const int code : settings.blankCodes) {
            if (code >= settings.from && code <= settings.to) {
                range.setCell(code - settings.from, 1, std::string());
            }
        }
    });
    characterSet_->mapEditor().setMaps(settings.maps);
    characterSet_->mapEditor().showPacked(plan.packed);
}

void Form1::setUpGrids() {
    SetGridLook(*ui_->StringGrid1, 15, 15, 21, QColor(255, 255, 196));
    SetGridLook(*ui_->StringGrid2, 36, 24, 16, QColor(249, 249, 0));
    SetGridLook(*ui_->StringGrid3, 36, 24, 16, QColor(164, 255, 255));
    SetGridLook(*ui_->StringGrid4, 15, 15, 21, QColor(221, 255, 255));
    ui_->StringGrid3->measureHeadersWith(*ui_->StringGrid2);
    for (CellGridView* table : {ui_->StringGrid2, ui_->StringGrid3}) {
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The one row of characters fills the table's height below the codes.
        table->verticalHeader()->setStretchLastSection(true);
    }

    glyphModel_ = new CellGridModel(CellGrid(20, 20), this);
    ansiModel_ = new CellGridModel(CellGrid(kAnsiColumns, 2, 0, 1), this);
    rangeModel_ = new CellGridModel(CellGrid(kAnsiColumns, 2, 0, 1), this);
    workingModel_ = new CellGridModel(CellGrid(20, 20), this);
    analysisModel_ = new CellGridModel(CellGrid(3, 5, 1, 1), this);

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
    // A cell the user typed into the working grid.
    connect(ui_->StringGrid4->itemDelegate(), &QAbstractItemDelegate::commitData, this,
            [this] { takeOverlayFromWorkingGrid(); });

    for (CellGridModel* model : {glyphModel_, rangeModel_, workingModel_}) {
        connect(model, &CellGridModel::textRefused, this,
                [this, model](const QString& /*text*/, const QString& character) {
                    dialogs_.showError(QStringLiteral("Das Zeichen „%1“ (%2) gibt es in %3 nicht; "
                                                      "die Zelle behält ihren Text.")
                                           .arg(character, UnicodeName(character),
                                                CodePageTitle(model->codePage())));
                });
    }
}

// The memo lies on another page than the first, and the analysis table is never shown;
// their fonts and the table's model were a thirtieth of the window's start.
void Form1::setUpUnseen() {
    ui_->Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    SetGridLook(*ui_->StringGrid5, 80, 24, 12, QColor(255, 255, 255));
    ui_->StringGrid5->setGridModel(analysisModel_);
}

void Form1::setUpViews() {
    memo_ = std::make_unique<MemoDocument>(*ui_->Memo1, codePage());
    memoFiles_ = std::make_unique<MemoFiles>(*memo_, dialogs_, *ui_->Edit9);
    // Above the spacer of the column beside the working grid, which the hidden analysis
    // table leaves free.
    warningList_ = new WarningList(ui_->TabSheet2);
    ui_->AnalysisLayout->insertWidget(ui_->AnalysisLayout->count() - 1, warningList_, 1);
    connect(warningList_, &WarningList::codeChosen, this, [this](int code) {
        try {
            showWarnedCode(code);
        } catch (const std::exception& error) {
            dialogs_.showError(ErrorText(error));
        }
    });
    runView_ = std::make_unique<RunView>(
        RunView::Widgets{this, ui_->Edit8, ui_->Edit13, ui_->Edit14, ui_->StringGrid1,
                         ui_->PaintBox1, ui_->ProgressBar1, warningList_},
        RunView::Grids{*glyphModel_, *workingModel_, *analysisModel_}, job_, dialogs_,
        currentCode_);
}

void Form1::setUpCodePageChoice() {
    // Beside the page tabs: "Font öffnen…" leads to "Vorschau", and there as on
    // "Inhalt Datei" the user sees which code page the font text is read in.
    auto* corner = new QWidget(ui_->PageControl1);
    auto* layout = new QHBoxLayout(corner);
    layout->setContentsMargins(2, 0, 2, 0);
    // Beside the four tabs it must stay narrow: on a screen 1280 pixels wide at 150 %
    // the window has 853 pixels for everything.
    codePageChoice_ = new CodePageBox(corner);
    codePageChoice_->setObjectName(QStringLiteral("ComboCodepage"));
    codePageChoice_->setToolTip(
        QStringLiteral("Die Codepage des Fonttexts unter „Inhalt Datei“: wie seine Bytes "
                       "gezeigt, in der Vorschau gelesen und gespeichert werden. Eine andere "
                       "Wahl ändert kein Byte; die nächste Konvertierung schreibt in der "
                       "Codepage von „Font auswählen“."));
    auto* label = new QLabel(QStringLiteral("Code&page:"), corner);
    label->setBuddy(codePageChoice_);
    layout->addWidget(label);
    layout->addWidget(codePageChoice_);
    ui_->PageControl1->setCornerWidget(corner, Qt::TopRightCorner);
    // A conversion writes the memo: its code page is the conversion's until it is done.
    states_.conversionRun.append(codePageChoice_);
    states_.afterConversion.append(codePageChoice_);
    const auto showWithPage = [this, corner] {
        const QWidget* page = ui_->PageControl1->currentWidget();
        corner->setVisible(page == ui_->TabSheet3 || page == ui_->TabSheet4);
    };
    connect(ui_->PageControl1, &QTabWidget::currentChanged, corner, showWithPage);
    showWithPage();
    showMemoCodePage();
}

void Form1::showMemoCodePage() {
    const QSignalBlocker blocker(codePageChoice_);
    codePageChoice_->setCurrentIndex(
        codePageChoice_->findData(static_cast<int>(memo_->codePage().id())));
}

void Form1::ComboCodepageChange() {
    const auto id = static_cast<CodePageId>(codePageChoice_->currentData().toInt());
    const CodePage& chosen = CodePage::of(id);
    if (!memo_->setCodePage(chosen)) {
        const QString outside = FirstCharacterOutsideKept(chosen, memo_->text());
        showMemoCodePage();
        dialogs_.showError(
            QStringLiteral("Der Text unter „Inhalt Datei“ enthält %1; die "
                           "Codepage bleibt %2.")
                .arg(CharacterNotInCodePage(outside, chosen), CodePageTitle(memo_->codePage())));
        return;
    }
    showMemoInPreview();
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
    connectHandler(characterSet_->programButton(), &QPushButton::clicked,
                   &Form1::ButtonProgrammClick);
    connectHandler(ui_->Beenden1, &QAction::triggered, &Form1::Beenden1Click);
    // The menu's "Speichern unter" is the button's, and like the button it does nothing
    // while the button is disabled.
    connect(ui_->SpeichernUnter1, &QAction::triggered, ui_->Button10, &QPushButton::click);
    connectHandler(ui_->FontOeffnen1, &QAction::triggered, &Form1::FontOeffnen1Click);
    connectHandler(codePageChoice_, &QComboBox::currentIndexChanged, &Form1::ComboCodepageChange);
    connect(ui_->Memo1, &QPlainTextEdit::textChanged, this, [this] { showMemoInPreview(); });
    connect(ui_->Vorschau1, &PreviewPage::glyphApplied, this, &Form1::writeGlyphIntoMemo);
    connectHandler(ui_->BefehlszeileKopieren1, &QAction::triggered,
                   &Form1::BefehlszeileKopieren1Click);
    connectHandler(ui_->Betriebsanleitung1, &QAction::triggered, &Form1::Betriebsanleitung1Click);
    connectHandler(ui_->Kontakt1, &QAction::triggered, &Form1::Kontakt1Click);
    connect(ui_->PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (ui_->PageControl1->widget(index) == ui_->TabSheet2) {
            runGuarded(&Form1::TabSheet2Show);
        }
    });
}

const CellGrid& Form1::glyphGrid() const {
    return glyphModel_->grid();
}

const CellGrid& Form1::ansiTable() const {
    return ansiModel_->grid();
}

const CellGrid& Form1::rangeTable() const {
    return rangeModel_->grid();
}

const CellGrid& Form1::workingGrid() const {
    return workingModel_->grid();
}

const CellGrid& Form1::analysisTable() const {
    return analysisModel_->grid();
}

bool Form1::workingGridDrawsCells() const {
    return workingModel_->drawsCells();
}

int Form1::readFrom() const {
    return ui_->SpinEdit1->textValue();
}

int Form1::readTo() const {
    return ui_->SpinEdit2->textValue();
}

RunSettings Form1::rangeSettings() const {
    RunSettings settings = job_.settings();
    settings.from = readFrom();
    settings.to = readTo();
    settings.blankCodes = TypedOverCodes(rangeTable(), settings.from, settings.to);
    return settings;
}

void Form1::FormCreate() {
    Button6Click();
    Button5Click();
}

const FontSpec& Form1::chooserFont() const {
    // The chooser starts on a family that is there to be drawn. Looking that up loads
    // the engine's fontconfig setup, a sixth of the window's start; it waits until the
    // chooser opens or the start font is drawn.
    if (!startFamilySettled_) {
        startFamilySettled_ = true;
        if (const std::string family = StartFamily(chooserFont_.family); !family.empty()) {
            chooserFont_.family = family;
        }
    }
    return chooserFont_;
}

bool Form1::setSurfaceFont() {
    try {
        job_.setFont(chooserFont());
    } catch (const CaptureError& error) {
        dialogs_.showError(ErrorText(error));
        return false;
    }
    // A new font drops the overlay; what the working grid shows is no longer it.
    if (!job_.started()) {
        overlayShown_ = false;
    }
    return true;
}

void Form1::takeCurrentCodeFromAnsiTable() {
    const std::string& character = ansiTable().cell(ansiTable().currentCol(), 1);
    currentCode_ = character.empty() ? kFirstCode : static_cast<std::uint8_t>(character.front());
    ui_->Edit8->setText(FromCodePage(codePage(), OneCharText(currentCode_)));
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
        dialogs_.showError(ErrorText(error));
        return false;
    }
}

void Form1::Button1Click() {
    job_.capture().draw(currentCode_);
    ui_->PaintBox1->showPicture();
}

void Form1::Button2Click() {
    // A font that is refused changes nothing: the controls, the chooser's font, the
    // surface, the fields and the grids stay as they were.
    EnabledStateGuard restore(states_.fontChosen + states_.analysisStale);
    ApplyStateRow(states_.fontChosen, true);
    ApplyStateRow(states_.analysisStale, false);
    ui_->PaintBox1->showBackground();

    const FontSpec previous = chooserFont();
    const std::optional<FontSpec> chosen = dialogs_.chooseFont(previous);
    if (job_.hasFont() && (!chosen || *chosen == previous)) {
        // Nothing changed: the analysis, its edge edits and the working grid stay, and so
        // do the controls; only the surface, cleared for the chooser, is drawn again.
        Button1Click();
        return;
    }
    if (chosen) {
        chooserFont_ = *chosen;
    }
    if (!setSurfaceFont()) {
        chooserFont_ = previous;
        if (job_.hasFont()) {
            Button1Click();
        }
        return;
    }
    restore.keep();
    characterSet_->clearBytes();
    // The warnings were about the glyphs of the font before.
    warningList_->clear();
    if (chooserFont_.charset != previous.charset) {
        showInCodePage();
    }
    showFontFields();
    takeCurrentCodeFromAnsiTable();
    if (!runChain()) {
        return;
    }
    workingModel_->change([this](CellGrid& working) {
        working.setColCount(glyphGrid().colCount());
        working.setRowCount(glyphGrid().rowCount());
    });
    runView_->showWorkingSize();
    if (!ui_->Edit3->text().isEmpty()) {
        ui_->Button6->setEnabled(true);
    }
}

const CodePage& Form1::codePage() const {
    return CodePage::of(chooserFont_.charset);
}

void Form1::showInCodePage() {
    for (CellGridModel* model : {glyphModel_, ansiModel_, rangeModel_, workingModel_}) {
        model->setCodePage(codePage());
    }
    // The memo keeps the code page it was made or opened in: its bytes are that code
    // page's characters until "Codepage:" says otherwise or a conversion replaces them.
    // An empty memo was made in none; what is typed into it is taken as the font's.
    if (memo_->text().isEmpty()) {
        memo_->setCodePage(codePage());
        showMemoCodePage();
        showMemoInPreview();
    }
}

void Form1::showFontFields() {
    ui_->Edit3->setText(QString::fromStdString(job_.capture().rasteriser().drawnFamily()));
    ui_->Edit4->setText(chooserFont_.pixelSize > 0
                            ? Decimal(chooserFont_.pixelSize) + QStringLiteral(" px")
                            : Decimal(chooserFont_.pointSize));
    ui_->Edit5->setText(chooserFont_.italic ? QStringLiteral("schräg") : QStringLiteral("keine"));
    ui_->Edit7->setText(chooserFont_.bold ? QStringLiteral("fett") : QStringLiteral("normal"));
}

void Form1::Button3Click() {
    GlyphCell cell;
    glyphModel_->change(
        [&](CellGrid& glyph) { cell = job_.capture().fit(job_.font().italic, glyph); });
    ui_->Edit1->setText(Decimal(cell.height));
    ui_->Edit2->setText(Decimal(cell.width));
}

void Form1::Button4Click() {
    if (job_.hasFont()) {
        glyphModel_->change([this](CellGrid& glyph) {
            job_.capture().scan(job_.fontCell().height, job_.fontCell().width, glyph);
        });
    }
}

void Form1::Button5Click() {
    ansiModel_->change([](CellGrid& ansiTable) { FillAnsiTable(ansiTable); });
}

void Form1::Button6Click() {
    ApplyStateRow(states_.rangeLaidOut, true);
    // The working grid is emptied: its edits and its conversion wait for the next "Start".
    ApplyStateRow(states_.analysisStale, false);
    const int to = readTo();
    const int from = readFrom();
    workingModel_->change([](CellGrid& working) { working.clearAll(); });
    takeOverlayFromWorkingGrid();
    rangeModel_->change([from, to](CellGrid& range) { LayOutRangeTable(range, from, to); });
    showMapsInRangeTable();
    characterSet_->clearBytes();
}

void Form1::Button7Click() {
    if (!job_.hasFont()) {
        dialogs_.showInformation(kNoFontYet);
        return;
    }
    const std::optional<RunSettings> settings = characterSet_->withMaps(rangeSettings());
    if (!settings) {
        return;
    }
    // "Start" is off too: a press while it runs would start a second run inside this one.
    const QList<QWidget*> busy = states_.startRun + QList<QWidget*>{ui_->Button7};
    const FocusKept focus;
    RunView::Run run(*runView_, busy);
    workingModel_->setDrawsCells(true);
    overlayShown_ = false;

    job_.setSettings(*settings);
    const RunObserver observer = runView_->startObserver(job_.settings().from, job_.settings().to);
    if (!run.execute([&] { job_.start(observer); })) {
        return;
    }
    workingModel_->showInk(job_.overlay());
    ui_->PaintBox1->showPicture();
    overlayShown_ = true;
    // With the cell by ink, "Start" may have grown the cell; "Höhe:" and "Breite:" show
    // the one the conversion will use, as the working grid does.
    ui_->Edit1->setText(Decimal(job_.glyphCell().height));
    ui_->Edit2->setText(Decimal(job_.glyphCell().width));

    BestimmeLeerzeilen(1);
    BestimmeLeerspalten(1);
    characterSet_->showBytes(job_);
    run.finish(busy, job_.startWarnings());
}

void Form1::BestimmeLeerzeilen(std::uint8_t flag) {
    if (flag == 1) {
        runView_->writeCounts(1, job_.originalEdges(), true, false);
    }
    runView_->writeCounts(2, job_.changedEdges(), true, false);
}

void Form1::BestimmeLeerspalten(std::uint8_t flag) {
    if (flag == 1) {
        runView_->writeCounts(1, job_.originalEdges(), false, true);
    }
    runView_->writeCounts(2, job_.changedEdges(), false, true);
}

std::optional<std::string> Form1::readLabel() const {
    LabelBytes label = LabelFromUtf8(ui_->Edit12->text().toStdString(), codePage());
    if (!label.outside.empty()) {
        const QString character = QString::fromStdString(label.outside);
        dialogs_.showError(QStringLiteral("Der Fontname enthält das Zeichen „%1“ (%2), das es in "
                                          "%3 nicht gibt.")
                               .arg(character, UnicodeName(character), CodePageTitle(codePage())));
        return std::nullopt;
    }
    if (!label.problem.empty()) {
        dialogs_.showError(WindowQuotes(QString::fromStdString(label.problem)));
        return std::nullopt;
    }
    return std::move(label.bytes);
}

void Form1::Button8Click() {
    // Everything that could stop the run is checked before anything changes, so a
    // refusal leaves the window exactly as it was.
    std::optional<RunSettings> checked = characterSet_->withMaps(rangeSettings());
    const std::optional<long long> maxBytes =
        checked ? characterSet_->maxBytes() : std::optional<long long>();
    if (!maxBytes) {
        return;
    }
    const std::optional<std::string> label = readLabel();
    // The conversion replaces the memo: a glyph edited but not taken over is asked about.
    if (!label || !ui_->Vorschau1->confirmLeave() ||
        !memoFiles_->confirmDiscard(QStringLiteral("Die Konvertierung ersetzt den Fonttext unter "
                                                   "„Inhalt Datei“, der seit dem letzten Speichern "
                                                   "geändert wurde."))) {
        return;
    }
    RunSettings settings = std::move(*checked);
    settings.maxBytes = *maxBytes;
    settings.labelName = *label;
    settings.format = ui_->RadioHex->isChecked() ? ValueFormat::Hex : ValueFormat::Dezimal;
    settings.commandComment = ui_->CheckBox1->isChecked();
    settings.spacing = ui_->SpinEdit3->value();

    const FocusKept focus;
    RunView::Run run(*runView_, states_.conversionRun);
    ui_->Vorschau1->expectNewFontText();
    const RunObserver observer = runView_->conversionObserver(codePage());
    FontText text;
    if (!run.execute([&] {
            job_.setSettings(std::move(settings));
            text = job_.convert(observer);
        })) {
        return;
    }
    showConversion(text);
    showMemoCodePage();
    overlayShown_ = false;
    ui_->Edit9->clear();
    run.finish(states_.afterConversion, text.warnings);
}

void Form1::showConversion(const FontText& text) {
    const std::vector<std::string> call =
        CommandCall(job_.font(), job_.settings(), job_.changedEdges());
    if (const std::optional<std::string> problem = ShellWordsProblem(call)) {
        memo_->showConversion(text.lines, codePage(), QString(), QString::fromStdString(*problem));
        return;
    }
    memo_->showConversion(text.lines, codePage(), QString::fromStdString(ShellWords(call)));
}

void Form1::Button9Click() {
    if (job_.hasFont()) {
        ui_->Edit13->setText(Decimal(job_.fontCell().height));
        ui_->Edit14->setText(Decimal(job_.fontCell().width));
    }
    workingModel_->change([this](CellGrid& working) {
        const CellGrid& glyph = glyphGrid();
        working.setColCount(glyph.colCount());
        working.setRowCount(glyph.rowCount());
        for (int r = 0; r < glyph.rowCount(); ++r) {
            working.copyRow(r, glyph, r);
        }
    });
    takeOverlayFromWorkingGrid();
}

void Form1::takeOverlayFromWorkingGrid() {
    if (overlayShown_) {
        job_.setOverlay(InkOf(workingGrid()));
    }
}

void Form1::Button10Click() {
    memoFiles_->save();
}

void Form1::FontOeffnen1Click() {
    const std::optional<MemoFiles::FontTextFile> opened = memoFiles_->chooseFontText();
    if (!opened || !ui_->Vorschau1->confirmLeave() ||
        !memoFiles_->confirmDiscard(MemoFiles::replacing(*opened))) {
        return;
    }
    ui_->Vorschau1->expectNewFontText();
    memoFiles_->take(*opened);
    showMemoCodePage();
    ui_->Button10->setEnabled(true);
    ui_->PageControl1->setCurrentWidget(ui_->TabSheet4);
}

void Form1::writeGlyphIntoMemo(int code, const InkGrid& glyph) {
    if (const std::optional<BascomFont>& font = ui_->Vorschau1->font()) {
        memo_->writeGlyph(*font, code, glyph);
    }
}

void Form1::showMemoInPreview() {
    ui_->Vorschau1->setFontText(memo_->text(), memo_->codePage());
}

void Form1::editWorkingGrid(LineEdit edit) {
    const bool rows = IsRowEdit(edit);
    const int line = rows ? workingGrid().currentRow() : workingGrid().currentCol();
    if (const EditOutcome outcome = job_.edit(edit, line); outcome != EditOutcome::Done) {
        runView_->showRefusal(outcome);
        return;
    }
    // The grid's own rule for a new size moves a current line beyond the last one to
    // the last one, as deleting the last row or column does.
    workingModel_->showInk(job_.overlay());
    runView_->showWorkingSize();
    rows ? BestimmeLeerzeilen(0) : BestimmeLeerspalten(0);
    characterSet_->showBytes(job_);
}

void Form1::Button11Click() {
    editWorkingGrid(LineEdit::DeleteRow);
}

void Form1::Button12Click() {
    editWorkingGrid(LineEdit::InsertRow);
}

void Form1::Button13Click() {
    editWorkingGrid(LineEdit::DeleteCol);
}

void Form1::Button14Click() {
    editWorkingGrid(LineEdit::InsertCol);
}

void Form1::StringGrid2Click() {
    ui_->PaintBox1->showBackground();
    if (!setSurfaceFont()) {
        return;
    }
    // Before any choice this puts the start font on the surface; the fields say which.
    showFontFields();
    takeCurrentCodeFromAnsiTable();
    runChain();
}

void Form1::showWarnedCode(int code) {
    if (code < kFirstCode || code > kLastCode || !ui_->StringGrid2->isEnabled()) {
        return;
    }
    ansiModel_->change([code](CellGrid& ansiTable) { ansiTable.setCurrentCol(code - kFirstCode); });
    StringGrid2Click();
}

void Form1::SpinEdit2Change() {
    ApplyStateRow(states_.rangeChanged, false);
}

void Form1::TabSheet2Show() {
    // reset() rather than setValue(0): a value below the bar's minimum would be ignored.
    ui_->ProgressBar1->reset();
    analysisModel_->change([](CellGrid& analysis) {
        analysis.setCell(1, 0, Cp1252Text(QStringLiteral("Original")));
        analysis.setCell(2, 0, Cp1252Text(QStringLiteral("Geändert")));
        analysis.setCell(0, 1, Cp1252Text(QStringLiteral("Zeile oben")));
        analysis.setCell(0, 2, Cp1252Text(QStringLiteral("Zeile unten")));
        analysis.setCell(0, 3, Cp1252Text(QStringLiteral("Spalte links")));
        analysis.setCell(0, 4, Cp1252Text(QStringLiteral("Spalte rechts")));
    });
}

void Form1::Beenden1Click() {
    close();
}

void Form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A window manager keeps the window at its minimum size; without one (a bare X
    // server, a tiling setup that ignores the hint) nothing does, and the captions would
    // be cut. The window then takes back the room its captions need.
    const QSize needed = event->size().expandedTo(minimumSize());
    if (needed != event->size()) {
        QTimer::singleShot(0, this, [this] { resize(size().expandedTo(minimumSize())); });
    }
}

void Form1::closeEvent(QCloseEvent* event) {
    if (!ui_->Vorschau1->confirmLeave() || !memoFiles_->confirmDiscard(QStringLiteral(
                                               "Der Fonttext unter „Inhalt Datei“ wurde seit dem "
                                               "letzten Speichern geändert."))) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void Form1::BefehlszeileKopieren1Click() {
    const std::optional<QString> command = memo_->conversionCommand();
    if (!command) {
        dialogs_.showInformation(QStringLiteral(
            "Zuerst „Konvertieren (ohne Speichern)“ ausführen: Die Befehlszeile schreibt den "
            "Fonttext, den die Konvertierung unter „Inhalt Datei“ zeigt."));
        return;
    }
    if (!memo_->asConverted()) {
        dialogs_.showInformation(
            QStringLiteral("Der Fonttext wurde nach der Konvertierung von Hand geändert; keine "
                           "Befehlszeile schreibt ihn so. Bitte erneut konvertieren."));
        return;
    }
    if (const QString problem = memo_->commandProblem(); !problem.isEmpty()) {
        dialogs_.showInformation(problem);
        return;
    }
    QGuiApplication::clipboard()->setText(*command);
    dialogs_.showCommand(QStringLiteral("In die Zwischenablage kopiert:"), *command);
}

void Form1::Betriebsanleitung1Click() {
    // One manual window: F1 again brings it to the front where the user left it.
    if (manual_ == nullptr) {
        manual_ = new ManualWindow(this);
    }
    manual_->present();
}

void Form1::Kontakt1Click() {
    dialogs_.showMessage(ContactNotice());
}

} // namespace zw
