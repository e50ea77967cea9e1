// Load with a Foundry VTT actor file: a new, unsaved character, the entries
// without a place in the notes, one message; a file that is no such actor
// changes nothing.
#include "FilesWindow.h"
#include "interop/FoundryExport.h"
#include "interop/FoundryImport.h"
#include "support/PageControls.h"
#include "window/SheetFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Fixture for loading Foundry VTT actor JSON files, through the Load button or the command line.
// SetUp starts a window on the template and drops its messages, so each test sees only the
// messages its own load produces. WriteActor exports a golden character as an actor, adds two
// entries the sheet has no field for, writes the file and restarts on the template. Load answers
// the next file dialog with a path, clicks Load and lets the sheet settle. The tests then check
// the sheet, the notes, the messages and whether the sheet counts as unsaved.
class FoundryLoad : public FilesWindow
{
protected:
    void SetUp() override
    {
        FilesWindow::SetUp();
        Start();
        Messages.clear();
    }

    // The golden character current-full as Foundry exports it, with a sire and
    // a weapon the sheet has no place for.
    QString WriteActor()
    {
        // Starting with the golden file as the argument puts that character on the sheet, so the
        // actor is exported from it rather than from the template.
        Start({TestData::SourcePath(u"tests/files/cases/current-full.qvx"_qs)});
        QJsonObject actor =
            Foundry::ActorObject(SheetRecord(*Form, Form->NotesForFile()), Form->Lists);
        // QJsonObject::value returns a copy, so the changed system object and items array must be
        // assigned back into the actor.
        QJsonObject system = actor.value(u"system"_qs).toObject();
        system[u"sire"_qs] = u"Otto"_qs;
        actor[u"system"_qs] = system;
        QJsonArray items = actor.value(u"items"_qs).toArray();
        items.append(QJsonObject{{u"name"_qs, u"Knife"_qs}, {u"type"_qs, u"Melee Weapon"_qs}});
        actor[u"items"_qs] = items;
        const QString path = Dir.File(u"mara.json"_qs);
        TestData::WriteFile(path, QJsonDocument(actor).toJson());
        // Restarting on the template makes sure the later load is what puts the character on the
        // sheet; the messages of both starts are dropped.
        Start();
        Messages.clear();
        return path;
    }

    void Load(const QString& path)
    {
        FileDialog::SetNextFileName(path);
        Form->LoadButtonClick();
        Settle();
    }
};

TEST_F(FoundryLoad, OpensTheActorAsANewUnsavedCharacterWithTheRestInTheNotes)
{
    const QString path = WriteActor();
    Load(path);
    EXPECT_EQ(FileDialog::LastRequest().Filters.value(1), u"Foundry VTT actors (*.json)"_qs);
    // The two entries are the sire and the knife added in WriteActor.
    EXPECT_EQ(Messages, QStringList{u"Foundry VTT | 2 entries of the actor had no place on the "
                                    u"sheet and are listed in the notes under \"From Foundry VTT "
                                    u"(no place on the sheet)\"."_qs});
    EXPECT_EQ(Form->Name->text(), u"Mara Voss"_qs);
    EXPECT_TRUE(Form->Clan->text().startsWith(u"Brujah"_qs));
    EXPECT_TRUE(Form->Generation->text().startsWith(u"11th"_qs));
    const CharacterRecord shown = SheetRecord(*Form);
    EXPECT_EQ(shown.Strength, 2);
    EXPECT_TRUE(shown.DisciplineNames[0].startsWith(u"Celerity"_qs));
    EXPECT_EQ(shown.DisciplineDots[0], 2);
    EXPECT_TRUE(shown.MeritNames[0].startsWith(u"Iron Will (3)"_qs));
    const QString notes = PageControl<QTextEdit>(Form->Notes, "Notepad")->toPlainText();
    EXPECT_TRUE(notes.startsWith(u"Café notes\n"_qs)) << notes.toStdString();
    EXPECT_TRUE(notes.endsWith(Foundry::UnplacedHeading + u"\nSire: Otto\nMelee Weapon: Knife"_qs))
        << notes.toStdString();

    // Unsaved: leaving asks, and Save proposes the character's name.
    Messages.clear();
    // CheckUnsavedChanges asks a question that uses this prepared answer; an answer left unused
    // would fail TearDown.
    Answers.push_back(1); // No
    EXPECT_EQ(Form->CheckUnsavedChanges(), 7);
    SaveAs(Dir.File(u"mara.qvx"_qs));
    EXPECT_EQ(FileDialog::LastRequest().Proposal, u"Mara Voss"_qs);
    EXPECT_EQ(Form->CurrentFileName, Dir.File(u"mara.qvx"_qs));
    EXPECT_EQ(Form->CheckUnsavedChanges(), 0);
}

TEST_F(FoundryLoad, AFileThatIsNoActorChangesNothing)
{
    Start({TestData::SourcePath(u"tests/files/cases/current-full.qvx"_qs)});
    SaveAs(Dir.File(u"mara.qvx"_qs)); // nothing unsaved: Load asks no question
    Messages.clear();
    const CharacterRecord before = SheetRecord(*Form, Form->NotesForFile());
    const QString fileName = Form->CurrentFileName;
    const QString path = Dir.File(u"wolf.json"_qs);
    // Valid JSON, but an actor of a type the import does not accept, which the message must name.
    TestData::WriteFile(path, R"({"name": "Fang", "type": "Werewolf", "system": {}})");
    Load(path);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(u"Error | Cannot open file"_qs))
        << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains(u"\"Werewolf\""_qs)) << Messages[0].toStdString();
    // The comparison includes the notes, so the failed load must leave them unchanged too.
    EXPECT_TRUE(SheetRecord(*Form, Form->NotesForFile()) == before);
    EXPECT_EQ(Form->CurrentFileName, fileName);
}

TEST_F(FoundryLoad, TheCommandLineOpensAnActorTooAndFallsBackToTheTemplate)
{
    const QString path = WriteActor();
    Start({path});
    EXPECT_EQ(Form->Name->text(), u"Mara Voss"_qs);
    EXPECT_EQ(Messages.size(), 1);

    const QString broken = Dir.File(u"broken.json"_qs);
    // Truncated JSON, so the file cannot be parsed at all.
    TestData::WriteFile(broken, "{ \"name\": ");
    Messages.clear();
    Start({broken});
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(u"JSON is broken"_qs)) << Messages[0].toStdString();
    // The start falls back to the template: an empty name, with the window still shown.
    EXPECT_TRUE(Form->Name->text().isEmpty());
    EXPECT_TRUE(Form->isVisible());
}

} // namespace
