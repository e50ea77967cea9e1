// The notes in a character file: kept byte for byte until edited, written from
// the editor once edited, and never lost for want of a scratch file.
#include "FilesWindow.h"
#include "support/PageControls.h"

#include "platform/Rtf.h"
#include "print/SheetSource.h"
#include "support/FileNamingHtml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Notes as a Windows rich-edit control writes them: its own header, a code-page
// escape, a line break inside a group, and no line end after the last brace.
const QByteArray WindowsNotes =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss"
    "\\fcharset0 Arial;}}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs20 Sire: Caf\\'e9 \\b owner\\b0\\par\r\n"
    "Haven   by the docks\\par\r\n"
    "}";

// The template's lines with other notes.
QStringList WithNotes(QStringList lines, const QByteArray& rtf)
{
    const QStringList notes = SplitCharacterFile(rtf);
    // In the template every list has its one empty row; the notes' count is the
    // line after Path and the two bought numbers.
    const int path = static_cast<int>(lines.indexOf(u"Humanity"_qs));
    const int count = path + 3;
    const int old = lines[count].toInt();
    lines.remove(count, old + 1);
    lines.insert(count, QString::number(notes.size()));
    for (int i = 0; i < notes.size(); ++i)
        lines.insert(count + 1 + i, notes[i]);
    return lines;
}

constexpr int AnswerNo = 1; // the second button of "Save changes?"

class NotesFile : public FilesWindow
{
};

// The Notes page is built the first time it shows; until then its document
// holds the notes, which load, save and export as they did.
TEST_F(NotesFile, NotesLoadSaveAndExportWhileTheirPageWasNeverBuilt)
{
    const QString source = Dir.File(u"source.qvx"_qs);
    const QString copy = Dir.File(u"copy.qvx"_qs);
    TestData::WriteFile(source, CharacterFileBytes(WithNotes(
                                    FileLinesOf(Dir.File(u"Template.qvx"_qs)), WindowsNotes)));
    Start({source});
    Type(Form->Name, u"Ann"_qs);
    SaveAs(copy);
    EXPECT_TRUE(TestData::ReadFile(copy).contains(QByteArray(WindowsNotes + "\r\n")));
    EXPECT_TRUE(ReadSheetText(*Form).Notes.contains(u"Sire: Café owner"_qs));
    EXPECT_TRUE(Form->Notes->findChildren<QWidget*>().isEmpty()) << "the page was built unasked";

    // Shown at last, its editor has the notes, the caret at the top.
    Form->NoteButtonMouseDon();
    auto* editor = Form->Notes->findChild<QTextEdit*>(u"Notepad"_qs);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->toPlainText().contains(u"Sire: Café owner"_qs));
    EXPECT_EQ(editor->textCursor().position(), 0);
    EXPECT_FALSE(editor->document()->isModified());
}

TEST_F(NotesFile, NotesThatWereNotEditedAreWrittenBackByteForByte)
{
    const QString source = Dir.File(u"source.qvx"_qs);
    const QString copy = Dir.File(u"copy.qvx"_qs);
    TestData::WriteFile(source, CharacterFileBytes(WithNotes(
                                    FileLinesOf(Dir.File(u"Template.qvx"_qs)), WindowsNotes)));
    Start({source});
    EXPECT_TRUE(PageControl<QTextEdit>(Form->Notes, "Notepad")
                    ->toPlainText()
                    .contains(u"Sire: Café owner"_qs));
    // Everything else is edited; the notes are not.
    Type(Form->Name, u"Ann"_qs);
    Form->Wits->SetFilled(3);
    SaveAs(copy);
    const QByteArray written = TestData::ReadFile(copy);
    EXPECT_TRUE(written.contains(QByteArray(WindowsNotes + "\r\n"))) << written.toStdString();

    // New and loading the copy again keep them as they came too.
    Form->NewButtonClick();
    FileDialog::SetNextFileName(copy);
    Form->LoadButtonClick();
    SaveAs(source);
    EXPECT_TRUE(TestData::ReadFile(source).contains(QByteArray(WindowsNotes + "\r\n")));
}

TEST_F(NotesFile, EditedNotesAreWrittenFromTheEditorAndReadBack)
{
    Start();
    PageControl<QTextEdit>(Form->Notes, "Notepad")->setFocus();
    QTest::keyClicks(PageControl<QTextEdit>(Form->Notes, "Notepad"), u"Owes a favour"_qs);
    QTextCursor cursor = PageControl<QTextEdit>(Form->Notes, "Notepad")->textCursor();
    cursor.select(QTextCursor::WordUnderCursor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
    const QString path = Dir.File(u"ann.qvx"_qs);
    SaveAs(path);
    const QByteArray expected =
        Rtf::Write(*PageControl<QTextEdit>(Form->Notes, "Notepad")->document());

    Start({path});
    EXPECT_EQ(PageControl<QTextEdit>(Form->Notes, "Notepad")->toPlainText(), u"Owes a favour"_qs);
    EXPECT_EQ(Rtf::Write(*PageControl<QTextEdit>(Form->Notes, "Notepad")->document()), expected);
    QTextCursor at(PageControl<QTextEdit>(Form->Notes, "Notepad")->document());
    at.setPosition(10);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(PageControl<QTextEdit>(Form->Notes, "Notepad")->textCursor().position(), 0)
        << "the caret starts at the top";
}

// A program directory nobody may write to, as far as this process can arrange
// it: no permission, and for root the immutable flag.
// While it lives, no file of this process grows past the given size: a write
// beyond it fails as on a full disk. It binds root as well, so the tests that
// need a write to fail run under any user.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &Before);
        OldHandler = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a signal
        rlimit limit = Before;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &Before);
        std::signal(SIGXFSZ, OldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit Before{};
    void (*OldHandler)(int) = nullptr;
};

class FullProgramDir : public FilesWindow
{
protected:
    FullProgramDir() : FilesWindow(ProgramDir::Template::Missing) {}
};

TEST_F(FullProgramDir, CharactersAndTheirNotesAreStillSavedAndLoaded)
{
    QTemporaryDir elsewhere;
    const QString path = elsewhere.filePath(u"ann.qvx"_qs);
    {
        {
            const FileSizeLimit full(0);
            Start();
        }
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages[0].startsWith(u"Error | Template.qvx could not be written"_qs))
            << Messages[0].toStdString();
        EXPECT_FALSE(QFile::exists(Dir.File(u"Template.qvx"_qs))) << "no half-written template";

        Type(Form->Name, u"Ann"_qs);
        PageControl<QTextEdit>(Form->Notes, "Notepad")->setFocus();
        QTest::keyClicks(PageControl<QTextEdit>(Form->Notes, "Notepad"), u"Keeps a diary"_qs);
        SaveAs(path);
        QTextCursor all(PageControl<QTextEdit>(Form->Notes, "Notepad")->document());
        all.select(QTextCursor::Document);
        all.removeSelectedText();
        FileDialog::SetNextFileName(path);
        Answers.push_back(AnswerNo);
        Form->LoadButtonClick();
        EXPECT_EQ(PageControl<QTextEdit>(Form->Notes, "Notepad")->toPlainText(),
                  u"Keeps a diary"_qs);
        Form.reset();
    }
    EXPECT_TRUE(FileLinesOf(path).contains(u"Ann"_qs));
    EXPECT_EQ(Messages.size(), 2) << "the template's error, then the question before loading";
}

TEST_F(NotesFile, AFailedSaveLeavesTheOldFileWholeAndSaysSo)
{
    QTemporaryDir target;
    const QString path = target.filePath(u"ann.qvx"_qs);
    Start();
    Type(Form->Name, u"Ann"_qs);
    SaveAs(path);
    const QByteArray before = TestData::ReadFile(path);
    Type(Form->Name, u"Annabel"_qs);
    Messages.clear();
    {
        const FileSizeLimit full(64); // the disk fills up in the middle of the save
        SaveAs(path);
    }
    EXPECT_EQ(TestData::ReadFile(path), before);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(u"Error | The character could not be saved"_qs))
        << Messages[0].toStdString();
    Answers.push_back(AnswerNo);
    EXPECT_EQ(Form->CheckUnsavedChanges(), 7) << "the sheet is still unsaved";
}

// Pasted text may name images and style sheets; the notes editor opens none of
// them, however the page is drawn (a FIFO no one writes would make the window
// wait for ever, /dev/zero would fill the memory).
TEST_F(NotesFile, PastedTextThatNamesFilesLoadsNone)
{
    Start();
    QTemporaryDir dir;
    const QString fifo = dir.path() + u"/fifo"_qs;
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString html = FileNamingHtml({fifo, u"/dev/zero"_qs});
    PageControl<QTextEdit>(Form->Notes, "Notepad")->textCursor().insertHtml(html);
    Form->ShowNotes();
    Settle();
    const QImage drawn =
        PageControl<QTextEdit>(Form->Notes, "Notepad")->viewport()->grab().toImage();
    EXPECT_FALSE(drawn.isNull());
    EXPECT_TRUE(
        PageControl<QTextEdit>(Form->Notes, "Notepad")->toPlainText().contains(u"Owes a boon."_qs));
}

} // namespace
