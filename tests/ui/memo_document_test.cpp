// MemoDocument keeps what a conversion wrote as its bytes without reading the memo back
// where the memo shows each byte as its character; where the memo makes other lines of
// the text, what it shows is what counts as converted. The memo's text is made from the
// code page's bytes by a table.

#include "model/code_page.h"
#include "ui/memo_document.h"
#include "ui/qt_code_page.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zw {
namespace {

// The memo's lines as the user sees them, read out of the document itself.
QString ShownText(const QPlainTextEdit& edit) {
    QString text = edit.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

TEST(MemoDocumentTest, AConversionJustShownIsUnchangedAndAsConverted) {
    const struct {
        const char* name;
        std::vector<std::string> lines;
    } cases[] = {
        {"lines of the code page's characters", {"Font:", ".db 1,2 ; \xE4", ".db 3 ; \x81"}},
        // The memo breaks the line at the carriage return and shows two.
        {"a carriage return inside a line", {"Font:", ".db 1 ; a\rb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPlainTextEdit edit;
        MemoDocument memo(edit, CodePage::of(CodePageId::Windows1252));
        memo.showConversion(c.lines, CodePage::of(CodePageId::Windows1252),
                            QStringLiteral("zeichenwerk-cli"));
        EXPECT_EQ(memo.text(), ShownText(edit)) << "the text is the one the memo shows";
        EXPECT_FALSE(memo.changed());
        EXPECT_TRUE(memo.asConverted());
        edit.appendPlainText(QStringLiteral("x"));
        EXPECT_EQ(memo.text(), ShownText(edit));
        EXPECT_TRUE(memo.changed());
        EXPECT_FALSE(memo.asConverted());
    }
}

// The memo's text is made from a table of the code page's characters: every byte of
// every code page offered reads as the character CodePage::toKeptUtf8 gives it.
TEST(MemoDocumentTest, EveryByteOfEveryCodePageReadsAsItsKeptCharacter) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        bytes.push_back(static_cast<char>(byte));
    }
    for (const CodePageId id : CodePage::all()) {
        const CodePage& codePage = CodePage::of(id);
        SCOPED_TRACE(std::string(codePage.title()));
        EXPECT_EQ(FromCodePageKept(codePage, bytes),
                  QString::fromStdString(codePage.toKeptUtf8(bytes)));
        EXPECT_EQ(ToCodePageKept(codePage, FromCodePageKept(codePage, bytes)), bytes);
    }
}

} // namespace
} // namespace zw
