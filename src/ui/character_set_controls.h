#pragma once
// The window's controls of the program's own character set: "Zuordnung:" (CodeMapEditor),
// "Zeichen aus Programm…" beside "Bis:", the flash the font takes ("Bytes: N" beside the
// working cell) and its limit ("Höchstens Bytes:"). They hold what the user gave; the
// engine parses, plans and counts it (font/character_set.h), so the window's font is the
// one zeichenwerk-cli makes with --map, --chars-from, --pack and --max-bytes.

#include "font/character_set.h"
#include "font/conversion_job.h"
#include "font/run_settings.h"

#include <QObject>
#include <QString>

#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zw {

class CodeMapEditor;
class Dialogs;

class CharacterSetControls : public QObject {
    Q_OBJECT
  public:
    // Where the controls go: "Zeichen aus Programm…" in a row of its own under "Bis:"
    // and "Bytes:" under the working cell's "Breite:" (`rangeBox`, "Datensatzwahl:"),
    // "Höchstens Bytes:" under "Abstand (TT):" (`conversionBox`, "Font nach BASCOM:");
    // the table takes `mapParent` as its parent, and the window places it.
    CharacterSetControls(QGridLayout& rangeBox, QGridLayout& conversionBox, QWidget& mapParent,
                         Dialogs& dialogs, QObject* parent = nullptr);

    CodeMapEditor& mapEditor() const { return *maps_; }
    QPushButton* programButton() const { return program_; }
    QLineEdit* maxBytesField() const { return maxBytes_; }

    // `settings` with the maps of "Zuordnung:" for its range. Nothing, after saying why
    // beside the table and in a box, for a row the parser refuses, a code given twice,
    // or a mapped code that the range table draws blank.
    std::optional<RunSettings> withMaps(RunSettings settings);
    // "Höchstens Bytes:": 0 for an empty field or 0, else a number of kMaxFlashBytes;
    // nothing, after saying why, for any other text.
    std::optional<long long> maxBytes();

    // The program the user chooses, read whole; nothing when they cancel or it cannot be
    // read (said in a box).
    std::optional<ProgramText> chooseProgram();

    // "Bytes: N" of the job's overlay over its range (FlashBytes), after "Start" and
    // each edge edit; marked when it exceeds "Höchstens Bytes:".
    void showBytes(const ConversionJob& job);
    void clearBytes();
    QString bytesText() const;

  private:
    // Red, with the engine's reason as its tip, while the count exceeds the limit.
    void markBytes();

    struct Shown {
        int lastCode;
        int bands;
        int width;
    };
    Dialogs& dialogs_;
    std::optional<Shown> shown_;
    QString bytesTip_;
    CodeMapEditor* maps_ = nullptr;
    QPushButton* program_ = nullptr;
    QLabel* bytes_ = nullptr;
    QLineEdit* maxBytes_ = nullptr;
    QString programFolder_;
};

} // namespace zw
