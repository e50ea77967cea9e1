#pragma once

#include "rules/Budgets.h"
#include "rules/RuleSettings.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <initializer_list>
#include <optional>
#include <span>

// The generation and what hangs on it: trait limits, the blood pool, the
// Generation and Age backgrounds, Golconda and the elder rules.

inline constexpr int LowestGeneration = 3;
inline constexpr int HighestGeneration = 15;
inline constexpr int BloodPoolSquareCount = 50;

struct GenerationRow
{
    int MaxTraitRating = 5;
    int BloodPool = 10;    // squares shown
    int BloodPoolRows = 1; // rows of ten, or one row
};
// Nothing for a generation outside 3rd ... 15th: such a generation changes nothing.
std::optional<GenerationRow> GenerationTable(int generation);

// The trait maximum with Golconda's "Any trait" lifting it to 10.
int MaxTraitRatingFor(int generation, bool golcondaEnabled, int golcondaChoice);
// Discipline rows: Golconda's "Disciplines only" lifts just them to 10.
int DisciplineMaxDots(int maxTraitRating, bool golcondaEnabled, int golcondaChoice);
// The elder backgrounds stop at 5 dots, every other one at the trait maximum.
int BackgroundMaxDots(QStringView name, int maxTraitRating);
// Width of the bar struck through Appearance, which spans its dots.
int AppCrossOutWidth(int maxTraitRating);

// Blood-pool squares on a panel of the given width: the first Shown are placed at
// Squares[i] (left, top), the rest are hidden.
struct BloodPoolLayout
{
    int Shown = 0;
    std::array<QPoint, BloodPoolSquareCount> Squares{};
};
BloodPoolLayout LayoutBloodPool(int generation, int panelWidth);

// The blood-per-turn text of a generation from the game data's list (entry g - 3);
// empty when the data has no record for it.
QString BloodPerTurnCaption(const QStringList& generationBloodPerTurn, int generation);

// The number in the Generation box: leading blanks, a sign and digits ("13th"
// reads 13); 0 when there is none.
int ReadGenerationNumber(QStringView text);
// "3rd", "4th", ... "13th".
QString GenerationText(int generation);

struct AgeEffect
{
    int AgeFreebieBonus = 0;
    int AgeHumanityPenalty = 0;
};
AgeEffect AgeEffectFor(int ageRating);

// "Generation" or, under elder rules, "Elder Generation".
bool IsGenerationBackground(QStringView name);
QString GenerationBackgroundName(bool elderRules);
// The name a background row takes when the elder rules come on or go off;
// nothing when the row keeps its name.
std::optional<QString> ElderSwitchedBackgroundName(QStringView name, bool elderRules);

// The pass's generation step: from the Generation and Age backgrounds to the
// generation the box should show.
struct GenerationStep
{
    int Generation = 13;
    QString Text; // to be set when it differs from the box
    AgeEffect Age;
};
GenerationStep ComputeGenerationStep(QStringView generationText, int startingGeneration,
                                     bool startingGenerationChanged,
                                     std::span<const BackgroundRow> backgrounds);

// What a new generation text does to the Generation background.
struct GenerationBackgroundEdit
{
    enum class Kind
    {
        None,
        SetRating,
        Drop,
        Add
    };
    Kind Action = Kind::None;
    int Row = -1;
    int Rating = 0;
    QString Name; // for Add, without dots
};

// The computing half of a change of the Generation box. The background rows are
// the visible ones, the last of them the list's free row.
struct GenerationChangeResult
{
    int Generation = 13;
    int MaxTraitRating = 5;
    int DisciplineMaxDots = 5;
    int AppCrossOutWidth = 133;
    int BloodPerTurnIndex = 10; // entry of the blood-per-turn list
    BloodPoolLayout BloodPool;
    std::array<int, MaxRows> BackgroundMaxDots{}; // every row, visible or not
    GenerationBackgroundEdit Background;
};
// Nothing when the text names no generation from 3rd to 15th.
std::optional<GenerationChangeResult>
ComputeGenerationChange(QStringView generationText, const RuleSettings& rules,
                        std::span<const BackgroundRow> backgrounds, int panelWidth);

// The discipline budget under elder rules. Rows 0 to 2 are the clan's.
struct ElderDisciplineBudget
{
    RowBudget Budget;
    std::array<int, MaxRows> DisciplineLockedDots{}; // dots forced to be freebie dots
};
ElderDisciplineBudget ComputeElderDisciplineBudget(std::span<const int> ratings,
                                                   int disciplinePoints, bool elysiumDisciplines,
                                                   bool dirtySecretsDisciplines);

// Ratings above 5 among the given groups (attributes, abilities, secondary
// abilities, disciplines, backgrounds, virtues; not Humanity or Willpower).
int CountDerangements(std::initializer_list<std::span<const int>> ratingGroups);
QString DerangementCaption(int count);
