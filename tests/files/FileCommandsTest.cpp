// New, Load and Save, and the question before unsaved changes are lost.
#include "FilesWindow.h"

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
        {"the file is of an older version",
         [](FileCommands& t) {
             QStringList lines = FileLinesOf(t.AnnPath);
             lines[0] = u"Quillex98 v1.4"_qs;
             lines.removeLast();
             TestData::WriteFile(t.AnnPath, CharacterFileBytes(lines));
         },
         true},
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
            QString SaveAs; // Yes: the save dialog's answer
            bool GoesOn;
        } answers[] = {
            {No, QString(), true},
            {Cancel, QString(), false},
            {Yes, QString(), false},                              // the dialog cancelled
            {Yes, Dir.File(u"no/such/folder/ann.qvx"_qs), false}, // the save failed
        };
        for (const auto& answer : answers) {
            SCOPED_TRACE(std::string(command.Name) + " answered " + std::to_string(answer.Answer) +
                         " " + answer.SaveAs.toStdString());
            Start({AnnPath});
            Type(Form->Name, u"Annabel"_qs);
            Answers = {answer.Answer};
            if (answer.Answer == Yes)
                FileDialog::SetNextFileName(answer.SaveAs);
            command.Run(*this);
            EXPECT_TRUE(Answers.empty());
            EXPECT_EQ(command.WentOn(*this), answer.GoesOn);
            if (!answer.GoesOn && command.Name != std::string("closing")) {
                EXPECT_EQ(Form->Name->text(), u"Annabel"_qs) << "the changes were discarded";
            }
            EXPECT_EQ(FileLinesOf(AnnPath).value(1), u"Ann"_qs) << "the file was saved";
        }
    }
}

TEST_F(FileCommands, YesSavesBeforeTheCommandGoesOn)
{
    Type(Form->Name, u"Annabel"_qs);
    Answers.push_back(Yes);
    FileDialog::SetNextFileName(AnnPath);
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
    const QColor red(255, 0, 0);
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
