#include "window_test.h"

#include "ui/cell_grid_model.h"
#include "ui/cell_grid_view.h"
#include "ui/warning_list.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest/QTest>

namespace zw {

FontSpec DejaVu(const std::string& file, int pointSize, bool bold, bool italic) {
    FontSpec spec;
    spec.family = file.rfind("DejaVuSansMono", 0) == 0 ? "DejaVu Sans Mono"
                  : file.rfind("DejaVuSerif", 0) == 0  ? "DejaVu Serif"
                                                       : "DejaVu Sans";
    spec.file = std::string(ZW_DEJAVU_DIR) + "/" + file;
    spec.pointSize = pointSize;
    spec.bold = bold;
    spec.italic = italic;
    return spec;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

std::vector<std::string> InkPicture(const CellGrid& grid) {
    std::vector<std::string> rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
        std::string row;
        for (int c = 0; c < grid.colCount(); ++c) {
            row += grid.isInk(c, r) ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

void WindowTest::TearDown() {
    window.reset();
}

void WindowTest::show() {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void WindowTest::openWindow() {
    window = std::make_unique<Form1>(dialogs);
    show();
}

std::shared_ptr<FakeFont> WindowTest::openWindowWithFakeFont(const FakeFont& font) {
    auto shared = std::make_shared<FakeFont>(font);
    window = std::make_unique<Form1>(dialogs, std::make_unique<FakeRasteriser>(shared));
    show();
    return shared;
}

bool WindowTest::enabled(const char* name) const {
    const QWidget* found = widget<QWidget>(name);
    return found != nullptr && found->isEnabled();
}

void WindowTest::click(const char* name) {
    if (auto* button = widget<QPushButton>(name)) {
        button->click();
    }
}

QString WindowTest::text(const char* name) const {
    const auto* edit = widget<QLineEdit>(name);
    return edit != nullptr ? edit->text() : QString();
}

void WindowTest::setText(const char* name, const QString& text) {
    if (auto* edit = widget<QLineEdit>(name)) {
        edit->setText(text);
    }
}

void WindowTest::chooseFont(const std::optional<FontSpec>& font) {
    dialogs.fontAnswers.push_back(font);
    click("Button2");
}

void WindowTest::layOutRange(int to) {
    auto* spin = widget<QSpinBox>("SpinEdit2");
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(to));
    // The button takes the focus from the field before its click runs, as a mouse click does.
    widget<QPushButton>("Button6")->setFocus();
    click("Button6");
}

void WindowTest::clickCell(const char* grid, int col, int row) {
    auto* view = widget<CellGridView>(grid);
    const QModelIndex index = view->gridModel()->indexOfCell(col, row);
    ASSERT_TRUE(index.isValid()) << grid << " has no cell " << col << ", " << row;
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

void WindowTest::addMapRow(const QString& code, const QString& character, const QString& fontFile) {
    click("ButtonZuordnungNeu");
    auto* table = widget<QTableWidget>("StringGridZuordnung");
    ASSERT_NE(table, nullptr);
    const int row = table->rowCount() - 1;
    ASSERT_GE(row, 0) << "Zeile hinzufügen adds a row";
    for (const auto& [column, typed] : {std::pair{0, code}, std::pair{1, character}}) {
        if (typed.isEmpty()) {
            continue;
        }
        table->setCurrentCell(row, column);
        table->setFocus();
        // As typing does: the first key opens the editor and goes into it.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
        QApplication::sendEvent(table, &key);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, table) << "typing opens an editor on the cell";
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    if (!fontFile.isEmpty()) {
        dialogs.fontFileAnswers.push_back(fontFile);
        table->setCurrentCell(row, 2);
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Return);
    }
}

void WindowTest::typeIntoCell(const char* grid, int col, int row, const QString& typed) {
    clickCell(grid, col, row);
    auto* view = widget<CellGridView>(grid);
    view->setFocus();
    // QTest types ASCII only; a key event carrying the character does the rest.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
    QApplication::sendEvent(view, &key);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, view) << "typing opens an editor on the cell";
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the delegate commits on the next pass of the loop
}

void WindowTest::showPage(const char* page) {
    widget<QTabWidget>("PageControl1")->setCurrentWidget(widget<QWidget>(page));
}

std::vector<QString> WindowTest::warnings() const {
    const auto* list = window->findChild<WarningList*>();
    EXPECT_NE(list, nullptr) << "no warning list";
    if (list == nullptr) {
        return {};
    }
    const QStringList sentences = list->sentences();
    return {sentences.begin(), sentences.end()};
}

std::vector<QString> WindowTest::glyphWarnings() const {
    std::vector<QString> glyph;
    for (const QString& warning : warnings()) {
        if (warning.startsWith(QStringLiteral("Die Schrift hat kein Zeichen")) ||
            warning.contains(QStringLiteral("reicht die Tinte über die Zeichenzelle"))) {
            glyph.push_back(warning);
        }
    }
    return glyph;
}

QString WindowTest::memo() const {
    return widget<QPlainTextEdit>("Memo1")->toPlainText();
}

void WindowTest::setMemo(const QString& text) {
    widget<QPlainTextEdit>("Memo1")->setPlainText(text);
}

std::vector<std::string> WindowTest::originalCounts() const {
    const CellGrid& table = window->analysisTable();
    return {table.cell(1, 1), table.cell(1, 2), table.cell(1, 3), table.cell(1, 4)};
}

std::vector<std::string> WindowTest::changedCounts() const {
    const CellGrid& table = window->analysisTable();
    return {table.cell(2, 1), table.cell(2, 2), table.cell(2, 3), table.cell(2, 4)};
}

} // namespace zw
