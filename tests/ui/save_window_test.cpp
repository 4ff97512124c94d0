// "Speichern unter": the memo's text written as Windows-1252 with CR LF line ends,
// the question before a text that is no font text, the overwrite question, and
// nothing lost when a file cannot be written.

#include "window_test.h"

#include "ui/qt_code_page.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace zw {
namespace {

// These tests put text in the memo, queue scripted answers, click "Button10" and then compare
// three things: the bytes on disk, the path shown in "Edit9" and the dialogs recorded in
// `dialogs.calls`. Answers have to be queued before the click, because the window asks while the
// click is being handled. A dialog without a queued answer fails the test by itself, so leaving an
// answer out also checks that the dialog stays closed. Recorded calls add up over a test, so
// counts cover everything since its start unless the list is cleared.
class SaveWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        openWindowWithFakeFont(FakeFont{});
    }
    // "Speichern unter" with the chooser answering `path`. The memos here are pieces
    // of text, no font texts: the window asks first, and the test says "Speichern".
    void saveAs(const QString& path) {
        // The two answers go into separate queues, so their order here doesn't matter. A test
        // whose path already exists must also queue a yes/no answer before calling this.
        dialogs.confirmAnswers.push_back(true);
        dialogs.saveAnswers.push_back(path);
        click("Button10");
        // An answer left in the queue means the question was never asked, and it would also be
        // taken by the next save.
        EXPECT_TRUE(dialogs.confirmAnswers.empty()) << "no question before saving no font text";
    }
    // Returns copies in the order the choosers opened. A cancelled chooser is included too, since
    // a call is recorded before its answer is read.
    std::vector<DialogCall> saveCalls() const {
        std::vector<DialogCall> saves;
        for (const DialogCall& call : dialogs.calls) {
            if (call.kind == DialogKind::Save) {
                saves.push_back(call);
            }
        }
        return saves;
    }
    // Only builds the path and creates nothing, so a test may name files and subfolders that don't
    // exist.
    QString inFolder(const QString& name) const { return folder.filePath(name); }

    // A new, empty folder for each test, deleted with its contents when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(SaveWindowTest, MemoLinesAreWrittenAsWindows1252EachEndedByCrLf) {
    // A line break in the memo ends a line and starts none after the last: "a\nb" and "$asm\n$end
    // asm\n" both give two lines. The last case expects one byte for each character, for example
    // 0x80 for the euro sign, and keeps the no-break space (0xA0) and the soft hyphen (0xAD).
    const struct {
        const char* name;
        QString memo;
        QByteArray bytes;
    } cases[] = {
        {"twoLines", QStringLiteral("a\nb"), QByteArray("a\r\nb\r\n")},
        {"finalLineBreakStartsNoLine", QStringLiteral("$asm\n$end asm\n"),
         QByteArray("$asm\r\n$end asm\r\n")},
        {"emptyLinesKept", QStringLiteral("a\n\nb"), QByteArray("a\r\n\r\nb\r\n")},
        {"highCodesAreSingleBytes", QStringLiteral("; € ÿ ä\u00A0\u00AD"),
         QByteArray("; \x80 \xFF \xE4\xA0\xAD\r\n")},
    };
    // Each case saves under its own name, so no overwrite question comes up and no yes/no answer
    // is queued.
    for (const auto& c : cases) {
        setMemo(c.memo);
        const QString path = inFolder(QString::fromLatin1(c.name) + QStringLiteral(".font"));
        saveAs(path);
        EXPECT_EQ(ReadAll(path), c.bytes) << c.name;
        EXPECT_EQ(text("Edit9"), path) << c.name;
    }
    // Questions and choosers don't count as shown texts, so the confirmation asked in each case
    // doesn't disturb this check.
    EXPECT_TRUE(dialogs.shownTexts().empty());
    EXPECT_EQ(saveCalls().front().saveRequest.filter,
              QStringLiteral("BASCOM Fontdateien (*.font)"));
    EXPECT_EQ(saveCalls().front().saveRequest.defaultSuffix, QStringLiteral("font"));
}

// An empty memo is no font text to save; it is refused, not offered as an empty file.
TEST_F(SaveWindowTest, AnEmptyMemoIsRefusedAndNoChooserOpens) {
    // Blank counts as empty: the second memo holds a space and two line breaks and gets the same
    // refusal.
    for (const QString& empty : {QString(), QStringLiteral(" \n\n")}) {
        setMemo(empty);
        click("Button10");
        EXPECT_TRUE(saveCalls().empty());
        EXPECT_EQ(dialogs.texts(DialogKind::Error).back(),
                  QStringLiteral("Unter „Inhalt Datei“ steht kein Fonttext: zuerst „Konvertieren "
                                 "(ohne Speichern)“ oder Datei › „Font öffnen…“. Es wurde nichts "
                                 "gespeichert."));
    }
    // Two passes with one error each; any further dialog would raise the count.
    EXPECT_EQ(dialogs.calls.size(), 2u) << "no question before the refusal";
}

// The chooser proposes a name: the font's label for a new font text, the file's own
// name for one opened or saved before.
TEST_F(SaveWindowTest, TheChooserProposesTheLabelOrTheFileOpened) {
    // This memo is a complete font text, so no confirmation is queued, and a question about faulty
    // text would fail the test.
    setMemo(QStringLiteral("Zierschrift:\n$asm\n.db 1,1,1,0\n.db 0 ; \n$end asm"));
    dialogs.saveAnswers.push_back(inFolder(QStringLiteral("anders.font")));
    click("Button10");
    ASSERT_EQ(saveCalls().size(), 1u);
    EXPECT_EQ(saveCalls()[0].saveRequest.proposedName, QStringLiteral("Zierschrift.font"));
    // The empty answer cancels the second chooser. Its request is recorded all the same, and the
    // proposed name is all that is needed.
    dialogs.saveAnswers.push_back(std::nullopt);
    click("Button10");
    ASSERT_EQ(saveCalls().size(), 2u);
    EXPECT_EQ(saveCalls()[1].saveRequest.proposedName, QStringLiteral("anders.font"));
}

TEST_F(SaveWindowTest, CancellingTheChooserChangesNothing) {
    setMemo(QStringLiteral("x"));
    // A path set beforehand tells "left alone" apart from "cleared", which an empty field could
    // not.
    widget<QLineEdit>("Edit9")->setText(QStringLiteral("/frueher/gewaehlt.font"));
    dialogs.confirmAnswers.push_back(true);
    dialogs.saveAnswers.push_back(std::nullopt);
    click("Button10");
    EXPECT_EQ(text("Edit9"), QStringLiteral("/frueher/gewaehlt.font"));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_EQ(saveCalls().size(), 1u);
    // The confirmation and the chooser; cancelling brings up no further message.
    EXPECT_EQ(dialogs.calls.size(), 2u);
}

// A text the reader refuses is saved only when the user says so, after being told why.
TEST_F(SaveWindowTest, TextThatIsNoFontTextIsSavedOnlyAfterAsking) {
    setMemo(QStringLiteral("' nur ein Kommentar\n.db 1,2"));
    const QString path = inFolder(QStringLiteral("halb.font"));
    // No save answer is queued, so a chooser opening after this refusal would be reported as a
    // failure.
    dialogs.confirmAnswers.push_back(false);
    click("Button10");
    ASSERT_EQ(dialogs.texts(DialogKind::Confirm).size(), 1u);
    // The reference points into `dialogs.calls`, which the next dialog appends to, so it is read
    // completely before the second save.
    const DialogCall& question = dialogs.calls.back();
    EXPECT_EQ(question.kind, DialogKind::Confirm);
    // `askConfirm` has no title of its own; the scripted dialogs record its `confirm` argument in
    // this field.
    EXPECT_EQ(question.title, QStringLiteral("Speichern"));
    EXPECT_TRUE(question.text.startsWith(QStringLiteral("Der Fonttext ist fehlerhaft (Zeile 2: ")))
        << question.text.toStdString();
    EXPECT_TRUE(question.text.endsWith(QStringLiteral("). Trotzdem speichern?")));
    EXPECT_TRUE(saveCalls().empty()) << "Abbrechen: the chooser does not open";
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    saveAs(path);
    EXPECT_EQ(ReadAll(path), QByteArray("' nur ein Kommentar\r\n.db 1,2\r\n"));
    // One question from the refused attempt and one from `saveAs`: agreeing once doesn't carry
    // over, nor does refusing.
    EXPECT_EQ(dialogs.texts(DialogKind::Confirm).size(), 2u);
}

TEST_F(SaveWindowTest, AnExistingFileIsReplacedWholeOnYesAndLeftOnNo) {
    const QString path = inFolder(QStringLiteral("vorhanden.font"));
    // The old content is far longer than the five new bytes "neu\r\n", so a write that left the
    // old tail in place would show up in the comparison.
    const QByteArray old(1000, 'o');
    WriteAll(path, old);
    setMemo(QStringLiteral("neu"));

    dialogs.yesNoAnswers.push_back(false);
    saveAs(path);
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(text("Edit9"), QString()) << "no file saved: none named";
    // The overwrite question is the last call, so after "No" neither an error nor a second chooser
    // follows.
    const DialogCall& question = dialogs.calls.back();
    EXPECT_EQ(question.kind, DialogKind::Question);
    EXPECT_EQ(question.title, QStringLiteral("Information"));
    EXPECT_EQ(question.text, QStringLiteral("Datei existiert. Soll diese überschrieben werden?"));

    dialogs.yesNoAnswers.push_back(true);
    saveAs(path);
    EXPECT_EQ(ReadAll(path), QByteArray("neu\r\n"));
    // Hidden files are listed as well, since a temporary file may have a hidden name.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file is left behind";
}

TEST_F(SaveWindowTest, ANameWithoutExtensionGetsDotFont) {
    setMemo(QStringLiteral("x"));
    saveAs(inFolder(QStringLiteral("meinfont")));
    EXPECT_EQ(ReadAll(inFolder(QStringLiteral("meinfont.font"))), QByteArray("x\r\n"));
    // The suffix is added before the file is created, so nothing may exist under the bare name.
    EXPECT_FALSE(QFile::exists(inFolder(QStringLiteral("meinfont"))));
    EXPECT_EQ(text("Edit9"), inFolder(QStringLiteral("meinfont.font")));
}

TEST_F(SaveWindowTest, TheChooserOpensInTheFolderOfTheFileChosenLast) {
    setMemo(QStringLiteral("x"));
    // The subfolder has to exist first, because saving into a missing folder ends in an error.
    QDir(folder.path()).mkdir(QStringLiteral("unter"));
    saveAs(inFolder(QStringLiteral("unter/a.font")));
    saveAs(inFolder(QStringLiteral("b.font")));
    const std::vector<DialogCall> saves = saveCalls();
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].saveRequest.startFolder, QString());
    // The request is made before its answer is known, so the second one carries the folder of
    // "unter/a.font", not that of "b.font".
    EXPECT_EQ(saves[1].saveRequest.startFolder, inFolder(QStringLiteral("unter")));
}

TEST_F(SaveWindowTest, AMissingFolderIsNamedWithTheReasonAndNothingElseChanges) {
    setMemo(QStringLiteral("Inhalt"));
    const QString before = inFolder(QStringLiteral("frueher.font"));
    widget<QLineEdit>("Edit9")->setText(before);
    const QString path = inFolder(QStringLiteral("fehlt/x.font"));
    saveAs(path);
    const auto errors = dialogs.texts(DialogKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("„%1“").arg(path))) << errors[0].toStdString();
    // The system's wording varies, so only the length is checked: more than 40 characters beyond
    // the path itself.
    EXPECT_GT(errors[0].size(), path.size() + 40) << "the system's reason follows the name";
    EXPECT_EQ(text("Edit9"), before) << "the file saved last is still the one named";
    EXPECT_EQ(memo(), QStringLiteral("Inhalt"));
}

TEST_F(SaveWindowTest, AFileInAFolderThatCannotBeWrittenStaysByteForByte) {
#ifdef _WIN32
    GTEST_SKIP() << "a folder's read-only attribute does not keep Windows from writing into "
                    "it; a file another program holds open is the case there";
#else
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
#endif
    const QString path = inFolder(QStringLiteral("gesperrt/alt.font"));
    QDir(folder.path()).mkdir(QStringLiteral("gesperrt"));
    WriteAll(path, QByteArray("alter Inhalt\r\n"));
    // Without write permission on the folder, no entry can be created, renamed or removed in it.
    // The execute bit stays, because without it the file inside could not be reached at all.
    QFile::setPermissions(inFolder(QStringLiteral("gesperrt")),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    setMemo(QStringLiteral("neu"));
    dialogs.yesNoAnswers.push_back(true);
    saveAs(path);
    // Permissions come back before the checks, since a failed ASSERT leaves the test at once and
    // the temporary folder could then not be emptied.
    QFile::setPermissions(inFolder(QStringLiteral("gesperrt")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(ReadAll(path), QByteArray("alter Inhalt\r\n"));
    ASSERT_EQ(dialogs.texts(DialogKind::Error).size(), 1u);
    EXPECT_TRUE(dialogs.texts(DialogKind::Error)[0].contains(path));
}

// On Windows the file has the read-only attribute, which holds for every user.
TEST_F(SaveWindowTest, AReadOnlyFileIsNotReplaced) {
#ifndef _WIN32
    if (geteuid() == 0) {
        GTEST_SKIP() << "root may write any file";
    }
#endif
    const QString path = inFolder(QStringLiteral("nurlesen.font"));
    WriteAll(path, QByteArray("alt"));
    // Only the file is locked, the folder stays writable. On Unix a rename over the file would
    // therefore succeed, so the save has to respect the file's own permission.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    setMemo(QStringLiteral("neu"));
    dialogs.yesNoAnswers.push_back(true);
    saveAs(path);
    EXPECT_EQ(ReadAll(path), QByteArray("alt"));
    EXPECT_EQ(dialogs.texts(DialogKind::Error).size(), 1u);
}

#ifdef _WIN32
// Another program (an editor, a compiler) holds the file open and lets others only read
// it: the save is refused with the file's name, and the file keeps its bytes.
TEST_F(SaveWindowTest, AFileAnotherProgramHoldsOpenStaysByteForByte) {
    const QString path = inFolder(QStringLiteral("offen.font"));
    WriteAll(path, QByteArray("alter Inhalt\r\n"));
    // FILE_SHARE_READ alone lets others open the file for reading, but not for writing or deleting
    // while the handle is open.
    const HANDLE held = CreateFileW(
        reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), GENERIC_READ,
        FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    setMemo(QStringLiteral("neu"));
    dialogs.yesNoAnswers.push_back(true);
    saveAs(path);
    // Closed before the checks, so that an early return leaves no open handle to stop the folder's
    // removal.
    CloseHandle(held);
    EXPECT_EQ(ReadAll(path), QByteArray("alter Inhalt\r\n"));
    const auto errors = dialogs.texts(DialogKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains(path)) << errors[0].toStdString();
}
#endif

TEST_F(SaveWindowTest, TextThatWindows1252CannotHoldIsRefusedNamingTheCharacter) {
    const struct {
        QString memo;
        QString named;
    } cases[] = {
        {QStringLiteral(".db 1 ; a\n.db 2 ; Ω\n.db 3 ; ★"), QStringLiteral("„Ω“")},
        // A control code that stands for no byte: 0x80 is the euro sign. (U+0081 stands
        // for the byte 0x81, which Windows-1252 leaves undefined.)
        {QStringLiteral(".db 1 ; \u0080"), QStringLiteral("U+0080")},
    };
    for (const auto& c : cases) {
        // Cleared so that each pass counts its own dialogs only.
        dialogs.calls.clear();
        setMemo(c.memo);
        click("Button10");
        const auto errors = dialogs.texts(DialogKind::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].contains(c.named)) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(QStringLiteral("Windows-1252"))) << errors[0].toStdString();
        // The star stands after the omega in the first memo: only the first character that doesn't
        // fit is named.
        EXPECT_FALSE(errors[0].contains(QStringLiteral("★")));
        EXPECT_EQ(dialogs.calls.size(), 1u) << "the chooser does not even open";
        EXPECT_TRUE(QDir(folder.path()).isEmpty());
    }
}

// Uses `WindowTest` unchanged, because its test opens the window with a real font instead of the
// fake one.
class SavedFontTest : public WindowTest {};

TEST_F(SavedFontTest, ASavedFullRangeEndsWithEndAsmAndHasOneByteComments) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    openWindow();
    chooseFont(DejaVu("DejaVuSans.ttf", 8));
    click("Button7");
    // DejaVu Sans at 8 pt lacks no character of Windows-1252; its cell cuts some, named
    // after "Start" and again after the conversion.
    const std::vector<QString> afterStart = glyphWarnings();
    ASSERT_EQ(afterStart.size(), 1u);
    EXPECT_TRUE(afterStart[0].contains(QStringLiteral("64 @, "))) << afterStart[0].toStdString();
    click("Button8");
    // The conversion must leave the same single warning, neither adding a second nor dropping it.
    EXPECT_EQ(glyphWarnings(), afterStart);
    const QString path = folder.filePath(QStringLiteral("voll.font"));
    dialogs.saveAnswers.push_back(path);
    click("Button10");
    const QByteArray bytes = ReadAll(path);

    ASSERT_TRUE(bytes.endsWith("\r\n$end asm\r\n"));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << "every line ends with CR LF";
    // The final CR LF is cut off first, otherwise the split would yield an empty piece at the end.
    // The other lines keep their '\r'.
    const QList<QByteArray> lines = bytes.left(bytes.size() - 2).split('\n');
    // Three lines before the characters, 224 for the codes 32 to 255, and "$end asm".
    ASSERT_EQ(lines.size(), 3 + 224 + 1);
    for (int code = 32; code <= 255; ++code) {
        // Code 32 is at index 3 and code 255 at index 226.
        QByteArray line = lines[3 + code - 32];
        ASSERT_TRUE(line.endsWith('\r'));
        line.chop(1);
        // The search runs from the end and gives -1 when there is no separator. A comment that is
        // itself a space or a semicolon doesn't mislead it: in " ; ;" the only match is still the
        // separator.
        const int end = static_cast<int>(line.lastIndexOf(" ; "));
        ASSERT_GT(end, 0) << code;
        const QByteArray comment = line.mid(end + 3);
        // Control codes and bytes Windows-1252 leaves undefined would make the file
        // something other than text.
        const bool noCharacter =
            code == 127 || code == 129 || code == 141 || code == 143 || code == 144 || code == 157;
        // The separator is still written for these codes, but nothing follows it.
        if (code == '(' || code == ')' || code == '_' || noCharacter) {
            EXPECT_TRUE(comment.isEmpty()) << code;
        } else {
            EXPECT_EQ(comment, QByteArray(1, static_cast<char>(code))) << code;
        }
    }
    // Decoding the whole file also covers the lines outside the character table. An undefined byte
    // such as 0x81 would come back as a control character and fail below.
    const QString decoded =
        FromCodePage(CodePage::of(CodePageId::Windows1252), bytes.toStdString());
    for (const QChar ch : decoded) {
        EXPECT_TRUE(ch == u'\r' || ch == u'\n' ||
                    (ch.category() != QChar::Other_Control && ch != QChar::ReplacementCharacter))
            << "U+" << std::hex << static_cast<int>(ch.unicode());
    }
    EXPECT_TRUE(dialogs.shownTexts().empty());
}

} // namespace
} // namespace zw
