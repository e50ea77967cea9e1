// The Sourcebooks page's presets as rules on titles.
#include "data/BookPresets.h"

#include <gtest/gtest.h>

using namespace BookPresets;

namespace {

const QString Core = u"Vampire - The Masquerade"_qs;
const QString Guide = u"Vampire Players Guide"_qs;
const QString Sabbat = u"Guide to the Sabbat"_qs;
const QString Brujah = u"Clanbook: Brujah"_qs;
const QString Tremere = u"Clanbook: Tremere"_qs;
const QString HouseClanbook = u"Clanbook: Thornborn"_qs; // brought by a house book
const QString Lost = u"Lost Tome"_qs;                    // named, not installed

// Builds a SortedStringList by adding each title in turn.
SortedStringList Books(const QStringList& titles)
{
    SortedStringList list;
    for (const QString& title : titles)
        list.Add(title);
    return list;
}

// Three lists: every title used here, HouseClanbook alone, and the three core titles. Lost is in
// none of them.
Shelf TestShelf()
{
    return {Books({Core, Guide, Sabbat, Brujah, Tremere, HouseClanbook}), Books({HouseClanbook}),
            Books({Core, Guide, Sabbat})};
}

// Current is the selection before the press and Kept holds the missing books left ticked. Results
// are compared through List(), so their order follows SortedStringList.
struct ApplyCase
{
    const char* Name;
    Preset Pressed;
    QStringList Current, Kept, Expected;
};

} // namespace

TEST(BookPresets, EachPresetMakesItsSelectionAndKeepsTheTickedMissingBooks)
{
    // Classic ends at the two core titles whatever was selected, and Vampire at the third shelf
    // list plus the kept books. All keeps Lost because Current holds it, though Kept is empty.
    // Both clanbook presets add or remove only Brujah and Tremere, never HouseClanbook.
    const ApplyCase cases[] = {
        {"None", Preset::None, {Core, Brujah, Lost}, {Lost}, {Lost}},
        {"None, the missing book unticked", Preset::None, {Core, Brujah}, {}, {}},
        {"Classic", Preset::Classic, {Brujah, Sabbat}, {}, {Core, Guide}},
        {"Vampire", Preset::Vampire, {Brujah}, {Lost}, {Core, Guide, Sabbat, Lost}},
        {"All keeps what the character names",
         Preset::All,
         {Lost},
         {},
         {Core, Guide, Sabbat, Brujah, Tremere, HouseClanbook, Lost}},
        {"All clanbooks leaves the house's alone",
         Preset::AllClanbooks,
         {Core},
         {},
         {Core, Brujah, Tremere}},
        {"No clanbooks leaves the house's alone",
         Preset::NoClanbooks,
         {Core, Brujah, HouseClanbook, Lost},
         {Lost},
         {Core, HouseClanbook, Lost}},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Apply(c.Pressed, TestShelf(), Books(c.Current), c.Kept).List(),
                  Books(c.Expected).List());
    }
}

TEST(BookPresets, ThePresetsThatDescribeASelectionLightUp)
{
    using L = Light;
    struct Case
    {
        const char* Name;
        QStringList Selected;
        Lights Expected; // None, Classic, Vampire, All, AllClanbooks, NoClanbooks
    };
    // Lost never changes a light. A preset is Chosen when the selection equals what it would make.
    // AllClanbooks is Spent once Brujah and Tremere are both selected, and NoClanbooks once
    // neither is.
    const Case cases[] = {
        {"nothing", {}, {L::Chosen, L::Plain, L::Plain, L::Plain, L::Plain, L::Spent}},
        {"a missing book only",
         {Lost},
         {L::Chosen, L::Plain, L::Plain, L::Plain, L::Plain, L::Spent}},
        {"the two core books and a missing one",
         {Core, Guide, Lost},
         {L::Plain, L::Chosen, L::Plain, L::Plain, L::Plain, L::Spent}},
        {"the Vampire preset's",
         {Core, Guide, Sabbat},
         {L::Plain, L::Plain, L::Chosen, L::Plain, L::Plain, L::Spent}},
        {"every book",
         {Core, Guide, Sabbat, Brujah, Tremere, HouseClanbook},
         {L::Plain, L::Plain, L::Plain, L::Chosen, L::Spent, L::Plain}},
        {"the shipped clanbooks, not the house's",
         {Brujah, Tremere},
         {L::Plain, L::Plain, L::Plain, L::Plain, L::Spent, L::Plain}},
        {"the house's clanbook only",
         {HouseClanbook},
         {L::Plain, L::Plain, L::Plain, L::Plain, L::Plain, L::Spent}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Compared with == inside EXPECT_TRUE, so a failure reports only the case name from
        // SCOPED_TRACE.
        EXPECT_TRUE(LightsFor(TestShelf(), Books(c.Selected)) == c.Expected);
    }
}
