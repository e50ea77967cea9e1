// New, Load and Save, and the question before unsaved changes are lost.
#include "FilesWindow.h"
#include "skin/Skin.h"

#include "chronicle/GroupAward.h"
#include "files/RecordTarget.h"

#include <QFile>
#include <QTextCursor>

namespace {

const QString SaveChanges = u"Save changes? | Save changes before continuing?"_qs;
enum Button
{
    Yes = 0,
    No = 1,
    Cancel = 2
};

class FileCommands : public FilesWindow
{
protected:
    // A window showing the character "Ann", saved as ann.qvx.
    void SetUp() override
    {
        FilesWindow::SetUp();
        Start();
        Type(Form->Name, u"Ann"_qs);
        SaveAs(AnnPath);
        ASSERT_EQ(Form->CurrentFileName, AnnPath);
        Settle();
        Messages.clear();
    }

public:
    const QString AnnPath = Dir.File(u"ann.qvx"_qs);
    const QString BenPath = Dir.File(u"ben.qvx"_qs);
};

// What makes the sheet differ from its file, and whether the check sees it.
TEST_F(FileCommands, TheCheckAsksExactlyWhenSavingWouldChangeTheFile)
{
    struct Case
    {
        const char* Change;
        std::function<void(FileCommands&)> Make;
        bool Asks;
    };
    const Case cases[] = {
        {"nothing", [](FileCommands&) {}, false},
        {"a rating", [](FileCommands& t) { t.Form->Strength->SetFilled(3); }, true},
        {"the name", [](FileCommands& t) { Type(t.Form->Name, u"Anna"_qs); }, true},
        {"the notes",
         [](FileCommands& t) {
             t.Form->Notepad->setFocus();
             QTest::keyClicks(t.Form->Notepad, u"Sire unknown"_qs);
         },
         true},
        {"the file was deleted", [](FileCommands& t) { QFile::remove(t.AnnPath); }, true},
        {"the file opened is of an older version",
         [](FileCommands& t) {
             QStringList lines = FileLinesOf(t.AnnPath);
             lines[0] = u"Quillex98 v1.4"_qs;
             lines.removeLast();
             TestData::WriteFile(t.AnnPath, CharacterFileBytes(lines));
             t.Start({t.AnnPath});
             t.Messages.clear();
         },
         true},
        // What others write into the file is theirs: closing loses none of it.
        {"another program changed the file since",
         [](FileCommands& t) {
             QStringList lines = FileLinesOf(t.AnnPath);
             lines[1] = u"Anne"_qs;
             TestData::WriteFile(t.AnnPath, CharacterFileBytes(lines));
         },
         false},
    };
    const QByteArray saved = TestData::ReadFile(AnnPath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Change);
        TestData::WriteFile(AnnPath, saved);
        Start({AnnPath});
        Messages.clear();
        c.Make(*this);
        Settle();
        if (c.Asks)
            Answers.push_back(No);
        EXPECT_EQ(Form->CheckUnsavedChanges(), c.Asks ? 7 : 0);
        EXPECT_EQ(Messages, c.Asks ? QStringList{SaveChanges} : QStringList{});
        Answers.clear();
    }
}

TEST_F(FileCommands, ACheckAfterTheFileWasDeletedForgetsItsName)
{
    QFile::remove(AnnPath);
    Answers.push_back(No);
    EXPECT_EQ(Form->CheckUnsavedChanges(), 7);
    EXPECT_TRUE(Form->CurrentFileName.isEmpty());
}

// Each command that asks goes on after No, and stops after Cancel, and after
// Yes whose save dialog is cancelled or whose save fails: nothing unsaved is lost.
// Yes on a character that has its file saves into it and goes on.
TEST_F(FileCommands, TheAnswerDecidesWhetherNewLoadAndClosingGoOn)
{
    TestData::WriteFile(BenPath, TestData::ReadFile(AnnPath).replace("Ann", "Ben"));
    struct Command
    {
        const char* Name;
        std::function<void(FileCommands&)> Run;
        std::function<bool(FileCommands&)> WentOn;
    };
    const Command commands[] = {
        {"New", [](FileCommands& t) { t.Form->NewButtonClick(); },
         [](FileCommands& t) { return t.Form->Name->text().isEmpty(); }},
        {"Load",
         [](FileCommands& t) {
             FileDialog::SetNextFileName(t.BenPath);
             t.Form->LoadButtonClick();
             if (FileDialog::PendingFileNames() > 0)
                 FileDialog::Choose(nullptr, {}); // the open dialog was never shown
         },
         [](FileCommands& t) { return t.Form->Name->text() == u"Ben"; }},
        {"closing", [](FileCommands& t) { t.Form->close(); },
         [](FileCommands& t) { return !t.Form->isVisible(); }},
    };
    for (const Command& command : commands) {
        const struct
        {
            int Answer;
            bool NewCharacter; // no file yet: Yes asks for a name
            QString SaveAs;    // the save dialog's answer
            bool GoesOn;
        } answers[] = {
            {No, false, QString(), true},
            {Cancel, false, QString(), false},
            {Yes, false, QString(), true},                              // saved into its file
            {Yes, true, QString(), false},                              // the dialog cancelled
            {Yes, true, Dir.File(u"no/such/folder/ann.qvx"_qs), false}, // the save failed
        };
        const QByteArray ann = TestData::ReadFile(AnnPath);
        for (const auto& answer : answers) {
            SCOPED_TRACE(std::string(command.Name) + " answered " + std::to_string(answer.Answer) +
                         (answer.NewCharacter ? " new " : " ") + answer.SaveAs.toStdString());
            TestData::WriteFile(AnnPath, ann);
            Start(answer.NewCharacter ? QStringList() : QStringList{AnnPath});
            Type(Form->Name, u"Annabel"_qs);
            Answers = {answer.Answer};
            if (answer.NewCharacter)
                FileDialog::SetNextFileName(answer.SaveAs);
            command.Run(*this);
            EXPECT_TRUE(Answers.empty());
            EXPECT_EQ(command.WentOn(*this), answer.GoesOn);
            if (!answer.GoesOn && command.Name != std::string("closing")) {
                EXPECT_EQ(Form->Name->text(), u"Annabel"_qs) << "the changes were discarded";
            }
            const bool savedInPlace = answer.Answer == Yes && !answer.NewCharacter;
            EXPECT_EQ(FileLinesOf(AnnPath).value(1), savedInPlace ? u"Annabel"_qs : u"Ann"_qs);
        }
    }
}

TEST_F(FileCommands, YesSavesBeforeTheCommandGoesOn)
{
    Type(Form->Name, u"Annabel"_qs);
    Answers.push_back(Yes); // saved into ann.qvx, the character's file, without a dialog
    Form->NewButtonClick();
    EXPECT_EQ(FileLinesOf(AnnPath).value(1), u"Annabel"_qs);
    EXPECT_TRUE(Form->Name->text().isEmpty());
    EXPECT_EQ(Form->CurrentFileName, Dir.File(u"Template.qvx"_qs));
}

TEST_F(FileCommands, NewStartsFromTheTemplateOnTheSheetAtItsTop)
{
    Form->NoteButtonMouseDon();
    Form->Strength->SetFilled(4);
    SaveAs(AnnPath);
    Form->NewButtonClick();
    EXPECT_EQ(Form->Strength->Filled(), 1);
    EXPECT_EQ(Form->ShownPanel(), Form->Sheet);
    EXPECT_EQ(Form->Sheet->y(), 0);
    EXPECT_EQ(Form->focusWidget(), Form->Name);
    EXPECT_EQ(Form->NewButtonLabel->Color(), QColor(96, 160, 128));
}

TEST_F(FileCommands, NewWithoutTheTemplateSaysSoAndLeavesTheSheet)
{
    QFile::remove(Dir.File(u"Template.qvx"_qs));
    Form->NewButtonClick();
    EXPECT_EQ(Messages, QStringList{u"Error | Could not find Template.qvx. Please restart Quillex "
                                    u"to rebuild the file."_qs});
    EXPECT_EQ(Form->Name->text(), u"Ann"_qs);
    EXPECT_EQ(Form->CurrentFileName, AnnPath);
}

TEST_F(FileCommands, ARunningCommandsCaptionIsRed)
{
    const QColor red = Skin::ActiveCaption; // the red that reads on the button's face
    const QColor normal(96, 160, 128);
    Type(Form->Name, u"Annabel"_qs);
    for (TClickLabel* label : {Form->NewButtonLabel, Form->LoadButtonLabel}) {
        QColor duringQuestion;
        DuringQuestion = [&] { duringQuestion = label->Color(); };
        Answers.push_back(Cancel);
        label == Form->NewButtonLabel ? Form->NewButtonClick() : Form->LoadButtonClick();
        EXPECT_EQ(duringQuestion, red);
        EXPECT_EQ(label->Color(), normal);
    }
}

TEST_F(FileCommands, LoadReadsTheChosenFileAndKeepsItsNameEvenWhenTheReadingFails)
{
    TestData::WriteFile(BenPath, "Quillex v1.0\r\n");
    FileDialog::SetNextFileName(BenPath);
    Form->LoadButtonClick();
    EXPECT_EQ(FileDialog::LastRequest().DialogKind, FileDialog::Kind::Open);
    EXPECT_EQ(FileDialog::LastRequest().Filters,
              (QStringList{u"Quillex files (*.qvx)"_qs, u"Foundry VTT actors (*.json)"_qs,
                           u"All files (*)"_qs}));
    EXPECT_EQ(Messages, QStringList{u"Load error | Old dataformat not supported"_qs});
    EXPECT_EQ(Form->Name->text(), u"Ann"_qs);
    EXPECT_EQ(Form->CurrentFileName, BenPath);

    // The next save proposes the file that failed.
    FileDialog::SetNextFileName(QString());
    Form->SaveButtonClick();
    EXPECT_EQ(FileDialog::LastRequest().Proposal, BenPath);
}

TEST_F(FileCommands, SaveProposesTheNameWithoutForbiddenCharactersForATemplateCharacter)
{
    Form->NewButtonClick();
    Type(Form->Name, u"Word: 1/2?<a>|\"b\\*"_qs);
    FileDialog::SetNextFileName(QString());
    Form->SaveButtonClick();
    const FileDialog::Request& asked = FileDialog::LastRequest();
    EXPECT_EQ(asked.DialogKind, FileDialog::Kind::Save);
    EXPECT_EQ(asked.Proposal, u"Word 12ab"_qs);
    EXPECT_EQ(asked.DefaultSuffix, u"qvx"_qs);

    // Compared without regard to case, it is still the template.
    Form->CurrentFileName = Form->CurrentFileName.toLower();
    FileDialog::SetNextFileName(QString());
    Form->SaveButtonClick();
    EXPECT_EQ(FileDialog::LastRequest().Proposal, u"Word 12ab"_qs);
}

TEST_F(FileCommands, SaveWritesTheLinesAndTheCheckThenFindsNothing)
{
    Type(Form->Concept, u"Café owner"_qs);
    Form->Notepad->setFocus();
    QTest::keyClicks(Form->Notepad, u"Owes Ben"_qs);
    SaveAs(BenPath);
    EXPECT_EQ(Form->CurrentFileName, BenPath);
    EXPECT_FALSE(Form->Notepad->document()->isModified());
    const QByteArray bytes = TestData::ReadFile(BenPath);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_TRUE(bytes.contains("Caf\xE9 owner\r\n")) << "Windows-1252 text";
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    Form->WriteCharacter();
    EXPECT_EQ(SplitCharacterFile(bytes), Form->FileLines);
    EXPECT_EQ(Form->CheckUnsavedChanges(), 0);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(FileCommands, ANameOutsideTheCodePageIsSavedWithAWarning)
{
    Type(Form->Name, u"Ярослав"_qs);
    SaveAs(BenPath);
    EXPECT_EQ(FileLinesOf(BenPath).value(1), u"???????"_qs);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(u"Warning | "));
    // Saving again would give the same file: nothing to ask.
    EXPECT_EQ(Form->CheckUnsavedChanges(), 0);
}

// A file an editor saved again as UTF-8, with or without a byte-order mark,
// loads with its letters right and one warning that a save writes the code
// page again; a code-page file loads as always.
TEST_F(FileCommands, AFileSavedAsUtf8LoadsWithItsLettersAndOneWarning)
{
    const QByteArray codePage =
        TestData::ReadFile(TestData::SourcePath(u"tests/files/cases/current-full.qvx"_qs))
            .replace("Mara Voss", "Ren\xE9"
                                  "e Voss");
    const QByteArray utf8 = QByteArray(codePage).replace("Ren\xE9"
                                                         "e",
                                                         "Ren\xC3\xA9"
                                                         "e");
    const QByteArray bom = "\xEF\xBB\xBF";
    const struct
    {
        const char* What;
        QByteArray Bytes;
        const char16_t* Name;
        bool Warned;
    } cases[] = {
        {"code page", codePage, u"Renée Voss", false},
        {"UTF-8", utf8, u"Renée Voss", true},
        {"UTF-8 with a byte-order mark", bom + utf8, u"Renée Voss", true},
        {"plain letters with a byte-order mark",
         bom + TestData::ReadFile(TestData::SourcePath(u"tests/files/cases/current-full.qvx"_qs)),
         u"Mara Voss", false},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The window writes this character otherwise than the file has it,
        // so a later load asks first.
        if (!std::exchange(first, false))
            Answers.push_back(No);
        Messages.clear();
        TestData::WriteFile(BenPath, c.Bytes);
        FileDialog::SetNextFileName(BenPath);
        Form->LoadButtonClick();
        Messages.removeAll(SaveChanges);
        EXPECT_EQ(Form->Name->text(), QString::fromUtf16(c.Name));
        if (c.Warned) {
            ASSERT_EQ(Messages.size(), 1) << Messages.join(u'\n').toStdString();
            EXPECT_TRUE(Messages[0].startsWith(u"Warning: UTF-8 text | File \"ben.qvx\""_qs))
                << Messages[0].toStdString();
        } else {
            EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
        }
    }
    // A save writes the code page, without the mark.
    TestData::WriteFile(BenPath, bom + utf8);
    Answers.push_back(No);
    FileDialog::SetNextFileName(BenPath);
    Form->LoadButtonClick();
    SaveAs(BenPath);
    const QByteArray saved = TestData::ReadFile(BenPath);
    EXPECT_TRUE(saved.startsWith("Quillex98 v1.43\r\nRen\xE9"
                                 "e Voss\r\n"))
        << saved.left(40).toStdString();
    EXPECT_FALSE(saved.contains("\xC3\xA9"));
}

} // namespace

// Save writes back to the file the character came from; Save As and the first
// Save of a new character ask for a name.
TEST_F(FileCommands, SaveWritesTheOpenFileInPlaceAndSaveAsAsks)
{
    Start({AnnPath});
    Type(Form->Name, u"Annabel"_qs);
    EXPECT_TRUE(Form->SaveButtonClick()) << "no dialog: nothing was queued for one";
    EXPECT_EQ(FileLinesOf(AnnPath).value(1), u"Annabel"_qs);
    EXPECT_EQ(Form->CurrentFileName, AnnPath);

    // By keys as by the buttons.
    Type(Form->Name, u"Anna"_qs);
    QTest::keyClick(Form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(FileLinesOf(AnnPath).value(1), u"Anna"_qs);
    FileDialog::SetNextFileName(BenPath);
    QTest::keyClick(Form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(FileDialog::LastRequest().DialogKind, FileDialog::Kind::Save);
    EXPECT_EQ(FileDialog::LastRequest().Proposal, AnnPath);
    EXPECT_EQ(FileLinesOf(BenPath).value(1), u"Anna"_qs);
    EXPECT_EQ(Form->CurrentFileName, BenPath) << "the copy is the character's file now";
    ASSERT_NE(Form->SaveAsButton, nullptr);
    FileDialog::SetNextFileName(QString());
    Form->SaveAsButton->OnClick();
    EXPECT_EQ(FileDialog::PendingFileNames(), 0) << "the button asks for a name too";

    // A new character has no file yet.
    Form->NewButtonClick();
    Type(Form->Name, u"Cara"_qs);
    FileDialog::SetNextFileName(Dir.File(u"cara.qvx"_qs));
    EXPECT_TRUE(Form->SaveButtonClick());
    EXPECT_EQ(FileDialog::PendingFileNames(), 0);
    EXPECT_EQ(FileLinesOf(Dir.File(u"cara.qvx"_qs)).value(1), u"Cara"_qs);
    EXPECT_EQ(FileLinesOf(Dir.File(u"Template.qvx"_qs)).value(1), QString());
    EXPECT_TRUE(Messages.isEmpty());
}

namespace {

// An award written into a file as the chronicle's group award writes it.
void AwardInto(const QString& path, int amount, const QString& note)
{
    const AwardReport report = GiveAward({{path, {}}}, {QDate(2026, 5, 2), amount, note});
    ASSERT_EQ(report.Written.size(), 1) << SkippedMessage(report.Skipped).toStdString();
}

CharacterRecord RecordOf(const QString& path)
{
    CharacterRecord record = DefaultCharacter(QString());
    ReadCharacterInto(record, SplitCharacterFile(TestData::ReadFile(path)), path, RowLeaders{});
    return record;
}

} // namespace

// Awards written into the open character's file by others are kept by Save,
// with or without edits of the window's own.
TEST_F(FileCommands, AwardsWrittenMeanwhileAreKeptBySave)
{
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edited" : "not edited");
        SaveAs(AnnPath);
        Start({AnnPath});
        if (edited)
            Form->Strength->SetFilled(3);
        AwardInto(AnnPath, 5, u"The Prince's favour"_qs);
        AwardInto(AnnPath, 2, u"Survived"_qs);
        Messages.clear();
        ASSERT_TRUE(Form->SaveButtonClick());
        EXPECT_EQ(Messages, QStringList{u"Save | 2 awards written since you opened the file "
                                        u"were kept"_qs});
        const CharacterRecord saved = RecordOf(AnnPath);
        ASSERT_EQ(saved.Experience.Awards.size(), 2);
        EXPECT_EQ(saved.Experience.Awards[0].Note, u"The Prince's favour"_qs);
        EXPECT_EQ(saved.Experience.Earned(), 7);
        EXPECT_EQ(saved.Strength, edited ? 3 : 1);
        EXPECT_EQ(Form->Experience.Awards.size(), 2) << "the window shows them too";
        EXPECT_EQ(Form->CheckUnsavedChanges(), 0);

        // Saved again: nothing new to keep, nothing doubled.
        Messages.clear();
        ASSERT_TRUE(Form->SaveButtonClick());
        EXPECT_TRUE(Messages.isEmpty());
        EXPECT_EQ(RecordOf(AnnPath).Experience.Awards.size(), 2);
        Form->Experience.Awards.clear();
        Form->Strength->SetFilled(1);
    }
}

// The close question is about the window's own edits: an award written into
// its file since is no reason to ask, and "Yes" keeps it.
TEST_F(FileCommands, TheCloseQuestionIsAboutTheWindowsOwnEdits)
{
    Start({AnnPath});
    AwardInto(AnnPath, 3, u"Elysium"_qs);
    EXPECT_TRUE(Form->close()) << "no question: the window changed nothing";
    EXPECT_EQ(RecordOf(AnnPath).Experience.Awards.size(), 1);

    Start({AnnPath});
    Type(Form->Name, u"Annabel"_qs);
    AwardInto(AnnPath, 1, u"Again"_qs);
    Answers = {Yes};
    EXPECT_TRUE(Form->close());
    const CharacterRecord saved = RecordOf(AnnPath);
    EXPECT_EQ(saved.Name, u"Annabel"_qs);
    EXPECT_EQ(saved.Experience.Earned(), 4);
    EXPECT_EQ(Messages.filter(u"award written since"_qs).size(), 1);
}

// Any other change on the disk: Reload, Overwrite or Cancel.
TEST_F(FileCommands, AnotherChangeOnTheDiskAsksReloadOverwriteOrCancel)
{
    const QString question = u"Changed on disk | \""_qs + QDir::toNativeSeparators(AnnPath) +
                             u"\" was changed by another program since you opened it.\n"
                             u"Reload shows the file as it is now, without your changes; "
                             u"Overwrite saves your character over it."_qs;
    const struct
    {
        int Answer;
        bool Saved;
        QString ShownName;
        QString FileName;
    } cases[] = {
        {0, false, u"Anne"_qs, u"Anne"_qs},      // Reload
        {1, true, u"Annabel"_qs, u"Annabel"_qs}, // Overwrite
        {2, false, u"Annabel"_qs, u"Anne"_qs},   // Cancel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answer);
        SaveAs(AnnPath);
        Start({AnnPath});
        Type(Form->Name, u"Annabel"_qs);
        QStringList lines = FileLinesOf(AnnPath);
        lines[1] = u"Anne"_qs; // another program renamed her
        TestData::WriteFile(AnnPath, CharacterFileBytes(lines));
        Messages.clear();
        Answers = {c.Answer};
        EXPECT_EQ(Form->SaveButtonClick(), c.Saved);
        EXPECT_EQ(Messages, QStringList{question});
        EXPECT_EQ(Form->Name->text(), c.ShownName);
        EXPECT_EQ(FileLinesOf(AnnPath).value(1), c.FileName);
        Answers.clear();
        Type(Form->Name, u"Ann"_qs);
    }
}
