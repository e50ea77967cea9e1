/*
 * Checks ComputeFreebieTally, which prices freebie-bought dots, merits, Humanity and backgrounds
 * against a budget of 15 that flaws and the Age bonus raise. It reports a spent/budget caption and
 * how much Humanity was actually bought. The first test isolates each price in a table of cases.
 * The second builds a FreebieInput from the other rule functions' results, chaining them the way a
 * whole sheet does.
 */
#include "rules/Freebies.h"
#include "PrintQt.h"
#include "rules/Generation.h"
#include "rules/MeritsFlaws.h"

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

TEST(FreebieTally, PricesEachKindOfDot)
{
    const std::vector<BackgroundRow> age2Within = {{u"Age"_qs, 2, 0}};
    const std::vector<BackgroundRow> age2Bought = {{u"Age"_qs, 2, 2}};
    // Each row buys one dot with freebies, and the expected 10 reads as 4 each for the two Elder
    // rows and 1 each for Generation and the lowercase "age". The lowercase row is therefore not
    // priced as Age.
    const std::vector<BackgroundRow> mixed = {{u"Elder Status"_qs, 1, 1},
                                              {u"Elder Generation"_qs, 1, 1},
                                              {u"Generation"_qs, 1, 1},
                                              {u"age"_qs, 1, 1}}; // names compare exactly
    // Builds a default FreebieInput and lets the lambda set only the fields a case is about, so
    // every other field keeps its default.
    auto input = [](auto change) {
        FreebieInput in;
        change(in);
        return in;
    };
    struct Case
    {
        const char* Name;
        FreebieInput In;
        const char16_t* Caption;
        int HumanityBought;
    };
    // The expected captions give the prices per dot: attributes 5, out-of-clan disciplines 7,
    // abilities 2, virtues 2 (4 under elder rules), Humanity 1 (5 under elder rules) and Willpower
    // 2 (5 under elder rules).
    const Case cases[] = {
        {"a fresh character", {}, u"0/15", 0},
        {"an attribute dot and an out-of-clan discipline dot", input([](auto& in) {
             in.AttributeFreebies = 1;
             in.DisciplineFreebies = 1;
         }),
         u"12/15", 0},
        {"ability dots", input([](auto& in) { in.AbilityFreebies = 3; }), u"6/15", 0},
        {"a virtue dot", input([](auto& in) { in.VirtueFreebies = 1; }), u"2/15", 0},
        {"a virtue dot under elder rules", input([](auto& in) {
             in.VirtueFreebies = 1;
             in.ElderRules = true;
         }),
         u"4/15", 0},
        {"secondary dots at half cost", input([](auto& in) { in.SecAbilityFreebies = 3; }), u"3/15",
         0},
        {"secondary dots at normal cost", input([](auto& in) {
             in.SecAbilityFreebies = 3;
             // At factor 1.0 three secondary dots cost 6, so the default factor halves them to 3.
             in.SecondaryCostFactor = 1.0f;
         }),
         u"6/15", 0},
        {"Age within the background points", input([&](auto& in) {
             in.Backgrounds = age2Within;
             // The bonus is added to the budget, 15 + 55 = 70, while Age dots covered by
             // background points cost nothing.
             in.AgeFreebieBonus = 55;
         }),
         u"0/70", 0},
        {"Age bought with freebies", input([&](auto& in) {
             // Two Age dots bought with freebies cost 8, so Age is priced at 4 a dot.
             in.Backgrounds = age2Bought;
             in.AgeFreebieBonus = 55;
         }),
         u"8/70", 0},
        {"elder backgrounds cost four", input([&](auto& in) { in.Backgrounds = mixed; }), u"10/15",
         0},
        {"flaws raise the budget", input([](auto& in) { in.FlawPointsTotal = 9; }), u"0/24", 0},
        {"merits are paid first", input([](auto& in) { in.MeritPointsTotal = 4; }), u"4/15", 0},
        {"Humanity bought", input([](auto& in) { in.HumanityBought = 2; }), u"2/15", 2},
        {"Humanity bought under elder rules", input([](auto& in) {
             in.HumanityBought = 2;
             in.ElderRules = true;
         }),
         u"10/15", 2},
        {"Humanity bought beyond ten dots is dropped", input([](auto& in) {
             in.Conscience = 5;
             in.SelfControl = 5;
             // Conscience plus SelfControl already reaches ten, so the purchase is discarded and
             // HumanityBought comes back 0 instead of being charged.
             in.HumanityBought = 3;
         }),
         u"0/15", 0},
        {"Age leaves room for bought Humanity", input([](auto& in) {
             in.Conscience = 5;
             in.SelfControl = 5;
             // The penalty lowers the starting Humanity to 5 + 5 - 2 = 8, leaving room for only 2
             // of the 3 bought dots.
             in.AgeHumanityPenalty = -2;
             in.HumanityBought = 3;
         }),
         u"2/15", 2},
        {"Age beyond the virtues leaves ten dots to buy from 0", input([](auto& in) {
             // The virtues are 0 here, so 0 + 0 - 5 would start below zero. The count starts from
             // 0 instead, which caps 12 bought dots at 10.
             in.AgeHumanityPenalty = -5;
             in.HumanityBought = 12;
         }),
         u"10/15", 10},
        {"Willpower dots", input([](auto& in) { in.WillpowerFreebies = 2; }), u"4/15", 0},
        {"Willpower dots under elder rules", input([](auto& in) {
             in.WillpowerFreebies = 2;
             in.ElderRules = true;
         }),
         u"10/15", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const FreebieTotals totals = ComputeFreebieTally(c.In);
        EXPECT_EQ(totals.Caption(), QString::fromUtf16(c.Caption));
        EXPECT_EQ(totals.HumanityBought, c.HumanityBought);
    }
}

// The pass's chain from ratings to the tally: budgets mark the dots, merits and
// flaws come from their rows, the Age background from the generation step.
TEST(FreebieTally, FollowsTheBudgetsOfAWholeSheet)
{
    // The expected 5 attribute freebies fit only if each attribute's first dot is free: 2 + 4 + 2
    // = 8 dots against 7 points.
    const TripleBudget physical = ComputeTripleBudget({3, 5, 3}, 7); // one dot over
    const TripleBudget social = ComputeTripleBudget({2, 2, 1}, 5);
    const TripleBudget mental = ComputeTripleBudget({2, 2, 2}, 3);
    // Four discipline dots against 3 points leave one dot over, which the tally prices at 7.
    const RowBudget disciplines = ComputeDisciplineBudget(std::vector<int>{2, 1, 0, 1}, 3);
    const std::vector<int> backgroundRatings = {3, 2, 0};
    const RowBudget backgroundBudget = ComputeBackgroundBudget(backgroundRatings, 5);
    // The empty third row stands for the sheet's free last row. Each row's Freebies is copied from
    // the background budget, and all are zero here because 3 + 2 dots fit the 5 points.
    std::vector<BackgroundRow> backgrounds = {{u"Age"_qs, 3, 0}, {u"Resources"_qs, 2, 0}, {}};
    for (size_t i = 0; i < backgrounds.size(); ++i)
        backgrounds[i].Freebies = backgroundBudget.Freebies[i];
    // Only the Age effect is taken from the generation step, and Age 3 gives a bonus of 75.
    const GenerationStep generation = ComputeGenerationStep(u"13th", 13, false, backgrounds);
    const std::vector<QString> merits = {u"Huge Size (4)"_qs, {}};
    const std::vector<QString> flaws = {u"Short (1)"_qs, u"Deep Sleeper (1)"_qs, {}};
    const MeritFlawTotals meritsFlaws = ComputeMeritFlawTotals(merits, flaws);

    auto sum = [](const auto& freebies) {
        return std::accumulate(freebies.begin(), freebies.end(), 0);
    };
    FreebieInput in;
    in.AttributeFreebies = sum(physical.Freebies) + sum(social.Freebies) + sum(mental.Freebies);
    in.DisciplineFreebies = sum(disciplines.Freebies);
    in.Backgrounds = backgrounds;
    in.AgeFreebieBonus = generation.Age.AgeFreebieBonus;
    in.MeritPointsTotal = meritsFlaws.MeritPointsTotal;
    in.FlawPointsTotal = meritsFlaws.FlawPointsTotal;

    // 5 (attribute) + 7 (discipline) + 4 (merit); 15 + 2 (flaws) + 75 (Age 3)
    EXPECT_EQ(ComputeFreebieTally(in).Caption(), u"16/92"_qs);
}
