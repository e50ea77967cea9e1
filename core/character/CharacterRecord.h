#pragma once

#include "data/SortedStringList.h"
#include "rules/RowName.h"
#include "rules/Experience.h"
#include "rules/PlayState.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <span>

// Everything a character file carries, as plain values: the sheet's texts, the
// dot controls' Filled ratings, the row counters, the rule settings and the
// notes. Member names are those of the sheet's controls and members; a name box
// appears as its text (with its dot leader), a dot control as its rating.
//
// The window fills one of these from its controls to write a file and applies
// one (step by step, through CharacterTarget) when a file is read. Nothing here
// knows about widgets.

inline constexpr int RowCapacity = 20;         // rows of every row list
inline constexpr int StandardAbilityRows = 10; // the fixed basic-ability rows 0 to 9

// The six properties of a priority chooser (TPriorityBox).
struct ChooserPriorities
{
    int CategoryOne = 7;
    int CategoryTwo = 5;
    int CategoryThree = 3;
    int ValueFirst = 7;
    int ValueSecond = 5;
    int ValueThird = 3;

    friend bool operator==(const ChooserPriorities&, const ChooserPriorities&) = default;
};

using RowTexts = std::array<QString, RowCapacity>;
using RowRatings = std::array<int, RowCapacity>;

struct CharacterRecord
{
    // Header boxes, in the order the file stores them.
    QString Name;
    QString Player;
    QString Chronicle;
    QString Nature;
    QString Demeanor;
    QString Clan;
    QString Generation = QStringLiteral("13th");
    QString Haven;
    QString Concept;

    // Attributes.
    int Strength = 1;
    int Dexterity = 1;
    int Stamina = 1;
    int Charisma = 1;
    int Manipulation = 1;
    int Appearance = 1;
    int Perception = 1;
    int Intelligence = 1;
    int Wits = 1;

    // Abilities: rows 0 to 9 are the basic abilities, whose names come from the
    // game data and are never stored in the file (only their ratings are).
    RowTexts TalentNames;
    RowRatings TalentDots{};
    RowTexts SkillNames;
    RowRatings SkillDots{};
    RowTexts KnowledgeNames;
    RowRatings KnowledgeDots{};
    int AbilityRowCount = 11;

    RowTexts SecTalentNames;
    RowRatings SecTalentDots{};
    RowTexts SecSkillNames;
    RowRatings SecSkillDots{};
    RowTexts SecKnowledgeNames;
    RowRatings SecKnowledgeDots{};
    int SecAbilityRowCount = 1;

    RowTexts DisciplineNames;
    RowRatings DisciplineDots{};
    int DisciplineRowCount = 4;

    RowTexts BackgroundNames;
    RowRatings BackgroundDots{};
    int BackgroundRowCount = 1;

    int Conscience = 1;
    int SelfControl = 1;
    int Courage = 1;

    // Merit and flaw texts carry their point value, as "Huge Size (4)....".
    RowTexts MeritNames;
    int MeritRowCount = 1;
    RowTexts FlawNames;
    int FlawRowCount = 1;

    QString Path = QStringLiteral("Humanity");
    int Humanity = 2;
    int Willpower = 1;
    int HumanityBought = 0;
    int WillpowerBought = 0;

    // The notes as the rich-text document the notes editor saves: Windows-1252
    // bytes, each line ended by CR LF as they travel through the scratch file.
    QByteArray Notes;

    ChooserPriorities AttributePriorities{7, 5, 3, 7, 5, 3};
    ChooserPriorities AbilityPriorities{13, 9, 5, 13, 9, 5};

    // Rule settings as the Rules panel's box texts. To write a file, the window
    // puts the decimal text of its numbers here (DisciplinePoints into
    // DisciplineEdit, and so on for BackgroundPoints, VirtueDots,
    // MaxAbilityRating, MaxSecAbilityRating, FreebiePoints); a read hands back
    // the file's text unchanged, for the boxes, which the next recalculation
    // converts into numbers.
    QString DisciplineEdit = QStringLiteral("3");
    QString BackgroundEdit = QStringLiteral("5");
    QString VirtueEdit = QStringLiteral("7");
    QString MaxPrimaryEdit = QStringLiteral("3");
    QString MaxSecondaryEdit = QStringLiteral("3");
    QString MaxHumanityEdit = QStringLiteral("Unlimited");
    QString FreebiesEdit = QStringLiteral("15");
    QString VirtueNamesEdit = QStringLiteral("Human (Conscience, Self-Control & Courage)");
    float SecondaryCostFactor = 0.5f; // 0.5 half cost, 1 normal cost
    bool GolcondaEnabled = false;
    int GolcondaChoice = 2; // 0 no trait, 1 disciplines only, 2 any trait
    bool HumanityDependent = true;
    bool WillpowerDependent = true;
    QString StartingGenerationEdit = QStringLiteral("13");
    int StartingGeneration = 13; // the leading number of StartingGenerationEdit
    bool ElysiumDisciplines = true;
    bool DirtySecretsDisciplines = true;
    bool ElderRules = false;

    // Titles of the selected source books; the default selection comes from the
    // game data, so a record starts with none.
    SortedStringList SelectedBooks;

    // Experience after creation: the awards and the log of changes. A record
    // whose ledger is not enabled is written without the experience section.
    ExperienceLedger Experience;

    // Blood, Willpower and damage as they stand in play; a character never played
    // has none and is written without the play section.
    PlayState Play;
};

bool operator==(const CharacterRecord& a, const CharacterRecord& b);

// The dot leaders that fill an empty row's name box. Their length depends on the
// box's width and font, which only the window can measure.
struct RowLeaders
{
    QString Row;   // ability, secondary-ability, discipline and background rows
    QString Merit; // merit and flaw rows
};

// The dots of a name box that construction gives an empty ability, secondary,
// discipline or background row.
inline const QString PlaceholderRowName = QStringLiteral("...................");

// A fresh sheet: the member defaults above, every user row's name the
// construction placeholder, every merit and flaw row the merit leader.
CharacterRecord DefaultCharacter(const QString& meritLeader);

// --- Addressing the record by field, for the reader, the writer and dumps ---

enum class TextField
{
    Name,
    Player,
    Chronicle,
    Nature,
    Demeanor,
    Clan,
    Generation,
    Haven,
    Concept,
    Path,
    DisciplineEdit,
    BackgroundEdit,
    VirtueEdit,
    MaxPrimaryEdit,
    MaxSecondaryEdit,
    MaxHumanityEdit,
    FreebiesEdit,
    VirtueNamesEdit,
    StartingGenerationEdit,
};

// Single dot controls.
enum class Trait
{
    Strength,
    Dexterity,
    Stamina,
    Charisma,
    Manipulation,
    Appearance,
    Perception,
    Intelligence,
    Wits,
    Conscience,
    SelfControl,
    Courage,
    Humanity,
    Willpower,
};

// Whole numbers that are no dot control's rating.
enum class NumberField
{
    HumanityBought,
    WillpowerBought,
    GolcondaChoice,
    StartingGeneration
};

enum class FlagField
{
    GolcondaEnabled,
    HumanityDependent,
    WillpowerDependent,
    ElysiumDisciplines,
    DirtySecretsDisciplines,
    ElderRules,
};

// Columns of rows: a name box per row and, except merits and flaws, a dot control.
enum class RowList
{
    Talent,
    Skill,
    Knowledge,
    SecTalent,
    SecSkill,
    SecKnowledge,
    Discipline,
    Background,
    Merit,
    Flaw,
};

// Row lists that share one counter.
enum class RowGroup
{
    Abilities,
    SecAbilities,
    Disciplines,
    Backgrounds,
    Merits,
    Flaws
};

QString& TextOf(CharacterRecord& record, TextField field);
const QString& TextOf(const CharacterRecord& record, TextField field);
int& RatingOf(CharacterRecord& record, Trait trait);
int RatingOf(const CharacterRecord& record, Trait trait);
int& NumberOf(CharacterRecord& record, NumberField field);
int NumberOf(const CharacterRecord& record, NumberField field);
bool& FlagOf(CharacterRecord& record, FlagField field);
bool FlagOf(const CharacterRecord& record, FlagField field);
RowTexts& NamesOf(CharacterRecord& record, RowList list);
const RowTexts& NamesOf(const CharacterRecord& record, RowList list);
// Merits and flaws have no ratings: nullptr.
RowRatings* RatingsOf(CharacterRecord& record, RowList list);
const RowRatings* RatingsOf(const CharacterRecord& record, RowList list);
int& RowCountOf(CharacterRecord& record, RowGroup group);
int RowCountOf(const CharacterRecord& record, RowGroup group);

// The lists that share a group's counter, and the group of a list.
std::span<const RowList> ListsOf(RowGroup group);
RowGroup GroupOf(RowList list);

// The names used in dumps and messages: the sheet's member names.
QString FieldName(TextField field);
QString FieldName(Trait trait);
QString FieldName(NumberField field);
QString FieldName(FlagField field);
QString NamesFieldName(RowList list);   // "TalentNames"
QString RatingsFieldName(RowList list); // "TalentDots"
QString FieldName(RowGroup group);      // "AbilityRowCount"
