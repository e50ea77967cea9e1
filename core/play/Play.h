#pragma once

#include "character/CharacterTotals.h"
#include "rules/PlayState.h"

#include <QString>
#include <optional>

// The rules of play: the health track and its wound penalties, damage and
// healing, the blood pool with its per-turn limit, and Willpower points. Plain
// functions of a PlayState and the limits the character's sheet sets; a change
// that the rules refuse gives nothing back.

enum class DamageKind
{
    Bashing,
    Lethal,
    Aggravated,
};

// Health levels: Bruised, Hurt, Injured, Wounded, Mauled, Crippled,
// Incapacitated, and a second Hurt (without penalty) after Bruised with the merit
// that gives an extra level.
inline constexpr int BaseHealthLevels = 7;
int HealthLevelCount(bool extraHealthLevel);

// What the sheet allows right now.
struct PlayLimits
{
    int BloodPool = 10;   // the pool's size for the generation
    int BloodPerTurn = 1; // points that may be spent in one turn
    int Willpower = 1;    // the permanent rating
    int HealthLevels = 7; // 7, or 8 with the extra level
    friend bool operator==(const PlayLimits&, const PlayLimits&) = default;
};
PlayLimits PlayLimitsOf(const CharacterTotals& totals);

// The state of an unplayed character: a full pool, full Willpower, no damage.
PlayState FreshPlay(const PlayLimits& limits);
// Every count brought into 0 ... its maximum; damage beyond the track is cut
// from the lightest kind up. Present is kept.
PlayState ClampPlay(const PlayState& state, const PlayLimits& limits);
// The play state as the panel, the exports and the chronicle show it: the
// record's, clamped to the sheet's maxima, or a fresh one when it has none.
PlayState CurrentPlay(const CharacterRecord& record, const CharacterTotals& totals);

// --- Health ---

int DamageTaken(const PlayState& state); // levels marked, of all kinds

enum class HealthState
{
    Healthy,
    Wounded,
    Incapacitated,
};
HealthState HealthStateOf(const PlayState& state, int healthLevels);
QString HealthStateWord(HealthState state); // "healthy", "wounded", "incapacitated"

// The dice penalty of the lowest marked level: 0, -1, -2 or -5; nothing at
// Incapacitated, where the character cannot act.
std::optional<int> WoundPenalty(const PlayState& state, int healthLevels);
QString WoundPenaltyText(const PlayState& state, int healthLevels); // "0", "-2", "incapacitated"

// The level at index (0 = the top) of a track of healthLevels levels.
QString HealthLevelName(int index, int healthLevels);
int HealthLevelPenalty(int index, int healthLevels);

// The state in words, as a status line shows it: "Healthy", "Bruised",
// "Injured (−1)", "Incapacitated".
QString HealthSummary(const PlayState& state, int healthLevels);

// The mark of one box of the track: aggravated levels first, then lethal, then bashing.
enum class HealthMark
{
    None,
    Bashing,
    Lethal,
    Aggravated,
};
HealthMark HealthMarkAt(const PlayState& state, int index);
QString HealthMarkSymbol(HealthMark mark); // "/", "X", "✱", or empty

// What one more level of damage did.
enum class DamageEvent
{
    Marked,     // a free box took it
    Upgraded,   // the track was full: a lighter level became this kind (or bashing lethal)
    Torpor,     // bashing or lethal past Incapacitated with nothing lighter to turn
    FinalDeath, // aggravated past Incapacitated on a track of aggravated levels
};
struct DamageOutcome
{
    PlayState State;
    DamageEvent Event = DamageEvent::Marked;
};
DamageOutcome TakeDamage(const PlayState& state, DamageKind kind, int healthLevels);

// A click on a box of the track: its mark goes on to the next heavier one
// (none, bashing, lethal, aggravated, none again), and the track sorts itself.
// A click on an empty box marks a bashing level.
PlayState CycleHealthBox(const PlayState& state, int index, int healthLevels);
// The step's name for that change: "Bashing damage", "Aggravated healed".
QString CycleHealthBoxName(const PlayState& state, int index);

// Takes away one level of a kind without cost (rest, a Storyteller's ruling);
// nothing when there is none.
std::optional<PlayState> HealLevel(const PlayState& state, DamageKind kind);

// What the words at Incapacitated and after a hard blow say, for a vampire.
QString IncapacitatedText();
QString DamageEventText(DamageEvent event); // empty for Marked and Upgraded

// The character in one line for a chat or a post: "Blood 7/12 · Willpower 3/4 ·
// Injured (−1)".
QString PlayStatusLine(const PlayState& state, const PlayLimits& limits);

// --- Blood ---

inline constexpr int AggravatedHealCost = 5;

// Blood spent so far in the current turn; "New turn" sets it back to 0.
struct BloodSpend
{
    PlayState State;
    int SpentThisTurn = 0;
};
// Refused when points is below 1, above the pool, or past the per-turn limit.
std::optional<BloodSpend> SpendBlood(const PlayState& state, int spentThisTurn, int points,
                                     const PlayLimits& limits);
// Up to the pool's size; nothing when the pool is full or points is below 1.
std::optional<PlayState> Feed(const PlayState& state, int points, const PlayLimits& limits);

// Healing with blood takes away the lowest marked level: one point for a
// bashing or lethal level (spent in the turn, so within the per-turn limit),
// AggravatedHealCost points for an aggravated one (healed over a day's rest, so
// outside the turn's limit). Refused when there is no damage or too little blood.
struct BloodHeal
{
    BloodSpend Spend;
    DamageKind Healed = DamageKind::Bashing;
    int Cost = 0;
};
std::optional<BloodHeal> HealWithBlood(const PlayState& state, int spentThisTurn,
                                       const PlayLimits& limits);

// --- Willpower ---

std::optional<PlayState> SpendWillpower(const PlayState& state);
std::optional<PlayState> RegainWillpower(const PlayState& state, const PlayLimits& limits);
