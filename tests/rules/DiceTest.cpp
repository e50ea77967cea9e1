// The dice roller: what fixed dice make of a request, and what the program's
// generator rolls over many pools.
#include "play/Dice.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// Hands out the given dice in order; a roll that asks for more fails the test.
std::function<int()> Fixed(std::vector<int> dice)
{
    // The lambda is not mutable, so the position into dice is kept behind a shared pointer that
    // the lambda can still change. Copies of the returned function also share that one position.
    auto next = std::make_shared<std::size_t>(0);
    return [dice = std::move(dice), next] {
        if (*next >= dice.size()) {
            ADD_FAILURE() << "the roll asked for more dice than the case gives";
            // A die is still returned so the roll can finish and the case's other expectations
            // still report.
            return 2;
        }
        // Hands out the current die, then moves to the next one.
        return dice[(*next)++];
    };
}

} // namespace

TEST(Dice, FixedDiceMakeTheirResult)
{
    using T = SpecialtyTens;
    struct Case
    {
        const char* What;
        // Brace-initialised in the order pool, difficulty, specialty, Willpower, wound penalty,
        // handling of 10s, as the rows' labels show.
        RollRequest Request;
        std::vector<int> Dice; // the pool's dice, then any re-rolls
        int Successes;
        bool Botch;
        // Defaults to 0, so rows without re-rolls can leave it out.
        std::size_t Rerolls = 0;
    };
    // Worked example, "again while 10s come": the pool is 10 and 3, and the 10 re-rolls 10, then
    // 10, then 2. That gives three successes from three re-rolls. In "a 1 of the pool cancels",
    // the pool's two 1s cancel its only success down to 0, not below, and the re-rolled 8 then
    // adds one.
    const Case cases[] = {
        {"plain successes", {4, 6}, {6, 7, 2, 10}, 3, false},
        {"a 1 cancels a success", {4, 6}, {6, 1, 2, 10}, 1, false},
        {"1s outnumber successes: a failure, not a botch", {3, 6}, {6, 1, 1}, 0, false},
        {"no success and a 1: a botch", {3, 6}, {5, 1, 2}, 0, true},
        {"no success and no 1: a failure", {3, 6}, {5, 3, 2}, 0, false},
        {"difficulty counts up from its number", {3, 8}, {7, 8, 9}, 2, false},
        {"difficulty 10", {3, 10}, {9, 10, 10}, 2, false},
        {"difficulty above 10 is 10", {2, 12}, {9, 10}, 1, false},
        {"difficulty below 2 is 2", {2, 0}, {2, 1}, 0, false},
        {"Willpower: a success 1s cannot cancel", {3, 6, false, true}, {6, 1, 1}, 1, false},
        {"Willpower stops a botch", {2, 6, false, true}, {1, 3}, 1, false},
        {"the wound penalty takes dice", {4, 6, false, false, -2}, {7, 8}, 2, false},
        {"a pool the penalty empties rolls nothing", {2, 6, false, false, -5}, {}, 0, false},
        {"nothing to roll but Willpower", {0, 6, false, true}, {}, 1, false},
        {"specialty: a 10 rolls again",
         {3, 6, true, false, 0, T::Reroll},
         {10, 4, 5, 7},
         2,
         false,
         1},
        {"specialty: again while 10s come",
         {2, 6, true, false, 0, T::Reroll},
         {10, 3, 10, 10, 2},
         3,
         false,
         3},
        {"specialty: a re-rolled 1 cancels nothing",
         {3, 6, true, false, 0, T::Reroll},
         {10, 6, 2, 1},
         2,
         false,
         1},
        {"specialty: a 1 of the pool cancels before re-rolls count",
         {3, 6, true, false, 0, T::Reroll},
         {10, 1, 1, 8},
         1,
         false,
         1},
        {"specialty counting 10s twice",
         {3, 6, true, false, 0, T::CountTwice},
         {10, 10, 6},
         5,
         false},
        {"counting twice, a 1 still cancels one",
         {3, 6, true, false, 0, T::CountTwice},
         {10, 1, 4},
         1,
         false},
        {"without a specialty a 10 is one success",
         {2, 6, false, false, 0, T::CountTwice},
         {10, 10},
         2,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const RollResult r = RollDice(c.Request, Fixed(c.Dice));
        EXPECT_EQ(r.Successes, c.Successes);
        EXPECT_EQ(r.Botch, c.Botch);
        EXPECT_EQ(r.Rerolls.size(), c.Rerolls);
        // Every die drawn shows up either in Dice or in Rerolls. A pool emptied by the penalty
        // draws none at all.
        EXPECT_EQ(r.Dice.size() + r.Rerolls.size(), c.Dice.size()) << "every die is shown";
    }
}

TEST(Dice, ARollOfTensStops)
{
    // A source that only rolls 10s would re-roll forever, so MaxRerolls caps it. The result is one
    // pool success plus one success per re-roll.
    const RollResult r = RollDice({1, 6, true}, [] { return 10; });
    EXPECT_EQ(r.Rerolls.size(), std::size_t(MaxRerolls));
    EXPECT_EQ(r.Successes, 1 + MaxRerolls);
}

TEST(Dice, ResultsInWords)
{
    RollResult r;
    r.Dice = {10, 7, 1};
    r.Rerolls = {4};
    r.Successes = 1;
    EXPECT_EQ(DiceText(r), u"10 7 1 + 4"_qs);
    EXPECT_EQ(ResultText(r), u"1 success"_qs);
    r.Successes = 3;
    EXPECT_EQ(ResultText(r), u"3 successes"_qs);
    r.Successes = 0;
    EXPECT_EQ(ResultText(r), u"Failure"_qs);
    r.Botch = true;
    EXPECT_EQ(ResultText(r), u"Botch"_qs);
    r.Willpower = true;
    r.Difficulty = 7;
    const RollLogEntry entry{QDateTime(QDate(2026, 4, 2), QTime(21, 4)), u"Wits + Alertness"_qs, r};
    EXPECT_EQ(RollLine(entry),
              u"21:04 Wits + Alertness, difficulty 7, Willpower: 10 7 1 + 4 = Botch"_qs);
    EXPECT_EQ(DiceText(RollResult{}), u"no dice"_qs);
}

TEST(Dice, TheLogKeepsTheLastFifty)
{
    RollLog log;
    // Sixty entries are pushed into a log of fifty. Entries 0 to 9 are dropped, so "10" is the
    // oldest one kept.
    for (int i = 0; i < 60; ++i)
        log.Add({QDateTime(), QString::number(i), {}});
    ASSERT_EQ(log.Entries().size(), std::size_t(RollLog::Capacity));
    EXPECT_EQ(log.Entries().front().Pool, u"59"_qs) << "newest first";
    EXPECT_EQ(log.Entries().back().Pool, u"10"_qs);
}

TEST(Dice, TheSameSeedRollsTheSameDice)
{
    // Equal seeds must give equal results. With twenty dice, seed 8 is expected to differ from
    // seed 7.
    DiceRoller a(7), b(7), c(8);
    const RollRequest request{20, 6, true};
    const RollResult ra = a.Roll(request);
    EXPECT_EQ(ra, b.Roll(request));
    EXPECT_NE(ra.Dice, c.Roll(request).Dice);
}

// 100,000 pools of three dice at difficulty 6 from a seeded generator: the first
// die of each pool shows each face a tenth of the time, and the pools botch as
// often as the exact figure says (no die of 6 or more, but not all of 2 to 5).
TEST(Dice, ManyPoolsFollowTheExactOdds)
{
    constexpr int Pools = 100'000;
    DiceRoller roller(20260415);
    // Indexed directly by face value from 1 to 10, so element 0 stays unused.
    std::array<int, 11> faces{};
    int botches = 0;
    for (int i = 0; i < Pools; ++i) {
        const RollResult r = roller.Roll({3, 6});
        ASSERT_EQ(r.Dice.size(), 3u);
        ASSERT_GE(r.Dice[0], 1);
        ASSERT_LE(r.Dice[0], 10);
        ++faces[r.Dice[0]];
        botches += r.Botch ? 1 : 0;
    }
    // Pearson's chi-square over the ten faces, 9 degrees of freedom: 27.88 is
    // exceeded by chance one time in a thousand.
    double chiSquare = 0;
    for (int face = 1; face <= 10; ++face) {
        // 10,000 rolls per face.
        const double expected = Pools / 10.0;
        chiSquare += (faces[face] - expected) * (faces[face] - expected) / expected;
    }
    EXPECT_LT(chiSquare, 27.88);
    const double exactBotch = std::pow(0.5, 3) - std::pow(0.4, 3); // 0.061
    // Standard error of a binomial proportion: sqrt(0.061 × 0.939 / 100,000) ≈ 0.00076, so four of
    // them allow about ±0.003.
    const double sd = std::sqrt(exactBotch * (1 - exactBotch) / Pools);
    EXPECT_NEAR(double(botches) / Pools, exactBotch, 4 * sd);
}
