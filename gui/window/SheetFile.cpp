// The character on the sheet to and from the line buffer FileLines, and the
// notes' way into and out of a file. The notes travel as the rich text the file
// holds, kept in memory rather than in the scratch file: a program directory
// without write access loses nothing, and notes that were not edited go back
// into a file exactly as they came.

#include "controls/NameBox.h"
#include "controls/PriorityBox.h"
#include "controls/VampireDots.h"
#include "files/CharacterFile.h"
#include "window/SheetFields.h"
#include "window/SheetTarget.h"
#include "platform/Rtf.h"
#include "window/MainForm.h"

#include <QTextEdit>

namespace {

ChooserPriorities ChooserValues(const TPriorityBox& chooser)
{
    return {chooser.CategoryOne(), chooser.CategoryTwo(), chooser.CategoryThree(),
            chooser.ValueFirst(),  chooser.ValueSecond(), chooser.ValueThird()};
}

} // namespace

// The rule numbers are written from the settings the last recalculation took
// from the Rules panel.
CharacterRecord SheetRecord(TMainForm& form, QByteArray notes)
{
    CharacterRecord r;
    for (int f = int(TextField::Name); f <= int(TextField::Path); ++f)
        TextOf(r, TextField(f)) = SheetBox(form, TextField(f))->text();
    for (int t = int(Trait::Strength); t <= int(Trait::Willpower); ++t)
        RatingOf(r, Trait(t)) = SheetDots(form, Trait(t))->Filled();
    for (int l = int(RowList::Talent); l <= int(RowList::Flaw); ++l) {
        const RowList list = RowList(l);
        const TMainForm::NameRow& boxes = SheetNames(form, list);
        const TMainForm::DotsRow* dots = SheetRatings(form, list);
        RowTexts& names = NamesOf(r, list);
        RowRatings* ratings = RatingsOf(r, list);
        for (int row = 0; row < RowCapacity; ++row) {
            names[row] = boxes[row]->text();
            if (dots)
                (*ratings)[row] = (*dots)[row]->Filled();
        }
    }
    for (int g = int(RowGroup::Abilities); g <= int(RowGroup::Flaws); ++g)
        RowCountOf(r, RowGroup(g)) = SheetRowCount(form, RowGroup(g));
    r.HumanityBought = form.HumanityBought;
    r.WillpowerBought = form.WillpowerBought;
    r.Notes = std::move(notes);
    r.AttributePriorities = ChooserValues(*form.AttributePriorities);
    r.AbilityPriorities = ChooserValues(*form.AbilityPriorities);

    r.DisciplineEdit = QString::number(form.DisciplinePoints);
    r.BackgroundEdit = QString::number(form.BackgroundPoints);
    r.VirtueEdit = QString::number(form.VirtueDots);
    r.MaxPrimaryEdit = QString::number(form.MaxAbilityRating);
    r.MaxSecondaryEdit = QString::number(form.MaxSecAbilityRating);
    r.FreebiesEdit = QString::number(form.FreebiePoints);
    r.MaxHumanityEdit = form.MaxHumanityEdit->text();
    r.VirtueNamesEdit = form.VirtueNamesEdit->text();
    r.StartingGenerationEdit = form.StartingGenerationEdit->text();
    r.SecondaryCostFactor = form.SecondaryCostFactor;
    r.GolcondaEnabled = form.GolcondaEnabled;
    r.GolcondaChoice = form.GolcondaChoice;
    r.HumanityDependent = form.HumanityDependent;
    r.WillpowerDependent = form.WillpowerDependent;
    r.StartingGeneration = form.StartingGeneration;
    r.ElysiumDisciplines = form.ElysiumDisciplines;
    r.DirtySecretsDisciplines = form.DirtySecretsDisciplines;
    r.ElderRules = form.ElderRules;
    r.SelectedBooks = form.SelectedBooks;
    r.Experience = form.Experience;
    r.Play = form.Play;
    return r;
}

QByteArray TMainForm::NotesForFile()
{
    return Notes->ForFile();
}

void TMainForm::LoadNotes(const QByteArray& rtf)
{
    Notes->Load(rtf);
}

void TMainForm::WriteCharacter()
{
    FileLines = ::WriteCharacter(SheetRecord(*this, NotesForFile()));
}

bool TMainForm::ReadCharacter()
{
    TSheetTarget target(*this);
    return ::ReadCharacter(FileLines, CurrentFileName, target).Status == ReadStatus::Read;
}
