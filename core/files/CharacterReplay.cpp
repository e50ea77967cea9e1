/*
 * Passes a CharacterRecord to a CharacterTarget as a sequence of calls in file order. The helper
 * Rows sends a row group's counter, its row names and ratings, and then FinishRows. BeginFields
 * opens the sequence. SetExperience and SetPlay follow the fields, and Finish and End close it.
 */
#include "files/CharacterReplay.h"

namespace {

// first skips rows already sent, but SetRowCount and FinishRows still get the full count. If first
// is count or more, no row is sent and only those two calls run.
void Rows(const CharacterRecord& r, CharacterTarget& target, RowGroup group, int first)
{
    const int count = RowCountOf(r, group);
    target.SetRowCount(group, count);
    for (int row = first; row < count; ++row) {
        for (RowList list : ListsOf(group)) {
            target.SetRowName(list, row, NamesOf(r, list)[row]);
            // A list for which RatingsOf gives null gets only its names.
            if (const RowRatings* ratings = RatingsOf(r, list))
                target.SetRowRating(list, row, (*ratings)[row]);
        }
    }
    target.FinishRows(group, count);
}

} // namespace

void ReplayCharacter(const CharacterRecord& r, CharacterTarget& target)
{
    target.BeginFields();
    for (TextField f : {TextField::Name, TextField::Player, TextField::Chronicle, TextField::Nature,
                        TextField::Demeanor, TextField::Clan, TextField::Generation,
                        TextField::Haven, TextField::Concept})
        target.SetText(f, TextOf(r, f));
    // The standard ability rows get ratings but no names, and Rows then starts after them. This
    // loop dereferences RatingsOf without a check, so it relies on every ability list having
    // ratings.
    for (int row = 0; row < StandardAbilityRows; ++row) {
        for (RowList list : ListsOf(RowGroup::Abilities))
            target.SetRowRating(list, row, (*RatingsOf(r, list))[row]);
    }
    Rows(r, target, RowGroup::Abilities, StandardAbilityRows);
    Rows(r, target, RowGroup::SecAbilities, 0);
    Rows(r, target, RowGroup::Disciplines, 0);
    Rows(r, target, RowGroup::Backgrounds, 0);
    for (Trait t : {Trait::Conscience, Trait::SelfControl, Trait::Courage})
        target.SetRating(t, RatingOf(r, t));
    Rows(r, target, RowGroup::Merits, 0);
    Rows(r, target, RowGroup::Flaws, 0);
    target.SetText(TextField::Path, r.Path);
    target.SetNumber(NumberField::HumanityBought, r.HumanityBought);
    target.SetNumber(NumberField::WillpowerBought, r.WillpowerBought);
    target.SetNotes(r.Notes);
    target.SetPriorities(r.AttributePriorities, r.AbilityPriorities);
    for (TextField f :
         {TextField::DisciplineEdit, TextField::BackgroundEdit, TextField::VirtueEdit,
          TextField::MaxPrimaryEdit, TextField::MaxSecondaryEdit, TextField::MaxHumanityEdit,
          TextField::FreebiesEdit, TextField::VirtueNamesEdit})
        target.SetText(f, TextOf(r, f));
    // Any factor other than exactly 1.0, such as 0.75, is passed as 0.5, so the target only ever
    // sees these two values.
    target.SetSecondaryCostFactor(r.SecondaryCostFactor == 1.0f ? 1.0f : 0.5f);
    target.SetFlag(FlagField::GolcondaEnabled, r.GolcondaEnabled);
    target.SetNumber(NumberField::GolcondaChoice, r.GolcondaChoice);
    // Steps through the Trait enumerators by integer value, so it relies on Strength to Wits being
    // contiguous.
    for (int t = int(Trait::Strength); t <= int(Trait::Wits); ++t)
        target.SetRating(Trait(t), RatingOf(r, Trait(t)));
    target.SetSelectedBooks(r.SelectedBooks.List());
    target.SetFlag(FlagField::HumanityDependent, r.HumanityDependent);
    target.SetFlag(FlagField::WillpowerDependent, r.WillpowerDependent);
    target.SetRating(Trait::Humanity, r.Humanity);
    target.SetRating(Trait::Willpower, r.Willpower);
    target.SetText(TextField::StartingGenerationEdit, r.StartingGenerationEdit);
    target.SetNumber(NumberField::StartingGeneration, r.StartingGeneration);
    for (FlagField f :
         {FlagField::ElysiumDisciplines, FlagField::DirtySecretsDisciplines, FlagField::ElderRules})
        target.SetFlag(f, FlagOf(r, f));
    target.SetExperience(r.Experience);
    target.SetPlay(r.Play);
    target.Finish();
    // Always reports Read, so the target never takes its Corrupt path for a replay.
    target.End(ReadStatus::Read);
}
