/*
 * Maps each field enum onto the CharacterRecord member it names, so the reader, writer and dumps
 * can address the record by enum value instead of by member. One function template per enum holds
 * the switch, and a mutable and a const public overload both call it, so the two cannot diverge.
 * ListsOf and GroupOf tie row lists to the counters they share. The FieldName family turns enum
 * values into member names through tables kept in declaration order, and operator== and
 * DefaultCharacter give whole-record comparison and a fresh sheet.
 */
#include "character/CharacterRecord.h"
#include "rules/RowName.h"

#include <cstdlib>
#include <tuple>

namespace {

// Record is deduced as CharacterRecord or const CharacterRecord, and auto& carries the member's
// constness, so one switch yields QString& for a mutable record and const QString& for a const
// one; auto deduction needs every case to return the same member type.
template <typename Record> auto& Text(Record& r, TextField field)
{
    switch (field) {
    case TextField::Name:
        return r.Name;
    case TextField::Player:
        return r.Player;
    case TextField::Chronicle:
        return r.Chronicle;
    case TextField::Nature:
        return r.Nature;
    case TextField::Demeanor:
        return r.Demeanor;
    case TextField::Clan:
        return r.Clan;
    case TextField::Generation:
        return r.Generation;
    case TextField::Haven:
        return r.Haven;
    case TextField::Concept:
        return r.Concept;
    case TextField::Path:
        return r.Path;
    case TextField::DisciplineEdit:
        return r.DisciplineEdit;
    case TextField::BackgroundEdit:
        return r.BackgroundEdit;
    case TextField::VirtueEdit:
        return r.VirtueEdit;
    case TextField::MaxPrimaryEdit:
        return r.MaxPrimaryEdit;
    case TextField::MaxSecondaryEdit:
        return r.MaxSecondaryEdit;
    case TextField::MaxHumanityEdit:
        return r.MaxHumanityEdit;
    case TextField::FreebiesEdit:
        return r.FreebiesEdit;
    case TextField::VirtueNamesEdit:
        return r.VirtueNamesEdit;
    case TextField::StartingGenerationEdit:
        return r.StartingGenerationEdit;
    }
    // Reached only when field holds a value outside the named enumerators, such as one cast from
    // an out-of-range integer; aborting keeps the function from running off its end with no
    // reference to return, and every switch below ends the same way.
    std::abort();
}

template <typename Record> auto& Rating(Record& r, Trait trait)
{
    switch (trait) {
    case Trait::Strength:
        return r.Strength;
    case Trait::Dexterity:
        return r.Dexterity;
    case Trait::Stamina:
        return r.Stamina;
    case Trait::Charisma:
        return r.Charisma;
    case Trait::Manipulation:
        return r.Manipulation;
    case Trait::Appearance:
        return r.Appearance;
    case Trait::Perception:
        return r.Perception;
    case Trait::Intelligence:
        return r.Intelligence;
    case Trait::Wits:
        return r.Wits;
    case Trait::Conscience:
        return r.Conscience;
    case Trait::SelfControl:
        return r.SelfControl;
    case Trait::Courage:
        return r.Courage;
    case Trait::Humanity:
        return r.Humanity;
    case Trait::Willpower:
        return r.Willpower;
    }
    std::abort();
}

template <typename Record> auto& Number(Record& r, NumberField field)
{
    switch (field) {
    case NumberField::HumanityBought:
        return r.HumanityBought;
    case NumberField::WillpowerBought:
        return r.WillpowerBought;
    case NumberField::GolcondaChoice:
        return r.GolcondaChoice;
    case NumberField::StartingGeneration:
        return r.StartingGeneration;
    }
    std::abort();
}

template <typename Record> auto& Flag(Record& r, FlagField field)
{
    switch (field) {
    case FlagField::GolcondaEnabled:
        return r.GolcondaEnabled;
    case FlagField::HumanityDependent:
        return r.HumanityDependent;
    case FlagField::WillpowerDependent:
        return r.WillpowerDependent;
    case FlagField::ElysiumDisciplines:
        return r.ElysiumDisciplines;
    case FlagField::DirtySecretsDisciplines:
        return r.DirtySecretsDisciplines;
    case FlagField::ElderRules:
        return r.ElderRules;
    }
    std::abort();
}

// The row count lives in a separate member, so each name array always holds all RowCapacity rows,
// counted or not.
template <typename Record> auto& Names(Record& r, RowList list)
{
    switch (list) {
    case RowList::Talent:
        return r.TalentNames;
    case RowList::Skill:
        return r.SkillNames;
    case RowList::Knowledge:
        return r.KnowledgeNames;
    case RowList::SecTalent:
        return r.SecTalentNames;
    case RowList::SecSkill:
        return r.SecSkillNames;
    case RowList::SecKnowledge:
        return r.SecKnowledgeNames;
    case RowList::Discipline:
        return r.DisciplineNames;
    case RowList::Background:
        return r.BackgroundNames;
    case RowList::Merit:
        return r.MeritNames;
    case RowList::Flaw:
        return r.FlawNames;
    }
    std::abort();
}

// Returns a pointer, not a reference, so that Merit and Flaw, which have no dots, can yield
// nullptr; decltype(&r.TalentDots) makes it RowRatings* or const RowRatings* to match the record.
template <typename Record> auto Ratings(Record& r, RowList list) -> decltype(&r.TalentDots)
{
    switch (list) {
    case RowList::Talent:
        return &r.TalentDots;
    case RowList::Skill:
        return &r.SkillDots;
    case RowList::Knowledge:
        return &r.KnowledgeDots;
    case RowList::SecTalent:
        return &r.SecTalentDots;
    case RowList::SecSkill:
        return &r.SecSkillDots;
    case RowList::SecKnowledge:
        return &r.SecKnowledgeDots;
    case RowList::Discipline:
        return &r.DisciplineDots;
    case RowList::Background:
        return &r.BackgroundDots;
    case RowList::Merit:
    case RowList::Flaw:
        return nullptr;
    }
    std::abort();
}

// A group, not a list, owns each counter: Talent, Skill and Knowledge all resolve through
// AbilityRowCount, which starts at 11.
template <typename Record> auto& RowCount(Record& r, RowGroup group)
{
    switch (group) {
    case RowGroup::Abilities:
        return r.AbilityRowCount;
    case RowGroup::SecAbilities:
        return r.SecAbilityRowCount;
    case RowGroup::Disciplines:
        return r.DisciplineRowCount;
    case RowGroup::Backgrounds:
        return r.BackgroundRowCount;
    case RowGroup::Merits:
        return r.MeritRowCount;
    case RowGroup::Flaws:
        return r.FlawRowCount;
    }
    std::abort();
}

// Static constexpr arrays, so the spans ListsOf returns stay valid for the whole run; argument
// deduction makes each a std::array of RowList with one to three entries.
constexpr std::array AbilityLists = {RowList::Talent, RowList::Skill, RowList::Knowledge};
constexpr std::array SecAbilityLists = {RowList::SecTalent, RowList::SecSkill,
                                        RowList::SecKnowledge};
constexpr std::array DisciplineLists = {RowList::Discipline};
constexpr std::array BackgroundLists = {RowList::Background};
constexpr std::array MeritLists = {RowList::Merit};
constexpr std::array FlawLists = {RowList::Flaw};

} // namespace

bool operator==(const CharacterRecord& a, const CharacterRecord& b)
{
    // Every member but the book list compares with the defaulted rules; spelled
    // out once here so that a member added to the record cannot be forgotten by
    // the tests that compare whole records.
    auto tie = [](const CharacterRecord& r) {
        // std::tie builds a tuple of const references, so comparing two tuples compares the
        // members pairwise in this order; array members compare row by row.
        return std::tie(
            r.Name, r.Player, r.Chronicle, r.Nature, r.Demeanor, r.Clan, r.Generation, r.Haven,
            r.Concept, r.Strength, r.Dexterity, r.Stamina, r.Charisma, r.Manipulation, r.Appearance,
            r.Perception, r.Intelligence, r.Wits, r.TalentNames, r.TalentDots, r.SkillNames,
            r.SkillDots, r.KnowledgeNames, r.KnowledgeDots, r.AbilityRowCount, r.SecTalentNames,
            r.SecTalentDots, r.SecSkillNames, r.SecSkillDots, r.SecKnowledgeNames,
            r.SecKnowledgeDots, r.SecAbilityRowCount, r.DisciplineNames, r.DisciplineDots,
            r.DisciplineRowCount, r.BackgroundNames, r.BackgroundDots, r.BackgroundRowCount,
            r.Conscience, r.SelfControl, r.Courage, r.MeritNames, r.MeritRowCount, r.FlawNames,
            r.FlawRowCount, r.Path, r.Humanity, r.Willpower, r.HumanityBought, r.WillpowerBought,
            r.Notes, r.AttributePriorities, r.AbilityPriorities, r.DisciplineEdit, r.BackgroundEdit,
            r.VirtueEdit, r.MaxPrimaryEdit, r.MaxSecondaryEdit, r.MaxHumanityEdit, r.FreebiesEdit,
            r.VirtueNamesEdit, r.SecondaryCostFactor, r.GolcondaEnabled, r.GolcondaChoice,
            r.HumanityDependent, r.WillpowerDependent, r.StartingGenerationEdit,
            r.StartingGeneration, r.ElysiumDisciplines, r.DirtySecretsDisciplines, r.ElderRules);
    };
    // The book list compares through List(), and the ledger and play state through their own
    // equality; SecondaryCostFactor, a float in the tuple, must match exactly.
    return tie(a) == tie(b) && a.SelectedBooks.List() == b.SelectedBooks.List() &&
           a.Experience == b.Experience && a.Play == b.Play;
}

CharacterRecord DefaultCharacter(const QString& meritLeader)
{
    CharacterRecord record;
    // Only the eight lists with dot controls get the placeholder, in all RowCapacity rows, the
    // primary abilities' rows 0 to 9 included; every row counter keeps its member default.
    for (RowList list :
         {RowList::Talent, RowList::Skill, RowList::Knowledge, RowList::SecTalent,
          RowList::SecSkill, RowList::SecKnowledge, RowList::Discipline, RowList::Background})
        NamesOf(record, list).fill(PlaceholderRowName);
    // Merit and flaw rows take the leader the caller passes, in all 20 rows, while MeritRowCount
    // and FlawRowCount stay at 1.
    record.MeritNames.fill(meritLeader);
    record.FlawNames.fill(meritLeader);
    return record;
}

// Each public accessor forwards to its template; the const int and bool overloads return by value,
// copying the member out of the const reference the template yields.
QString& TextOf(CharacterRecord& r, TextField f)
{
    return Text(r, f);
}
const QString& TextOf(const CharacterRecord& r, TextField f)
{
    return Text(r, f);
}
int& RatingOf(CharacterRecord& r, Trait t)
{
    return Rating(r, t);
}
int RatingOf(const CharacterRecord& r, Trait t)
{
    return Rating(r, t);
}
int& NumberOf(CharacterRecord& r, NumberField f)
{
    return Number(r, f);
}
int NumberOf(const CharacterRecord& r, NumberField f)
{
    return Number(r, f);
}
bool& FlagOf(CharacterRecord& r, FlagField f)
{
    return Flag(r, f);
}
bool FlagOf(const CharacterRecord& r, FlagField f)
{
    return Flag(r, f);
}
RowTexts& NamesOf(CharacterRecord& r, RowList l)
{
    return Names(r, l);
}
const RowTexts& NamesOf(const CharacterRecord& r, RowList l)
{
    return Names(r, l);
}
RowRatings* RatingsOf(CharacterRecord& r, RowList l)
{
    return Ratings(r, l);
}
const RowRatings* RatingsOf(const CharacterRecord& r, RowList l)
{
    return Ratings(r, l);
}
int& RowCountOf(CharacterRecord& r, RowGroup g)
{
    return RowCount(r, g);
}
int RowCountOf(const CharacterRecord& r, RowGroup g)
{
    return RowCount(r, g);
}

// A view over the namespace arrays: SecAbilities gives SecTalent, SecSkill and SecKnowledge, the
// three lists counted by SecAbilityRowCount.
std::span<const RowList> ListsOf(RowGroup group)
{
    switch (group) {
    case RowGroup::Abilities:
        return AbilityLists;
    case RowGroup::SecAbilities:
        return SecAbilityLists;
    case RowGroup::Disciplines:
        return DisciplineLists;
    case RowGroup::Backgrounds:
        return BackgroundLists;
    case RowGroup::Merits:
        return MeritLists;
    case RowGroup::Flaws:
        return FlawLists;
    }
    std::abort();
}

// The inverse of ListsOf: each list lies in exactly one group, and GroupOf(l) always lists l in
// ListsOf, e.g. Knowledge gives Abilities, whose span holds Knowledge.
RowGroup GroupOf(RowList list)
{
    switch (list) {
    case RowList::Talent:
    case RowList::Skill:
    case RowList::Knowledge:
        return RowGroup::Abilities;
    case RowList::SecTalent:
    case RowList::SecSkill:
    case RowList::SecKnowledge:
        return RowGroup::SecAbilities;
    case RowList::Discipline:
        return RowGroup::Disciplines;
    case RowList::Background:
        return RowGroup::Backgrounds;
    case RowList::Merit:
        return RowGroup::Merits;
    case RowList::Flaw:
        return RowGroup::Flaws;
    }
    std::abort();
}

// The table is indexed by the enum's integer value, so its order follows the TextField
// declaration: TextField::Path is 9 and gives "Path". A field added to the enum needs its name at
// the same position here.
QString FieldName(TextField field)
{
    static const char* const names[] = {"Name",
                                        "Player",
                                        "Chronicle",
                                        "Nature",
                                        "Demeanor",
                                        "Clan",
                                        "Generation",
                                        "Haven",
                                        "Concept",
                                        "Path",
                                        "DisciplineEdit",
                                        "BackgroundEdit",
                                        "VirtueEdit",
                                        "MaxPrimaryEdit",
                                        "MaxSecondaryEdit",
                                        "MaxHumanityEdit",
                                        "FreebiesEdit",
                                        "VirtueNamesEdit",
                                        "StartingGenerationEdit"};
    return QString::fromLatin1(names[static_cast<int>(field)]);
}

// Same indexing: Trait::Courage is 11 and gives "Courage", the member's own name.
QString FieldName(Trait trait)
{
    static const char* const names[] = {"Strength",     "Dexterity",  "Stamina",     "Charisma",
                                        "Manipulation", "Appearance", "Perception",  "Intelligence",
                                        "Wits",         "Conscience", "SelfControl", "Courage",
                                        "Humanity",     "Willpower"};
    return QString::fromLatin1(names[static_cast<int>(trait)]);
}

// NumberField::GolcondaChoice is 2 and gives "GolcondaChoice".
QString FieldName(NumberField field)
{
    static const char* const names[] = {"HumanityBought", "WillpowerBought", "GolcondaChoice",
                                        "StartingGeneration"};
    return QString::fromLatin1(names[static_cast<int>(field)]);
}

QString FieldName(FlagField field)
{
    static const char* const names[] = {"GolcondaEnabled",         "HumanityDependent",
                                        "WillpowerDependent",      "ElysiumDisciplines",
                                        "DirtySecretsDisciplines", "ElderRules"};
    return QString::fromLatin1(names[static_cast<int>(field)]);
}

// One stem table serves both name builders, in RowList order: RowList::SecSkill is 4, so
// NamesFieldName gives "SecSkillNames" and RatingsFieldName "SecSkillDots".
static const char* const ListStems[] = {"Talent",   "Skill",        "Knowledge",  "SecTalent",
                                        "SecSkill", "SecKnowledge", "Discipline", "Background",
                                        "Merit",    "Flaw"};

QString NamesFieldName(RowList list)
{
    // The stem is read as Latin-1 and the suffix, a UTF-16 literal, is appended onto the resulting
    // QString.
    return QString::fromLatin1(ListStems[static_cast<int>(list)]) + u"Names";
}

QString RatingsFieldName(RowList list)
{
    return QString::fromLatin1(ListStems[static_cast<int>(list)]) + u"Dots";
}

// Indexed in RowGroup order: RowGroup::Backgrounds is 3 and gives "BackgroundRowCount".
QString FieldName(RowGroup group)
{
    static const char* const names[] = {"AbilityRowCount",    "SecAbilityRowCount",
                                        "DisciplineRowCount", "BackgroundRowCount",
                                        "MeritRowCount",      "FlawRowCount"};
    return QString::fromLatin1(names[static_cast<int>(group)]);
}

