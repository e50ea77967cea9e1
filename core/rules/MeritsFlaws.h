#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <span>
#include <vector>

// Merits and flaws are written as their name and point value, "Huge Size (4)".
// Every function here takes entries as names proper: the box text without its
// trailing dots.

inline constexpr int MaxMeritFlawRows = 20;

// The number in the two characters after the last "(": "Huge Size (4)" is 4,
// "Odd (12)" 12; 0 without a "(" or a number there.
int PointValue(QStringView entry);

// The name without its four-character point suffix " (N)".
QString BareName(QStringView entry);

// The full entry a typed name stands for, looked up in the merits and then the
// flaws by bare name; nothing when no entry has that bare name.
std::optional<QString> CompleteEntry(QStringView typed, const QStringList& meritList,
                                     const QStringList& flawList);

// A mutually exclusive pair met on the sheet. The new entry is judged by its text
// alone, whichever list it was typed into.
struct ExclusionConflict
{
    int Pair = -1;           // index into the pair lists
    bool OtherIsFlaw = true; // the older entry sits among the flaws, else the merits
    int Row = -1;            // its row, as the rows stood before any answer
    QString Other;           // the older entry, offered for removal
    QString Message;         // the question to ask
};

// Every conflict of a new entry: first the pairs it opens (its partner looked for
// among the flaws), then the pairs it closes (looked for among the merits).
std::vector<ExclusionConflict> FindExclusions(QStringView entry, const QStringList& exclusionFirst,
                                              const QStringList& exclusionSecond,
                                              std::span<const QString> meritNames,
                                              std::span<const QString> flawNames);

// The question for a conflict between a new entry and an older one.
QString ExclusionMessage(QStringView entry, QStringView other);

// Where "Child (3)" adds its implied "Short (1)": the row after the last used flaw
// row; nothing for another entry, when "Short (1)" is there already or when no
// flaw row is left.
std::optional<int> ImpliedShortRow(QStringView entry, std::span<const QString> flawNames);

// Totals and effects of the visible merit and flaw rows.
struct MeritFlawTotals
{
    int MeritPointsTotal = 0;
    int FlawPointsTotal = 0;
    bool ExtraHealthLevel = false; // "Huge Size (4)"
    bool NoAppearanceFlaw = false; // "Disfigured (2)" or "Monstrous (3)"
    int TalentPenalty = 0;         // 5 with "Inept (5)"
    int SkillPenalty = 0;          // 5 with "Unskilled (5)"
    int KnowledgePenalty = 0;      // 5 with "Uneducated (5)"

    bool FlawWarning() const { return FlawPointsTotal > 7; }
    int HealthPanelTop() const { return ExtraHealthLevel ? 48 : 32; }
};
MeritFlawTotals ComputeMeritFlawTotals(std::span<const QString> meritNames,
                                       std::span<const QString> flawNames);

// Clans whose members have no Appearance rating.
bool IsNoAppearanceClan(QStringView clan);

// The clans that have no disciplines of their own (every discipline costs alike).
bool IsClanWithoutDisciplines(QStringView clan);
// Appearance is held at its free dot and struck through.
inline bool AppearanceCrossedOut(bool noAppearanceClan, bool noAppearanceFlaw)
{
    return noAppearanceClan || noAppearanceFlaw;
}

// A merit or flaw that the clan makes meaningless or reprices.
struct MeritFlawCorrection
{
    bool Flaw = true;
    int Row = -1;
    QString Name; // the new name without dots; empty removes the entry
};

// Corrections of the visible rows, flaws first, each in row order. Emptying a row
// closes the list up, so the pass applies them from the last to the first: the
// rows still to be corrected then keep their places.
std::vector<MeritFlawCorrection> CorrectMeritsFlaws(QStringView clan, bool noAppearanceClan,
                                                    std::span<const QString> meritNames,
                                                    std::span<const QString> flawNames);
