/*
 * Table-driven checks of the budget rules, each feeding plain numbers to one function: freebies
 * clamped like a dot control, three traits that each keep a free dot, ability points under rating
 * limits with cheaper secondaries, clan discipline and background rows, Humanity and Willpower
 * following the virtues, and bought dots when a rating is set directly. Each case compares the
 * per-row freebies and the Tally text. Rows trims the fixed MaxRows arrays to a case's length, so
 * rows past the input are ignored except in RowBudgets, which checks them separately.
 */
#include "rules/Budgets.h"
#include "PrintQt.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The first n entries of a row result, for comparing with a short expectation.
std::vector<int> Rows(const std::array<int, MaxRows>& freebies, size_t n)
{
    // n must not exceed MaxRows; the first n entries are copied into a new vector.
    return {freebies.begin(), freebies.begin() + n};
}

} // namespace

TEST(ClampFreebies, ActsLikeTheDotControl)
{
    struct Case
    {
        long long Freebies;
        int Filled, MinDots, Expected;
    };
    // The expected result is the freebies clamped to 0 .. Filled - MinDots: 7 of 4 with MinDots 1
    // gives 3, -3 gives 0, and 1 of 1 with MinDots 1 gives 0.
    const Case cases[] = {
        {7, 4, 0, 4}, {7, 4, 1, 3}, {7, 0, 1, 0}, {-3, 4, 0, 0},
        {2, 4, 1, 2}, {1, 1, 1, 0}, {1, 1, 0, 1}, {0, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampFreebies(c.Freebies, c.Filled, c.MinDots), c.Expected)
            << c.Freebies << " of " << c.Filled << ", MinDots " << c.MinDots;
}

TEST(TripleBudget, ChargesAboveTheFreeDotInOrder)
{
    struct Case
    {
        std::array<int, 3> Ratings;
        int Budget;
        std::array<int, 3> Freebies;
        const char16_t* Tally;
    };
    // Each rating charges its dots above the first against the budget in order, and the excess
    // becomes freebies on the later traits: {2,5,5} charges 1 + 4 + 4 = 9 against 7, so the last
    // trait takes 2. With {5,5,5} and 3, the first trait uses the 3 and keeps 1 over, and the
    // others keep 4 each. With a budget of -2, the one charged dot is a freebie.
    const Case cases[] = {
        {{2, 5, 5}, 7, {0, 0, 2}, u"(9/7)"},
        {{5, 5, 1}, 7, {0, 1, 0}, u"(8/7)"}, // the overspent dot cannot sit on the free dot
        {{1, 1, 1}, 7, {0, 0, 0}, u"(0/7)"},
        {{3, 3, 3}, 6, {0, 0, 0}, u"(6/6)"},
        {{5, 5, 5}, 3, {1, 4, 4}, u"(12/3)"},
        {{2, 1, 1}, -2, {1, 0, 0}, u"(1/-2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Tally).toStdString());
        const TripleBudget budget = ComputeTripleBudget(c.Ratings, c.Budget);
        EXPECT_EQ(budget.Freebies, c.Freebies);
        EXPECT_EQ(budget.Tally(), QString::fromUtf16(c.Tally));
    }
}

TEST(AbilityBudget, SharesTheColumnPointsUnderTheRatingLimits)
{
    struct Case
    {
        const char* Name;
        std::vector<int> Primary, Secondary;
        AbilityRules Rules;
        std::vector<int> Freebies, SecFreebies;
        const char16_t* Tally;
    };
    // Rules are read as the case names use them: points, a deduction (Inept's 5 turns 13 into 8),
    // primary limit, secondary limit, secondary cost. First case: the 4 is one over the limit of
    // 3, a freebie left out of the tally; the rest charges 3+3+3+3+3 = 15 against 13, so the last
    // row takes 2.
    const Case cases[] = {
        {"dots above the limit and after the points run out",
         {4, 3, 3, 3, 3},
         {},
         {13, 0, 3, 3, 0.5f},
         {1, 0, 0, 0, 2},
         {},
         u"(15/13)"},
        {"no penalty", {3, 3, 3, 3}, {}, {13, 0, 3, 3, 0.5f}, {0, 0, 0, 0}, {}, u"(12/13)"},
        {"Inept takes five points",
         {3, 3, 3, 3},
         {},
         {13, 5, 3, 3, 0.5f},
         {0, 0, 1, 3},
         {},
         u"(12/8)"},
        {"half cost: two secondary dots for one point",
         {3, 3, 2},
         {2},
         {9, 0, 3, 3, 0.5f},
         {0, 0, 0},
         {0},
         u"(9/9)"},
        {"normal cost", {3, 3, 2}, {2}, {9, 0, 3, 3, 1.0f}, {0, 0, 0}, {1}, u"(10/9)"},
        {"half points in the tally",
         {3, 3, 3},
         {1},
         {9, 0, 3, 3, 0.5f},
         {0, 0, 0},
         {1},
         u"(9.5/9)"},
        {"half points left",
         {3, 3, 3},
         {1, 2},
         {10, 0, 3, 3, 0.5f},
         {0, 0, 0},
         {0, 1},
         u"(10.5/10)"},
        {"secondary limit", {}, {5, 4}, {13, 0, 3, 2, 0.5f}, {}, {3, 2}, u"(2/13)"},
        {"overspent primaries leave a negative cap",
         {3, 3, 3, 3},
         {2},
         {9, 0, 3, 3, 0.5f},
         {0, 0, 0, 3},
         {2},
         u"(13/9)"},
        {"no limit", {5, 5, 5}, {}, {13, 0, 999, 999, 0.5f}, {0, 0, 2}, {}, u"(15/13)"},
        {"zero ratings cost nothing", {0, 0}, {0}, {0, 5, 3, 3, 0.5f}, {0, 0}, {0}, u"(0/-5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Half cost: {3,3,2} and a secondary 2 charge 8 + 1 = 9 of 9. At full cost it is 8 + 2 =
        // 10, so one secondary dot becomes a freebie. The tally keeps halves, as in 9.5.
        const AbilityBudget budget = ComputeAbilityBudget(c.Primary, c.Secondary, c.Rules);
        EXPECT_EQ(Rows(budget.Freebies, c.Primary.size()), c.Freebies);
        EXPECT_EQ(Rows(budget.SecFreebies, c.Secondary.size()), c.SecFreebies);
        EXPECT_EQ(budget.Tally(), QString::fromUtf16(c.Tally));
    }
}

TEST(RowBudgets, DisciplinesAndBackgrounds)
{
    struct Case
    {
        const char* Name;
        bool Disciplines;
        std::vector<int> Ratings;
        int Points;
        std::vector<int> Freebies;
        const char16_t* Tally;
    };
    // Clan rows fill the points in order, with overspend becoming freebies, and their tally stops
    // at the points: {2,2,2} with 3 shows (3/3). Rows past the third are freebies whatever the
    // points. Backgrounds are not capped: {3,0,4} with 5 gives 7/5, and the last row takes 2.
    const Case cases[] = {
        {"clan disciplines within the points", true, {2, 1, 0, 1}, 3, {0, 0, 0, 1}, u"(3/3)"},
        {"clan disciplines overspent", true, {2, 2, 2}, 3, {0, 1, 2}, u"(3/3)"},
        {"out-of-clan dots always cost", true, {0, 0, 0, 2, 3}, 10, {0, 0, 0, 2, 3}, u"(0/10)"},
        {"backgrounds", false, {3, 0, 4}, 5, {0, 0, 2}, u"(7/5)"},
        {"no background points", false, {1, 2}, 0, {1, 2}, u"(3/0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const RowBudget budget = c.Disciplines ? ComputeDisciplineBudget(c.Ratings, c.Points)
                                               : ComputeBackgroundBudget(c.Ratings, c.Points);
        EXPECT_EQ(Rows(budget.Freebies, c.Ratings.size()), c.Freebies);
        EXPECT_EQ(budget.Tally(), QString::fromUtf16(c.Tally));
        // Rows beyond the input must stay 0 in the fixed array.
        for (size_t i = c.Ratings.size(); i < MaxRows; ++i)
            EXPECT_EQ(budget.Freebies[i], 0);
    }
}

TEST(VirtueFollow, HumanityAndWillpowerFollowTheVirtues)
{
    // Each case starts from VirtueFollowInput's defaults and applies only its own changes.
    auto input = [](auto change) {
        VirtueFollowInput in;
        change(in);
        return in;
    };
    struct Case
    {
        const char* Name;
        VirtueFollowInput In;
        VirtueFollow Out; // Humanity, its freebies, Willpower, its freebies
    };
    // For example, in the first case Conscience 2 + Self-Control 3 + 2 bought gives Humanity 7
    // with 2 freebies, and Courage 3 + 2 gives Willpower 5. Bought dots past ten are dropped and
    // not charged. The rating limit holds on the path of Humanity, whether the rating is detached
    // or not, but not on another path. Age subtracts from the virtue base, and bought dots count
    // from 0 once the base falls below it.
    const Case cases[] = {
        {"bought dots above the virtues",
         input([](auto& in) {
             in.Conscience = 2;
             in.SelfControl = 3;
             in.HumanityBought = 2;
             in.Courage = 3;
             in.WillpowerBought = 2;
         }),
         {7, 2, 5, 2}},
        {"the Humanity limit holds on the path of Humanity",
         input([](auto& in) {
             in.Conscience = 4;
             in.SelfControl = 3;
             in.MaxHumanityRating = 5;
         }),
         {5, 0, 1, 0}},
        {"and on no other path",
         input([](auto& in) {
             in.Conscience = 4;
             in.SelfControl = 3;
             in.MaxHumanityRating = 5;
             in.Path = u"Path of Lilith"_qs;
         }),
         {7, 0, 1, 0}},
        {"the limit holds when detached too",
         input([](auto& in) {
             in.HumanityDependent = false;
             in.Humanity = 8;
             in.MaxHumanityRating = 5;
         }),
         {5, 3, 1, 0}},
        {"Age lowers Humanity",
         input([](auto& in) {
             in.Conscience = 3;
             in.SelfControl = 3;
             in.AgeHumanityPenalty = -2;
         }),
         {4, 0, 1, 0}},
        {"ten at most",
         input([](auto& in) {
             in.Conscience = 5;
             in.SelfControl = 5;
             in.HumanityBought = 3;
         }),
         {10, 0, 1, 0}},
        {"detached ratings stay",
         input([](auto& in) {
             in.HumanityDependent = false;
             in.WillpowerDependent = false;
             in.Humanity = 4;
             in.Willpower = 5;
             in.Conscience = 2;
             in.SelfControl = 3;
             in.Courage = 2;
         }),
         {4, 0, 5, 3}},
        {"a negative limit leaves no dot",
         input([](auto& in) { in.MaxHumanityRating = -3; }),
         {0, 0, 1, 0}},
        {"Age beyond the virtues: Humanity at 0, nothing bought",
         input([](auto& in) { in.AgeHumanityPenalty = -3; }),
         {0, 0, 1, 0}},
        {"Age beyond the virtues: bought dots count from 0",
         input([](auto& in) {
             in.AgeHumanityPenalty = -5;
             in.HumanityBought = 2;
         }),
         {2, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const VirtueFollow out = ComputeVirtueFollow(c.In);
        EXPECT_EQ(out.Humanity, c.Out.Humanity);
        EXPECT_EQ(out.HumanityFreebies, c.Out.HumanityFreebies);
        EXPECT_EQ(out.Willpower, c.Out.Willpower);
        EXPECT_EQ(out.WillpowerFreebies, c.Out.WillpowerFreebies);
    }
}

TEST(RatingChange, BoughtDotsAndTheDetachQuestion)
{
    struct HumanityCase
    {
        const char* Name;
        int Rating, Conscience, SelfControl, Age;
        bool Dependent;
        int Max, Bought;
        bool Ask;
    };
    // Dots above Conscience + Self-Control + Age are bought, so 7 over 5 buys 2. A dependent
    // rating below that base asks to detach, except when the limit holds it down (5 against a base
    // of 7 with limit 5). With Age -3 the base of 3 + 3 is 3, so a rating of 5 buys 2.
    const HumanityCase humanity[] = {
        {"a click above the virtues", 7, 2, 3, 0, true, 999, 2, false},
        {"a click below asks", 4, 2, 3, 0, true, 999, 0, true},
        {"detached, no question", 4, 2, 3, 0, false, 999, 0, false},
        {"held at the limit, no question", 5, 4, 3, 0, true, 5, 0, false},
        {"Age counts in the base", 3, 3, 3, -3, true, 999, 0, false},
        {"Age makes room to buy", 5, 3, 3, -3, true, 999, 2, false},
        {"Age beyond the virtues: a 0 buys nothing", 0, 1, 1, -3, true, 999, 0, false},
        {"Age beyond the virtues: dots count from 0", 2, 1, 1, -5, true, 999, 2, false},
    };
    for (const HumanityCase& c : humanity) {
        SCOPED_TRACE(c.Name);
        const RatingChange change =
            HumanityRatingChange(c.Rating, c.Conscience, c.SelfControl, c.Age, c.Dependent, c.Max);
        EXPECT_EQ(change.Bought, c.Bought);
        EXPECT_EQ(change.AskDetach, c.Ask);
    }

    struct WillpowerCase
    {
        int Rating, Courage;
        bool Dependent;
        int Bought;
        bool Ask;
    };
    // Willpower works the same against Courage: 5 over 3 buys 2, 2 below 3 asks unless the rating
    // is already detached, and an equal rating buys nothing.
    const WillpowerCase willpower[] = {
        {5, 3, true, 2, false},
        {2, 3, true, 0, true},
        {2, 3, false, 0, false},
        {3, 3, true, 0, false},
    };
    for (const WillpowerCase& c : willpower) {
        const RatingChange change = WillpowerRatingChange(c.Rating, c.Courage, c.Dependent);
        EXPECT_EQ(change.Bought, c.Bought) << c.Rating << " over " << c.Courage;
        EXPECT_EQ(change.AskDetach, c.Ask) << c.Rating << " over " << c.Courage;
    }
}
