// The undo history of whole characters and the words that name its steps.

#include "character/CharacterHistory.h"
#include "character/StepDescription.h"

#include "../rules/PrintQt.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A character told apart by its Strength and its name.
CharacterRecord Numbered(int n)
{
    // The name tells records apart, and Strength cycles through 1 to 5 (n = 7 gives 3), so the
    // comparisons also cover a rating.
    CharacterRecord r;
    r.Name = QString::number(n);
    r.Strength = 1 + n % 5;
    return r;
}

HistoryStep Step(int from, int to)
{
    // The step from n - 1 to n keeps both records and is described as "step n".
    return {Numbered(from), Numbered(to), QStringLiteral("step %1").arg(to)};
}

} // namespace

TEST(CharacterHistory, UndoGivesBackEachBeforeAndRedoEachAfterInTurn)
{
    CharacterHistory history;
    EXPECT_FALSE(history.CanUndo());
    // An empty history answers both Undo and Redo with nullptr rather than a record.
    EXPECT_EQ(history.Undo(), nullptr);
    EXPECT_EQ(history.Redo(), nullptr);
    for (int n = 1; n <= 3; ++n)
        history.Record(Step(n - 1, n));
    ASSERT_EQ(history.UndoStep()->Description, u"step 3"_qs);

    // Undo returns the before record of the step it steps back over: undoing "step 3" gives
    // Numbered(2).
    EXPECT_TRUE(*history.Undo() == Numbered(2));
    EXPECT_TRUE(*history.Undo() == Numbered(1));
    EXPECT_EQ(history.UndoStep()->Description, u"step 1"_qs);
    EXPECT_EQ(history.RedoStep()->Description, u"step 2"_qs);
    EXPECT_TRUE(*history.Redo() == Numbered(2));
    // Three steps recorded, two undone and one redone leave two to undo and one to redo.
    EXPECT_EQ(history.UndoCount(), 2);
    EXPECT_EQ(history.RedoCount(), 1);

    // A new step where the redo line was drops that line.
    history.Record(Step(2, 7));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Redo(), nullptr);
    // The new step's before record, Numbered(2), comes first, then the older steps, down to
    // Numbered(0) from the first step.
    EXPECT_TRUE(*history.Undo() == Numbered(2));
    EXPECT_TRUE(*history.Undo() == Numbered(1));
    EXPECT_TRUE(*history.Undo() == Numbered(0));
    EXPECT_EQ(history.Undo(), nullptr);
    EXPECT_TRUE(*history.Redo() == Numbered(1));

    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST(CharacterHistory, KeepsTheNewestStepsUpToItsCapacity)
{
    CharacterHistory history;
    ASSERT_GE(history.Capacity(), 200);
    const int extra = 30;
    // Recording 30 more steps than the capacity forces the oldest ones out.
    const int total = history.Capacity() + extra;
    for (int n = 1; n <= total; ++n)
        history.Record(Step(n - 1, n));
    EXPECT_EQ(history.UndoCount(), history.Capacity());
    const CharacterRecord* oldest = nullptr;
    while (const CharacterRecord* r = history.Undo())
        oldest = r;
    ASSERT_NE(oldest, nullptr);
    // With a capacity of 200, steps 1 to 30 are dropped. The oldest kept step goes from 30 to 31,
    // so undoing it gives Numbered(30).
    EXPECT_TRUE(*oldest == Numbered(extra)) << "the first steps went";
    // Every kept step, once undone, is ready to redo.
    EXPECT_EQ(history.RedoCount(), history.Capacity());
}

TEST(StepDescription, NamesWhatTheUserChanged)
{
    struct Case
    {
        const char* What;
        std::function<void(CharacterRecord&)> Change;
        QString Words;
    };
    // Each case changes a copy of the same before record, and its description must match Words.
    const Case cases[] = {
        {"a header box", [](CharacterRecord& r) { r.Clan = u"Brujah"_qs; }, u"Clan Brujah"_qs},
        {"a cleared box", [](CharacterRecord& r) { r.Name.clear(); }, u"Name cleared"_qs},
        {"an attribute", [](CharacterRecord& r) { r.Strength = 4; }, u"Strength 3 → 4"_qs},
        {"a virtue of another set",
         [](CharacterRecord& r) {
             // Another virtue set renames Conscience, so the change from the baseline 2 is
             // reported as Callousness.
             r.VirtueNamesEdit = u"Sabbat (Callousness, Instincts & Morale)"_qs;
             r.Conscience = 3;
         },
         u"Callousness 2 → 3"_qs},
        {"Humanity on a path",
         [](CharacterRecord& r) {
             r.Path = u"Path of Caine"_qs;
             // On a path the Humanity change is named by the path alone, without numbers.
             r.Humanity = 6;
         },
         u"Path of Caine"_qs},
        {"a named row's dots", [](CharacterRecord& r) { r.TalentDots[1] = 3; },
         u"Alertness 1 → 3"_qs},
        {"an unnamed row's dots", [](CharacterRecord& r) { r.SecSkillDots[0] = 1; },
         u"Secondary skill 0 → 1"_qs},
        {"a row name that arrived, the rules' answer elsewhere",
         [](CharacterRecord& r) {
             r.FlawNames[0] = u"Child (3)........"_qs;
             r.FlawNames[1] = u"Short (1)........"_qs;
             // Two names arrive at once, and only the first is named, with its trailing dots
             // dropped.
             r.FlawRowCount = 3;
         },
         u"Flaw Child (3)"_qs},
        {"a row name that left, the rows closing up",
         [](CharacterRecord& r) {
             r.MeritNames[0] = u"Iron Will (3)....."_qs;
             r.MeritNames[1] = u"....."_qs;
             // Iron Will moves up into the first row and the last row goes, which is described as
             // Eat Food leaving rather than as a rename.
             r.MeritRowCount = 2;
         },
         u"Merit Eat Food (1) removed"_qs},
        {"a Rules number", [](CharacterRecord& r) { r.FreebiesEdit = u"21"_qs; },
         u"Freebie points 15 → 21"_qs},
        {"the cost switch", [](CharacterRecord& r) { r.SecondaryCostFactor = 1.0f; },
         u"Normal cost"_qs},
        {"a rule switch", [](CharacterRecord& r) { r.ElderRules = true; }, u"Elder rules on"_qs},
        {"the priorities", [](CharacterRecord& r) { r.AbilityPriorities.CategoryOne = 9; },
         u"Ability priorities"_qs},
        {"a book on", [](CharacterRecord& r) { r.SelectedBooks.Add(u"Clanbook: Brujah"_qs); },
         u"Clanbook: Brujah on"_qs},
        {"a book off",
         [](CharacterRecord& r) { r.SelectedBooks.Remove(u"Vampire Players Guide"_qs); },
         u"Vampire Players Guide off"_qs},
        {"several books", [](CharacterRecord& r) { r.SelectedBooks.Clear(); }, u"Sourcebooks"_qs},
        {"only what the rules keep", [](CharacterRecord& r) { r.HumanityBought = 2; },
         u"Change"_qs},
    };
    // The baseline gives the talent and merit rows names and dots, so that row cases have
    // something to change or remove.
    CharacterRecord before = DefaultCharacter(u"....."_qs);
    before.Name = u"Ann"_qs;
    before.Strength = 3;
    before.Conscience = 2;
    before.TalentNames[1] = u"Alertness......"_qs;
    before.TalentDots[1] = 1;
    before.MeritNames[0] = u"Eat Food (1)....."_qs;
    before.MeritNames[1] = u"Iron Will (3)....."_qs;
    before.MeritNames[2] = u"....."_qs;
    before.MeritRowCount = 3;
    before.SelectedBooks.Add(u"Vampire - The Masquerade"_qs);
    before.SelectedBooks.Add(u"Vampire Players Guide"_qs);
    for (const Case& c : cases) {
        CharacterRecord after = before;
        c.Change(after);
        EXPECT_EQ(DescribeChange(before, after), c.Words) << c.What;
        // Identical records fall back to the generic word "Change", as the last case does for a
        // field that is not described.
        EXPECT_EQ(DescribeChange(before, before), u"Change"_qs);
    }
}

TEST(StepDescription, TheTouchedPlaceIsNamedEvenWhenAnEarlierOneChangedToo)
{
    // A Generation background's dots move the generation: named by the dots.
    CharacterRecord before = DefaultCharacter(u"....."_qs);
    before.BackgroundNames[0] = u"Generation....."_qs;
    CharacterRecord after = before;
    after.BackgroundDots[0] = 2;
    after.Generation = u"11th"_qs;
    // When dots and the generation change together, the whole-record description names the
    // generation text. The row-level description still names the dots.
    EXPECT_EQ(DescribeChange(before, after), u"Generation 11th"_qs);
    EXPECT_EQ(DescribeRowRating(RowList::Background, 0, before, after), u"Generation 0 → 2"_qs);
    // A place that did not change gives an empty string, not "Change".
    EXPECT_EQ(DescribeRating(Trait::Humanity, before, after), QString()) << "unchanged";
    EXPECT_EQ(DescribeText(TextField::Clan, before, after), QString());
    EXPECT_EQ(DescribeRowNames(RowList::Talent, before, after), QString());

    after.Humanity = 5;
    EXPECT_EQ(DescribeRating(Trait::Humanity, before, after), u"Humanity 2 → 5"_qs);
}
