// The state at the table as a screen reader speaks it: every figure with what
// it counts, penalties in words, and a change told by the trackers it moved.
#include "play/PlayWords.h"

#include <gtest/gtest.h>

namespace {

// Fills a PlayState in its member order: a leading true, then blood, willpower and the bashing,
// lethal and aggravated counts as passed.
PlayState S(int blood, int willpower, int bashing, int lethal, int aggravated)
{
    return {true, blood, willpower, bashing, lethal, aggravated};
}

// The 10 and 3 come back in the change texts as "of 10" and "of 3", and the 7 matches the Levels
// given to the health cases.
const PlayLimits Limits{10, 1, 3, 7}; // 13th generation, Willpower 3, no extra level

// The words follow the sum of all three damage kinds, so 1 bashing plus 2 lethal makes 3, which is
// Injured. With 8 levels, 2 damage is Hurt with no penalty instead of minus 1.
TEST(PlayWords, HealthAtEveryLevelAndPastIt)
{
    const struct
    {
        PlayState State;
        int Levels;
        const char* Words;
    } cases[] = {
        {S(10, 3, 0, 0, 0), 7, "Healthy"},
        {S(10, 3, 1, 0, 0), 7, "Bruised, no wound penalty"},
        {S(10, 3, 2, 0, 0), 7, "Hurt, wound penalty minus 1"},
        {S(10, 3, 1, 2, 0), 7, "Injured, wound penalty minus 1"},
        {S(10, 3, 0, 4, 0), 7, "Wounded, wound penalty minus 2"},
        {S(10, 3, 0, 0, 6), 7, "Crippled, wound penalty minus 5"},
        {S(10, 3, 0, 7, 0), 7, "Incapacitated, cannot act"},
        {S(10, 3, 2, 0, 0), 8, "Hurt, no wound penalty"}, // the extra level
    };
    for (const auto& c : cases)
        EXPECT_EQ(HealthInWords(c.State, c.Levels).toStdString(), c.Words) << c.Words;
}

// Only trackers that differ are told: blood with the spent count, and damage as the health words.
// Two moved trackers join with a full stop, and no change gives an empty text.
TEST(PlayWords, AChangeToldByWhatItMoved)
{
    const struct
    {
        PlayState Before, After;
        int Spent;
        const char* Words;
    } cases[] = {
        {S(10, 3, 0, 0, 0), S(9, 3, 0, 0, 0), 1, "Blood 9 of 10, 1 spent this turn"},
        {S(9, 3, 0, 0, 0), S(10, 3, 0, 0, 0), 0, "Blood 10 of 10, 0 spent this turn"},
        {S(10, 3, 1, 1, 0), S(10, 3, 1, 2, 0), 0, "Injured, wound penalty minus 1"},
        {S(10, 3, 1, 0, 0), S(10, 3, 0, 0, 0), 0, "Healthy"},
        {S(10, 3, 0, 0, 0), S(10, 2, 0, 0, 0), 0, "Willpower 2 of 3"},
        // Healing with blood moves two trackers.
        {S(10, 3, 0, 1, 0), S(9, 3, 0, 0, 0), 1, "Blood 9 of 10, 1 spent this turn. Healthy"},
        {S(10, 3, 0, 0, 0), S(10, 3, 0, 0, 0), 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayChangeInWords(c.Before, c.After, Limits, c.Spent).toStdString(), c.Words);
}

// A roll reads its label, then botch, failure or the successes, then the dice with any rerolls
// after "again"; a roll with no dice omits the dice. DiceRolledText shows a penalty with a minus
// sign and the result, gives 2 − 5 as 0 dice rather than a negative count, and says "die" for one.
TEST(PlayWords, RollsAndTheirDice)
{
    RollResult botch;
    botch.Dice = {1, 3};
    botch.Botch = true;
    RollResult two;
    two.Dice = {9, 5, 9};
    two.Successes = 2;
    RollResult rerolled;
    rerolled.Dice = {10, 4};
    rerolled.Rerolls = {7};
    rerolled.Successes = 2;
    RollResult none;
    EXPECT_EQ(RollInWords(u"Strength"_qs, two), u"Strength: 2 successes. Dice 9 5 9"_qs);
    EXPECT_EQ(RollInWords(u"5 dice"_qs, botch), u"5 dice: botch. Dice 1 3"_qs);
    EXPECT_EQ(RollInWords(u"Wits + Alertness"_qs, rerolled),
              u"Wits + Alertness: 2 successes. Dice 10 4, again 7"_qs);
    EXPECT_EQ(RollInWords(u"0 dice"_qs, none), u"0 dice: failure"_qs);

    const struct
    {
        int Pool, Penalty;
        const char16_t* Text;
    } pools[] = {
        {4, 0, u"4 dice"},
        {1, 0, u"1 die"},
        {4, -1, u"4 \u2212 1 = 3 dice"},
        {3, -2, u"3 \u2212 2 = 1 die"},
        {2, -5, u"2 \u2212 5 = 0 dice"},
    };
    for (const auto& p : pools)
        EXPECT_EQ(DiceRolledText(p.Pool, p.Penalty), QString::fromUtf16(p.Text))
            << p.Pool << " " << p.Penalty;
}

} // namespace
