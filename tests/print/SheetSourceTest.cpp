// What the printed page reads off the main window's sheet.
#include "print/SheetSource.h"
#include "files/RecordTarget.h"
#include "export/RecordSource.h"
#include "sheet/SheetFixture.h"

#include <QLabel>
#include <functional>

namespace {

using SheetSourceTest = SheetFixture;

TEST_F(SheetSourceTest, ReadsAFreshSheetWithoutTheScreenLeaders)
{
    // ReadSheetPage reads the window's form directly. On a fresh form, the first ten talents and
    // knowledges carry the basic ability names.
    const SheetPageData d = ReadSheetPage(*Form);
    EXPECT_EQ(d.Generation, u"13th"_qs);
    ASSERT_EQ(d.Talents.size(), 10u);
    ASSERT_EQ(d.Knowledges.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(d.Talents[static_cast<std::size_t>(k)].Name, Form->Lists.BasicAbilities()[k]);
        // Knowledges take their names from index 20 onward of BasicAbilities, and talents from
        // index 0.
        EXPECT_EQ(d.Knowledges[static_cast<std::size_t>(k)].Name,
                  Form->Lists.BasicAbilities()[20 + k]);
    }
    EXPECT_TRUE(d.SecTalents.empty());
    // Row 5 is past the discipline count and reads back as an empty name.
    EXPECT_EQ(d.Disciplines.size(), 20u) << "rows past the count print as empty lines";
    EXPECT_EQ(d.Disciplines[5].Name, QString());
    EXPECT_EQ(d.Virtues[1].Name, u"Self-Control"_qs);
    EXPECT_EQ(d.Path, u"Humanity"_qs);
    EXPECT_EQ(d.Humanity.Filled, Form->Humanity->Filled());
    EXPECT_EQ(d.Attributes[0].Filled, Form->Strength->Filled());
    EXPECT_TRUE(d.Merits.isEmpty());
    EXPECT_TRUE(d.Flaws.isEmpty());
}

TEST_F(SheetSourceTest, ReadsEntriesClanRowsAndTheMissingAppearance)
{
    Form->Name->setText(u"Isolde"_qs);
    Form->Clan->setText(u"Nosferatu"_qs);
    Form->TalentNames[10]->setText(u"Artistic Expression"_qs);
    Form->TalentDots[10]->SetFilled(2);
    // AbilityRowCount 12 covers eleven rows plus the empty row for typing. That empty last row is
    // dropped, so talents and skills both come out at 11.
    Form->AbilityRowCount = 12;
    Form->MeritNames[0]->setText(u"Eat Food (1)"_qs);
    // MeritRowCount 2 likewise yields a single merit.
    Form->MeritRowCount = 2;
    Form->Charisma->SetFilled(4);

    const SheetPageData d = ReadSheetPage(*Form);
    EXPECT_EQ(d.Name, u"Isolde"_qs);
    // With the clan set above, NoAppearance reads true.
    EXPECT_TRUE(d.NoAppearance);
    ASSERT_EQ(d.Talents.size(), 11u);
    EXPECT_EQ(d.Talents[10].Name, u"Artistic Expression"_qs);
    EXPECT_EQ(d.Talents[10].Dots.Filled, 2);
    EXPECT_FALSE(d.Talents[10].Standard);
    EXPECT_EQ(d.Skills.size(), 11u);
    EXPECT_EQ(d.Merits, QStringList{u"Eat Food (1)"_qs});
    EXPECT_EQ(d.Attributes[1].Filled, 4) << "Charisma is second on the page's first row";
    // The clan's three disciplines print in the sheet's fixed-text face.
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(d.Disciplines[static_cast<std::size_t>(k)].Standard) << k;
        EXPECT_FALSE(d.Disciplines[static_cast<std::size_t>(k)].Name.isEmpty()) << k;
        EXPECT_FALSE(d.Disciplines[static_cast<std::size_t>(k)].Name.endsWith(u'.')) << k;
    }
    EXPECT_FALSE(d.Disciplines[3].Standard);
}

TEST_F(SheetSourceTest, ReadsTheLedgersLeftAndEarnedOnlyAfterCreation)
{
    // The awards give 30 + 16 = 46 earned, and the log spends 12 + 10 + 7 = 29, which leaves 46 -
    // 29 = 17.
    Form->Experience.Awards = {{QDate(2026, 1, 9), 30, u"the docks"_qs},
                               {QDate(2026, 2, 6), 16, QString()}};
    Form->Experience.Log = {{QDate(2026, 1, 10), u"Strength"_qs, 1, 3, 12},
                            {QDate(2026, 2, 7), u"Discipline:Auspex"_qs, 0, 1, 10},
                            {QDate(2026, 2, 8), u"Willpower"_qs, 7, 8, 7}};
    Form->Experience.Enabled = true;
    const SheetPageData d = ReadSheetPage(*Form);
    EXPECT_TRUE(d.ExperienceMode);
    EXPECT_EQ(d.ExperienceLeft, 17);
    EXPECT_EQ(d.ExperienceEarned, 46);
    Form->Experience.Enabled = false;
    // With the ledger disabled, the same data reads back without experience mode.
    EXPECT_FALSE(ReadSheetPage(*Form).ExperienceMode);
}

} // namespace

// A list filled to its last row prints every row; only an empty last row (the
// one the user types into next) is left out.
TEST_F(SheetSourceTest, AFullListKeepsItsLastRowAndOnlyAnEmptyOneIsLeftOut)
{
    // Count is the group's row count, and LastFilled decides whether the last of those rows gets a
    // name. Listed picks the list on the page that should hold the entries.
    struct Case
    {
        const char* What;
        RowList List;
        int Count;
        bool LastFilled;
        std::function<qsizetype(const SheetPageData&)> Listed;
        qsizetype Expected;
    };
    const Case cases[] = {
        {"20 merits", RowList::Merit, 20, true,
         [](const SheetPageData& d) { return d.Merits.size(); }, 20},
        {"19 merits and the free row", RowList::Merit, 20, false,
         [](const SheetPageData& d) { return d.Merits.size(); }, 19},
        {"20 flaws", RowList::Flaw, 20, true, [](const SheetPageData& d) { return d.Flaws.size(); },
         20},
        {"20 talent rows", RowList::Talent, 20, true,
         [](const SheetPageData& d) { return qsizetype(d.Talents.size()); }, 20},
        {"20 secondary skills", RowList::SecSkill, 20, true,
         [](const SheetPageData& d) { return qsizetype(d.SecSkills.size()); }, 20},
        {"3 secondary skills and the free row", RowList::SecSkill, 4, false,
         [](const SheetPageData& d) { return qsizetype(d.SecSkills.size()); }, 3},
    };
    const TotalsData data{&Form->Lists};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The record is built directly, not through the form, and is read by PageOfRecord together
        // with computed totals.
        CharacterRecord r = DefaultCharacter(QString());
        NameBasicAbilities(r, Form->Lists.BasicAbilities());
        RowCountOf(r, GroupOf(c.List)) = c.Count;
        // Talent rows below StandardAbilityRows hold the standard abilities named above, so only
        // rows past them are written.
        const int first = c.List == RowList::Talent ? StandardAbilityRows : 0;
        for (int row = first; row < c.Count; ++row) {
            // Every row but the last is named, and the last only when LastFilled is set; for
            // example, a count of 4 without it names rows 0 to 2, which gives three listed
            // entries.
            const bool filled = row < c.Count - 1 || c.LastFilled;
            NamesOf(r, c.List)[row] = filled ? u"Entry %1 (1)"_qs.arg(row) : QString();
        }
        const SheetPageData d = PageOfRecord(r, ComputeTotals(r, data), data);
        EXPECT_EQ(c.Listed(d), c.Expected);
    }
}
