/*
 * Prices experience dots and keeps the experience ledger. NextDotCost and RaiseCost read a trait
 * key's kind from its prefix (Talent:, SecSkill:, Discipline: and so on) and price it with an
 * ExperiencePrices that holds the clan disciplines, a Caitiff flag and a factor for secondary
 * abilities. ExperienceLedger::RecordChange logs raises and lowerings, refunding or trimming
 * earlier purchases, and the ledger derives Earned, Spent, Left and creation ratings from its
 * awards and log. RecordCharacterChange compares a whole character before and after one step,
 * follows each row by its name across the step, and writes the matching entries. Every test builds
 * its own ledger from the Brujah prices.
 */
#include "rules/Experience.h"
#include "PrintQt.h"
#include "character/ExperienceRecording.h"
#include "rules/Generation.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const QDate Day(2026, 3, 14);

ExperiencePrices Brujah()
{
    // Aggregate order: clan disciplines, Caitiff off, secondary abilities at half price.
    return {{"Celerity", "Potence", "Presence"}, false, 0.5f};
}

} // namespace

TEST(ExperiencePrices, NextDotFollowsTheClassicTable)
{
    ExperiencePrices caitiff = Brujah();
    caitiff.Caitiff = true;
    ExperiencePrices fullCost = Brujah();
    fullCost.SecondaryCostFactor = 1.0f;
    struct Case
    {
        const char16_t* Key;
        int Rating;
        const ExperiencePrices* Prices;
        std::optional<int> Cost;
    };
    const ExperiencePrices brujah = Brujah();
    // The rows trace the table. Attributes cost the current rating × 4, so Wits at 3 costs 12.
    // Abilities cost 3 when new and current × 2 after that. Secondary abilities cost half of that,
    // rounded up: Search new is 3 → 2, Poisons at 3 is 6 → 3. A new discipline costs 10, then
    // current × 5 in clan, × 7 out of clan, and × 6 for Caitiff. Virtues and Humanity cost × 2,
    // Willpower × 1. Backgrounds, merits, flaws and generation have no price.
    const Case cases[] = {
        {u"Strength", 1, &brujah, 4},
        {u"Wits", 3, &brujah, 12},
        {u"Talent:Alertness", 0, &brujah, 3},
        {u"Skill:Melee", 1, &brujah, 2},
        {u"Knowledge:Occult", 4, &brujah, 8},
        {u"SecTalent:Search", 0, &brujah, 2}, // 3 halved, rounded up
        {u"SecSkill:Swimming", 1, &brujah, 1},
        {u"SecKnowledge:Poisons", 3, &brujah, 3},
        {u"SecTalent:Search", 0, &fullCost, 3},
        {u"SecKnowledge:Poisons", 3, &fullCost, 6},
        {u"Discipline:Auspex", 0, &brujah, 10},
        {u"Discipline:Potence", 0, &brujah, 10},
        {u"Discipline:Potence", 2, &brujah, 10}, // clan
        {u"Discipline:Auspex", 2, &brujah, 14},  // out of clan
        {u"Discipline:Auspex", 2, &caitiff, 12},
        {u"Discipline:Potence", 3, &caitiff, 18},
        {u"Discipline:Auspex", 0, &caitiff, 10},
        {u"Conscience", 3, &brujah, 6},
        {u"SelfControl", 2, &brujah, 4},
        {u"Humanity", 7, &brujah, 14},
        {u"Willpower", 5, &brujah, 5},
        {u"Background:Resources", 2, &brujah, std::nullopt},
        {u"Merit:Acute Sense (1)", 0, &brujah, std::nullopt},
        {u"Flaw:Nightmares (1)", 0, &brujah, std::nullopt},
        {u"Generation", 13, &brujah, std::nullopt},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromUtf16(c.Key);
        SCOPED_TRACE(key.toStdString() + " at " + std::to_string(c.Rating));
        EXPECT_EQ(NextDotCost(key, c.Rating, 10, *c.Prices), c.Cost);
    }
}

TEST(ExperiencePrices, TheGenerationsMaximumEndsTheBuying)
{
    struct Case
    {
        int Generation;
        int Rating;
        std::optional<int> Cost;
    };
    const Case cases[] = {
        {13, 4, 16}, {13, 5, std::nullopt}, {7, 5, 20}, {7, 6, std::nullopt}, {4, 8, 32},
    };
    for (const Case& c : cases) {
        // Generation 13 caps traits at 5, so no fifth-dot purchase is priced beyond that.
        // Generation 7 caps at 6, and generation 4 still allows a ninth dot at 8 × 4.
        const int max = MaxTraitRatingFor(c.Generation, false, 2);
        EXPECT_EQ(NextDotCost(u"Strength", c.Rating, max, Brujah()), c.Cost)
            << "generation " << c.Generation << ", rating " << c.Rating;
    }
}

TEST(ExperiencePrices, SeveralDotsCostTheSumOfTheSteps)
{
    // Each dot is priced at the rating it is bought from. Alertness costs 3 new, then 1 × 2, then
    // 2 × 2. Celerity, a clan discipline, costs 10 new, then 1 × 5.
    EXPECT_EQ(RaiseCost(u"Strength", 2, 5, Brujah()), 8 + 12 + 16);
    EXPECT_EQ(RaiseCost(u"Talent:Alertness", 0, 3, Brujah()), 3 + 2 + 4);
    EXPECT_EQ(RaiseCost(u"Discipline:Celerity", 0, 2, Brujah()), 10 + 5);
    EXPECT_EQ(RaiseCost(u"Background:Resources", 0, 4, Brujah()), 0);
}

TEST(ExperienceLedger, TotalsAndCreationRatings)
{
    ExperienceLedger ledger;
    // Earned sums the awards (10 + 7). Left may go negative: 17 − 20 = −3. Resources is logged at
    // cost 0, and CreationRating is the From of the key's first entry, or nothing when the key has
    // no entry.
    ledger.Awards = {{Day, 10, "first story"}, {Day, 7, ""}};
    ledger.RecordChange("Strength", 2, 3, Day, Brujah());
    ledger.RecordChange("Background:Resources", 1, 3, Day, Brujah());
    ledger.RecordChange("Strength", 3, 4, Day, Brujah());
    EXPECT_EQ(ledger.Earned(), 17);
    EXPECT_EQ(ledger.Spent(), 8 + 12);
    EXPECT_EQ(ledger.Left(), -3);
    EXPECT_EQ(ledger.CreationRating(u"Strength"), 2);
    EXPECT_EQ(ledger.CreationRating(u"Background:Resources"), 1);
    EXPECT_EQ(ledger.CreationRating(u"Dexterity"), std::nullopt);
    EXPECT_EQ(ledger.Log.last(), (ExperienceEntry{Day, "Strength", 3, 4, 12}));
    EXPECT_EQ(ledger.Log[1].Cost, 0);
}

TEST(ExperienceLedger, LoweringRefundsThenLosesThenBuysBack)
{
    using Log = QList<ExperienceEntry>;
    ExperienceLedger ledger;
    const QDate later = Day.addDays(7);
    // Humanity × 2: 5 → 6 costs 10, 6 → 7 costs 12 and 7 → 8 costs 14, for a total spent of 10 + 3
    // + 12 + 14 = 39.
    ledger.RecordChange("Humanity", 5, 6, Day, Brujah());  // 10
    ledger.RecordChange("Willpower", 3, 4, Day, Brujah()); // 3, in between
    ledger.RecordChange("Humanity", 6, 8, Day, Brujah());  // 12 + 14
    ASSERT_EQ(ledger.Spent(), 39);

    // Back to 7: the latest purchase keeps its first dot.
    ledger.RecordChange("Humanity", 8, 7, later, Brujah());
    // Lowering 8 → 7 trims the 6 → 8 purchase to 6 → 7 and refunds the 14.
    EXPECT_EQ(ledger.Log, (Log{{Day, "Humanity", 5, 6, 10},
                               {Day, "Willpower", 3, 4, 3},
                               {Day, "Humanity", 6, 7, 12}}));
    // Down to 4: both purchases go back, the dot below 5 is lost in play.
    ledger.RecordChange("Humanity", 7, 4, later, Brujah());
    // Dropping to 4 refunds both Humanity purchases (22) and leaves a no-cost loss from 5. Since
    // that loss is now the first Humanity entry, the creation rating stays 5.
    EXPECT_EQ(ledger.Log, (Log{{Day, "Willpower", 3, 4, 3}, {later, "Humanity", 5, 4, 0}}));
    EXPECT_EQ(ledger.CreationRating(u"Humanity"), 5);
    // Buying it back is charged again; a later lowering refunds that purchase only.
    ledger.RecordChange("Humanity", 4, 5, later, Brujah());
    // Buying back from 4 costs 4 × 2 = 8.
    EXPECT_EQ(ledger.Log.last(), (ExperienceEntry{later, "Humanity", 4, 5, 8}));
    ledger.RecordChange("Humanity", 5, 3, later, Brujah());
    EXPECT_EQ(ledger.Log, (Log{{Day, "Willpower", 3, 4, 3},
                               {later, "Humanity", 5, 4, 0},
                               {later, "Humanity", 4, 3, 0}}));
    // Only the Willpower purchase is still paid for.
    EXPECT_EQ(ledger.Spent(), 3);
}

TEST(ExperienceLedger, InPlayChangesCostNothingAndUndoTheirOwnRaise)
{
    ExperienceLedger ledger;
    // Backgrounds cost nothing. A lowering edits the same entry's To rather than adding one, and a
    // change to the same rating adds nothing.
    ledger.RecordChange("Background:Allies", 2, 4, Day, Brujah());
    ledger.RecordChange("Background:Allies", 4, 3, Day, Brujah());
    EXPECT_EQ(ledger.Log, (QList<ExperienceEntry>{{Day, "Background:Allies", 2, 3, 0}}));
    ledger.RecordChange("Background:Allies", 3, 1, Day, Brujah());
    EXPECT_EQ(ledger.Log, (QList<ExperienceEntry>{{Day, "Background:Allies", 2, 1, 0}}));
    ledger.RecordChange("Background:Allies", 1, 1, Day, Brujah());
    EXPECT_EQ(ledger.Log.size(), 1);
}

TEST(ExperienceLedger, RowKeysDropTheDotLeader)
{
    // The trailing dot leader is stripped, and the kind is joined to the name with a colon.
    EXPECT_EQ(ExperienceRowKey(u"Discipline", u"Auspex..........."), "Discipline:Auspex");
    EXPECT_EQ(ExperienceRowKey(u"Merit", u"Huge Size (4)...."), "Merit:Huge Size (4)");
    EXPECT_EQ(ExperienceKindOfKey(u"SecSkill:Swimming"), ExperienceKind::SecAbility);
    EXPECT_EQ(ExperienceKindOfKey(u"Skill:Melee"), ExperienceKind::Ability);
}

// One step of the user's, as the history hands it over: the whole character
// before and after it.
TEST(ExperienceRecording, FollowsEachTraitByItsIdentityAcrossAStep)
{
    CharacterRecord start = DefaultCharacter(QString());
    start.Clan = u"Brujah"_qs;
    // Row 10 lies inside AbilityRowCount, so it is a visible talent row.
    start.TalentNames[10] = u"Intuition......"_qs;
    start.TalentDots[10] = 2;
    start.AbilityRowCount = 12;
    start.DisciplineNames[0] = u"Potence"_qs;
    start.DisciplineDots[0] = 1;
    start.DisciplineNames[1] = u"Celerity"_qs;
    start.DisciplineDots[1] = 1;
    start.MeritNames[0] = u"Iron Will (3)"_qs;
    start.MeritRowCount = 2;
    struct Case
    {
        const char* What;
        std::function<void(CharacterRecord&)> Change;
        QStringList Log;
    };
    // Rows are matched by name, not by position. When Potence's row is removed and Celerity closes
    // up into it, only Potence is logged, as 1 → 0 at no cost. Unnamed rows are keyed by their
    // one-based position, so discipline row 3 becomes "unnamed row 4", and disciplines are logged
    // before backgrounds. Generation "12th" is logged from 13 at no cost.
    const Case cases[] = {
        {"nothing", [](CharacterRecord&) {}, {}},
        {"a dot bought", [](CharacterRecord& r) { r.Strength = 2; }, {u"Strength 1 2 4"_qs}},
        {"a row renamed keeps its dots without a charge",
         [](CharacterRecord& r) { r.TalentNames[10] = u"Insight...."_qs; },
         {}},
        {"a row renamed and raised in one step",
         [](CharacterRecord& r) {
             r.TalentNames[10] = u"Insight"_qs;
             r.TalentDots[10] = 3;
         },
         {u"Talent:Insight 2 3 4"_qs}},
        {"a row that closed up under another is the same trait",
         [](CharacterRecord& r) {
             r.DisciplineNames[0] = r.DisciplineNames[1];
             r.DisciplineNames[1] = QString();
             r.DisciplineDots[1] = 0;
         },
         {u"Discipline:Potence 1 0 0"_qs}},
        {"a new row is bought from nothing",
         [](CharacterRecord& r) {
             r.DisciplineNames[2] = u"Auspex"_qs;
             r.DisciplineDots[2] = 1;
         },
         {u"Discipline:Auspex 0 1 10"_qs}},
        {"a merit taken in play",
         [](CharacterRecord& r) { r.MeritNames[1] = u"Eat Food (1)"_qs; },
         {u"Merit:Eat Food (1) 0 1 0"_qs}},
        {"dots on a row without a name are logged as a named row's are",
         [](CharacterRecord& r) {
             r.BackgroundDots[0] = 2;
             r.DisciplineDots[3] = 1;
         },
         {u"Discipline:unnamed row 4 0 1 10"_qs, u"Background:unnamed row 1 0 2 0"_qs}},
        {"a name taken off a rated row keeps its dots without a charge",
         [](CharacterRecord& r) { r.DisciplineNames[1] = u"......"_qs; },
         {}},
        {"a generation the sheet does not know is not logged",
         [](CharacterRecord& r) { r.Generation = u"100"_qs; },
         {}},
        {"a generation the sheet knows is",
         [](CharacterRecord& r) { r.Generation = u"12th"_qs; },
         {u"Generation 13 12 0"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CharacterRecord after = start;
        c.Change(after);
        // An enabled ledger with an empty log.
        ExperienceLedger ledger{true, {}, {}};
        const bool changed = RecordCharacterChange(ledger, start, after, Brujah(), Day);
        QStringList log;
        for (const ExperienceEntry& e : ledger.Log)
            log << u"%1 %2 %3 %4"_qs.arg(e.Key).arg(e.From).arg(e.To).arg(e.Cost);
        EXPECT_EQ(log, c.Log);
        // RecordCharacterChange reports a change exactly when it logged something.
        EXPECT_EQ(changed, !c.Log.isEmpty());
    }
}

TEST(ExperienceRecording, ANameGivenToARatedRowWithoutOneTakesItsEntriesAlong)
{
    CharacterRecord before = DefaultCharacter(QString());
    before.BackgroundDots[0] = 2;
    // The entry keyed by the unnamed row moves to the new name, and the creation rating follows
    // it.
    ExperienceLedger ledger{true, {}, {{Day, u"Background:unnamed row 1"_qs, 0, 2, 0}}};
    CharacterRecord after = before;
    after.BackgroundNames[0] = u"Allies"_qs;
    EXPECT_TRUE(RecordCharacterChange(ledger, before, after, Brujah(), Day));
    ASSERT_EQ(ledger.Log.size(), 1);
    EXPECT_EQ(ledger.Log[0].Key, u"Background:Allies"_qs);
    EXPECT_EQ(ledger.CreationRating(u"Background:Allies"), 0);
}

TEST(ExperienceRecording, ARenameTakesTheRowsEntriesAlong)
{
    CharacterRecord before = DefaultCharacter(QString());
    before.TalentNames[10] = u"Intuition"_qs;
    before.TalentDots[10] = 3;
    before.AbilityRowCount = 12;
    // The rename carries the 2 → 3 purchase over to the new name. What was spent and the creation
    // rating stay the same.
    ExperienceLedger ledger{true, {}, {{Day, u"Talent:Intuition"_qs, 2, 3, 4}}};
    CharacterRecord after = before;
    after.TalentNames[10] = u"Insight"_qs;
    EXPECT_TRUE(RecordCharacterChange(ledger, before, after, Brujah(), Day));
    ASSERT_EQ(ledger.Log.size(), 1);
    EXPECT_EQ(ledger.Log[0].Key, u"Talent:Insight"_qs);
    EXPECT_EQ(ledger.Spent(), 4);
    EXPECT_EQ(ledger.CreationRating(u"Talent:Insight"), 2);
}
