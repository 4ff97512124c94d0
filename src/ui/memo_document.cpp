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

// Where a code page has two bytes for one character, the character reads back as the
// earlier byte.
bool ReadsBackAsItself(const CodePage& codePage, std::string_view bytes) {
    std::array<bool, 256> itself{};
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        itself[b] = codePage.keptByte(codePage.keptCodePoint(b)) == b;
    }
    return std::all_of(bytes.begin(), bytes.end(),
                       [&itself](char ch) { return itself[static_cast<unsigned char>(ch)]; });
}

} // namespace

MemoDocument::MemoDocument(QPlainTextEdit& memo, const CodePage& codePage)
    : memo_(memo), codePage_(&codePage) {}

// toPlainText() would turn a no-break space (code 160) into a plain one, so the raw
// text is taken and only the paragraph separators become line breaks.
QString MemoDocument::text() const {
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
    memo_.setPlainText(FromCodePageKept(codePage, lines));
    opened_ = Opened{std::string(bytes), lines};
    kept_ = lineBytes().value_or(lines);
}

void MemoDocument::showConversion(const std::vector<std::string>& lines, const CodePage& codePage,
                                  const QString& command, const QString& commandProblem) {
    codePage_ = &codePage;
    const std::string bytes = JoinLines(lines, LineEnds{"\n", true});
    const QString shown = FromCodePageKept(codePage, bytes);
    memo_.setPlainText(shown);
    opened_.reset();
    // Reading the memo back costs more than the conversion; a text the memo kept as it
    // was given and whose every byte is the one its character stands for reads back as
    // these bytes.
    kept_ =
        ReadsBackAsItself(codePage, bytes) && text() == shown ? bytes : lineBytes().value_or(bytes);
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
    memo_.setPlainText(FromCodePageKept(codePage, *bytes));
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
