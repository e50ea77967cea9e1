// The rules of play: damage and healing on the health track, wound penalties,
// the blood pool's per-turn limit and Willpower points.
#include "play/Play.h"

#include <gtest/gtest.h>

// Failures show a state as its counts.
void PrintTo(const PlayState& s, std::ostream* os)
{
    *os << (s.Present ? "played" : "unplayed") << " blood " << s.BloodNow << " Willpower "
        << s.WillpowerNow << " damage " << s.Bashing << '/' << s.Lethal << '/' << s.Aggravated;
}

namespace {

// A state written as its counts: blood, Willpower, bashing, lethal, aggravated.
PlayState S(int blood, int willpower, int bashing, int lethal, int aggravated)
{
    // The brace order follows PlayState's fields: Present, then blood, Willpower and the bashing,
    // lethal and aggravated counts. Present is true, so every state built here counts as played.
    return {true, blood, willpower, bashing, lethal, aggravated};
}

// The fields are in the order PlayLimitsOf fills them below: blood pool 12, 2 blood per turn,
// Willpower 5 and 7 health levels.
const PlayLimits Limits{12, 2, 5, 7}; // 11th generation, Willpower 5, no extra level

// Renders the track as one character per level, with "." where a box has no mark, so a whole track
// compares as one string.
std::string Marks(const PlayState& s, int levels)
{
    std::string out;
    for (int i = 0; i < levels; ++i) {
        const QString symbol = HealthMarkSymbol(HealthMarkAt(s, i));
        out += symbol.isEmpty() ? "." : symbol.toStdString();
    }
    return out;
}

} // namespace

// Every kind of damage on every kind of track: empty, part full, full with
// something lighter to turn, full with nothing lighter left.
TEST(PlayRules, DamageByKindAndTrack)
{
    struct Case
    {
        const char* What;
        PlayState Before;
        DamageKind Kind;
        PlayState After;
        DamageEvent Event;
    };
    // A track is full when bashing, lethal and aggravated add up to the levels. Damage that finds
    // it full turns a lighter mark heavier instead: bashing converts one bashing to lethal (4/3/0
    // becomes 3/4/0), and aggravated converts bashing before lethal. When nothing lighter is left,
    // the event is torpor, or Final Death for aggravated on an all-aggravated track.
    const Case cases[] = {
        {"bashing on an empty track", S(5, 5, 0, 0, 0), DamageKind::Bashing, S(5, 5, 1, 0, 0),
         DamageEvent::Marked},
        {"lethal beside bashing", S(5, 5, 2, 0, 0), DamageKind::Lethal, S(5, 5, 2, 1, 0),
         DamageEvent::Marked},
        {"aggravated fills the last box", S(5, 5, 3, 3, 0), DamageKind::Aggravated,
         S(5, 5, 3, 3, 1), DamageEvent::Marked},
        {"bashing on a full track turns bashing lethal", S(5, 5, 4, 3, 0), DamageKind::Bashing,
         S(5, 5, 3, 4, 0), DamageEvent::Upgraded},
        {"bashing on a full track of lethal: torpor", S(5, 5, 0, 6, 1), DamageKind::Bashing,
         S(5, 5, 0, 6, 1), DamageEvent::Torpor},
        {"lethal on a full track pushes bashing off", S(5, 5, 7, 0, 0), DamageKind::Lethal,
         S(5, 5, 6, 1, 0), DamageEvent::Upgraded},
        {"lethal on a full track of lethal: torpor", S(5, 5, 0, 7, 0), DamageKind::Lethal,
         S(5, 5, 0, 7, 0), DamageEvent::Torpor},
        {"aggravated on a full track turns bashing first", S(5, 5, 1, 5, 1), DamageKind::Aggravated,
         S(5, 5, 0, 5, 2), DamageEvent::Upgraded},
        {"aggravated on a full track turns lethal", S(5, 5, 0, 5, 2), DamageKind::Aggravated,
         S(5, 5, 0, 4, 3), DamageEvent::Upgraded},
        {"aggravated on a full aggravated track: Final Death", S(5, 5, 0, 0, 7),
         DamageKind::Aggravated, S(5, 5, 0, 0, 7), DamageEvent::FinalDeath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Every case uses a seven-level track, matching Limits.
        const DamageOutcome out = TakeDamage(c.Before, c.Kind, 7);
        EXPECT_EQ(out.State, c.After);
        EXPECT_EQ(out.Event, c.Event);
    }
    // An eight-level track has room where a seven-level one is full.
    EXPECT_EQ(TakeDamage(S(5, 5, 7, 0, 0), DamageKind::Bashing, 8).State, S(5, 5, 8, 0, 0));
    // The first change of an unplayed character makes it played.
    EXPECT_TRUE(TakeDamage(FreshPlay(Limits), DamageKind::Lethal, 7).State.Present);
}

TEST(PlayRules, HealingALevelOfAKind)
{
    // HealLevel removes one level of the named kind only. Asking for a kind the track lacks gives
    // an empty result, not the unchanged state.
    EXPECT_EQ(HealLevel(S(5, 5, 2, 1, 1), DamageKind::Lethal), S(5, 5, 2, 0, 1));
    EXPECT_EQ(HealLevel(S(5, 5, 2, 1, 1), DamageKind::Aggravated), S(5, 5, 2, 1, 0));
    EXPECT_FALSE(HealLevel(S(5, 5, 0, 3, 0), DamageKind::Bashing));
}

// The track marks aggravated first, then lethal, then bashing; the penalty is
// the lowest marked level's, with the extra level a Hurt without penalty.
TEST(PlayRules, TrackMarksPenaltiesAndWords)
{
    struct Case
    {
        PlayState State;
        int Levels;
        const char* Marks;
        const char* Penalty;
        const char* Word;
        const char* Summary;
    };
    // Marks run aggravated, lethal, bashing from the left. On 7 levels, one mark is 0, three are
    // -1, four -2 and six -5, and all seven incapacitate. On 8 levels the extra Hurt is a
    // penalty-free step, so two marks are still 0 and seven are only -5.
    const Case cases[] = {
        {S(0, 0, 0, 0, 0), 7, ".......", "0", "healthy", "Healthy"},
        {S(0, 0, 1, 0, 0), 7, "/......", "0", "wounded", "Bruised"},
        {S(0, 0, 1, 1, 1), 7, "\u2731X/....", "-1", "wounded", "Injured (\u22121)"},
        {S(0, 0, 2, 0, 2), 7, "\u2731\u2731//...", "-2", "wounded", "Wounded (\u22122)"},
        {S(0, 0, 0, 6, 0), 7, "XXXXXX.", "-5", "wounded", "Crippled (\u22125)"},
        {S(0, 0, 3, 3, 1), 7, "\u2731XXX///", "incapacitated", "incapacitated", "Incapacitated"},
        {S(0, 0, 2, 0, 0), 8, "//......", "0", "wounded", "Hurt"},
        {S(0, 0, 3, 0, 0), 8, "///.....", "-1", "wounded", "Hurt (\u22121)"},
        {S(0, 0, 7, 0, 0), 8, "///////.", "-5", "wounded", "Crippled (\u22125)"},
        {S(0, 0, 7, 0, 0), 7, "///////", "incapacitated", "incapacitated", "Incapacitated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Marks);
        EXPECT_EQ(Marks(c.State, c.Levels), c.Marks);
        EXPECT_EQ(WoundPenaltyText(c.State, c.Levels).toStdString(), c.Penalty);
        EXPECT_EQ(HealthStateWord(HealthStateOf(c.State, c.Levels)).toStdString(), c.Word);
        EXPECT_EQ(HealthSummary(c.State, c.Levels).toStdString(), c.Summary);
    }
    // Index 1 is the extra level. It repeats Hurt but, as the checks below show, carries 0 where
    // the seven-level track's Hurt carries -1.
    const char* names8[] = {"Bruised", "Hurt",   "Hurt",     "Injured",
                            "Wounded", "Mauled", "Crippled", "Incapacitated"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(HealthLevelName(i, 8).toStdString(), names8[i]);
    EXPECT_EQ(HealthLevelName(1, 7), u"Hurt"_qs);
    EXPECT_EQ(HealthLevelPenalty(1, 7), -1);
    EXPECT_EQ(HealthLevelPenalty(1, 8), 0);
}

TEST(PlayRules, BloodWithinThePoolAndThePerTurnLimit)
{
    struct Case
    {
        const char* What;
        PlayState Before;
        int SpentThisTurn;
        int Points;
        std::optional<int> BloodAfter; // nothing: refused
    };
    // The turn's limit in Limits is 2. A spend is refused when it would bring the turn's total
    // past 2, when it asks for more than BloodNow, or when it asks for nothing. The returned
    // SpentThisTurn adds the points to what was already spent.
    const Case cases[] = {
        {"one point", S(6, 5, 0, 0, 0), 0, 1, 5},
        {"the whole limit at once", S(6, 5, 0, 0, 0), 0, 2, 4},
        {"past the limit at once", S(6, 5, 0, 0, 0), 0, 3, std::nullopt},
        {"past the limit in two spends", S(6, 5, 0, 0, 0), 1, 2, std::nullopt},
        {"the rest of the turn's limit", S(6, 5, 0, 0, 0), 1, 1, 5},
        {"more than the pool holds", S(1, 5, 0, 0, 0), 0, 2, std::nullopt},
        {"the last point", S(1, 5, 0, 0, 0), 0, 1, 0},
        {"an empty pool", S(0, 5, 0, 0, 0), 0, 1, std::nullopt},
        {"nothing", S(6, 5, 0, 0, 0), 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::optional<BloodSpend> spend =
            SpendBlood(c.Before, c.SpentThisTurn, c.Points, Limits);
        // The presence check is asserted so that BloodAfter is dereferenced only when a value was
        // expected.
        ASSERT_EQ(spend.has_value(), c.BloodAfter.has_value());
        if (spend) {
            EXPECT_EQ(spend->State.BloodNow, *c.BloodAfter);
            EXPECT_EQ(spend->SpentThisTurn, c.SpentThisTurn + c.Points);
        }
    }
    // Feeding tops the pool up to its size of 12 rather than refusing, and it is refused when the
    // pool is already full.
    EXPECT_EQ(Feed(S(10, 5, 0, 0, 0), 1, Limits)->BloodNow, 11);
    EXPECT_EQ(Feed(S(10, 5, 0, 0, 0), 5, Limits)->BloodNow, 12) << "the pool's size stops it";
    EXPECT_FALSE(Feed(S(12, 5, 0, 0, 0), 1, Limits));
}

TEST(PlayRules, HealingWithBlood)
{
    struct Case
    {
        const char* What;
        PlayState Before;
        int SpentThisTurn;
        std::optional<PlayState> After;
        int Cost;
    };
    // One level is healed per call, lightest kind first. Bashing costs 1 point and is refused once
    // the turn's limit is spent. Aggravated costs 5 and is allowed even with the limit spent, as
    // in the fourth case, but it needs 5 points in the pool.
    const Case cases[] = {
        {"the lowest level first: bashing", S(6, 5, 1, 1, 1), 0, S(5, 5, 0, 1, 1), 1},
        {"then lethal", S(6, 5, 0, 2, 1), 0, S(5, 5, 0, 1, 1), 1},
        {"aggravated costs five", S(6, 5, 0, 0, 2), 0, S(1, 5, 0, 0, 1), 5},
        {"aggravated outside the turn's limit", S(5, 5, 0, 0, 1), 2, S(0, 5, 0, 0, 0), 5},
        {"too little for aggravated", S(4, 5, 0, 0, 1), 0, std::nullopt, 0},
        {"the turn's limit spent", S(6, 5, 1, 0, 0), 2, std::nullopt, 0},
        {"no blood", S(0, 5, 1, 0, 0), 0, std::nullopt, 0},
        {"no damage", S(6, 5, 0, 0, 0), 0, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::optional<BloodHeal> heal = HealWithBlood(c.Before, c.SpentThisTurn, Limits);
        ASSERT_EQ(heal.has_value(), c.After.has_value());
        if (heal) {
            EXPECT_EQ(heal->Spend.State, *c.After);
            EXPECT_EQ(heal->Cost, c.Cost);
        }
    }
    // The healing spend adds its 1 point to the turn's total, so 1 already spent becomes 2.
    EXPECT_EQ(HealWithBlood(S(6, 5, 1, 0, 0), 1, Limits)->Spend.SpentThisTurn, 2);
}

TEST(PlayRules, WillpowerPoints)
{
    // Willpower is spent one point at a time down to 0 and regained one at a time up to the Limits
    // maximum of 5. Each is refused at its bound.
    EXPECT_EQ(SpendWillpower(S(0, 2, 0, 0, 0))->WillpowerNow, 1);
    EXPECT_FALSE(SpendWillpower(S(0, 0, 0, 0, 0)));
    EXPECT_EQ(RegainWillpower(S(0, 4, 0, 0, 0), Limits)->WillpowerNow, 5);
    EXPECT_FALSE(RegainWillpower(S(0, 5, 0, 0, 0), Limits));
}

// Values beyond what the sheet allows now (the generation or Willpower changed,
// or a file said so) are brought back silently, never below 0.
TEST(PlayRules, ClampingToTheSheetsMaxima)
{
    struct Case
    {
        const char* What;
        PlayState Before;
        PlayState After;
    };
    // Blood and Willpower are capped at 12 and 5, and every count is raised to at least 0. Surplus
    // damage is removed lightest first: 4+3+2 is 9, two over 7, so bashing drops to 2. With 9
    // aggravated, bashing and lethal go entirely and aggravated itself is cut to 7.
    const Case cases[] = {
        {"within every limit", S(12, 5, 2, 2, 2), S(12, 5, 2, 2, 2)},
        {"blood and Willpower above the maxima", S(40, 9, 0, 0, 0), S(12, 5, 0, 0, 0)},
        {"negative counts", S(-3, -1, -2, -1, -9), S(0, 0, 0, 0, 0)},
        {"too much damage: the lightest kind gives way", S(1, 1, 4, 3, 2), S(1, 1, 2, 3, 2)},
        {"aggravated alone overflows", S(1, 1, 1, 1, 9), S(1, 1, 0, 0, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(ClampPlay(c.Before, Limits), c.After);
    }
}

TEST(PlayRules, AnUnplayedCharacterIsFresh)
{
    // A default record has no play state, so CurrentPlay gives a fresh one with Present false, a
    // full pool and full Willpower. Once record.Play is set, its blood of 20 is clamped to the
    // pool of 15.
    CharacterRecord record;
    CharacterTotals totals;
    totals.BloodPool = 15;
    totals.BloodPerTurnPoints = 3;
    totals.Willpower = 6;
    totals.ExtraHealthLevel = true;
    // ExtraHealthLevel turns the seven-level track into eight.
    EXPECT_EQ(PlayLimitsOf(totals), (PlayLimits{15, 3, 6, 8}));
    EXPECT_EQ(CurrentPlay(record, totals), (PlayState{false, 15, 6, 0, 0, 0}));
    record.Play = S(20, 2, 1, 0, 0);
    EXPECT_EQ(CurrentPlay(record, totals), S(15, 2, 1, 0, 0));
}

// A click on a box of the track moves its mark on to the next heavier kind.
TEST(PlayRules, ClickingABoxOfTheTrack)
{
    struct Case
    {
        PlayState Before;
        int Box;
        PlayState After;
        const char* Name;
    };
    // Boxes are counted from the left in the marks' order, aggravated first. An empty box gets
    // bashing, a bashing mark becomes lethal, a lethal mark becomes aggravated, and an aggravated
    // mark is healed; a full track can still convert a box. CycleHealthBoxName returns the name of
    // what the click will do.
    const Case cases[] = {
        {S(0, 0, 0, 0, 0), 3, S(0, 0, 1, 0, 0), "Bashing damage"},
        {S(0, 0, 1, 1, 0), 0, S(0, 0, 1, 0, 1), "Lethal made aggravated"},
        {S(0, 0, 2, 1, 0), 2, S(0, 0, 1, 2, 0), "Bashing made lethal"},
        {S(0, 0, 0, 1, 2), 0, S(0, 0, 0, 1, 1), "Aggravated healed"},
        {S(0, 0, 7, 0, 0), 6, S(0, 0, 6, 1, 0), "Bashing made lethal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CycleHealthBoxName(c.Before, c.Box).toStdString(), c.Name);
        EXPECT_EQ(CycleHealthBox(c.Before, c.Box, 7), c.After);
    }
}

TEST(PlayRules, TheStatusLine)
{
    // Shows blood and Willpower as current over maximum and ends with the HealthSummary wording.
    // Eight aggravated marks on the eight-level track of the second limits read Incapacitated.
    EXPECT_EQ(PlayStatusLine(S(7, 3, 2, 1, 0), {12, 1, 4, 7}),
              u"Blood 7/12 \u00b7 Willpower 3/4 \u00b7 Injured (\u22121)"_qs);
    EXPECT_EQ(PlayStatusLine(S(0, 0, 0, 0, 8), {20, 1, 9, 8}),
              u"Blood 0/20 \u00b7 Willpower 0/9 \u00b7 Incapacitated"_qs);
}
