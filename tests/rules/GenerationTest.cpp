/*
 * Exercises the generation rules: the table of trait limits and blood pools for 3rd to 15th
 * generation, how its ordinal text is written and read back, where blood-pool squares are laid
 * out, the Golconda limits and the Age background's effects. It also checks how the Generation
 * background moves the generation. ComputeGenerationChange is checked both for the background edit
 * it proposes when a generation is picked and for the limits it derives. Elder discipline budgets
 * and derangement counts close the file.
 */
#include "rules/Generation.h"
#include "PrintQt.h"

#include <gtest/gtest.h>
#include <vector>

using Kind = GenerationBackgroundEdit::Kind;

// Every generation from 3rd to 15th must have a row. Values outside that range, including 2 and
// 16, give no row.
TEST(GenerationTable, ThirdToFifteenth)
{
    struct Case
    {
        int Generation, MaxTraitRating, BloodPool, Rows;
        const char16_t* Text;
    };
    const Case cases[] = {
        {3, 10, 0, 0, u"3rd"},   {4, 9, 50, 5, u"4th"},   {5, 8, 40, 4, u"5th"},
        {6, 7, 30, 3, u"6th"},   {7, 6, 20, 2, u"7th"},   {8, 5, 15, 1, u"8th"},
        {9, 5, 14, 1, u"9th"},   {10, 5, 13, 1, u"10th"}, {11, 5, 12, 1, u"11th"},
        {12, 5, 11, 1, u"12th"}, {13, 5, 10, 1, u"13th"}, {14, 5, 10, 1, u"14th"},
        {15, 5, 10, 1, u"15th"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Generation);
        const std::optional<GenerationRow> row = GenerationTable(c.Generation);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->MaxTraitRating, c.MaxTraitRating);
        EXPECT_EQ(row->BloodPool, c.BloodPool);
        EXPECT_EQ(row->BloodPoolRows, c.Rows);
        EXPECT_EQ(GenerationText(c.Generation), QString::fromUtf16(c.Text));
        EXPECT_EQ(ReadGenerationNumber(GenerationText(c.Generation)), c.Generation);
        // A panel 200 wide fits every pool here, so Shown equals the full pool, and 3rd generation
        // shows no squares.
        EXPECT_EQ(LayoutBloodPool(c.Generation, 200).Shown, c.BloodPool);
    }
    for (int outside : {-1, 0, 2, 16, 99})
        EXPECT_FALSE(GenerationTable(outside)) << outside;
}

// Squares sit 12 apart in rows of at most ten, and every row starts where the widest row is
// centred in the panel. Integer halving truncates toward zero, so with width 201, 83 / 2 gives 41.
// Each further row moves down 12 from 115.
TEST(GenerationTable, BloodPoolSquaresAreCentred)
{
    struct Case
    {
        int Generation, PanelWidth, Square;
        QPoint Expected;
    };
    const Case cases[] = {
        {13, 200, 0, {41, 115}},                            // ten squares: (200 - 118) / 2
        {13, 200, 9, {149, 115}},  {10, 200, 0, {23, 115}}, // thirteen: (200 - 154) / 2
        {10, 200, 12, {167, 115}}, {5, 200, 0, {41, 115}},  // rows of ten
        {5, 200, 39, {149, 151}},  {4, 201, 10, {41, 127}},
        {8, 101, 0, {-38, 115}}, // (101 - 178) / 2 truncates toward zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Generation << " square " << c.Square);
        EXPECT_EQ(LayoutBloodPool(c.Generation, c.PanelWidth).Squares[c.Square], c.Expected);
    }
    // Outside the table no squares are shown.
    EXPECT_EQ(LayoutBloodPool(16, 200).Shown, 0);
}

// Choice 0 leaves both limits at the generation's. Choice 1 lifts only disciplines to 10, and
// choice 2 lifts traits and disciplines to 10. Without Golconda the choice is ignored, and 4th
// generation keeps its 9 under choice 0.
TEST(GenerationTable, GolcondaLiftsTheLimits)
{
    struct Case
    {
        int Generation;
        bool Golconda;
        int Choice, MaxTraitRating, DisciplineMax;
    };
    const Case cases[] = {
        {13, false, 2, 5, 5},  {13, true, 0, 5, 5}, {13, true, 1, 5, 10},
        {13, true, 2, 10, 10}, {4, true, 0, 9, 9},  {4, false, 1, 9, 9},
    };
    for (const Case& c : cases) {
        const int max = MaxTraitRatingFor(c.Generation, c.Golconda, c.Choice);
        EXPECT_EQ(max, c.MaxTraitRating) << c.Generation << " choice " << c.Choice;
        EXPECT_EQ(DisciplineMaxDots(max, c.Golconda, c.Choice), c.DisciplineMax)
            << c.Generation << " choice " << c.Choice;
    }
    // The cross-out width is pinned at 133 for a trait limit of 5, and the change test below pins
    // 153 for a limit of 7.
    EXPECT_EQ(AppCrossOutWidth(5), 133);
}

// Leading spaces and a sign are accepted and text after the digits is ignored. With no digits at
// the start the result is 0.
TEST(GenerationText, ReadsTheLeadingNumber)
{
    const std::pair<const char16_t*, int> cases[] = {
        {u"13th", 13}, {u" 7th", 7}, {u"", 0}, {u"th", 0}, {u"-2", -2}, {u"+5x", 5},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(ReadGenerationNumber(QStringView(text)), number)
            << QString::fromUtf16(text).toStdString();
}

TEST(AgeBackground, BonusAndHumanityPenalty)
{
    // Ratings above 5 repeat the rating-5 effect: a bonus of 100 freebies and a Humanity penalty
    // of 5.
    const std::array<std::pair<int, int>, 8> table = {
        {{0, 0}, {30, -1}, {55, -2}, {75, -3}, {90, -4}, {100, -5}, {100, -5}, {100, -5}}};
    for (int rating = 0; rating < 8; ++rating) {
        const AgeEffect age = AgeEffectFor(rating);
        EXPECT_EQ(age.AgeFreebieBonus, table[rating].first) << rating;
        EXPECT_EQ(age.AgeHumanityPenalty, table[rating].second) << rating;
    }
}

// With a Generation rating, the result is the starting generation less that rating, floored at
// 3rd, so 7 - 5 gives 3rd, not 2nd. Without one, a listed generation weaker than the starting one
// is kept unless the starting generation just changed, and a stronger one falls back to the
// starting generation. Elder Generation counts as the background too, and only the Age row feeds
// the Age effect.
TEST(GenerationStep, FollowsTheGenerationBackground)
{
    struct Case
    {
        const char* Name;
        const char16_t* Text;
        int Starting;
        bool StartingChanged;
        std::vector<BackgroundRow> Backgrounds;
        const char16_t* Expected;
        AgeEffect Age = {};
    };
    const Case cases[] = {
        {"each dot lowers the generation", u"13th", 13, false, {{u"Generation"_qs, 3}}, u"10th"},
        {"a weaker generation from the list stays", u"15th", 13, false, {}, u"15th"},
        {"a lower one needs the background", u"11th", 13, false, {}, u"13th"},
        {"third is the floor", u"7th", 7, false, {{u"Generation"_qs, 5}}, u"3rd"},
        {"a new starting generation", u"15th", 10, true, {}, u"10th"},
        {"a new starting generation with the background",
         u"15th",
         10,
         true,
         {{u"Elder Generation"_qs, 2}},
         u"8th"},
        {"the last Generation row wins",
         u"13th",
         13,
         false,
         {{u"Generation"_qs, 1}, {u"Generation"_qs, 2}},
         u"11th"},
        {"names compare exactly", u"13th", 13, false, {{u"generation"_qs, 3}}, u"13th"},
        {"Age", u"13th", 13, false, {{u"Resources"_qs, 2}, {u"Age"_qs, 3}}, u"13th", {75, -3}},
        {"Age rated 0", u"13th", 13, false, {{u"Age"_qs, 0}}, u"13th", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const GenerationStep step = ComputeGenerationStep(QStringView(c.Text), c.Starting,
                                                          c.StartingChanged, c.Backgrounds);
        EXPECT_EQ(step.Text, QString::fromUtf16(c.Expected));
        EXPECT_EQ(step.Age.AgeFreebieBonus, c.Age.AgeFreebieBonus);
        EXPECT_EQ(step.Age.AgeHumanityPenalty, c.Age.AgeHumanityPenalty);
    }
}

// An Add goes into the last row only when that row is both unnamed and rated 0; a full list, a
// named last row or a rated one yields the default edit. With existing Generation rows, the last
// one is edited. It is set to the difference from the starting generation, set to 0 on returning
// to it, or dropped for a weaker generation.
TEST(GenerationChange, AdjustsTheGenerationBackground)
{
    const std::vector<BackgroundRow> freeRowOnly = {{u"Resources"_qs, 2}, {}};
    const std::vector<BackgroundRow> withGeneration = {
        {u"Generation"_qs, 1}, {u"Allies"_qs, 1}, {u"Generation"_qs, 2}, {}};
    // MaxRows rows, all named, so no free row remains.
    std::vector<BackgroundRow> full(MaxRows, BackgroundRow{u"Allies"_qs, 1});
    const std::vector<BackgroundRow> lastRowUsed = {{u"Allies"_qs, 1}};
    // A nameless row rated 2 still counts as used.
    const std::vector<BackgroundRow> lastRowRatedOnly = {{u"Allies"_qs, 1}, {{}, 2}};

    struct Case
    {
        const char* Name;
        const char16_t* Text;
        int Starting;
        bool Elder;
        std::span<const BackgroundRow> Rows;
        GenerationBackgroundEdit Edit;
    };
    const Case cases[] = {
        {"a lower generation adds the background",
         u"11th",
         13,
         false,
         freeRowOnly,
         {Kind::Add, 1, 2, u"Generation"_qs}},
        {"named for the elder rules",
         u"11th",
         13,
         true,
         freeRowOnly,
         {Kind::Add, 1, 2, u"Elder Generation"_qs}},
        {"the starting generation adds nothing", u"13th", 13, false, freeRowOnly, {}},
        {"the last Generation row is set",
         u"10th",
         13,
         false,
         withGeneration,
         {Kind::SetRating, 2, 3, {}}},
        {"back to the starting generation",
         u"13th",
         13,
         false,
         withGeneration,
         {Kind::SetRating, 2, 0, {}}},
        {"a weaker generation drops it",
         u"15th",
         13,
         false,
         withGeneration,
         {Kind::Drop, 2, 0, {}}},
        {"the floor lowers the background",
         u"3rd",
         7,
         false,
         withGeneration,
         {Kind::SetRating, 2, 4, {}}},
        {"a full list overwrites nothing", u"11th", 13, false, full, {}},
        {"nor does a used last row", u"11th", 13, false, lastRowUsed, {}},
        {"nor a rated last row", u"11th", 13, false, lastRowRatedOnly, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Apart from the starting generation and the elder rules, the RuleSettings are left at
        // their defaults, and the panel width matches the layout tests.
        RuleSettings rules;
        rules.StartingGeneration = c.Starting;
        rules.ElderRules = c.Elder;
        const auto change = ComputeGenerationChange(QStringView(c.Text), rules, c.Rows, 200);
        ASSERT_TRUE(change);
        EXPECT_EQ(change->Background.Action, c.Edit.Action);
        EXPECT_EQ(change->Background.Row, c.Edit.Row);
        EXPECT_EQ(change->Background.Rating, c.Edit.Rating);
        EXPECT_EQ(change->Background.Name, c.Edit.Name);
    }
}

// Starting at 7th and picking 6th with Golconda choice 1 gives the 6th generation's trait limit of
// 7, disciplines lifted to 10, a 30-point pool and a per-turn index of 3.
TEST(GenerationChange, SetsLimitsAndIgnoresGenerationsOutsideTheTable)
{
    RuleSettings rules;
    rules.StartingGeneration = 7;
    rules.GolcondaEnabled = true;
    rules.GolcondaChoice = 1;
    const std::vector<BackgroundRow> rows = {
        {u"Age"_qs, 1}, {u"Resources"_qs, 1}, {u"Elder Status"_qs, 1}, {u"Elder Generation"_qs, 1}};
    const auto change = ComputeGenerationChange(u"6th", rules, rows, 200);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->MaxTraitRating, 7);
    EXPECT_EQ(change->DisciplineMaxDots, 10);
    EXPECT_EQ(change->AppCrossOutWidth, 153);
    EXPECT_EQ(change->BloodPool.Shown, 30);
    EXPECT_EQ(change->BloodPerTurnIndex, 3);
    // Age and the two Elder rows stay capped at 5. Resources and the rows past the four given
    // follow the trait limit of 7.
    const std::array<int, 6> maxDots = {5, 7, 5, 5, 7, 7};
    for (size_t i = 0; i < maxDots.size(); ++i)
        EXPECT_EQ(change->BackgroundMaxDots[i], maxDots[i]) << i;

    // Ordinals outside 3rd to 15th, and text without a leading number, give no change at all.
    for (const char16_t* text : {u"2nd", u"16th", u"", u"Thirteenth"})
        EXPECT_FALSE(ComputeGenerationChange(QStringView(text), rules, rows, 200))
            << QString::fromUtf16(text).toStdString();
}

TEST(GenerationData, BloodPerTurnAndElderNames)
{
    // The caption index is the generation less 3, so 3rd reads entry 0 and 5th reads entry 2,
    // while 6th points past this three-entry list.
    const QStringList perTurn = {u"Unknown"_qs, u"10"_qs, u"8"_qs};
    EXPECT_EQ(BloodPerTurnCaption(perTurn, 3), u"Unknown"_qs);
    EXPECT_EQ(BloodPerTurnCaption(perTurn, 5), u"8"_qs);
    EXPECT_EQ(BloodPerTurnCaption(perTurn, 6), QString()) << "a missing record shows nothing";

    // A name is switched only when it does not already match the elder setting, and Elder Status
    // is left alone here.
    EXPECT_EQ(ElderSwitchedBackgroundName(u"Generation", true), u"Elder Generation"_qs);
    EXPECT_EQ(ElderSwitchedBackgroundName(u"Elder Generation", false), u"Generation"_qs);
    EXPECT_FALSE(ElderSwitchedBackgroundName(u"Generation", false));
    EXPECT_FALSE(ElderSwitchedBackgroundName(u"Elder Generation", true));
    EXPECT_FALSE(ElderSwitchedBackgroundName(u"Elder Status", true));
}

// The expected values read the first three rows as the clan's; clan rows spend points first and
// out-of-clan rows take what is left. Under Dirty Secrets an out-of-clan row is locked by its
// rating less the lowest clan rating, and with Elysium the out-of-clan dots beyond half the points
// are locked. Locked dots are charged as freebies. A rating under the lowest gives a negative lock
// that costs nothing: 1 - 3 = -2.
TEST(ElderDisciplineBudget, LocksOutOfClanDots)
{
    struct Case
    {
        const char* Name;
        std::vector<int> Ratings;
        int Points;
        bool Elysium, DirtySecrets;
        std::vector<int> Locked, Freebies;
        const char16_t* Tally;
    };
    const Case cases[] = {
        {"both options",
         {3, 3, 2, 4, 2},
         10,
         true,
         true,
         {0, 0, 0, 2, 0},
         {0, 0, 0, 2, 2},
         u"(10/10)"},
        {"points used by the clan rows",
         {1, 1, 1, 2},
         3,
         false,
         false,
         {0, 0, 0, 0},
         {0, 0, 0, 2},
         u"(3/3)"},
        {"points left for an out-of-clan row",
         {1, 0, 0, 2},
         3,
         false,
         false,
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         u"(3/3)"},
        {"Dirty Secrets: not above the lowest clan discipline",
         {2, 3, 4, 3},
         20,
         false,
         true,
         {0, 0, 0, 1},
         {0, 0, 0, 1},
         u"(11/20)"},
        {"Dirty Secrets below the lowest",
         {3, 3, 3, 1},
         10,
         false,
         true,
         {0, 0, 0, -2},
         {0, 0, 0, 0},
         u"(10/10)"},
        {"Elysium: half of the points at most",
         {0, 0, 0, 3},
         4,
         true,
         false,
         {0, 0, 0, 1},
         {0, 0, 0, 1},
         u"(2/4)"},
        {"Elysium halves toward zero",
         {0, 0, 0, 3},
         5,
         true,
         false,
         {0, 0, 0, 1},
         {0, 0, 0, 1},
         u"(2/5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ElderDisciplineBudget budget =
            ComputeElderDisciplineBudget(c.Ratings, c.Points, c.Elysium, c.DirtySecrets);
        // The result arrays can be longer than the rows given, so only the first n entries are
        // compared.
        const size_t n = c.Ratings.size();
        EXPECT_EQ(std::vector<int>(budget.DisciplineLockedDots.begin(),
                                   budget.DisciplineLockedDots.begin() + n),
                  c.Locked);
        EXPECT_EQ(
            std::vector<int>(budget.Budget.Freebies.begin(), budget.Budget.Freebies.begin() + n),
            c.Freebies);
        EXPECT_EQ(budget.Budget.Tally(), QString::fromUtf16(c.Tally));
    }
}

// Each rating above five in any list counts one derangement: the attribute 6 and the background 6
// give 2, and a rating of exactly 5 counts none. The caption uses the singular for 1.
TEST(Derangements, CountRatingsAboveFive)
{
    const std::array<int, 9> attributes = {6, 1, 1, 1, 1, 1, 1, 1, 1};
    const std::array<int, 9> plain = {5, 1, 1, 1, 1, 1, 1, 1, 1};
    const std::vector<int> backgrounds = {6, 0};
    const std::vector<int> none;

    EXPECT_EQ(CountDerangements({attributes, backgrounds}), 2);
    EXPECT_EQ(CountDerangements({plain, backgrounds}), 1);
    EXPECT_EQ(CountDerangements({plain, none}), 0);
    EXPECT_EQ(DerangementCaption(2), u"Elder character should have 2 derangements"_qs);
    EXPECT_EQ(DerangementCaption(1), u"Elder character should have 1 derangement"_qs);
}
