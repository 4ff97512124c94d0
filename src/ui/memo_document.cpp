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

namespace zw {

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

std::optional<std::string> MemoDocument::fileBytes() const {
    const auto bytes = ToCodePage(*codePage_, text());
    if (!bytes) {
        return std::nullopt;
    }
    return JoinLinesCrLf(SplitMemoLines(*bytes));
}

QString MemoDocument::characterOutside() const {
    return FirstCharacterOutside(*codePage_, text());
}

void MemoDocument::open(std::string_view bytes, const CodePage& codePage) {
    codePage_ = &codePage;
    QStringList lines;
    for (const std::string& line : SplitMemoLines(bytes)) {
        lines.append(FromCodePage(codePage, line));
    }
    converted_.reset();
    memo_.setPlainText(lines.join(QLatin1Char('\n')));
    kept_ = text();
}

void MemoDocument::showConversion(const std::vector<std::string>& lines, const CodePage& codePage,
                                  const QString& command) {
    codePage_ = &codePage;
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += '\n';
    }
    memo_.setPlainText(FromCodePage(codePage, bytes));
    converted_ = Converted{text(), command};
    kept_ = text();
}

void MemoDocument::setCodePage(const CodePage& codePage) {
    const CodePage& previous = *codePage_;
    codePage_ = &codePage;
    if (const auto bytes = ToCodePage(previous, text())) {
        memo_.setPlainText(FromCodePage(codePage, *bytes));
    }
    // The kept text is read anew too: the same bytes are no change.
    if (const auto keptBytes = ToCodePage(previous, kept_)) {
        kept_ = FromCodePage(codePage, *keptBytes);
    }
}

void MemoDocument::writeGlyph(const BascomFont& font, int code, const InkGrid& glyph) {
    if (!font.holds(code)) {
        return;
    }
    const QTextBlock block = memo_.document()->findBlockByNumber(font.firstGlyphLine + code - 32);
    const auto line = ToCodePage(*codePage_, block.text());
    if (!block.isValid() || !line) {
        return;
    }
    const QString rewritten =
        FromCodePage(*codePage_, RewriteGlyphLine(*line, glyph, font.bands, font.width));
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

bool MemoDocument::asConverted() const {
    return converted_ && text() == converted_->text;
}

bool MemoDocument::changed() const {
    const QString now = text();
    return !now.isEmpty() && now != kept_;
}

void MemoDocument::markSaved() {
    kept_ = text();
}

} // namespace zw
