#pragma once
// The fixture of the window tests: a real Form1 on the offscreen platform with a
// scripted Dialogs, driven through its widgets by name.

#include "scripted_dialogs.h"
#include "support/fake_rasteriser.h"
#include "ui/form1.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Failing comparisons of window texts print the text rather than its bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace zw {

using testing::FakeFont;
using testing::FakeRasteriser;

class CellGridView;

// A DejaVu font of fonts-dejavu-core, loaded by its file.
FontSpec DejaVu(const std::string& file, int pointSize, bool bold = false, bool italic = false);

// The bytes of a file the test reads or writes whole.
QByteArray ReadAll(const QString& path);
void WriteAll(const QString& path, const QByteArray& bytes);

// Ink cells as '#', all others as '.', one string per row.
std::vector<std::string> InkPicture(const CellGrid& grid);

class WindowTest : public ::testing::Test {
  protected:
    void TearDown() override;

    // The window drawing with FreeType.
    void openWindow();
    // The window drawing with a fake font that the test may change afterwards.
    std::shared_ptr<FakeFont> openWindowWithFakeFont(const FakeFont& font);

    template <typename T> T* widget(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no widget " << name;
        return found;
    }
    bool enabled(const char* name) const;
    void click(const char* name);
    QString text(const char* name) const;
    void setText(const char* name, const QString& text);

    // Runs "Font auswählen" with the chooser answering `font` (nothing: cancel).
    void chooseFont(const std::optional<FontSpec>& font);
    // Types `to` into "Bis:", leaves the field and presses "Anzeigen / Gitter löschen".
    void layOutRange(int to);
    // Clicks a cell of a grid view with the mouse; col and row count header cells too.
    void clickCell(const char* grid, int col, int row);
    // Clicks the cell and types `typed` over it, any character, then Return.
    void typeIntoCell(const char* grid, int col, int row, const QString& typed);
    // "Zeile hinzufügen" under "Zuordnung:", then the code and the character typed into
    // the new row and, unless empty, the font file chosen for "Schrift" (Enter there).
    void addMapRow(const QString& code, const QString& character,
                   const QString& fontFile = QString());
    // Brings a page of the page control to the front ("TabSheet3").
    void showPage(const char* page);
    // The sentences listed under "Hinweise:", the warnings of the last run.
    std::vector<QString> warnings() const;
    // The glyph warnings among them: what the font lacks or the cell cuts.
    std::vector<QString> glyphWarnings() const;
    // The memo on "Inhalt Datei".
    QString memo() const;
    void setMemo(const QString& text);
    // The texts of the analysis table's count cells, "Original" and "Geändert" columns.
    std::vector<std::string> originalCounts() const;
    std::vector<std::string> changedCounts() const;

    ScriptedDialogs dialogs;
    std::unique_ptr<Form1> window;

  private:
    void show();
};

} // namespace zw
