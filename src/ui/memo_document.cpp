#include "ui/memo_document.h"

#include "font/bascom_font.h"
#include "font/font_file.h"
#include "font/glyph_edits.h"
#include "ui/qt_code_page.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>

namespace zw {

namespace {

// QTextDocument breaks a text it is given into blocks at "\n", and also at a carriage
// return, a paragraph separator and the marks of a frame's start and end, which text()
// then reads as "\n"; a line separator stays in its block, and text() reads it as
// "\n" too.
bool MakesOtherLines(char32_t codePoint) {
    return codePoint == U'\r' || codePoint == QChar::ParagraphSeparator ||
           codePoint == QChar::LineSeparator || codePoint == 0xFDD0 || codePoint == 0xFDD1;
}

// Whether the memo, given `bytes` as the code page's characters, reads back as these
// bytes: no character breaks a line of them, and none stands for two bytes (where a code
// page has two bytes for one character, it reads back as the earlier byte).
bool ReadsBackAsItself(const CodePage& codePage, std::string_view bytes) {
    std::array<bool, 256> itself{};
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        const char32_t codePoint = codePage.keptCodePoint(b);
        itself[b] = codePage.keptByte(codePoint) == b && !MakesOtherLines(codePoint);
    }
    return std::all_of(bytes.begin(), bytes.end(),
                       [&itself](char ch) { return itself[static_cast<unsigned char>(ch)]; });
}

} // namespace

MemoDocument::MemoDocument(QPlainTextEdit& memo, const CodePage& codePage)
    : memo_(memo), codePage_(&codePage),
      // Any change but the text this class puts in, the user's typing included.
      edited_(QObject::connect(memo.document(), &QTextDocument::contentsChange, &memo, [this] {
          if (!showing_) {
              shownText_.reset();
          }
      })) {}

MemoDocument::~MemoDocument() {
    QObject::disconnect(edited_);
}

void MemoDocument::show(const QString& text, bool readsBack) {
    // Each change of the memo has the preview read the whole text again, and reading
    // it out of the document took a fifth of a conversion at 72 pt.
    if (readsBack) {
        shownText_ = text;
    } else {
        shownText_.reset();
    }
    showing_ = true;
    memo_.setPlainText(text);
    showing_ = false;
}

// toPlainText() would turn a no-break space (code 160) into a plain one, so the raw
// text is taken and only the paragraph separators become line breaks.
QString MemoDocument::text() const {
    if (shownText_) {
        return *shownText_;
    }
    QString text = memo_.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

std::optional<std::string> MemoDocument::lineBytes() const {
    return ToCodePageKept(*codePage_, text());
}

std::optional<std::string> MemoDocument::fileBytes() const {
    const auto bytes = lineBytes();
    if (!bytes) {
        return std::nullopt;
    }
    if (opened_ && *bytes == opened_->lines) {
        return opened_->file;
    }
    // An edited text keeps the line ends of the file it was opened from; a conversion's
    // text gets this program's.
    return JoinLines(SplitMemoLines(*bytes), opened_ ? LineEndsOf(opened_->file) : LineEnds{});
}

QString MemoDocument::characterOutside() const {
    return FirstCharacterOutsideKept(*codePage_, text());
}

void MemoDocument::open(std::string_view bytes, const CodePage& codePage) {
    codePage_ = &codePage;
    const std::string lines = JoinLines(SplitMemoLines(bytes), LineEnds{"\n", false});
    converted_.reset();
    const bool readsBack = ReadsBackAsItself(codePage, lines);
    show(FromCodePageKept(codePage, lines), readsBack);
    opened_ = Opened{std::string(bytes), lines};
    kept_ = readsBack ? lines : lineBytes().value_or(lines);
}

void MemoDocument::showConversion(const std::vector<std::string>& lines, const CodePage& codePage,
                                  const QString& command, const QString& commandProblem) {
    codePage_ = &codePage;
    const std::string bytes = JoinLines(lines, LineEnds{"\n", true});
    // Reading the memo back costs more than the conversion; a text that reads back as
    // its bytes is not read.
    const bool readsBack = ReadsBackAsItself(codePage, bytes);
    show(FromCodePageKept(codePage, bytes), readsBack);
    opened_.reset();
    kept_ = readsBack ? bytes : lineBytes().value_or(bytes);
    converted_ = Converted{kept_, command, commandProblem};
}

bool MemoDocument::setCodePage(const CodePage& codePage) {
    if (&codePage == codePage_) {
        return true;
    }
    const auto bytes = lineBytes();
    if (!bytes) {
        // Typed characters that the old code page cannot hold are no bytes yet: they are
        // kept as typed when the new one holds them all.
        if (!ToCodePageKept(codePage, text())) {
            return false;
        }
        codePage_ = &codePage;
        return true;
    }
    codePage_ = &codePage;
    show(FromCodePageKept(codePage, *bytes), ReadsBackAsItself(codePage, *bytes));
    return true;
}

void MemoDocument::writeGlyph(const BascomFont& font, int code, const InkGrid& glyph) {
    if (!font.holds(code)) {
        return;
    }
    const QTextBlock block = memo_.document()->findBlockByNumber(font.firstGlyphLine + code - 32);
    const auto line = ToCodePageKept(*codePage_, block.text());
    if (!block.isValid() || !line) {
        return;
    }
    const QString rewritten =
        FromCodePageKept(*codePage_, RewriteGlyphLine(*line, glyph, font.bands, font.width));
    if (rewritten == block.text()) {
        return;
    }
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(rewritten);
}

std::optional<QString> MemoDocument::conversionCommand() const {
    if (!converted_) {
        return std::nullopt;
    }
    return converted_->command;
}

QString MemoDocument::commandProblem() const {
    return converted_ ? converted_->commandProblem : QString();
}

bool MemoDocument::asConverted() const {
    return converted_ && lineBytes() == converted_->bytes;
}

bool MemoDocument::changed() const {
    if (text().isEmpty()) {
        return false;
    }
    const auto bytes = lineBytes();
    return !bytes || *bytes != kept_;
}

void MemoDocument::markSaved() {
    if (auto bytes = lineBytes()) {
        kept_ = std::move(*bytes);
    }
}

} // namespace zw
