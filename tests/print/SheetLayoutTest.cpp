// The printed sheet's layout, worked out by hand for round measurements (a title
// 200 high, rows 100 high) so that every expected position can be checked on
// paper, and once for measurements that make the halves and thirds truncate.
#include "export/SheetLayout.h"

#include <cctype>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// The sheet as it starts: 10 standard abilities, no secondary ones, three clan
// disciplines, no backgrounds, merits or flaws, 13th generation.
SheetLayoutInput Fresh()
{
    SheetLayoutInput in;
    in.TitleHeight = 200;
    in.LineHeight = 100;
    return in;
}

struct Character
{
    std::string Label;
    SheetLayoutInput In;
    int TrackTop; // Y0
    int BloodRows;
    int BloodPerRow;
    std::optional<int> BloodBottom;
    int AdvantageRows;
    int HealthLevels;
    int PenaltyTop;
    std::optional<int> MeritHeading;
    std::optional<int> FlawHeading;
    int CombatHeadingTop;
    int Bottom;
};

SheetLayoutInput With(void (*change)(SheetLayoutInput&))
{
    SheetLayoutInput in = Fresh();
    change(in);
    return in;
}

const Character Characters[] = {
    // On a fresh sheet the health levels and the combat box end together at
    // Y0 + 12 rows, below the single row of blood.
    {"13th generation", Fresh(), 3700, 1, 10, 4800, 5, 7, 3800, {}, {}, 4200, 4900},
    {"8th generation: one long row",
     With([](SheetLayoutInput& in) { in.Generation = 8; }),
     3700,
     1,
     15,
     4800,
     5,
     7,
     3800,
     {},
     {},
     4200,
     4900},
    {"14th generation",
     With([](SheetLayoutInput& in) { in.Generation = 14; }),
     3700,
     1,
     10,
     4800,
     5,
     7,
     3800,
     {},
     {},
     4200,
     4900},
    {"15th generation",
     With([](SheetLayoutInput& in) { in.Generation = 15; }),
     3700,
     1,
     10,
     4800,
     5,
     7,
     3800,
     {},
     {},
     4200,
     4900},
    // Three rows of blood push the combat box and the bottom down.
    {"6th generation: three rows",
     With([](SheetLayoutInput& in) { in.Generation = 6; }),
     3700,
     3,
     10,
     5000,
     5,
     7,
     3800,
     {},
     {},
     4400,
     5100},
    {"4th generation: five rows",
     With([](SheetLayoutInput& in) { in.Generation = 4; }),
     3700,
     5,
     10,
     5200,
     5,
     7,
     3800,
     {},
     {},
     4600,
     5300},
    {"no generation number",
     With([](SheetLayoutInput& in) { in.Generation = 0; }),
     3700,
     0,
     0,
     {},
     5,
     7,
     3800,
     {},
     {},
     4200,
     4900},
    {"3rd generation",
     With([](SheetLayoutInput& in) { in.Generation = 3; }),
     3700,
     0,
     0,
     {},
     5,
     7,
     3800,
     {},
     {},
     4200,
     4900},
    {"16th generation",
     With([](SheetLayoutInput& in) { in.Generation = 16; }),
     3700,
     0,
     0,
     {},
     5,
     7,
     3800,
     {},
     {},
     4200,
     4900},
    // Without blood, a long list of merits sets the combat box and the bottom:
    // twelve entries two thirds of a row apart (66) below the heading.
    {"no blood, twelve merits",
     With([](SheetLayoutInput& in) {
         in.Generation = 0;
         in.MeritRowCount = 13;
     }),
     3700,
     0,
     0,
     {},
     5,
     7,
     3800,
     3600,
     {},
     4492 + 33, // a third of a row below the last merit
     5192 + 33},
    // Small lists still get five rows each; a count of 8 gives seven rows and
    // moves everything below down two rows.
    {"five disciplines, two backgrounds",
     With([](SheetLayoutInput& in) {
         in.DisciplineRowCount = 6;
         in.BackgroundRowCount = 3;
     }),
     3700,
     1,
     10,
     4800,
     5,
     7,
     3800,
     {},
     {},
     4200,
     4900},
    {"seven disciplines",
     With([](SheetLayoutInput& in) { in.DisciplineRowCount = 8; }),
     3900,
     1,
     10,
     5000,
     7,
     7,
     4000,
     {},
     {},
     4400,
     5100},
    {"seven backgrounds",
     With([](SheetLayoutInput& in) { in.BackgroundRowCount = 8; }),
     3900,
     1,
     10,
     5000,
     7,
     7,
     4000,
     {},
     {},
     4400,
     5100},
    // The extra health level adds a row to the health column and moves the
    // penalties one row down.
    {"extra health level",
     With([](SheetLayoutInput& in) { in.ExtraHealthLevel = true; }),
     3700,
     1,
     10,
     4800,
     5,
     8,
     3900,
     {},
     {},
     4300,
     5000},
    {"two merits and a flaw", With([](SheetLayoutInput& in) {
         in.MeritRowCount = 3;
         in.FlawRowCount = 2;
     }),
     3700, 1, 10, 4800, 5, 7, 3800, 3600, 3832, 4200, 4900},
    {"a flaw without merits",
     With([](SheetLayoutInput& in) { in.FlawRowCount = 2; }),
     3700,
     1,
     10,
     4800,
     5,
     7,
     3800,
     {},
     3600,
     4200,
     4900},
    // Three added abilities and two secondary rows, with their heading.
    {"added and secondary abilities",
     With([](SheetLayoutInput& in) {
         in.AbilityRowCount = 14;
         in.SecAbilityRowCount = 3;
     }),
     4333, // a third of a row more before the secondary heading
     1,
     10,
     5433,
     5,
     7,
     4433,
     {},
     {},
     4833,
     5533},
};

class CharacterLayout : public ::testing::TestWithParam<Character>
{
};

TEST_P(CharacterLayout, PlacesTheLowerHalfOfThePage)
{
    const Character& c = GetParam();
    const SheetLayout l = LayOutSheet(c.In);
    EXPECT_EQ(l.TrackTop, c.TrackTop);
    EXPECT_EQ(l.StatusHeadingTop, c.TrackTop - 100);
    EXPECT_EQ(l.BloodRows, c.BloodRows);
    EXPECT_EQ(l.BloodPerRow, c.BloodPerRow);
    if (c.BloodBottom) {
        EXPECT_EQ(l.BloodBottom, *c.BloodBottom);
    }
    EXPECT_EQ(l.BloodSquares().size(), static_cast<std::size_t>(c.BloodRows * c.BloodPerRow));
    EXPECT_EQ(l.AdvantageRows, c.AdvantageRows);
    EXPECT_EQ(l.HealthLevels, c.HealthLevels);
    EXPECT_EQ(l.PenaltyTop, c.PenaltyTop);
    EXPECT_EQ(l.MeritHeadingTop, c.MeritHeading);
    EXPECT_EQ(l.FlawHeadingTop, c.FlawHeading);
    EXPECT_EQ(l.CombatHeadingTop, c.CombatHeadingTop);
    EXPECT_EQ(l.CombatTop, c.CombatHeadingTop + 100);
    EXPECT_EQ(l.Bottom, c.Bottom);
    // The experience box always sits in the last rows above the bottom.
    EXPECT_EQ(l.ExperienceHeadingTop, c.Bottom - 500);
    EXPECT_EQ(l.ExperienceBoxTop, c.Bottom - 400);
    EXPECT_EQ(l.ExperienceBoxBottom, c.Bottom - 200);
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterLayout, ::testing::ValuesIn(Characters),
                         [](const ::testing::TestParamInfo<Character>& info) {
                             std::string name;
                             for (char ch : info.param.Label)
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     name += ch;
                             return name;
                         });

TEST(SheetLayout, UpperHalfOfAFreshSheet)
{
    const SheetLayout l = LayOutSheet(Fresh());
    EXPECT_EQ(l.HeaderTop, 200);
    ASSERT_EQ(l.Dividers.size(), 4u);
    // Each divider: one and a half rows below the last row, one and a half high.
    EXPECT_EQ(l.Dividers[0].Top, 550);
    EXPECT_EQ(l.Dividers[0].Bottom, 700);
    EXPECT_EQ(l.AttributeHeadingTop, 750);
    EXPECT_EQ(l.AttributeTop, 850);
    EXPECT_EQ(l.AppearanceStrikeY, 1103); // a little below the middle of the third row
    EXPECT_EQ(l.Dividers[1].Top, 1200);
    EXPECT_EQ(l.AbilityHeadingTop, 1400);
    EXPECT_EQ(l.AbilityTop, 1500);
    EXPECT_EQ(l.AbilityRows, 10);
    EXPECT_FALSE(l.SecondaryHeadingTop.has_value());
    // Without secondary abilities the divider follows the tenth ability row.
    EXPECT_EQ(l.Dividers[2].Top, 2400 + 150);
    EXPECT_EQ(l.AdvantageHeadingTop, 2750);
    EXPECT_EQ(l.AdvantageTop, 2850);
    EXPECT_EQ(l.Dividers[3].Top, 3250 + 150);
    EXPECT_EQ(l.WillpowerHeadingTop, 3900);
    EXPECT_EQ(l.WillpowerTop, 4000);
    EXPECT_EQ(l.WillpowerPoolTop, 4100);
    EXPECT_EQ(l.BloodHeadingTop, 4300);
    EXPECT_EQ(l.BloodTurnTop, 4400);
    EXPECT_EQ(l.BloodTop, 4500);
}

TEST(SheetLayout, SecondaryAbilitiesGetAHeadingAndTheirRows)
{
    SheetLayoutInput in = Fresh();
    in.AbilityRowCount = 14;
    in.SecAbilityRowCount = 3;
    const SheetLayout l = LayOutSheet(in);
    EXPECT_EQ(l.AbilityRows, 13);
    ASSERT_TRUE(l.SecondaryHeadingTop.has_value());
    EXPECT_EQ(*l.SecondaryHeadingTop, 2800 + 33); // a third of a row below the last ability
    EXPECT_EQ(l.SecondaryTop, 2933);
    EXPECT_EQ(l.SecondaryRows, 2);
    EXPECT_EQ(l.Dividers[2].Top, 3033 + 150); // from the last secondary row
}

// Rows of 117 and a title of 231: one and a half rows is 175, two thirds 78,
// a fifth 23, and 0.53 of a row 62.
TEST(SheetLayout, TruncatesLikeIntegerArithmetic)
{
    SheetLayoutInput in;
    in.TitleHeight = 231;
    in.LineHeight = 117;
    in.MeritRowCount = 3;
    const SheetLayout l = LayOutSheet(in);
    EXPECT_EQ(l.DotDrop, 23);
    EXPECT_EQ(l.Dividers[0].Top, 640);
    EXPECT_EQ(l.Dividers[0].Bottom, 815);
    EXPECT_EQ(l.AttributeHeadingTop, 874);
    EXPECT_EQ(l.AppearanceStrikeY, 1287);
    EXPECT_EQ(l.AdvantageHeadingTop, 3213);
    EXPECT_EQ(l.TrackTop, 4324);
    EXPECT_EQ(l.MeritTops, (std::vector<int>{4324, 4402}));
    EXPECT_EQ(l.BloodBottom, 5611);
    EXPECT_EQ(l.CombatHeadingTop, 4909);
    EXPECT_EQ(l.Bottom, 5728);
}

TEST(SheetLayout, MeritsAndFlawsStepTwoThirdsOfARow)
{
    SheetLayoutInput in = Fresh();
    in.MeritRowCount = 3;
    in.FlawRowCount = 3;
    const SheetLayout l = LayOutSheet(in);
    EXPECT_EQ(l.MeritTops, (std::vector<int>{3700, 3766}));
    EXPECT_EQ(l.FlawHeadingTop, 3832);
    EXPECT_EQ(l.FlawTops, (std::vector<int>{3932, 3998}));

    // An entry that wraps takes a step for each of its lines.
    in.MeritLines = {2, 1};
    in.FlawLines = {1, 3};
    const SheetLayout wrapped = LayOutSheet(in);
    EXPECT_EQ(wrapped.EntryStep, 66);
    EXPECT_EQ(wrapped.MeritTops, (std::vector<int>{3700, 3832}));
    EXPECT_EQ(wrapped.FlawHeadingTop, 3898);
    EXPECT_EQ(wrapped.FlawTops, (std::vector<int>{3998, 4064}));
    // Combat follows a third of a row below the last line.
    EXPECT_EQ(wrapped.CombatHeadingTop, 4064 + 3 * 66 + 33);
}

TEST(SheetLayout, TrackMarksSpreadBetweenTheTrackEnds)
{
    SheetLayoutInput in = Fresh();
    in.Generation = 8;
    const SheetLayout l = LayOutSheet(in);
    // A mark is a dot pitch (68) less the dot inset (11) wide, centred.
    EXPECT_EQ(l.TrackMark(0, 10, 1000), QRect(1621, 1031, 58, 57));
    EXPECT_EQ(l.TrackMark(9, 10, 1000), QRect(2850 - 29, 1031, 58, 57));
    const std::vector<QRect> blood = l.BloodSquares();
    ASSERT_EQ(blood.size(), 15u);
    EXPECT_EQ(blood[0].left(), 1621);
    EXPECT_EQ(blood[1].left(), 1650 + 1200 / 14 - 29);
    EXPECT_EQ(blood[14].left(), 2850 - 29);
    for (const QRect& square : blood)
        EXPECT_EQ(square.top(), l.BloodTop + 11 + 20);
}

TEST(SheetLayout, RowsOfBloodAreStackedOneRowApart)
{
    SheetLayoutInput in = Fresh();
    in.Generation = 6;
    const SheetLayout l = LayOutSheet(in);
    const std::vector<QRect> blood = l.BloodSquares();
    ASSERT_EQ(blood.size(), 30u);
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(blood[static_cast<std::size_t>(r * 10 + i)].top(), l.BloodTop + r * 100 + 31);
}

TEST(SheetLayout, DotsAndHealthBoxes)
{
    const SheetLayout l = LayOutSheet(Fresh());
    EXPECT_EQ(l.DotBox(750, 1000, 0), QRect(761, 1031, 57, 57));
    EXPECT_EQ(l.DotBox(750, 1000, 4), QRect(750 + 4 * 68 + 11, 1031, 57, 57));
    EXPECT_EQ(l.HealthBox(0), QRect(3911, 3700 + 31, 57, 57));
    EXPECT_EQ(l.HealthBox(6).top(), 3700 + 600 + 31);
}

} // namespace
