// "Font öffnen…" and "Speichern unter": what is opened is saved again byte for byte,
// whatever bytes its comments hold and however its lines end; "Codepage:" shows it in
// another code page and back; the opening offers the code page its comments were
// written in.

#include "window_test.h"

#include "ui/preview_page.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>

#include <algorithm>
#include <string>

namespace zw {
namespace {

// A font text of one band and one column, codes 32..255, each glyph line's comment the
// code's own byte as the conversion writes it: 0x81, 0x8D, 0x8F, 0x90 and 0x9D are
// bytes Windows-1252 leaves undefined. Lines end in `lineBreak`, the last one too when
// `finalBreak`.
QByteArray FullRange(const std::string& lineBreak, bool finalBreak,
                     const std::string& comments = "") {
    std::string text = comments + "voll:" + lineBreak + "$asm" + lineBreak + ".db 1,1,1,0";
    for (int code = 32; code <= 255; ++code) {
        text += lineBreak + ".db " + std::to_string(code % 2) + " ; ";
        text += static_cast<char>(code);
    }
    text += lineBreak + "$end asm";
    if (finalBreak) {
        text += lineBreak;
    }
    return QByteArray::fromStdString(text);
}

// "für Größe" and a double rule as written under DOS: CP437 bytes.
const std::string kDosComments = "' Zeichensatz f\x81r LCD, Gr\x94\xE1"
                                 "e 8x8\r\n"
                                 "' \xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB\r\n";

class OpenSaveWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        openWindowWithFakeFont(FakeFont{});
        page = window->findChild<PreviewPage*>(QStringLiteral("Vorschau1"));
        ASSERT_NE(page, nullptr);
    }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        WriteAll(path, bytes);
        return path;
    }
    void open(const QString& path) {
        dialogs.openAnswers.push_back(path);
        widget<QAction>("FontOeffnen1")->trigger();
        page->refresh();
    }
    QByteArray saved(const QString& name) {
        const QString path = folder.filePath(name);
        dialogs.saveAnswers.push_back(path);
        click("Button10");
        return ReadAll(path);
    }
    void chooseMemoCodePage(CodePageId id) {
        auto* choice = widget<QComboBox>("ComboCodepage");
        choice->setCurrentIndex(choice->findData(static_cast<int>(id)));
        page->refresh();
    }
    CodePageId memoCodePage() {
        return static_cast<CodePageId>(widget<QComboBox>("ComboCodepage")->currentData().toInt());
    }
    QString memoLine(int at) const { return memo().split(u'\n').value(at); }

    QTemporaryDir folder;
    PreviewPage* page = nullptr;
};

TEST_F(OpenSaveWindowTest, WhatIsOpenedIsSavedAgainByteForByte) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"crlf", FullRange("\r\n", true)},
        {"lf", FullRange("\n", true)},
        {"cr", FullRange("\r", true)},
        {"ohneZeilenende", FullRange("\r\n", false)},
        {"lfOhneZeilenende", FullRange("\n", false)},
        {"gemischt", FullRange("\n", true).replace("$asm\n", "$asm\r\n")},
        {"dosDateiende", FullRange("\r\n", true) + "\x1A"},
    };
    for (const auto& c : cases) {
        const QString path = write(QString::fromLatin1(c.name) + QStringLiteral(".font"), c.bytes);
        open(path);
        EXPECT_EQ(text("Edit9"), path) << c.name;
        // Code 0x81 is the 101st glyph line: shown as the control character U+0081.
        EXPECT_EQ(memoLine(3 + 0x81 - 32), QStringLiteral(".db 1 ; \u0081")) << c.name;
        ASSERT_TRUE(page->font().has_value()) << c.name << ": " << page->note().toStdString();
        EXPECT_EQ(page->font()->lastCode(), 255) << c.name;
        EXPECT_EQ(saved(QString::fromLatin1(c.name) + QStringLiteral("-kopie.font")), c.bytes)
            << c.name;
    }
    EXPECT_TRUE(dialogs.shownTexts().empty());
    EXPECT_TRUE(dialogs.texts(DialogKind::Confirm).empty()) << "a font text is saved unasked";
}

// An edited text keeps the line ends of the file it was opened from, and every byte of
// the lines not edited.
TEST_F(OpenSaveWindowTest, AnEditedTextKeepsTheLineEndsItWasOpenedWith) {
    const QByteArray lf = FullRange("\n", false);
    open(write(QStringLiteral("lf.font"), lf));
    auto* memoEdit = widget<QPlainTextEdit>("Memo1");
    QTextCursor cursor = memoEdit->textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(QStringLiteral("' ergänzt\n"));
    memoEdit->setTextCursor(cursor);
    EXPECT_EQ(saved(QStringLiteral("ergaenzt.font")), QByteArray("' erg\xE4nzt\n") + lf);
}

TEST_F(OpenSaveWindowTest, CodepageShowsTheBytesInAnotherCodePageAndBack) {
    const QByteArray bytes = FullRange("\r\n", true);
    open(write(QStringLiteral("voll.font"), bytes));
    EXPECT_EQ(memoCodePage(), CodePageId::Windows1252);
    const QString asOpened = memo();
    EXPECT_EQ(memoLine(3 + 140 - 32), QStringLiteral(".db 0 ; Œ"));

    chooseMemoCodePage(CodePageId::Windows1250);
    EXPECT_EQ(memoLine(3 + 140 - 32), QStringLiteral(".db 0 ; Ś"));
    // 0x83 is undefined in Windows-1250, 0x81 is not in 1251.
    EXPECT_EQ(memoLine(3 + 0x83 - 32), QStringLiteral(".db 1 ; \u0083"));
    ASSERT_TRUE(page->font().has_value()) << page->note().toStdString();
    EXPECT_EQ(saved(QStringLiteral("als1250.font")), bytes) << "showing changes no byte";

    chooseMemoCodePage(CodePageId::Dos437);
    EXPECT_EQ(memoLine(3 + 0xC4 - 32), QStringLiteral(".db 0 ; ─"));
    chooseMemoCodePage(CodePageId::Windows1252);
    EXPECT_EQ(memo(), asOpened);
    EXPECT_EQ(saved(QStringLiteral("zurueck.font")), bytes);
    EXPECT_TRUE(dialogs.shownTexts().empty());
}

// A typed character that neither code page holds keeps the memo in its code page.
TEST_F(OpenSaveWindowTest, ACodePageThatCannotHoldTheTypedTextIsRefused) {
    setMemo(QStringLiteral("' Ж und ★"));
    chooseMemoCodePage(CodePageId::Windows1251);
    ASSERT_EQ(dialogs.texts(DialogKind::Error).size(), 1u);
    EXPECT_TRUE(dialogs.texts(DialogKind::Error)[0].contains(QStringLiteral("„★“")));
    EXPECT_EQ(memoCodePage(), CodePageId::Windows1252);
    EXPECT_EQ(memo(), QStringLiteral("' Ж und ★"));

    // Without the star, 1251 holds the text as typed.
    setMemo(QStringLiteral("' Ж"));
    page->refresh();
    EXPECT_TRUE(page->note().contains(QStringLiteral("Codepage:"))) << page->note().toStdString();
    chooseMemoCodePage(CodePageId::Windows1251);
    EXPECT_EQ(memoCodePage(), CodePageId::Windows1251);
    EXPECT_EQ(memo(), QStringLiteral("' Ж"));
    dialogs.confirmAnswers.push_back(true);
    EXPECT_EQ(saved(QStringLiteral("kyrillisch.font")), QByteArray("' \xC6\r\n"));
}

TEST_F(OpenSaveWindowTest, TheCodePageTheCommentsWereWrittenInIsOffered) {
    const QByteArray dos = FullRange("\r\n", true, kDosComments);
    const QString path = write(QStringLiteral("dos.font"), dos);

    dialogs.yesNoAnswers.push_back(false);
    open(path);
    ASSERT_EQ(dialogs.texts(DialogKind::Question).size(), 1u);
    const QString question = dialogs.texts(DialogKind::Question)[0];
    EXPECT_TRUE(question.contains(QStringLiteral("CP437"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("Windows-1252"))) << question.toStdString();
    EXPECT_EQ(memoCodePage(), CodePageId::Windows1252);
    EXPECT_EQ(memoLine(0), QStringLiteral("' Zeichensatz f\u0081r LCD, Gr”áe 8x8"));

    dialogs.yesNoAnswers.push_back(true);
    open(path);
    EXPECT_EQ(memoCodePage(), CodePageId::Dos437);
    EXPECT_EQ(memoLine(0), QStringLiteral("' Zeichensatz für LCD, Größe 8x8"));
    EXPECT_EQ(memoLine(1), QStringLiteral("' ╔════════╗"));
    EXPECT_EQ(dialogs.calls.back().kind, DialogKind::Question) << "nothing asked after it";
    EXPECT_EQ(saved(QStringLiteral("dos-kopie.font")), dos);

    // The dialog offers the memo's code page; one chosen there on purpose is not
    // second-guessed, and a file that reads well is not asked about.
    dialogs.openCodePageAnswers.push_back(CodePageId::Windows1252);
    open(path);
    const auto opens =
        std::count_if(dialogs.calls.begin(), dialogs.calls.end(),
                      [](const DialogCall& call) { return call.kind == DialogKind::Open; });
    EXPECT_EQ(opens, 3);
    EXPECT_EQ(dialogs.calls.back().openRequest.codePage, CodePageId::Dos437);
    EXPECT_EQ(memoCodePage(), CodePageId::Windows1252);
    open(write(QStringLiteral("voll.font"), FullRange("\r\n", true)));
    EXPECT_EQ(dialogs.texts(DialogKind::Question).size(), 2u);
    EXPECT_TRUE(dialogs.shownTexts().empty());
}

TEST_F(OpenSaveWindowTest, AFileThatCannotBeReadIsRefusedNamingLineAndCodePage) {
    setMemo(QStringLiteral("bleibt"));
    const QByteArray broken = FullRange("\r\n", true).replace(".db 1,1,1,0", ".db 1,1,2,0");
    open(write(QStringLiteral("kaputt.font"), broken));
    ASSERT_EQ(dialogs.texts(DialogKind::Error).size(), 1u);
    const QString error = dialogs.texts(DialogKind::Error)[0];
    EXPECT_TRUE(error.contains(QStringLiteral("„kaputt.font“"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Zeile 3: "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Windows-1252"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("„Codepage:“"))) << error.toStdString();
    EXPECT_EQ(memo(), QStringLiteral("bleibt"));
    EXPECT_EQ(text("Edit9"), QString());
}

// The path field names the file the memo came from last: saved or opened.
TEST_F(OpenSaveWindowTest, ThePathFieldShowsTheFileOpenedAfterOneSaved) {
    open(write(QStringLiteral("a.font"), FullRange("\r\n", true)));
    saved(QStringLiteral("gespeichert.font"));
    EXPECT_EQ(text("Edit9"), folder.filePath(QStringLiteral("gespeichert.font")));
    const QString other = write(QStringLiteral("b.font"), FullRange("\n", true));
    open(other);
    EXPECT_EQ(text("Edit9"), other);
}

} // namespace
} // namespace zw
