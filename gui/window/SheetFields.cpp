/*
 * Maps the file-format enums TextField, Trait, RowList and RowGroup onto the main window's boxes,
 * dot controls, row arrays and row counters. SheetRecord and TSheetTarget walk a field range by
 * number and get each control with one call here. The box and dot lookups return pointers and give
 * nullptr for a value no case names. The row lookups return references, so their last enumerator,
 * and any value no case names, falls through to the final return.
 */
#include "window/SheetFields.h"

// Each case returns the form's own box pointer; SheetRecord calls setText's counterpart text() on
// it without a null check, so it only walks enumerators from Name to Path.
TNameBox* SheetBox(const TMainForm& f, TextField field)
{
    switch (field) {
    case TextField::Name:
        return f.Name;
    case TextField::Player:
        return f.Player;
    case TextField::Chronicle:
        return f.Chronicle;
    case TextField::Nature:
        return f.Nature;
    case TextField::Demeanor:
        return f.Demeanor;
    case TextField::Clan:
        return f.Clan;
    case TextField::Generation:
        return f.Generation;
    case TextField::Haven:
        return f.Haven;
    case TextField::Concept:
        return f.Concept;
    case TextField::Path:
        return f.Path;
    case TextField::DisciplineEdit:
        return f.DisciplineEdit;
    case TextField::BackgroundEdit:
        return f.BackgroundEdit;
    case TextField::VirtueEdit:
        return f.VirtueEdit;
    case TextField::MaxPrimaryEdit:
        return f.MaxPrimaryEdit;
    case TextField::MaxSecondaryEdit:
        return f.MaxSecondaryEdit;
    case TextField::MaxHumanityEdit:
        return f.MaxHumanityEdit;
    case TextField::FreebiesEdit:
        return f.FreebiesEdit;
    case TextField::VirtueNamesEdit:
        return f.VirtueNamesEdit;
    case TextField::StartingGenerationEdit:
        return f.StartingGenerationEdit;
    }
    return nullptr;
}

// Returns the dot control of a single rating; SheetRecord reads Strength through Willpower in enum
// order, so that range must stay contiguous.
TVampireDots* SheetDots(const TMainForm& f, Trait trait)
{
    switch (trait) {
    case Trait::Strength:
        return f.Strength;
    case Trait::Dexterity:
        return f.Dexterity;
    case Trait::Stamina:
        return f.Stamina;
    case Trait::Charisma:
        return f.Charisma;
    case Trait::Manipulation:
        return f.Manipulation;
    case Trait::Appearance:
        return f.Appearance;
    case Trait::Perception:
        return f.Perception;
    case Trait::Intelligence:
        return f.Intelligence;
    case Trait::Wits:
        return f.Wits;
    case Trait::Conscience:
        return f.Conscience;
    case Trait::SelfControl:
        return f.SelfControl;
    case Trait::Courage:
        return f.Courage;
    case Trait::Humanity:
        return f.Humanity;
    case Trait::Willpower:
        return f.Willpower;
    }
    return nullptr;
}

// The result is a reference, so a case must always yield a row: Flaw breaks out to the shared
// return of FlawNames.
const TMainForm::NameRow& SheetNames(const TMainForm& f, RowList list)
{
    switch (list) {
    case RowList::Talent:
        return f.TalentNames;
    case RowList::Skill:
        return f.SkillNames;
    case RowList::Knowledge:
        return f.KnowledgeNames;
    case RowList::SecTalent:
        return f.SecTalentNames;
    case RowList::SecSkill:
        return f.SecSkillNames;
    case RowList::SecKnowledge:
        return f.SecKnowledgeNames;
    case RowList::Discipline:
        return f.DisciplineNames;
    case RowList::Background:
        return f.BackgroundNames;
    case RowList::Merit:
        return f.MeritNames;
    case RowList::Flaw:
        break;
    }
    return f.FlawNames;
}

// Merit and Flaw lists have names only; their nullptr tells SheetRecord and FinishRows to skip
// ratings for those rows.
const TMainForm::DotsRow* SheetRatings(const TMainForm& f, RowList list)
{
    switch (list) {
    case RowList::Talent:
        return &f.TalentDots;
    case RowList::Skill:
        return &f.SkillDots;
    case RowList::Knowledge:
        return &f.KnowledgeDots;
    case RowList::SecTalent:
        return &f.SecTalentDots;
    case RowList::SecSkill:
        return &f.SecSkillDots;
    case RowList::SecKnowledge:
        return &f.SecKnowledgeDots;
    case RowList::Discipline:
        return &f.DisciplineDots;
    case RowList::Background:
        return &f.BackgroundDots;
    case RowList::Merit:
    case RowList::Flaw:
        break;
    }
    return nullptr;
}

// Returned by reference so TSheetTarget::SetRowCount can write the count read from a file straight
// into the form's counter.
int& SheetRowCount(TMainForm& f, RowGroup group)
{
    switch (group) {
    case RowGroup::Abilities:
        return f.AbilityRowCount;
    case RowGroup::SecAbilities:
        return f.SecAbilityRowCount;
    case RowGroup::Disciplines:
        return f.DisciplineRowCount;
    case RowGroup::Backgrounds:
        return f.BackgroundRowCount;
    case RowGroup::Merits:
        return f.MeritRowCount;
    case RowGroup::Flaws:
        break;
    }
    return f.FlawRowCount;
}
