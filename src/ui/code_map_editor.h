#pragma once
// "Zuordnung:" on the page "Datensatz auswählen": the characters the user puts on codes
// of their own, a row each (Code, Zeichen, Schrift: empty for the run's font, else a
// font file). The rows are read by the engine's parser of `--map`, so the window takes
// and refuses what zeichenwerk-cli takes and refuses, in its words.

#include "font/character_set.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace zw {

class Dialogs;

class CodeMapEditor : public QWidget {
    Q_OBJECT
  public:
    enum Column { CodeColumn, CharacterColumn, FontColumn };

    explicit CodeMapEditor(Dialogs& dialogs, QWidget* parent = nullptr);

    // The maps of the rows for a font of the codes 32..lastCode, ascending by code. A
    // row the parser refuses, or a code given twice, is named beside the table and its
    // field marked; then nothing. Empty rows count for nothing.
    std::optional<std::vector<CodeMap>> maps(int lastCode);
    // The maps of the rows the parser takes, for showing them; the others are left out
    // without a word.
    std::vector<CodeMap> shownMaps() const;
    // One row a map, in place of the rows there were (a program's plan).
    void setMaps(const std::vector<CodeMap>& maps);
    // Below the table: the characters a program's packing put on codes, a hint a line
    // (PackedHint); none clears it.
    void showPacked(const std::vector<PackedCharacter>& packed);
    // The fault named beside the table; empty when there is none.
    QString fault() const;
    // Said beside the table (a fault of the rows' codes against the range), with the
    // row's field marked; an empty text takes the mark away.
    void showFault(const QString& text, int row = -1, int column = -1);
    // The row that maps `code`, -1 for none.
    int rowOfCode(int code) const;

    QTableWidget* table() const { return table_; }

  signals:
    // The user changed a row, added or removed one.
    void mapsEdited();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void addRow();
    void removeRow();
    // "Schrift": the file chooser, the file shown by its name and kept whole.
    void chooseFont(int row);
    void clearFont(int row);
    QString cellText(int row, int column) const;
    // The row as one `--map` item: "127=°", "127=U+2192@/pfad/Schrift.ttf".
    QString rowItem(int row) const;
    void edited();

    Dialogs& dialogs_;
    QTableWidget* table_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QLabel* fault_ = nullptr;
    QLabel* packed_ = nullptr;
    QString fontFolder_;
    // Rows written by the program, not by the user.
    bool writing_ = false;
};

} // namespace zw
