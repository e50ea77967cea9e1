/*
 * Checks the merit and flaw rules against entries written as a name with a bracketed point value:
 * reading the value and bare name, completing a typed name, finding mutually exclusive pairs,
 * placing an implied Short, summing points and penalties, and correcting entries a clan makes
 * meaningless. Most tests loop over a table and stream each row's name or entry into the failure
 * message, so a failing row can be told apart. The Appearance test follows one stored rating
 * through EffectiveRating, the roll pool and the page data built from ComputeTotals, and checks
 * that the record's own value is left as stored.
 */
#include "rules/MeritsFlaws.h"
#include "PrintQt.h"
#include "export/RecordSource.h"
#include "character/CharacterTotals.h"
#include "play/RollPools.h"

#include <gtest/gtest.h>
#include <vector>

TEST(MeritFlawEntries, PointValueAndBareName)
{
    // The last bracket decides, so "A (1) (3)" gives 3, and a space before the digits is accepted.
    // "Odd (123)" gives 12, so only the first two digits are read. An empty, unclosed or
    // non-numeric bracket, or none at all, gives 0.
    const std::pair<const char16_t*, int> values[] = {
        {u"Huge Size (4)", 4}, {u"Odd (12)", 12}, {u"Odd (123)", 12}, {u"No value", 0},
        {u"Odd ()", 0},        {u"Odd (x)", 0},   {u"A (1) (3)", 3},  {u"Odd (", 0},
        {u"Odd ( 4)", 4},      {u"", 0},
    };
    for (const auto& [entry, value] : values)
        EXPECT_EQ(PointValue(QStringView(entry)), value) << QString::fromUtf16(entry).toStdString();

    EXPECT_EQ(BareName(u"Short (1)"), u"Short"_qs);
    // An entry that is only a bracket leaves an empty name.
    EXPECT_EQ(BareName(u"(1)"), QString());
}

TEST(MeritFlawEntries, CompletesATypedNameMeritsFirst)
{
    const QStringList merits = {u"Huge Size (4)"_qs, u"Short Fuse (2)"_qs, u"Twin (2)"_qs};
    // Each match becomes the name the later entries are compared with.
    const QStringList flaws = {u"Child (3)"_qs, u"Short (1)"_qs, u"Twin (1)"_qs,
                               u"Huge Size (4) (1)"_qs};
    // Matches are whole, case-sensitive bare names, so "Shor" and "short" fail, and typing the
    // value too, as in "Short (1)", finds nothing. "Huge Size" first matches the merit "Huge Size
    // (4)". That full entry is then the bare name of the flaw "Huge Size (4) (1)", which wins.
    // "Twin" stays the merit because the flaw's bare name "Twin" differs from "Twin (2)".
    const std::pair<const char16_t*, std::optional<QString>> cases[] = {
        {u"Short", u"Short (1)"_qs},  {u"Huge Size", u"Huge Size (4) (1)"_qs},
        {u"Twin", u"Twin (2)"_qs}, // the merit is found first
        {u"Shor", std::nullopt},      {u"short", std::nullopt},
        {u"Short (1)", std::nullopt},
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(CompleteEntry(QStringView(typed), merits, flaws), expected)
            << QString::fromUtf16(typed).toStdString();
}

TEST(MeritFlawEntries, FindsExclusionsInBothDirections)
{
    // The two lists are read in parallel: first[i] and second[i] form pair i. Huge Size (4)
    // appears in pairs 0 and 3, so it can clash with two partners.
    const QStringList first = {u"Huge Size (4)"_qs, u"Baby Face (2)"_qs, u"Acute Hearing (1)"_qs,
                               u"Huge Size (4)"_qs};
    const QStringList second = {u"Short (1)"_qs, u"Monstrous (3)"_qs, u"Hard of Hearing (1)"_qs,
                                u"Child (3)"_qs};
    // These are the sheet's merit and flaw rows, which a result's Row indexes; an empty QString is
    // an unused row.
    const std::vector<QString> merits = {u"Baby Face (2)"_qs, u"Short (1)"_qs, {}};
    const std::vector<QString> flaws = {u"Deaf (4)"_qs, u"Short (1)"_qs, u"Child (3)"_qs, {}};

    // A new merit: its partners are looked for among the flaws only.
    auto conflicts = FindExclusions(u"Huge Size (4)", first, second, merits, flaws);
    // Pair 0 finds Short (1) at flaw row 1 and pair 3 finds Child (3) at flaw row 2, and they are
    // reported in pair order.
    ASSERT_EQ(conflicts.size(), 2u);
    EXPECT_EQ(conflicts[0].Pair, 0);
    EXPECT_TRUE(conflicts[0].OtherIsFlaw);
    EXPECT_EQ(conflicts[0].Row, 1);
    EXPECT_EQ(conflicts[0].Other, u"Short (1)"_qs);
    // The sentence uses the bare names and the question offers the full entry for removal.
    EXPECT_EQ(conflicts[0].Message,
              u"Huge Size and Short is mutually exclusive.\nRemove Short (1)?"_qs);
    EXPECT_EQ(conflicts[1].Pair, 3);
    EXPECT_EQ(conflicts[1].Row, 2);

    // A new flaw: its partners are looked for among the merits.
    conflicts = FindExclusions(u"Monstrous (3)", first, second, merits, flaws);
    // Monstrous (3) is second in pair 1, so its partner Baby Face (2) is looked for in the merit
    // rows and found at row 0.
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_FALSE(conflicts[0].OtherIsFlaw);
    EXPECT_EQ(conflicts[0].Row, 0);
    EXPECT_EQ(conflicts[0].Message,
              u"Monstrous and Baby Face is mutually exclusive.\nRemove Baby Face (2)?"_qs);

    // Deaf (4) appears in no pair; the hearing pair is Acute Hearing (1) with Hard of Hearing (1).
    EXPECT_TRUE(FindExclusions(u"Deaf (4)", first, second, merits, flaws).empty());
    // Short (1) is second in pair 0, so its partner Huge Size (4) would be sought in the merit
    // rows, which are empty here.
    EXPECT_TRUE(FindExclusions(u"Short (1)", first, second, {}, flaws).empty())
        << "the first entries are looked for among the merits";
}

TEST(MeritFlawEntries, ChildImpliesShort)
{
    using Rows = std::vector<QString>;
    const Rows full(MaxMeritFlawRows, u"Deaf (4)"_qs);
    // Only the last row is left empty. Since the expected row for this case is 19,
    // MaxMeritFlawRows is 20.
    Rows nineteen(MaxMeritFlawRows - 1, u"Deaf (4)"_qs);
    nineteen.push_back({});
    struct Case
    {
        const char* Name;
        const char16_t* Entry;
        Rows Flaws;
        std::optional<int> Row;
    };
    // The row offered for Short (1) is the one after the last used flaw row, not the first gap: in
    // the second case row 1 is empty but 3 is returned. Child (3) need not be among the flaws for
    // a row to be offered. Nothing is offered when Short (1) is there already, when the entry is
    // not Child (3), or when every row is used.
    const Case cases[] = {
        {"chosen in the last row", u"Child (3)", {u"Child (3)"_qs}, 1},
        {"after the last used row", u"Child (3)", {u"Deaf (4)"_qs, {}, u"Child (3)"_qs, {}}, 3},
        {"typed as a merit", u"Child (3)", {u"Deaf (4)"_qs, {}}, 1},
        {"Short is there already", u"Child (3)", {u"Short (1)"_qs, u"Child (3)"_qs}, std::nullopt},
        {"another entry", u"Huge Size (4)", {{}}, std::nullopt},
        {"no row left", u"Child (3)", full, std::nullopt},
        {"the last row left", u"Child (3)", nineteen, 19},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImpliedShortRow(QStringView(c.Entry), c.Flaws), c.Row) << c.Name;
}

TEST(MeritFlawTotals, SumsPointsAndSetsTheEffects)
{
    // Huge Size (4) and Eat Food (1) sum to 5 merit points. With these merits the extra health
    // level is set; with none, as in the Short-only case below, it is not.
    const std::vector<QString> merits = {u"Huge Size (4)"_qs, u"Eat Food (1)"_qs, {}};
    // Inept 5, Disfigured 2 and the bracketless "Typed" at 0 sum to 7 flaw points. Inept gives the
    // 5-point Talent penalty and Disfigured removes Appearance.
    const std::vector<QString> flaws = {u"Inept (5)"_qs, u"Disfigured (2)"_qs, u"Typed"_qs, {}};
    const MeritFlawTotals totals = ComputeMeritFlawTotals(merits, flaws);
    EXPECT_EQ(totals.MeritPointsTotal, 5);
    EXPECT_TRUE(totals.ExtraHealthLevel);
    EXPECT_EQ(totals.HealthPanelTop(), 48);
    EXPECT_EQ(totals.FlawPointsTotal, 7);
    EXPECT_FALSE(totals.FlawWarning()) << "7 points are allowed";
    EXPECT_TRUE(totals.NoAppearanceFlaw);
    EXPECT_EQ(totals.TalentPenalty, 5);
    EXPECT_EQ(totals.SkillPenalty, 0);

    const MeritFlawTotals none = ComputeMeritFlawTotals({}, std::vector<QString>{u"Short (1)"_qs});
    EXPECT_FALSE(none.ExtraHealthLevel);
    EXPECT_EQ(none.HealthPanelTop(), 32);
    EXPECT_FALSE(none.NoAppearanceFlaw);

    struct Case
    {
        QString Flaw;
        int Talent, Skill, Knowledge;
        bool NoAppearance;
    };
    // Flaw names compare case-sensitively, so "inept (5)" has no effect. Monstrous removes
    // Appearance only at 3 points, not at 1.
    const Case effects[] = {
        {u"Inept (5)"_qs, 5, 0, 0, false},      {u"Unskilled (5)"_qs, 0, 5, 0, false},
        {u"Uneducated (5)"_qs, 0, 0, 5, false}, {u"inept (5)"_qs, 0, 0, 0, false},
        {u"Monstrous (3)"_qs, 0, 0, 0, true},   {u"Monstrous (1)"_qs, 0, 0, 0, false},
    };
    for (const Case& c : effects) {
        // This is a one-element span over the case's own flaw, so each row is totalled alone.
        const MeritFlawTotals t = ComputeMeritFlawTotals({}, std::span(&c.Flaw, 1));
        EXPECT_EQ(t.TalentPenalty, c.Talent) << c.Flaw.toStdString();
        EXPECT_EQ(t.SkillPenalty, c.Skill) << c.Flaw.toStdString();
        EXPECT_EQ(t.KnowledgePenalty, c.Knowledge) << c.Flaw.toStdString();
        EXPECT_EQ(t.NoAppearanceFlaw, c.NoAppearance) << c.Flaw.toStdString();
    }

    // Eight flaw points, one past the seven allowed above, raise the warning.
    const std::vector<QString> eight = {u"Inept (5)"_qs, u"Monstrous (3)"_qs};
    EXPECT_TRUE(ComputeMeritFlawTotals({}, eight).FlawWarning());
}

TEST(ClanCorrections, AppearanceClans)
{
    // Clan names must match exactly: a lower-case first letter or a trailing space is enough to
    // fail.
    const std::pair<const char16_t*, bool> clans[] = {
        {u"Nosferatu", true},  {u"Nosferatu Antitribu", true},
        {u"Samedi", true},     {u"Gargoyles", true},
        {u"nosferatu", false}, {u"Nosferatu ", false},
        {u"Ventrue", false},   {u"", false},
    };
    for (const auto& [clan, noAppearance] : clans)
        EXPECT_EQ(IsNoAppearanceClan(QStringView(clan)), noAppearance)
            << QString::fromUtf16(clan).toStdString();
    // The second flag alone is enough to cross Appearance out.
    EXPECT_TRUE(AppearanceCrossedOut(false, true));
    EXPECT_FALSE(AppearanceCrossedOut(false, false));
}

// Where the clan or a flaw takes Appearance away, every use of the rating counts
// nothing (a roll's pool, the printed and exported page), while the record keeps
// the dot the sheet strikes through.
TEST(ClanCorrections, TakenAwayAppearanceCountsNothingWhereverItIsUsed)
{
    struct Case
    {
        const char* What;
        const char16_t* Clan;
        const char16_t* Flaw;
        int Stored, Counted;
    } cases[] = {
        {"Nosferatu", u"Nosferatu", u"", 1, 0},
        {"Samedi with a stray rating", u"Samedi", u"", 3, 0},
        {"a ruined face", u"Ventrue", u"Disfigured (2)", 1, 0},
        {"monstrous", u"Brujah", u"Monstrous (3)", 1, 0},
        {"a mild flaw keeps it", u"Brujah", u"Monstrous (1)", 2, 2},
        {"an ordinary clan", u"Toreador", u"", 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CharacterRecord record;
        record.Clan = QString::fromUtf16(c.Clan);
        record.FlawNames[0] = QString::fromUtf16(c.Flaw);
        record.FlawRowCount = 2;
        record.Appearance = c.Stored;
        record.Charisma = 3;
        // Only Appearance is affected. Charisma, set to 3 in every case, serves as the control.
        EXPECT_EQ(EffectiveRating(record, Trait::Appearance), c.Counted);
        EXPECT_EQ(EffectiveRating(record, Trait::Charisma), 3) << "other attributes unchanged";

        const CharacterTotals totals = ComputeTotals(record, {});
        // Starts at -1 so that an Appearance missing from the roll pool fails the check instead of
        // passing as 0.
        int pooled = -1;
        for (const PoolTrait& trait : RollableTraits(record, totals))
            if (trait.Name == u"Appearance")
                pooled = trait.Rating;
        EXPECT_EQ(pooled, c.Counted);

        const SheetPageData page = PageOfRecord(record, totals, {});
        EXPECT_EQ(page.Attributes[7].Filled, c.Counted) << "Appearance sits mid-page";
        // In each case here, the page's NoAppearance flag is set just when the counted rating is
        // 0.
        EXPECT_EQ(page.NoAppearance, c.Counted == 0);
        EXPECT_EQ(record.Appearance, c.Stored) << "the record is not touched";
    }
}

TEST(ClanCorrections, RemoveOrRepriceWhatTheClanMakesMeaningless)
{
    using Rows = std::vector<QString>;
    struct Case
    {
        const char* Name;
        const char16_t* Clan;
        Rows Merits, Flaws;
        std::vector<MeritFlawCorrection> Expected;
    };
    // Each expected correction is (Flaw, Row, Name): an empty Name removes that row, and a
    // non-empty one rewrites it with a new value; flaw corrections are listed before merit ones.
    // Nosferatu reprices Monstrous (3) to (1) and drops Disfigured and Baby Face. Ventrue drops
    // Selective Digestion and Prey Exclusion and raises Monstrous (1) to (3), while keeping
    // Disfigured and Baby Face.
    const Case cases[] = {
        {"Nosferatu",
         u"Nosferatu",
         {u"Iron Will (3)"_qs, u"Baby Face (2)"_qs},
         {u"Monstrous (3)"_qs, u"Disfigured (2)"_qs, u"Deaf (4)"_qs},
         {{true, 0, u"Monstrous (1)"_qs}, {true, 1, {}}, {false, 1, {}}}},
        {"Ventrue",
         u"Ventrue",
         {u"Baby Face (2)"_qs},
         {u"Selective Digestion (2)"_qs, u"Prey Exclusion (1)"_qs, u"Monstrous (1)"_qs,
          u"Disfigured (2)"_qs},
         {{true, 0, {}}, {true, 1, {}}, {true, 2, u"Monstrous (3)"_qs}}},
        {"Lasombra", u"Lasombra", {}, {u"Cast No Reflection (2)"_qs}, {{true, 0, {}}}},
        {"Old Clan Lasombra",
         u"Old Clan Lasombra",
         {},
         {u"Cast No Reflection (2)"_qs},
         {{true, 0, {}}}},
        {"Malkavian", u"Malkavian", {}, {u"Insane Sire (1)"_qs}, {{true, 0, {}}}},
        {"Malkavian antitribu as the data spells it",
         u"Malkavian Anititribu",
         {},
         {u"Insane Sire (1)"_qs},
         {{true, 0, {}}}},
        {"clans compare exactly", u"ventrue", {}, {u"Prey Exclusion (1)"_qs}, {}},
        {"nothing to correct",
         u"Brujah",
         {u"Baby Face (2)"_qs},
         {u"Monstrous (3)"_qs, u"Insane Sire (1)"_qs},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QStringView clan(c.Clan);
        const auto corrections =
            CorrectMeritsFlaws(clan, IsNoAppearanceClan(clan), c.Merits, c.Flaws);
        // Sizes are asserted first so the index loop below never reads past either vector.
        ASSERT_EQ(corrections.size(), c.Expected.size());
        for (size_t i = 0; i < corrections.size(); ++i) {
            EXPECT_EQ(corrections[i].Flaw, c.Expected[i].Flaw) << i;
            EXPECT_EQ(corrections[i].Row, c.Expected[i].Row) << i;
            EXPECT_EQ(corrections[i].Name, c.Expected[i].Name) << i;
        }
    }
}
