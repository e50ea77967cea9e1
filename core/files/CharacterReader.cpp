// Reading a character file into a CharacterTarget, field by field in file order.
#include "data/GameData.h"
#include "files/CharacterFile.h"
#include "files/ExperienceSection.h"
#include "files/LineCursor.h"
#include "files/PlaySection.h"
#include "platform/CodePage.h"

namespace {

// Thrown when a line is missing or is not what its field needs.
struct StopReading
{
};

class Reader : public TLineCursor<StopReading>
{
public:
    Reader(const QStringList& lines, CharacterTarget& target)
        : TLineCursor(lines, 1), Target(target)
    {
    }

    // Fields 2 onwards, for a version with the given number of appended groups.
    void Fields(int groups)
    {
        Field = 2;
        for (TextField f : {TextField::Name, TextField::Player, TextField::Chronicle,
                            TextField::Nature, TextField::Demeanor, TextField::Clan,
                            TextField::Generation, TextField::Haven, TextField::Concept}) {
            Target.SetText(f, Line());
            ++Field;
        }
        for (int row = 0; row < StandardAbilityRows; ++row) {
            for (RowList list : ListsOf(RowGroup::Abilities))
                Target.SetRowRating(list, row, Number());
        }
        Field = 12;
        Rows(RowGroup::Abilities, StandardAbilityRows);
        Rows(RowGroup::SecAbilities, 0);
        Rows(RowGroup::Disciplines, 0);
        Rows(RowGroup::Backgrounds, 0);
        for (Trait t : {Trait::Conscience, Trait::SelfControl, Trait::Courage})
            Target.SetRating(t, Number());
        Field = 21;
        Rows(RowGroup::Merits, 0);
        Rows(RowGroup::Flaws, 0);
        Target.SetText(TextField::Path, Line());
        Field = 26;
        ReadNumber(NumberField::HumanityBought);
        ReadNumber(NumberField::WillpowerBought);
        Notes();
        Priorities();

        if (groups > int(FieldGroup::RuleSettings))
            RuleSettings();
        if (groups > int(FieldGroup::AttributesAndBooks))
            AttributesAndBooks();
        if (groups > int(FieldGroup::Dependencies)) {
            Field = 46;
            ReadFlag(FlagField::HumanityDependent);
            ReadFlag(FlagField::WillpowerDependent);
        }
        if (groups > int(FieldGroup::StoredRatings)) {
            Field = 48;
            Target.SetRating(Trait::Humanity, Number());
            ++Field;
            Target.SetRating(Trait::Willpower, Number());
        }
        if (groups > int(FieldGroup::StartingGeneration)) {
            Field = 50;
            const QString text = Line();
            Read.StartingGenerationEdit = text;
            Target.SetText(TextField::StartingGenerationEdit, text);
            Target.SetNumber(NumberField::StartingGeneration, GameData::LeadingInteger(text));
        }
        if (groups > int(FieldGroup::ElderDisciplines)) {
            Field = 51;
            ReadFlag(FlagField::ElysiumDisciplines);
            ReadFlag(FlagField::DirtySecretsDisciplines);
        }
        if (groups > int(FieldGroup::ElderStatus)) {
            Field = 53;
            ReadFlag(FlagField::ElderRules);
        } else if (groups == int(FieldGroup::ElderStatus) && HoldsElderPreset(Read)) {
            Target.SetFlag(FlagField::ElderRules, true);
        }
    }

    int Field = 1; // the field being read

private:
    void ReadNumber(NumberField f)
    {
        Target.SetNumber(f, Number());
        ++Field;
    }

    void ReadFlag(FlagField f)
    {
        Target.SetFlag(f, Line() == u"1");
        ++Field;
    }

    void ReadText(TextField f)
    {
        QString text = Line();
        TextOf(Read, f) = text;
        Target.SetText(f, text);
        ++Field;
    }

    // A counter and its rows; field numbers advance by two. The counter must
    // name rows that exist; the ability counter includes the ten basic rows,
    // whose names are not in the file and must not be cleared.
    void Rows(RowGroup group, int first)
    {
        const int count = Number(first, RowCapacity);
        Target.SetRowCount(group, count);
        ++Field;
        for (int row = first; row < count; ++row) {
            for (RowList list : ListsOf(group)) {
                Target.SetRowName(list, row, Line());
                if (list != RowList::Merit && list != RowList::Flaw)
                    Target.SetRowRating(list, row, Number());
            }
        }
        Target.FinishRows(group, count);
        ++Field;
    }

    void Notes()
    {
        Field = 28;
        const int count = Number();
        ++Field;
        QByteArray rtf;
        for (int i = 0; i < count; ++i) {
            rtf += CodePage::ToWindows1252(Line());
            rtf += "\r\n";
        }
        Target.SetNotes(rtf);
    }

    // Fields 30 and 31 go to the choosers together: the choosers are first set to
    // neutral values, which must not stay on the sheet when a line fails.
    void Priorities()
    {
        ChooserPriorities both[2];
        for (int chooser = 0; chooser < 2; ++chooser) {
            Field = 30 + chooser;
            ChooserPriorities& p = both[chooser];
            for (int* v : {&p.CategoryOne, &p.CategoryTwo, &p.CategoryThree, &p.ValueFirst,
                           &p.ValueSecond, &p.ValueThird})
                *v = Number();
        }
        Read.AttributePriorities = both[0];
        Read.AbilityPriorities = both[1];
        Target.SetPriorities(both[0], both[1]);
    }

    void RuleSettings()
    {
        Field = 32;
        for (TextField f :
             {TextField::DisciplineEdit, TextField::BackgroundEdit, TextField::VirtueEdit,
              TextField::MaxPrimaryEdit, TextField::MaxSecondaryEdit, TextField::MaxHumanityEdit,
              TextField::FreebiesEdit, TextField::VirtueNamesEdit})
            ReadText(f);
        Target.SetSecondaryCostFactor(Line() == u"1" ? 1.0f : 0.5f);
        ++Field;
        ReadFlag(FlagField::GolcondaEnabled);
        ReadNumber(NumberField::GolcondaChoice);
    }

    void AttributesAndBooks()
    {
        Field = 43;
        for (int t = int(Trait::Strength); t <= int(Trait::Wits); ++t)
            Target.SetRating(Trait(t), Number());
        Field = 44;
        const int count = Number();
        Field = 45;
        QStringList titles;
        for (int i = 0; i < count; ++i) {
            if (Pos >= Lines.size()) {
                // The list was emptied before its titles were read: what came is kept.
                Target.SetSelectedBooks(titles);
                throw StopReading{};
            }
            titles.append(Line());
        }
        Target.SetSelectedBooks(titles);
    }

    CharacterTarget& Target;
    // What was read of the values the elder-preset check looks at.
    CharacterRecord Read;
};

} // namespace

ReadOutcome ReadCharacter(const QStringList& fileLines, const QString& fileName,
                          CharacterTarget& target)
{
    ReadOutcome outcome;
    const BannerCheck banner = CheckBanner(fileLines, FileTitle(fileName));
    if (banner.Message)
        target.ShowMessage(*banner.Message);
    if (!banner.Accepted) {
        outcome.Status = ReadStatus::Rejected;
        target.End(outcome.Status);
        return outcome;
    }
    outcome.Version = banner.Version;

    target.BeginFields();
    Reader reader(fileLines, target);
    try {
        reader.Fields(GroupsOfVersion(banner.Version));
        outcome.Status = ReadStatus::Read;
        outcome.SectionsAt = reader.Pos;
    } catch (const StopReading&) {
        outcome.Status = ReadStatus::Corrupt;
        outcome.StoppedAtField = reader.Field;
        outcome.StoppedAtLine = int(reader.Pos) + 1;
    }
    // The experience section follows the fields; a damaged one costs only the ledger.
    // The play section follows; behind a damaged experience section it is still
    // found when it ends the file.
    ExperienceSectionReading experience;
    PlaySectionReading play;
    if (outcome.Status == ReadStatus::Read && GroupsOfVersion(banner.Version) == FieldGroupCount) {
        experience = ReadExperienceSection(fileLines, reader.Pos);
        const bool experienceRead = !experience.Present || experience.Ledger;
        play = ReadPlaySection(fileLines,
                               experienceRead ? experience.End : TrailingPlaySection(fileLines));
    }
    target.SetExperience(experience.Ledger.value_or(ExperienceLedger{}));
    target.SetPlay(play.Play.value_or(PlayState{}));
    if (outcome.Status == ReadStatus::Read) {
        target.Finish();
        if (experience.Present && !experience.Ledger)
            target.ShowMessage(
                DamagedExperienceMessage(FileTitle(fileName), experience.FailedLine));
        else if (!experience.UnreadLines.isEmpty())
            target.ShowMessage(
                UnreadExperienceMessage(FileTitle(fileName), experience.UnreadLines));
        if (play.Present && !play.Play)
            target.ShowMessage(DamagedPlayMessage(FileTitle(fileName), play.FailedLine));
    } else {
        target.ShowMessage(CorruptFileMessage());
    }
    target.End(outcome.Status);
    return outcome;
}
