// The character as Markdown text, without any window.
#include "export/SheetMarkdown.h"
#include "print/SampleCharacter.h"
#include "support/TestData.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The largest input built here, shared by the golden-file test, the padding check and the
// experience tests so they all see the same character.
SheetText LongestCharacter()
{
    SheetText text;
    text.Sheet = SampleCharacter::Longest();
    text.FreebiesSpent = 14;
    text.FreebiesTotal = 15;
    text.Notes = SampleCharacter::LongNotes();
    return text;
}

TEST(SheetMarkdown, TheLongestCharacterGivesTheExpectedText)
{
    // The source directory macro is joined to the path by adjacent string-literal concatenation at
    // compile time.
    const QString expectedPath =
        QStringLiteral(QUILLEX_SOURCE_DIR "/tests/print/expected/longest-character.md");
    const QString markdown = SheetMarkdown(LongestCharacter());
    QFile expected(expectedPath);
    // If the file cannot be opened, the test stops here instead of comparing against empty
    // contents.
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    // Compared as bytes: the file is the UTF-8 a user gets.
    EXPECT_EQ(markdown.toUtf8().toStdString(), expected.readAll().toStdString());
}

// This starts from Fresh, with one talent rated, one named but unrated skill, one background and
// two blank merits. It checks that only rated rows and filled entries produce text and headings.
TEST(SheetMarkdown, EmptyRowsUnratedStandardAbilitiesAndLeadersNeverAppear)
{
    SheetText text;
    text.Sheet = SampleCharacter::Fresh();
    // Index 3 is Brawl in the order Fresh lists the talents.
    text.Sheet.Talents[3].Dots.Filled = 2; // Brawl
    text.Sheet.Skills.push_back({QStringLiteral("Crafts"), {5, 0}, false});
    text.Sheet.Backgrounds[0] = {QStringLiteral("Herd"), {5, 1}, false};
    text.Sheet.BackgroundRowCount = 2;
    // An empty merit and one of only spaces must both count as no merit, so no Merits heading is
    // written.
    text.Sheet.Merits = {QString(), QStringLiteral("  ")};
    const QString markdown = SheetMarkdown(text);

    EXPECT_TRUE(markdown.contains(u"- Brawl ●●○○○ 2\n"_qs));
    EXPECT_FALSE(markdown.contains(u"Crafts"_qs)); // named by the player, but unrated
    EXPECT_FALSE(markdown.contains(u"Acting"_qs));
    EXPECT_FALSE(markdown.contains(u"### Knowledges"_qs));
    EXPECT_FALSE(markdown.contains(u"Secondary"_qs));
    EXPECT_FALSE(markdown.contains(u"### Disciplines"_qs));
    EXPECT_TRUE(markdown.contains(u"- Herd ●○○○○ 1\n"_qs));
    EXPECT_FALSE(markdown.contains(u"Merits"_qs));
    EXPECT_FALSE(markdown.contains(u".."_qs));
    EXPECT_FALSE(markdown.contains(u"**Player:**"_qs));
    EXPECT_FALSE(markdown.contains(u"## Notes"_qs)); // no notes, no heading
    EXPECT_TRUE(markdown.startsWith(u"# Unnamed character\n"_qs));
}

// An ability without dots is left out wherever it stands: printed on the sheet,
// added by the player, or secondary; a rated one is one item, its name, dots and
// number each a single space apart.
TEST(SheetMarkdown, UnratedAbilitiesAreLeftOutAndNoItemIsPadded)
{
    // Each case picks its target list through a pointer to member, so one loop can cover standard
    // and secondary lists.
    struct Case
    {
        const char* What;
        std::vector<SheetTrait> SheetPageData::*List;
        SheetTrait Row;
        // A null Item means the row's name must be absent from the whole text.
        const char16_t* Item; // the line written, or nothing
    } cases[] = {
        {"an added skill, unrated",
         &SheetPageData::Skills,
         {u"Larceny"_qs, {5, 0}, false},
         nullptr},
        {"an added talent, rated",
         &SheetPageData::Talents,
         {u"Intuition"_qs, {5, 2}, false},
         u"- Intuition ●●○○○ 2\n"},
        {"a secondary skill, unrated",
         &SheetPageData::SecSkills,
         {u"Gambling"_qs, {5, 0}, false},
         nullptr},
        {"a secondary knowledge, rated",
         &SheetPageData::SecKnowledges,
         {u"Heraldry"_qs, {5, 1}, false},
         u"- Heraldry ●○○○○ 1\n"},
    };
    for (const Case& c : cases) {
        // The trace tags any failure with the case's label.
        SCOPED_TRACE(c.What);
        SheetText text;
        text.Sheet = SampleCharacter::Fresh();
        (text.Sheet.*c.List).push_back(c.Row);
        const QString markdown = SheetMarkdown(text);
        if (c.Item)
            EXPECT_TRUE(markdown.contains(QString::fromUtf16(c.Item))) << markdown.toStdString();
        else
            EXPECT_FALSE(markdown.contains(c.Row.Name)) << markdown.toStdString();
    }

    // Runs of spaces are collapsed by every viewer, so none is written to line
    // values up.
    const QString longest = SheetMarkdown(LongestCharacter());
    // Checks every list item of the longest character for a double space anywhere in the line.
    for (const QString& line : longest.split(u'\n'))
        EXPECT_FALSE(line.startsWith(u"- "_qs) && line.contains(u"  "_qs)) << line.toStdString();
}

// The blood pool depends on the generation text. A text that is not a generation, like "no idea",
// is printed as it stands and gives no pool line.
TEST(SheetMarkdown, StatusFollowsThePathGenerationAndNoAppearance)
{
    const struct
    {
        const char16_t* Generation;
        const char16_t* Path;
        bool NoAppearance;
        const char16_t* Expected;
        const char16_t* Absent;
    } cases[] = {
        {u"13th", u"Humanity", false, u"- Blood pool 10, 1 per turn\n", nullptr},
        {u"8th", u"Humanity", false, u"- Blood pool 15, 1 per turn\n", nullptr},
        {u"no idea", u"Humanity", false, u"- Generation no idea\n", u"Blood pool"},
        {u"12th", u"Path of Night", true, u"- Path of Night ●●○○○○○○○○ 2\n", u"Appearance"},
    };
    for (const auto& c : cases) {
        SheetText text;
        text.Sheet = SampleCharacter::Fresh();
        text.Sheet.Generation = QString::fromUtf16(c.Generation);
        text.Sheet.Path = QString::fromUtf16(c.Path);
        text.Sheet.NoAppearance = c.NoAppearance;
        const QString markdown = SheetMarkdown(text);
        EXPECT_TRUE(markdown.contains(QString::fromUtf16(c.Expected))) << markdown.toStdString();
        if (c.Absent) {
            EXPECT_FALSE(markdown.contains(QString::fromUtf16(c.Absent))) << markdown.toStdString();
        }
    }
}

// The experience line appears only in experience mode, and a negative amount left is printed
// unchanged.
TEST(SheetMarkdown, TheExperienceLineShowsWhatIsLeftAndWhatWasEarnedAfterCreation)
{
    const struct
    {
        bool Mode;
        int Left, Earned;
        const char16_t* Expected; // the line, or nothing
    } cases[] = {
        {true, 17, 46, u"\n- Experience Current 17, Total 46\n"},
        {true, -13, 29, u"\n- Experience Current -13, Total 29\n"},
        {false, 17, 46, nullptr},
    };
    for (const auto& c : cases) {
        SheetText text = LongestCharacter();
        text.Sheet.ExperienceMode = c.Mode;
        text.Sheet.ExperienceLeft = c.Left;
        text.Sheet.ExperienceEarned = c.Earned;
        const QString markdown = SheetMarkdown(text);
        // The search is limited to the text from the Status heading on.
        const QString status = markdown.mid(markdown.indexOf(u"## Status"_qs));
        if (c.Expected) {
            EXPECT_TRUE(status.contains(QString::fromUtf16(c.Expected))) << status.toStdString();
        } else {
            // With the mode off, the word must be absent from the whole text, not just from
            // Status.
            EXPECT_FALSE(markdown.contains(u"Experience"_qs)) << status.toStdString();
        }
    }
}

// Log keys of the form "Type:Name" print as "Name (Type)", and an underscore in a name is escaped
// for Markdown. A zero cost prints "lost in play" when the rating falls and "raised in play" when
// it rises.
TEST(SheetMarkdown, TheExperienceLogFollowsTheExperienceLineAndTheNotesHaveAHeading)
{
    SheetText text = LongestCharacter();
    text.Sheet.ExperienceMode = true;
    text.Sheet.ExperienceLeft = 3;
    text.Sheet.ExperienceEarned = 20;
    // Index 1 is Self-Control in Fresh's order, so the "SelfControl" log key must print under this
    // new name.
    text.Sheet.Virtues[1].Name = QStringLiteral("Instinct");
    // The "Humanity" key must print under the path's name.
    text.Sheet.Path = QStringLiteral("Path of Night");
    const QDate day(2026, 3, 14);
    text.ExperienceLog = {
        {day, u"Talent:Alertness"_qs, 1, 2, 2},    {day, u"SecKnowledge:Occult_Lore"_qs, 0, 1, 1},
        {day, u"Discipline:Auspex"_qs, 2, 3, 10},  {day, u"SelfControl"_qs, 2, 3, 4},
        {day.addDays(1), u"Humanity"_qs, 5, 4, 0}, {day.addDays(1), u"Background:Herd"_qs, 1, 2, 0},
        {day.addDays(2), u"Strength"_qs, 2, 3, 8}};
    const QString markdown = SheetMarkdown(text);
    // The log must follow the experience line directly and end just before the Notes heading.
    const QString expected = u" Current 3, Total 20\n"
                             u"\n### Experience log\n\n"
                             u"- 2026-03-14 Alertness (Talent) 1 → 2, 2 xp\n"
                             u"- 2026-03-14 Occult\\_Lore (Secondary Knowledge) 0 → 1, 1 xp\n"
                             u"- 2026-03-14 Auspex (Discipline) 2 → 3, 10 xp\n"
                             u"- 2026-03-14 Instinct 2 → 3, 4 xp\n"
                             u"- 2026-03-15 Path of Night 5 → 4, lost in play\n"
                             u"- 2026-03-15 Herd (Background) 1 → 2, raised in play\n"
                             u"- 2026-03-16 Strength 2 → 3, 8 xp\n"
                             u"\n## Notes\n\n"_qs;
    EXPECT_TRUE(markdown.contains(expected)) << markdown.toStdString();

    // Before creation is finished there is no log to show.
    text.Sheet.ExperienceMode = false;
    EXPECT_FALSE(SheetMarkdown(text).contains(u"Experience log"_qs));
}

// The result is always Max symbols long. Filled values above Max show all dots filled, and
// negative ones show none.
TEST(SheetMarkdown, RatingDotsStayWithinTheirControl)
{
    const struct
    {
        int Filled, Max;
        const char16_t* Dots;
    } cases[] = {{0, 5, u"○○○○○"},       {3, 5, u"●●●○○"}, {5, 5, u"●●●●●"},
                 {7, 10, u"●●●●●●●○○○"}, {6, 5, u"●●●●●"}, {-1, 5, u"○○○○○"}};
    for (const auto& c : cases)
        EXPECT_EQ(RatingDots(c.Filled, c.Max), QString::fromUtf16(c.Dots)) << c.Filled;
}

} // namespace

// A played character's header ends with its state in one line; an unplayed
// character has none.
TEST(SheetMarkdown, APlayedCharacterEndsTheHeaderWithItsState)
{
    SheetText text = LongestCharacter();
    text.Sheet.Played = true;
    text.Sheet.BloodPool = 12;
    text.Sheet.Willpower = {10, 4};
    text.Sheet.ExtraHealthLevel = false;
    text.Sheet.Play = {true, 7, 3, 2, 1, 0};
    const QString markdown = SheetMarkdown(text);
    // The state line must be the last header item, followed by a blank line and the Attributes
    // heading.
    const QString line =
        u"- **In play:** Blood 7/12 \u00b7 Willpower 3/4 \u00b7 Injured (\u22121)\n\n## Attributes"_qs;
    // On failure, only the first 600 characters are printed, which is enough to show the header.
    EXPECT_TRUE(markdown.contains(line)) << markdown.left(600).toStdString();
    text.Sheet.Played = false;
    // Clearing Played alone removes the line, even though the play values are still set.
    EXPECT_FALSE(SheetMarkdown(text).contains(u"In play"_qs));
}
