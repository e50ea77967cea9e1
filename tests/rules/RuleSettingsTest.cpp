/*
 * Checks how the rules panel's texts become numbers. StrToIntDef reads one box with a fallback,
 * and ReadRuleTexts writes every box into its RuleSettings field. ReadRulesPanel does that reading
 * and also reports which preset the texts match, whether the elder switch changed, and the three
 * virtue names. PresetTexts gives each preset's box texts, and PresetMatches decides its highlight
 * from the exact texts and the elder switch. SplitVirtueNames cuts the virtue-names text by fixed
 * positions, including what it gives for malformed texts.
 */
#include "rules/RuleSettings.h"
#include "PrintQt.h"

#include <gtest/gtest.h>

namespace {

// -77 equals no value in the reading cases, so a fallback can never pass for a parsed number.
constexpr int Fallback = -77;

struct ConversionCase
{
    const char16_t* Text;
    int Expected;
};

} // namespace

TEST(StrToIntDef, ReadsDecimalAndHexadecimal)
{
    // Spaces may lead, and a sign may come before $, 0x or 0X hexadecimal. Hexadecimal is read as
    // a 32-bit pattern, so $FFFFFFFF is −1, while decimal must stay within the int range.
    const ConversionCase cases[] = {
        {u"7", 7},
        {u"0", 0},
        {u"   42", 42},
        {u"+5", 5},
        {u"-3", -3},
        {u"007", 7},
        {u"00000000000000000012", 12}, // leading zeros never overflow
        {u"$1F", 31},
        {u"0x1F", 31},
        {u"0X1f", 31},
        {u"-$10", -16},
        {u" +0x10", 16},
        {u"$7FFFFFFF", 2147483647},
        {u"$FFFFFFFF", -1}, // a 32-bit pattern
        {u"2147483647", 2147483647},
        {u"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToIntDef(QStringView(c.Text), Fallback), c.Expected)
            << QString::fromUtf16(c.Text).toStdString();
}

TEST(StrToIntDef, GivesTheFallbackForEverythingElse)
{
    // Any trailing text, a leading tab, a sign or prefix alone, a blank after the sign, exponents,
    // non-ASCII digits and values beyond 32 bits all give the fallback.
    const char16_t* texts[] = {
        u"",
        u"   ",
        u"Unlimited",
        u"5 ",
        u"3a",
        u"a3",
        u"-",
        u"+",
        u"$",
        u"0x",
        u"$G",
        u"0x1G",
        u"1.5",
        u"- 5",
        u"\t5",
        u"1e3",
        u"2147483648",
        u"-2147483649",
        u"99999999999999999999",
        u"$100000000",
        u"x1F",
        u"\u0663", // an Arabic-Indic three
        u"0x1F ",
    };
    for (const char16_t* text : texts)
        EXPECT_EQ(StrToIntDef(QStringView(text), Fallback), Fallback)
            << QString::fromUtf16(text).toStdString();
}

TEST(ReadRuleTexts, StoresEveryBoxInItsSetting)
{
    // Every number differs from the Camarilla preset's, and MaxPrimaryEdit and MaxSecondaryEdit
    // land in MaxAbilityRating and MaxSecAbilityRating.
    RuleTexts texts;
    texts.AttPriEdit = u"8"_qs;
    texts.AttSecEdit = u"6"_qs;
    texts.AttTerEdit = u"4"_qs;
    texts.AbPriEdit = u"14"_qs;
    texts.AbSecEdit = u"10"_qs;
    texts.AbTerEdit = u"6"_qs;
    texts.DisciplineEdit = u"2"_qs;
    texts.BackgroundEdit = u"1"_qs;
    texts.VirtueEdit = u"9"_qs;
    texts.StartingGenerationEdit = u"12"_qs;
    texts.MaxPrimaryEdit = u"4"_qs;
    texts.MaxSecondaryEdit = u"2"_qs;
    texts.MaxHumanityEdit = u"5"_qs;
    texts.FreebiesEdit = u"21"_qs;

    RuleSettings settings;
    ReadRuleTexts(texts, settings);
    EXPECT_EQ(settings.AttributePriorities, (PriorityValues{8, 6, 4}));
    EXPECT_EQ(settings.AbilityPriorities, (PriorityValues{14, 10, 6}));
    EXPECT_EQ(settings.DisciplinePoints, 2);
    EXPECT_EQ(settings.BackgroundPoints, 1);
    EXPECT_EQ(settings.VirtueDots, 9);
    EXPECT_EQ(settings.StartingGeneration, 12);
    EXPECT_EQ(settings.MaxAbilityRating, 4);
    EXPECT_EQ(settings.MaxSecAbilityRating, 2);
    EXPECT_EQ(settings.MaxHumanityRating, 5);
    EXPECT_EQ(settings.FreebiePoints, 21);
}

TEST(ReadRuleTexts, UnreadableBoxesGiveTheirFallbacksAndLeaveTheSwitches)
{
    RuleTexts texts;
    // RuleBoxOrder lists the boxes as member pointers, so this writes x into every one of them.
    for (QString RuleTexts::*box : RuleBoxOrder)
        texts.*box = u"x"_qs;

    RuleSettings settings;
    // The fields are set to 1 first, so a box that was left unread would keep that 1 and show in
    // the comparison.
    settings.AttributePriorities = {1, 1, 1};
    settings.MaxAbilityRating = 1;
    settings.MaxSecAbilityRating = 1;
    settings.MaxHumanityRating = 1;
    settings.SecondaryCostFactor = 1.0f;
    settings.GolcondaEnabled = true;
    settings.GolcondaChoice = 0;
    settings.HumanityDependent = false;
    settings.ElderRules = true;
    ReadRuleTexts(texts, settings);

    RuleSettings expected; // the fallbacks equal the start values, except the limits
    expected.MaxAbilityRating = UnlimitedRating;
    expected.MaxSecAbilityRating = UnlimitedRating;
    // Cost factor, Golconda, Humanity dependence and the elder switch keep what was set, because
    // reading texts leaves them alone.
    expected.SecondaryCostFactor = 1.0f;
    expected.GolcondaEnabled = true;
    expected.GolcondaChoice = 0;
    expected.HumanityDependent = false;
    expected.ElderRules = true;
    EXPECT_EQ(settings, expected);
}

TEST(Presets, ConvertToTheirHouseRules)
{
    struct Case
    {
        RulePreset Preset;
        PriorityValues Attributes, Abilities;
        int Disciplines, Backgrounds, Virtues, Generation, MaxHumanity, Freebies;
    };
    const Case cases[] = {
        {RulePreset::Camarilla, {7, 5, 3}, {13, 9, 5}, 3, 5, 7, 13, UnlimitedRating, 15},
        {RulePreset::Sabbat, {7, 5, 3}, {13, 9, 5}, 4, 0, 5, 13, 5, 15},
        {RulePreset::Elder, {10, 7, 5}, {20, 12, 8}, 10, 15, 7, 10, UnlimitedRating, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Preset));
        RuleSettings s;
        ReadRuleTexts(PresetTexts(c.Preset), s);
        EXPECT_EQ(s.AttributePriorities, c.Attributes);
        EXPECT_EQ(s.AbilityPriorities, c.Abilities);
        EXPECT_EQ(s.DisciplinePoints, c.Disciplines);
        EXPECT_EQ(s.BackgroundPoints, c.Backgrounds);
        EXPECT_EQ(s.VirtueDots, c.Virtues);
        EXPECT_EQ(s.StartingGeneration, c.Generation);
        // Every preset caps primary and secondary abilities at 3, whatever else differs.
        EXPECT_EQ(s.MaxAbilityRating, 3);
        EXPECT_EQ(s.MaxSecAbilityRating, 3);
        EXPECT_EQ(s.MaxHumanityRating, c.MaxHumanity);
        EXPECT_EQ(s.FreebiePoints, c.Freebies);
        // Only the Elder preset turns the elder rules on.
        EXPECT_EQ(PresetElderRules(c.Preset), c.Preset == RulePreset::Elder);
    }
    // Default-constructed texts equal the Camarilla preset's, so a new panel matches Camarilla.
    EXPECT_EQ(PresetTexts(RulePreset::Camarilla), RuleTexts()) << "the panel starts as Camarilla";
    EXPECT_EQ(PresetTexts(RulePreset::Sabbat).VirtueNamesEdit,
              u"Sabbat (Callousness, Instincts & Morale)"_qs);
}

TEST(Presets, HighlightOnlyWhatTheTextsMatch)
{
    // Builds a preset's texts with one change applied, to test a near miss.
    auto with = [](RulePreset preset, auto change) {
        RuleTexts texts = PresetTexts(preset);
        change(texts);
        return texts;
    };
    struct Case
    {
        const char* Name;
        RuleTexts Texts;
        bool ElderRules;
        std::array<bool, 3> Lit; // Camarilla, Sabbat, Elder
    };
    // Box texts compare as text, so "015" fails where the number would read the same. Elder needs
    // the elder switch on, Camarilla does not look at the switch, and Elder skips the virtue
    // names.
    const Case cases[] = {
        {"camarilla", PresetTexts(RulePreset::Camarilla), false, {true, false, false}},
        {"camarilla ignores the elder switch",
         PresetTexts(RulePreset::Camarilla),
         true,
         {true, false, false}},
        {"sabbat", PresetTexts(RulePreset::Sabbat), false, {false, true, false}},
        {"elder", PresetTexts(RulePreset::Elder), true, {false, false, true}},
        {"elder texts need the elder rules",
         PresetTexts(RulePreset::Elder),
         false,
         {false, false, false}},
        {"elder ignores the virtue names",
         with(RulePreset::Elder,
              [](RuleTexts& t) {
                  t.VirtueNamesEdit = PresetTexts(RulePreset::Sabbat).VirtueNamesEdit;
              }),
         true,
         {false, false, true}},
        {"a letter in a box",
         with(RulePreset::Camarilla, [](RuleTexts& t) { t.AttPriEdit = u"x"_qs; }),
         false,
         {false, false, false}},
        {"texts compare exactly",
         with(RulePreset::Sabbat, [](RuleTexts& t) { t.FreebiesEdit = u"015"_qs; }),
         false,
         {false, false, false}},
        {"the last box counts too",
         with(RulePreset::Elder, [](RuleTexts& t) { t.FreebiesEdit = u"15"_qs; }),
         true,
         {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Lit is indexed in RulePresets order (Camarilla, Sabbat, Elder), and no case lights more
        // than one.
        for (size_t i = 0; i < RulePresets.size(); ++i)
            EXPECT_EQ(PresetMatches(RulePresets[i], c.Texts, c.ElderRules), c.Lit[i]) << i;
    }
}

TEST(SplitVirtueNames, SplitsWellFormedAndMalformedTexts)
{
    struct Case
    {
        QString Text;
        std::array<QString, 3> Names;
    };
    // Names are cut at fixed offsets. The second runs from two characters past the comma to the
    // next blank, and the third runs from three characters past that blank to the closing
    // parenthesis. So "Self Control" leaves "ntrol & Courage" and "B and C" leaves "d C".
    const Case cases[] = {
        {u"Human (Conscience, Self-Control & Courage)"_qs,
         {u"Conscience"_qs, u"Self-Control"_qs, u"Courage"_qs}},
        {u"Sabbat (Callousness, Instincts & Morale)"_qs,
         {u"Callousness"_qs, u"Instincts"_qs, u"Morale"_qs}},
        {u"Path of Harmony (Conscience, Instincts & Courage)"_qs,
         {u"Conscience"_qs, u"Instincts"_qs, u"Courage"_qs}},
        {QString(), {}},
        {u"Human"_qs, {}},
        // Without a parenthesis the first name runs from the start to the comma.
        {u"Conscience, Self-Control & Courage"_qs, {u"Conscience"_qs, u"Self-Control"_qs, {}}},
        // A two-word second virtue shifts the names.
        {u"Set (Conviction, Self Control & Courage)"_qs,
         {u"Conviction"_qs, u"Self"_qs, u"ntrol & Courage"_qs}},
        {u"Set (A, B and C)"_qs, {u"A"_qs, u"B"_qs, u"d C"_qs}},
        {u"Set (A,B & C)"_qs, {u"A"_qs, {}, u"C"_qs}},
        {u"Set, x (A)"_qs, {QString(), u"x"_qs, QString()}}, // comma before the parenthesis
        {u"Set (A, B & C"_qs, {u"A"_qs, u"B"_qs, {}}},
        // Each remainder keeps 200 characters, so the blank after a long name is lost.
        {u"S (a, "_qs + QString(250, u'b') + u" & c)"_qs, {u"a"_qs, {}, {}}},
        {u"S (a, "_qs + QString(190, u'b') + u" & c)"_qs, {u"a"_qs, QString(190, u'b'), u"c"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(SplitVirtueNames(c.Text), c.Names);
    }
}

TEST(ReadRulesPanel, HighlightsBeforeReadingAndNoticesTheElderSwitch)
{
    RuleSettings settings;
    // ElderRules true stands for the switch as the panel now shows it, and false is passed as its
    // previous state.
    settings.ElderRules = true; // the Elder preset's switch
    const RulesPanelReading reading =
        ReadRulesPanel(PresetTexts(RulePreset::Elder), settings, /*elderRulesPrevious=*/false);
    // One call gives the Elder highlight and the switch change, writes the Elder numbers into
    // settings, and splits the names from the Elder preset's virtue text.
    EXPECT_EQ(reading.PresetHighlighted, (std::array<bool, 3>{false, false, true}));
    EXPECT_TRUE(reading.ElderSwitched);
    EXPECT_EQ(settings.StartingGeneration, 10);
    EXPECT_EQ(settings.AbilityPriorities, (PriorityValues{20, 12, 8}));
    EXPECT_EQ(reading.VirtueNames,
              (std::array<QString, 3>{u"Conscience"_qs, u"Self-Control"_qs, u"Courage"_qs}));

    const RulesPanelReading again = ReadRulesPanel(PresetTexts(RulePreset::Elder), settings, true);
    // With the previous state now true, the same texts report no switch but keep the highlight.
    EXPECT_FALSE(again.ElderSwitched);
    EXPECT_EQ(again.PresetHighlighted, (std::array<bool, 3>{false, false, true}));
}
