#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <span>

// How the starting points of each group pay for its dots. Every function takes the
// ratings (`Filled`) of a group's controls in charging order and gives the
// `Freebies` each control ends up holding: the dots bought with freebie points.
// The values are already clamped as the dot control clamps them, so the pass may
// store them as they are and the tallies and prices agree with what is shown.

inline constexpr int MaxRows = 20; // rows of every variable-length list

// A background row as the pass reads it: its name proper (dots stripped), its
// rating and the freebie dots the background budget left on it.
struct BackgroundRow
{
    QString Name;
    int Filled = 0;
    int Freebies = 0;
};

// What a dot control makes of a freebie count: 0 ... filled, and with MinDots 1
// the first dot of a rated trait is never a freebie dot.
int ClampFreebies(long long freebies, int filled, int minDots);

// "(used/budget)"
QString TallyCaption(long long used, long long budget);
// The ability tally writes the points used in their shortest form: "12.5", "13".
QString TallyCaption(double used, long long budget);

// Three traits whose controls start at one free dot: an attribute group or the
// virtues.
struct TripleBudget
{
    std::array<int, 3> Freebies{};
    long long Used = 0; // dots above the free ones
    long long Budget = 0;
    QString Tally() const { return TallyCaption(Used, Budget); }
};
TripleBudget ComputeTripleBudget(const std::array<int, 3>& ratings, int budget);

// A list of rows (MinDots 0), the visible ones in order.
struct RowBudget
{
    std::array<int, MaxRows> Freebies{};
    long long Used = 0;
    long long Budget = 0;
    QString Tally() const { return TallyCaption(Used, Budget); }
};

// Rows 0 to 2 hold the clan's disciplines and share the points; every later row is
// bought with freebies. (The elder rules replace this: see Generation.h.)
RowBudget ComputeDisciplineBudget(std::span<const int> ratings, int disciplinePoints);
RowBudget ComputeBackgroundBudget(std::span<const int> ratings, int backgroundPoints);

// One ability column: its primary rows, then its secondary rows.
struct AbilityRules
{
    int Points = 13; // the column's category value
    int Penalty = 0; // TalentPenalty, SkillPenalty or KnowledgePenalty
    int MaxAbilityRating = 3;
    int MaxSecAbilityRating = 3;
    float SecondaryCostFactor = 0.5f;
};

struct AbilityBudget
{
    std::array<int, MaxRows> Freebies{};    // primary rows
    std::array<int, MaxRows> SecFreebies{}; // secondary rows
    double Used = 0;                        // points used, the penalty not counted
    long long Budget = 0;                   // points less the penalty
    QString Tally() const { return TallyCaption(Used, Budget); }
};
AbilityBudget ComputeAbilityBudget(std::span<const int> primary, std::span<const int> secondary,
                                   const AbilityRules& rules);

// The Humanity the virtues give: Conscience + Self-Control + the Age penalty, but
// never below 0. Humanity dots above it are bought; a dot below zero never is.
int HumanityBase(int conscience, int selfControl, int ageHumanityPenalty);

// Humanity and Willpower following the virtues, the step that runs in every pass.
struct VirtueFollowInput
{
    int Conscience = 1;
    int SelfControl = 1;
    int Courage = 1;
    int Humanity = 2; // current ratings
    int Willpower = 1;
    int HumanityBought = 0;
    int WillpowerBought = 0;
    int AgeHumanityPenalty = 0; // 0 ... -5
    int MaxHumanityRating = 999;
    QString Path = QStringLiteral("Humanity"); // text of the Path box
    bool HumanityDependent = true;
    bool WillpowerDependent = true;
};

struct VirtueFollow
{
    int Humanity = 0; // the ratings to set (unchanged when not following)
    int HumanityFreebies = 0;
    int Willpower = 0;
    int WillpowerFreebies = 0;
};
VirtueFollow ComputeVirtueFollow(const VirtueFollowInput& in);

// What a new Humanity or Willpower rating means (their change handlers): the dots
// bought above the virtues, and whether to ask about detaching the rating.
struct RatingChange
{
    int Bought = 0;
    bool AskDetach = false;
};
RatingChange HumanityRatingChange(int newRating, int conscience, int selfControl,
                                  int ageHumanityPenalty, bool humanityDependent,
                                  int maxHumanityRating);
RatingChange WillpowerRatingChange(int newRating, int courage, bool willpowerDependent);
