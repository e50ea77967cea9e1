/*
 * Tests how PickLists builds its pick lists from game data lines under a chosen set of books, and
 * how EntryDescriptions reads and looks up entry descriptions. Helpers build a whole data set from
 * a few sections, apply the book filter to a fresh PickLists, and flatten lists into strings that
 * gtest can compare and print. ExpectWellFormed checks the rules every build must keep: sorted
 * lists with no repeats, and side lists as long as the list they run beside. Dump flattens every
 * list into one text, so a rebuilt PickLists can be compared with a fresh one. The tests use small
 * hand-made data, the shared small data set, and the shipped data file under three book
 * selections.
 */
#include "data/PickLists.h"
#include "data/EntryDescriptions.h"
#include "data/GameData.h"
#include "support/TestData.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

// Section numbers of the game data, counted from 1.
enum Section
{
    // Starting at 1 lets these values serve directly as the keys GameLines looks up, because its
    // loop counts sections from 1 to GameData::SectionCount.
    Clans = 1,
    Generations,
    Archetypes,
    BasicAbilities,
    Talents,
    Skills,
    Knowledges,
    SecTalents,
    SecSkills,
    SecKnowledges,
    Backgrounds,
    Disciplines,
    Paths,
    Merits,
    Flaws,
    Exclusions,
    VirtueSets,
};

// A whole data set from the sections given; the others are empty.
QStringList GameLines(const std::map<int, QStringList>& sections)
{
    QStringList lines;
    // Every section ends with a "---" line whether or not the map gives it lines. An empty map
    // therefore yields SectionCount separators and nothing else.
    for (int s = 1; s <= GameData::SectionCount; ++s) {
        if (const auto it = sections.find(s); it != sections.end())
            lines += it->second;
        // For example, {{Talents, {"a"}}} gives four "---" lines for sections 1 to 4, then "a",
        // then "---", then one "---" for each later section.
        lines += u"---"_qs;
    }
    return lines;
}

// Collects the titles into the list form that ApplyBookFilter and BookSelected take.
SortedStringList Books(const QStringList& titles)
{
    SortedStringList books;
    for (const QString& title : titles)
        books.Add(title);
    return books;
}

// Each call builds a fresh PickLists, so nothing from an earlier build can carry over. Elder rules
// are off unless asked for.
PickLists Filtered(const QStringList& lines, const QStringList& books, bool elderRules = false)
{
    PickLists lists;
    lists.ApplyBookFilter(lines, Books(books), elderRules);
    return lists;
}

// Turns a list into a std::string so that gtest prints both sides of a failed comparison as
// readable text.
std::string Joined(const QStringList& list)
{
    return list.join(u" | "_qs).toStdString();
}

// Every list in one text, to compare two builds of the lists as a whole.
QStringList Dump(const PickLists& l)
{
    QStringList out;
    // Each list is prefixed with its name, so a difference between two dumps shows which list
    // differs.
    auto add = [&](const char* name, const QStringList& list) {
        out += QString::fromLatin1(name) + u": "_qs + list.join(u" | "_qs);
    };
    add("clans", l.ClanNames().List());
    add("d1", l.ClanDiscipline1());
    add("d2", l.ClanDiscipline2());
    add("d3", l.ClanDiscipline3());
    add("description", l.ClanDescription());
    add("weakness", l.ClanWeakness());
    add("generations", l.GenerationNames());
    add("titles", l.GenerationTitles());
    add("max", l.GenerationMaxTrait());
    add("pool", l.GenerationBloodPool());
    add("per turn", l.GenerationBloodPerTurn());
    add("archetypes", l.Archetypes().List());
    add("basic", l.BasicAbilities());
    add("talents", l.TalentList().List());
    add("skills", l.SkillList().List());
    add("knowledges", l.KnowledgeList().List());
    add("sec talents", l.SecTalentList().List());
    add("sec skills", l.SecSkillList().List());
    add("sec knowledges", l.SecKnowledgeList().List());
    add("backgrounds", l.BackgroundList().List());
    add("disciplines", l.DisciplineList().List());
    // There is one powers line for each offered discipline, in DisciplineList order, so powers
    // attached to the wrong index also show up as a difference.
    for (int i = 0; i < l.DisciplineList().Count(); ++i)
        add("powers", l.DisciplinePowers(i).List());
    add("paths", l.PathList().List());
    add("path descriptions", l.PathDescriptions());
    for (int i = 0; i < PickLists::PathExtraLineCount; ++i)
        add("path line", l.PathExtraLines(i));
    add("merits", l.MeritList().List());
    add("flaws", l.FlawList().List());
    add("exclusion 1", l.ExclusionFirst());
    add("exclusion 2", l.ExclusionSecond());
    add("virtues", l.VirtueNameSets());
    return out;
}

// What every build of the lists must satisfy, whatever the data.
void ExpectWellFormed(const PickLists& l)
{
    // These are the thirteen lists kept as SortedStringList; the remaining lists are plain
    // QStringLists that run beside one of them.
    const std::pair<const char*, const SortedStringList*> sorted[] = {
        {"clans", &l.ClanNames()},
        {"archetypes", &l.Archetypes()},
        {"talents", &l.TalentList()},
        {"skills", &l.SkillList()},
        {"knowledges", &l.KnowledgeList()},
        {"sec talents", &l.SecTalentList()},
        {"sec skills", &l.SecSkillList()},
        {"sec knowledges", &l.SecKnowledgeList()},
        {"backgrounds", &l.BackgroundList()},
        {"disciplines", &l.DisciplineList()},
        {"paths", &l.PathList()},
        {"merits", &l.MeritList()},
        {"flaws", &l.FlawList()},
    };
    for (const auto& [name, list] : sorted) {
        EXPECT_LE(list->Count(), GameData::MaxListEntries) << name;
        // Requiring strictly less-than between neighbours checks ascending order and also that no
        // two entries compare equal under CompareText, so a repeat fails here.
        for (int i = 1; i < list->Count(); ++i)
            EXPECT_LT(CompareText((*list)[i - 1], (*list)[i]), 0)
                << name << ": " << (*list)[i - 1].toStdString() << " / "
                << (*list)[i].toStdString();
    }
    // The clan side lists run parallel to ClanNames: entry i of each belongs to clan i.
    const int clans = l.ClanNames().Count();
    for (const QStringList* list : {&l.ClanDiscipline1(), &l.ClanDiscipline2(),
                                    &l.ClanDiscipline3(), &l.ClanDescription(), &l.ClanWeakness()})
        EXPECT_EQ(list->size(), clans);
    for (const QStringList* list : {&l.GenerationTitles(), &l.GenerationMaxTrait(),
                                    &l.GenerationBloodPool(), &l.GenerationBloodPerTurn()})
        EXPECT_EQ(list->size(), l.GenerationNames().size());
    // Path descriptions and each of the PathExtraLineCount extra-line lists run parallel to
    // PathList in the same way.
    EXPECT_EQ(l.PathDescriptions().size(), l.PathList().Count());
    for (int i = 0; i < PickLists::PathExtraLineCount; ++i)
        EXPECT_EQ(l.PathExtraLines(i).size(), l.PathList().Count());
    // Exclusions come as pairs, one entry from each list.
    EXPECT_EQ(l.ExclusionFirst().size(), l.ExclusionSecond().size());
    // Indexes just past the last discipline must give empty power lists. This catches powers left
    // over from a build that offered more disciplines.
    for (int i = l.DisciplineList().Count(); i < l.DisciplineList().Count() + 3; ++i)
        EXPECT_EQ(l.DisciplinePowers(i).Count(), 0) << "no discipline at " << i;
}

// Titles used as book selections for the small data set.
const QString CoreBook = u"Vampire - The Masquerade"_qs;
const QString PlayersGuide = u"Vampire Players Guide"_qs;
const QString VentrueBook = u"Clanbook: Ventrue"_qs;

} // namespace

TEST(BookFilter, DropsADeselectedBookUpToTheNextMarkerOrTheSectionEnd)
{
    // Selecting "in": "before" stays because it comes before any marker. "*2000Out" drops "gone",
    // the empty line and "gone too" until "*2001In" starts a kept book. A "---" line is kept and
    // also ends a skip. The final "*2000Out" drops nothing, because "*2001IN" follows at once.
    const QStringList data = {
        u"before"_qs,  u"*2000Out"_qs, u"gone"_qs,    QString(),      u"gone too"_qs,
        u"*2001In"_qs, u"kept"_qs,     u"---"_qs,     u"*2000Out"_qs, u"gone"_qs,
        u"---"_qs,     u"*2000Out"_qs, u"*2001IN"_qs, u"kept"_qs,     u"---"_qs,
    };
    PickLists lists;
    // The selection is spelled "in" while the markers read "In" and "IN", so this also checks that
    // titles match regardless of case.
    lists.ApplyBookFilter(data, Books({u"in"_qs}), false);
    EXPECT_EQ(Joined(lists.FilteredLines()),
              Joined({u"before"_qs, u"*2001In"_qs, u"kept"_qs, u"---"_qs, u"---"_qs, u"*2001IN"_qs,
                      u"kept"_qs, u"---"_qs}))
        << "titles are matched ignoring case; a marker right after another ends the skip";
}

TEST(BookFilter, SelectedFlagsFollowTheTitles)
{
    // There is one flag per title of the first list, true where the second list holds that title
    // regardless of case. "b" is matched by "B", and "D", which the first list lacks, adds no
    // flag.
    const QList<bool> flags =
        PickLists::BookSelected(Books({u"A"_qs, u"b"_qs, u"C"_qs}), Books({u"B"_qs, u"D"_qs}));
    EXPECT_EQ(flags, (QList<bool>{false, true, false}));
}

// The small data set under different book selections.
struct Selection
{
    // Names the test instance and is what PrintTo prints.
    const char* Name;
    QStringList Books;
    QStringList Clans;
    QStringList Archetypes;
    QStringList Talents;
    QStringList Backgrounds;
    QStringList Disciplines;
    std::optional<QStringList> DominatePowers; // none: Dominate is not offered
    QStringList Paths;
    // The expected number of entries in VirtueNameSets.
    int VirtueSets;
};

// gtest calls this to print a parameter; printing only the name keeps failure messages short.
void PrintTo(const Selection& selection, std::ostream* os)
{
    *os << selection.Name;
}

class SmallDataSelection : public ::testing::TestWithParam<Selection>
{
};

TEST_P(SmallDataSelection, OffersOnlyTheSelectedBooks)
{
    const Selection& c = GetParam();
    // Every selection builds from the same small data and is first checked against the general
    // rules.
    const PickLists lists = Filtered(TestData::SmallGameLines(), c.Books);
    ExpectWellFormed(lists);

    EXPECT_EQ(Joined(lists.ClanNames().List()), Joined(c.Clans));
    EXPECT_EQ(Joined(lists.Archetypes().List()), Joined(c.Archetypes));
    EXPECT_EQ(Joined(lists.TalentList().List()), Joined(c.Talents));
    EXPECT_EQ(Joined(lists.BackgroundList().List()), Joined(c.Backgrounds));
    EXPECT_EQ(Joined(lists.DisciplineList().List()), Joined(c.Disciplines));
    // PowerListIndex returns -1 when no offered discipline has the name, which is how an absent
    // Dominate is told apart.
    const int dominate = lists.PowerListIndex(u"Dominate"_qs);
    if (c.DominatePowers) {
        ASSERT_GE(dominate, 0);
        EXPECT_EQ(Joined(lists.DisciplinePowers(dominate).List()), Joined(*c.DominatePowers));
    } else {
        EXPECT_EQ(dominate, -1);
    }
    EXPECT_EQ(Joined(lists.PathList().List()), Joined(c.Paths));
    EXPECT_EQ(lists.VirtueNameSets().size(), c.VirtueSets);

    // Sections without books are always whole.
    EXPECT_EQ(lists.GenerationNames().size(), 13);
    EXPECT_EQ(lists.GenerationNames().first(), u"3rd"_qs);
    EXPECT_EQ(lists.GenerationBloodPerTurn().last(), u"1"_qs);
    EXPECT_EQ(lists.BasicAbilities().size(), 30);
    // The exclusion lists come from a section with no book markers, so they are the same under
    // every selection.
    EXPECT_EQ(Joined(lists.ExclusionFirst()), "Huge Size (4) | Baby Face (2)");
    EXPECT_EQ(lists.ExclusionSecond().first(), u"Short (1)"_qs);

    // Each clan keeps its own record beside it, wherever the sorting put it.
    const std::map<QString, QString> firstDiscipline = {
        {u"Brujah"_qs, u"Celerity"_qs},          {u"Caitiff"_qs, u"(none)"_qs},
        {u"Nosferatu"_qs, u"Animalism"_qs},      {u"Ventrue"_qs, u"Dominate"_qs},
        {u"Ventrue Antitribu"_qs, u"Auspex"_qs},
    };
    // map::at throws for a clan missing from the table, so an unexpected clan fails the test
    // instead of being skipped.
    for (int i = 0; i < lists.ClanNames().Count(); ++i)
        EXPECT_EQ(lists.ClanDiscipline1()[i], firstDiscipline.at(lists.ClanNames()[i]));

    // A rebuild of lists that held more books leaves nothing behind.
    PickLists rebuilt = Filtered(TestData::SmallGameLines(), {CoreBook, PlayersGuide, VentrueBook});
    // Reapplying the filter to an object built with all three books must match a fresh build
    // exactly. This means ApplyBookFilter replaces every list, not only the ones the new selection
    // fills.
    rebuilt.ApplyBookFilter(TestData::SmallGameLines(), Books(c.Books), false);
    EXPECT_EQ(Joined(Dump(rebuilt)), Joined(Dump(lists)));
}

// The eight disciplines expected when the core book is selected.
const QStringList CoreDisciplines = {u"Animalism"_qs, u"Auspex"_qs,    u"Celerity"_qs,
                                     u"Dominate"_qs,  u"Fortitude"_qs, u"Obfuscate"_qs,
                                     u"Potence"_qs,   u"Presence"_qs};

// The NoBook case shows that Caitiff, Architect and Humanity stay with no book selected, so they
// sit outside any book's range in the small data. ClanbookOnly shows that a book can add a
// discipline and its power without the core book.
INSTANTIATE_TEST_SUITE_P(
    Books, SmallDataSelection,
    ::testing::Values(
        Selection{"NoBook",
                  {},
                  {u"Caitiff"_qs},
                  {u"Architect"_qs},
                  {},
                  {},
                  {},
                  std::nullopt,
                  {u"Humanity"_qs},
                  1},
        Selection{"DefaultBooks",
                  {CoreBook, PlayersGuide},
                  {u"Brujah"_qs, u"Caitiff"_qs, u"Nosferatu"_qs, u"Ventrue"_qs},
                  {u"Architect"_qs, u"Bravo"_qs, u"Caregiver"_qs, u"Rogue"_qs},
                  {u"Carousing"_qs, u"Intuition"_qs},
                  {u"Age"_qs, u"Allies"_qs, u"Elder Status"_qs, u"Generation"_qs},
                  CoreDisciplines,
                  QStringList{u"1: Command"_qs},
                  {u"Humanity"_qs},
                  1},
        // The clanbook adds a power to a discipline of the core book that is not selected.
        Selection{"ClanbookOnly",
                  {VentrueBook},
                  {u"Caitiff"_qs, u"Ventrue Antitribu"_qs},
                  {u"Architect"_qs},
                  {},
                  {},
                  {u"Dominate"_qs},
                  QStringList{u"6: Mass Mesmerize"_qs},
                  {u"Humanity"_qs, u"Path of Kings"_qs},
                  2},
        Selection{
            "AllBooks",
            {CoreBook, PlayersGuide, VentrueBook},
            {u"Brujah"_qs, u"Caitiff"_qs, u"Nosferatu"_qs, u"Ventrue"_qs, u"Ventrue Antitribu"_qs},
            {u"Architect"_qs, u"Bravo"_qs, u"Caregiver"_qs, u"Rogue"_qs},
            {u"Carousing"_qs, u"Intuition"_qs},
            {u"Age"_qs, u"Allies"_qs, u"Elder Status"_qs, u"Generation"_qs},
            CoreDisciplines,
            QStringList{u"1: Command"_qs, u"6: Mass Mesmerize"_qs},
            {u"Humanity"_qs, u"Path of Kings"_qs},
            2}),
    [](const auto& info) { return std::string(info.param.Name); });

namespace {

// A record whose lines all name their record, so a line in the wrong place shows.
QStringList Record(const QString& name, int otherLines)
{
    QStringList lines = {name};
    for (int i = 1; i <= otherLines; ++i)
        lines += name + u" line "_qs + QString::number(i);
    return lines;
}

} // namespace

TEST(NameRecords, KeepTheirLinesBesideTheNameAndDropRepeatsWhole)
{
    // The clan records have six lines: the name, three disciplines, a description and a weakness.
    // "Zeta" comes before any marker, so it is always kept. "ZETA" in Book B repeats it regardless
    // of case. The path records have twelve lines each, and "path of zeta" repeats "Path of Zeta".
    const QStringList data = GameLines({
        {Clans, Record(u"Zeta"_qs, 5) + QStringList{u"*2000Book A"_qs} + Record(u"alpha"_qs, 5) +
                    QStringList{u"*2001Book B"_qs} + Record(u"ZETA"_qs, 5) + Record(u"Mid"_qs, 5)},
        {Paths, Record(u"Path of Zeta"_qs, 11) + Record(u"Humanity"_qs, 11) +
                    Record(u"path of zeta"_qs, 11) + Record(u"Path of Alpha"_qs, 11)},
    });
    const PickLists lists = Filtered(data, {u"Book A"_qs, u"Book B"_qs});
    ExpectWellFormed(lists);

    // The repeat "ZETA" is dropped whole. The kept names sort without regard to case, which puts
    // "alpha" first and "Mid" before "Zeta".
    ASSERT_EQ(Joined(lists.ClanNames().List()), "alpha | Mid | Zeta");
    const std::pair<const QStringList*, int> clanLines[] = {
        {&lists.ClanDiscipline1(), 1}, {&lists.ClanDiscipline2(), 2}, {&lists.ClanDiscipline3(), 3},
        {&lists.ClanDescription(), 4}, {&lists.ClanWeakness(), 5},
    };
    for (const auto& [list, line] : clanLines) {
        for (int i = 0; i < lists.ClanNames().Count(); ++i)
            EXPECT_EQ(list->at(i), Record(lists.ClanNames()[i], 5)[line]);
    }

    ASSERT_EQ(Joined(lists.PathList().List()), "Humanity | Path of Alpha | Path of Zeta");
    for (int i = 0; i < lists.PathList().Count(); ++i) {
        const QStringList record = Record(lists.PathList()[i], 11);
        EXPECT_EQ(lists.PathDescriptions()[i], record[1]);
        for (int k = 0; k < PickLists::PathExtraLineCount; ++k)
            EXPECT_EQ(lists.PathExtraLines(k)[i], record[2 + k]);
    }
}

TEST(SortedLists, IgnoreCaseAndRepeatsAcrossBooks)
{
    // "beta" and "Alpha" come before any marker. "ALPHA" in Book A and "Beta" in Book B repeat
    // them regardless of case.
    const QStringList talents = {u"beta"_qs,  u"Alpha"_qs,       u"*2000Book A"_qs, u"ALPHA"_qs,
                                 u"gamma"_qs, u"*2001Book B"_qs, u"Beta"_qs,        u"Delta"_qs};
    const PickLists lists =
        Filtered(GameLines({{Talents, talents}, {Merits, talents}}), {u"Book A"_qs, u"Book B"_qs});
    // The first spelling seen is the one kept ("Alpha", not "ALPHA"), and the order ignores case.
    // The merit list, filled from the same lines, must behave the same way.
    EXPECT_EQ(Joined(lists.TalentList().List()), "Alpha | beta | Delta | gamma");
    EXPECT_EQ(Joined(lists.MeritList().List()), "Alpha | beta | Delta | gamma");
}

TEST(DisciplinePowers, FollowTheirDisciplineAcrossBooks)
{
    // Zeta's powers come before any marker and in reverse order. "zeta" in Book B repeats the
    // discipline and brings a third power, so the powers of a repeated name join the first one's.
    const QStringList disciplines = {
        u"Zeta"_qs,          u"2: Zeta two"_qs,  u"1: Zeta one"_qs, u"*2000Book A"_qs,
        u"Alpha"_qs,         u"1: Alpha one"_qs, u"*2001Book B"_qs, u"zeta"_qs,
        u"3: Zeta three"_qs, u"Mid"_qs,          u"1: Mid one"_qs,
    };
    const QStringList data = GameLines({{Disciplines, disciplines}});

    struct Case
    {
        QStringList Books;
        const char* Names;
        std::map<QString, const char*> Powers;
    };
    // Zeta is offered in every case because it precedes the markers. It gains "3: Zeta three" only
    // when Book B is selected, and its powers always come out sorted by their text.
    const Case cases[] = {
        {{u"Book A"_qs, u"Book B"_qs},
         "Alpha | Mid | Zeta",
         {{u"Alpha"_qs, "1: Alpha one"},
          {u"Mid"_qs, "1: Mid one"},
          {u"Zeta"_qs, "1: Zeta one | 2: Zeta two | 3: Zeta three"}}},
        {{u"Book A"_qs},
         "Alpha | Zeta",
         {{u"Alpha"_qs, "1: Alpha one"}, {u"Zeta"_qs, "1: Zeta one | 2: Zeta two"}}},
        {{u"Book B"_qs},
         "Mid | Zeta",
         {{u"Mid"_qs, "1: Mid one"}, {u"Zeta"_qs, "1: Zeta one | 2: Zeta two | 3: Zeta three"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.Books));
        const PickLists lists = Filtered(data, c.Books);
        ExpectWellFormed(lists);
        EXPECT_EQ(Joined(lists.DisciplineList().List()), c.Names);
        for (const auto& [name, powers] : c.Powers) {
            const int index = lists.PowerListIndex(name);
            ASSERT_GE(index, 0) << name.toStdString();
            EXPECT_EQ(Joined(lists.DisciplinePowers(index).List()), powers);
        }
    }
}

TEST(DisciplinePowers, ListIndexNeedsTheExactName)
{
    const PickLists lists = Filtered(TestData::SmallGameLines(), {CoreBook});
    // The index PowerListIndex returns is the discipline's position in DisciplineList.
    const int dominate = static_cast<int>(lists.DisciplineList().List().indexOf(u"Dominate"_qs));
    ASSERT_GE(dominate, 0);
    // Only the exact name finds the discipline: a change of case, a trailing space, an empty name
    // or a power's name all give -1.
    const std::pair<QString, int> cases[] = {
        {u"Dominate"_qs, dominate}, {u"dominate"_qs, -1}, {u"Dominate "_qs, -1}, {QString(), -1},
        {u"1: Command"_qs, -1},
    };
    for (const auto& [name, index] : cases)
        EXPECT_EQ(lists.PowerListIndex(name), index) << name.toStdString();
}

TEST(ElderRules, OfferElderGenerationInsteadOfGeneration)
{
    const QStringList plain = {u"Age"_qs, u"Allies"_qs, u"Elder Status"_qs, u"Generation"_qs};
    // Under elder rules "Generation" is replaced by "Elder Generation", which then sorts before
    // "Elder Status" instead of last.
    const QStringList elder = {u"Age"_qs, u"Allies"_qs, u"Elder Generation"_qs, u"Elder Status"_qs};
    const PickLists built = Filtered(TestData::SmallGameLines(), {CoreBook}, false);
    const PickLists builtElder = Filtered(TestData::SmallGameLines(), {CoreBook}, true);
    EXPECT_EQ(Joined(built.BackgroundList().List()), Joined(plain));
    EXPECT_EQ(Joined(builtElder.BackgroundList().List()), Joined(elder));

    // Switching the rules on lists already built renames the entry in place.
    PickLists switched = built;
    // Switching on a built list gives the same sorted list as building with elder rules, and
    // switching back restores the plain list.
    switched.SwitchElderGeneration(true);
    EXPECT_EQ(Joined(switched.BackgroundList().List()), Joined(elder));
    switched.SwitchElderGeneration(false);
    EXPECT_EQ(Joined(switched.BackgroundList().List()), Joined(plain));

    // Without the book that offers "Generation" there is nothing to rename.
    PickLists noBook = Filtered(TestData::SmallGameLines(), {});
    // In the small data the backgrounds all belong to books, so with no book the list is empty and
    // switching leaves it empty.
    noBook.SwitchElderGeneration(true);
    EXPECT_EQ(noBook.BackgroundList().Count(), 0);
}

TEST(PickSources, RowListsAreTheOnesThatGetNone)
{
    const PickLists lists = Filtered(TestData::SmallGameLines(), {CoreBook});
    // This walks every PickField from Clan to VirtueNames by its numeric value and asks for each
    // field's source.
    for (int f = static_cast<int>(PickField::Clan); f <= static_cast<int>(PickField::VirtueNames);
         ++f) {
        const PickSource source = lists.SourceFor(static_cast<PickField>(f));
        ASSERT_NE(source.Items, nullptr) << f;
        // A source leaves out the chosen entry exactly when its kind adds a none entry, as
        // KindInfo reports.
        EXPECT_EQ(source.WithoutChosen, KindInfo(source.Kind).AddsNone) << f;
    }
    // These sources point at the PickLists' own lists rather than at copies, so they follow the
    // lists after a rebuild.
    EXPECT_EQ(lists.SourceFor(PickField::SecSkill).Items, &lists.SecSkillList().List());
    EXPECT_EQ(lists.SourceFor(PickField::Flaw).Items, &lists.FlawList().List());
    EXPECT_TRUE(KindInfo(PickPower).OneColumn);
}

// The shipped data under the three usual selections.
class ShippedData : public ::testing::TestWithParam<const char*>
{
};

TEST_P(ShippedData, BuildsSoundLists)
{
    // All three instances read the shipped data file from the binary directory and collect its
    // book titles.
    const QStringList data = GameData::ReadGameData(TestData::BinPath(u"Quil1.dat"_qs));
    const GameData::BookLists books = GameData::CollectBooks(data);
    const std::string which = GetParam();
    // "all" selects every title, "default" the books CollectBooks marks as selected, and "none" an
    // empty selection.
    const SortedStringList selected = which == "all"       ? books.BookTitles
                                      : which == "default" ? books.SelectedBooks
                                                           : SortedStringList();
    PickLists lists;
    lists.ApplyBookFilter(data, selected, false);
    ExpectWellFormed(lists);
    EXPECT_GE(lists.GenerationNames().size(), GameData::GenerationCount);
    EXPECT_GE(lists.BasicAbilities().size(), GameData::BasicAbilityCount);
    EXPECT_LE(lists.DisciplineList().Count(), GameData::MaxDisciplines);

    // With no book selected, no marker line may remain in the filtered lines.
    if (which == "none") {
        for (const QString& line : lists.FilteredLines())
            EXPECT_FALSE(GameData::IsMarker(line)) << line.toStdString();
        return;
    }
    if (which == "all") {
        // With every book selected, filtering must leave the data unchanged.
        EXPECT_EQ(lists.FilteredLines(), data);
    }
    // Under both non-empty selections, every offered discipline has at least one power.
    for (int i = 0; i < lists.DisciplineList().Count(); ++i)
        EXPECT_GT(lists.DisciplinePowers(i).Count(), 0) << lists.DisciplineList()[i].toStdString();
    if (which != "all")
        return;
    // With all books, each clan's three disciplines must name offered disciplines. The two clans
    // skipped here are not checked.
    for (int i = 0; i < lists.ClanNames().Count(); ++i) {
        const QString& clan = lists.ClanNames()[i];
        if (clan == u"Caitiff"_qs || clan == u"Panders (Sabbat Caitiff)"_qs)
            continue;
        for (const QStringList* list :
             {&lists.ClanDiscipline1(), &lists.ClanDiscipline2(), &lists.ClanDiscipline3()})
            EXPECT_GE(lists.PowerListIndex(list->at(i)), 0)
                << clan.toStdString() << ": " << list->at(i).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Selections, ShippedData, ::testing::Values("none", "default", "all"));

TEST(EntryDescriptions, ReadOneTableAKindAndPowersByDiscipline)
{
    EntryDescriptions::Table table;
    // Read returns a fault text on failure and nothing on success. The [merit] and [flaw] tables
    // both fill the PickMeritFlaw kind, and the two [power.*] tables both fill PickPower.
    const auto fault =
        EntryDescriptions::Read("# a comment\n"
                                "[archetype]\nLoner = \"Goes alone.\"\n"
                                "[merit]\n\"Iron Will (3)\" = \"\"\"Hard to\n  sway.\"\"\"\n"
                                "[flaw]\n\"Shy (1)\" = \"Uneasy with people.\"\n"
                                "[power.Obeah]\n\"1: Sense Vitality\" = \"Feel life.\"\n"
                                "[power.Valeren]\n\"1: Sense Vitality\" = \"Feel life.\"\n",
                                table);
    ASSERT_FALSE(fault) << fault->toStdString();
    EXPECT_EQ(table.value(PickArchetype).value(u"Loner"_qs), u"Goes alone."_qs);
    // The line break and the indentation of the following line collapse into one space.
    EXPECT_EQ(table.value(PickMeritFlaw).value(u"Iron Will (3)"_qs), u"Hard to sway."_qs)
        << "a text of several lines becomes one";
    EXPECT_EQ(table.value(PickMeritFlaw).value(u"Shy (1)"_qs), u"Uneasy with people."_qs);
    // The same power with the same text under two disciplines is kept once. With different texts
    // it is a fault, as the next test shows.
    EXPECT_EQ(table.value(PickPower).size(), 1) << "a power two disciplines share, once";
}

TEST(EntryDescriptions, AFaultyFileSaysWhereAndChangesNothing)
{
    // Each text pairs with the start of the fault it must produce. Together they cover an unknown
    // table, a value that is not a string, a blank description, a key outside any table, a power
    // table without a discipline, a power described twice with different words, and an unclosed
    // header.
    const std::pair<const char*, const char*> cases[] = {
        {"[archetype]\nLoner = \"Goes alone.\"\n[clan]\nBrujah = \"x\"\n", "line 3: [clan]"},
        {"[archetype]\nLoner = 3\n", "line 2: the description of \"Loner\""},
        {"[archetype]\nLoner = \"  \"\n", "line 2: [archetype] has an empty"},
        {"archetype = \"Loner\"\n", "line 1: archetype is a table"},
        {"[power]\n\"1: Feral Whispers\" = \"x\"\n", "line 2: [power.1: Feral Whispers]"},
        {"[power.Obeah]\n\"1: Sense\" = \"a\"\n[power.Valeren]\n\"1: Sense\" = \"b\"\n",
         "line 4: \"1: Sense\" is described twice"},
        {"[archetype\nLoner = \"x\"\n", "line 1: "},
    };
    for (const auto& [text, message] : cases) {
        EntryDescriptions::Table table{{PickArchetype, {{u"Kept"_qs, u"As it was."_qs}}}};
        const auto fault = EntryDescriptions::Read(text, table);
        ASSERT_TRUE(fault) << text;
        EXPECT_TRUE(fault->startsWith(QString::fromUtf8(message))) << fault->toStdString();
        EXPECT_EQ(table.value(PickArchetype).value(u"Kept"_qs), u"As it was."_qs) << text;
        EXPECT_EQ(table.value(PickArchetype).size(), 1) << text;
    }
}

// The shipped words come first; a house book's words describe only the kinds
// books may describe, so a name in another list does not borrow them.
TEST(EntryDescriptions, ListsLookUpTheShippedWordsThenTheHouseBooks)
{
    PickLists lists;
    lists.SetDescriptions({{u"Loner"_qs, u"A house reading."_qs},
                           {u"Wayfarer"_qs, u"Never stays long."_qs},
                           {u"Liberation Serif"_qs, u"A font."_qs}});
    // The first case below proves the order of lookup only if the shipped data describes "Loner"
    // as an archetype, so that is asserted first.
    const QString loner = EntryDescriptions::Shipped().value(PickArchetype).value(u"Loner"_qs);
    ASSERT_FALSE(loner.isEmpty());
    // Shipped words win for an archetype "Loner". As a background, "Loner" gets the house words,
    // because the shipped archetype entry applies only to its own kind.
    const std::tuple<int, QString, QString> cases[] = {
        {PickArchetype, u"Loner"_qs, loner},
        {PickArchetype, u"Wayfarer"_qs, u"Never stays long."_qs},
        {PickBackground, u"Wayfarer"_qs, u"Never stays long."_qs},
        {PickFontName, u"Liberation Serif"_qs, QString()},
        {PickAbility, u"Wayfarer"_qs, QString()},
        {PickArchetype, u"Nobody"_qs, QString()},
        {PickBackground, u"Loner"_qs, u"A house reading."_qs},
    };
    for (const auto& [kind, entry, words] : cases)
        EXPECT_EQ(lists.Description(kind, entry), words) << kind << ' ' << entry.toStdString();
}
