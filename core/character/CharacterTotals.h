#pragma once

#include "character/CharacterRecord.h"
#include "rules/Budgets.h"
#include "rules/Experience.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class PickLists;

// What the game data adds to a character for its figures: the clans' own
// disciplines and the blood per turn of each generation. The window's pick lists
// give both; so does a reading of the game data without a window.
struct TotalsData
{
    const PickLists* Lists = nullptr;
};

// One tally of the sheet: what was used of a budget.
struct Tally
{
    double Used = 0;
    long long Budget = 0;
    QString Text; // "(used/budget)", as the sheet shows it
    friend bool operator==(const Tally&, const Tally&) = default;
};

// The next dot of a trait and its price in experience; no price at the maximum or
// where experience does not buy the trait.
struct NextDotPrice
{
    QString Key;
    int Rating = 0;
    int MaxDots = 0;
    std::optional<int> Cost;
};

// Every figure the rules derive from a character, worked out from the record
// alone: the tallies of each group, the freebies, the generation's limits, the
// blood, the warnings and the experience. The window shows these; exports, the
// chronicle and the bridges read them.
struct CharacterTotals
{
    Tally Physical, Social, Mental, Virtues;
    Tally Talents, Skills, Knowledges;
    Tally Disciplines, Backgrounds;
    long long FreebiesSpent = 0;
    long long FreebiesBudget = 15;
    QString FreebieCaption() const; // "spent/total"
    bool FreebiesOverspent() const { return FreebiesSpent > FreebiesBudget; }
    // "2 freebies spent above the 17 there are"; empty within the budget.
    QString FreebiesOverspentNote() const;

    // The freebie dots of each rated trait, by its place on the sheet.
    std::array<int, 9> AttributeFreebies{}; // Strength ... Wits, in the record's order
    std::array<int, 3> VirtueFreebies{};
    int HumanityFreebies = 0;
    int WillpowerFreebies = 0;
    int HumanityBought = 0;
    // The rows' freebie dots by list, Talent to Background (RowList's order); rows
    // past a list's count have none.
    std::array<std::array<int, RowCapacity>, 8> RowFreebies{};
    std::array<int, RowCapacity> DisciplineLockedDots{}; // elder rules: forced freebie dots

    // The generation in effect and what it allows.
    int Generation = 13;
    QString GenerationText = QStringLiteral("13th"); // as its box shows it
    int MaxTraitRating = 5;
    int DisciplineMaxDots = 5;
    std::array<int, RowCapacity> BackgroundMaxDots{};
    int BloodPool = 10;         // the pool's size
    QString BloodPerTurn;       // as the sheet shows it
    int BloodPerTurnPoints = 1; // its number; 1 where the game data gives none
    int AgeFreebieBonus = 0;
    int AgeHumanityPenalty = 0;

    // Humanity (or the path) and Willpower as the sheet shows them: following the
    // virtues while creation goes on and they depend on them.
    int Humanity = 2;
    int Willpower = 1;

    // Merits and flaws and what they do.
    int MeritPoints = 0;
    int FlawPoints = 0;
    bool FlawWarning = false; // flaws over 7 points
    bool ExtraHealthLevel = false;
    bool NoAppearance = false; // the clan or a flaw takes Appearance away
    int Derangements = 0;      // elder rules: ratings above 5 that each want one

    // Experience.
    bool ExperienceMode = false;
    int ExperienceEarned = 0;
    int ExperienceSpent = 0;
    int ExperienceLeft = 0;
    // "13 experience spent above the 9 earned"; empty while any is left.
    static QString ExperienceOverspentNote(int earned, int left);
    std::vector<NextDotPrice> NextDots; // every rated trait, in sheet order

    // A rule the character breaks: freebies overspent, flaws past their limit, or
    // a derangement the elder rules ask for.
    bool RuleBroken() const { return FreebiesOverspent() || FlawWarning || Derangements > 0; }
};

// The figures of a character. The record need not be one the window brought to
// rest (a file's, say): it is taken as the window would show it, see SettledRecord.
CharacterTotals ComputeTotals(const CharacterRecord& record, const TotalsData& data);

// The character as the window shows it once its rules have answered a reading:
// the Generation background that the generation box implies added, set or
// dropped, the generation box following the Generation and Age backgrounds,
// Humanity and Willpower following the virtues while creation goes on, and
// Appearance at one dot where the clan or a flaw takes it away. A record the
// window gives is at rest already and comes back unchanged.
CharacterRecord SettledRecord(const CharacterRecord& record);

// The rating a trait counts for wherever it is used: rolls, printed and exported
// sheets, the roster. The record's own, except Appearance, which counts nothing
// where the clan or a flaw takes it away; the record keeps its one dot so that
// the file and the sheet's struck-through row stay as they were.
int EffectiveRating(const CharacterRecord& record, Trait trait);

// The experience prices of a character: its clan's disciplines from the game data.
ExperiencePrices PricesOf(const CharacterRecord& record, const TotalsData& data);
