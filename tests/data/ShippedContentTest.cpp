// The names the rules compare against must be in the shipped game data exactly.

#include "data/EntryDescriptions.h"
#include "data/GameData.h"
#include "data/PickLists.h"
#include "support/TestData.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Fixture whose pick lists are built once for the whole suite and shared by every test. gtest
// calls the static SetUpTestSuite before the first test and TearDownTestSuite after the last, so
// the data is descrambled and filtered only once.
class ShippedContent : public ::testing::Test
{
protected:
    // Two pick lists are built from the same descrambled lines. All is filtered with every book
    // title, so entries from any book are present. Default is filtered with only the selected
    // books. Titles keeps every book title for lookup by name.
    static void SetUpTestSuite()
    {
        // Lines stays allocated for the whole suite because EveryEntryOfEveryListIsDescribed
        // applies a further book filter to the same lines.
        Lines = new QStringList(
            GameData::Descramble(TestData::ReadFile(TestData::BinPath(u"Quil1.dat"_qs))));
        const GameData::BookLists books = GameData::CollectBooks(*Lines);
        All = new PickLists;
        All->ApplyBookFilter(*Lines, books.BookTitles, false);
        Default = new PickLists;
        Default->ApplyBookFilter(*Lines, books.SelectedBooks, false);
        Titles = new SortedStringList(books.BookTitles);
    }
    // Deletes the four objects SetUpTestSuite allocated, so the suite's teardown must come after
    // every test that reads them.
    static void TearDownTestSuite()
    {
        delete Lines;
        delete All;
        delete Default;
        delete Titles;
    }

    // These are owned raw pointers that stay null until the suite is set up. The tests only read
    // from them.
    static QStringList* Lines;
    static PickLists* All;
    static PickLists* Default;
    static SortedStringList* Titles;
};

QStringList* ShippedContent::Lines = nullptr;
PickLists* ShippedContent::All = nullptr;
PickLists* ShippedContent::Default = nullptr;
SortedStringList* ShippedContent::Titles = nullptr;

// Each missing name adds its own non-fatal failure tagged with what, so one run reports every
// absent name rather than stopping at the first. The comparison is case sensitive: "ventrue" would
// not match "Ventrue".
void ExpectAll(const QStringList& list, const QStringList& names, const char* what)
{
    for (const QString& name : names)
        EXPECT_TRUE(list.contains(name, Qt::CaseSensitive)) << what << ": " << name.toStdString();
}

} // namespace

TEST_F(ShippedContent, HoldsEveryNameTheRulesLookFor)
{
    ExpectAll(All->ClanNames().List(),
              {u"Nosferatu"_qs, u"Nosferatu Antitribu"_qs, u"Samedi"_qs, u"Gargoyles"_qs,
               u"Caitiff"_qs, u"Panders (Sabbat Caitiff)"_qs, u"Ventrue"_qs, u"Lasombra"_qs,
               u"Old Clan Lasombra"_qs, u"Malkavian"_qs, u"Malkavian Anititribu"_qs},
              "clan");
    ExpectAll(All->BackgroundList().List(), {u"Generation"_qs, u"Age"_qs, u"Elder Status"_qs},
              "background");
    ExpectAll(All->MeritList().List(), {u"Huge Size (4)"_qs, u"Baby Face (2)"_qs}, "merit");
    ExpectAll(All->FlawList().List(),
              {u"Monstrous (3)"_qs, u"Disfigured (2)"_qs, u"Selective Digestion (2)"_qs,
               u"Prey Exclusion (1)"_qs, u"Cast No Reflection (2)"_qs, u"Insane Sire (1)"_qs,
               u"Inept (5)"_qs, u"Unskilled (5)"_qs, u"Uneducated (5)"_qs, u"Short (1)"_qs,
               u"Child (3)"_qs},
              "flaw");
    ExpectAll(All->VirtueNameSets(),
              {u"Human (Conscience, Self-Control & Courage)"_qs,
               u"Sabbat (Callousness, Instincts & Morale)"_qs},
              "virtue set");
    ExpectAll(Titles->List(),
              {u"Vampire - The Masquerade"_qs, u"Vampire Players Guide"_qs,
               u"Dirty Secrets of the Black Hand"_qs},
              "book");
    // PathList is a SortedStringList, so Humanity is checked with its Contains rather than through
    // ExpectAll.
    EXPECT_TRUE(All->PathList().Contains(u"Humanity"_qs));
}

TEST_F(ShippedContent, OffersTheCoreClansByDefaultEachWithItsDisciplines)
{
    ExpectAll(Default->ClanNames().List(),
              {u"Brujah"_qs, u"Gangrel"_qs, u"Malkavian"_qs, u"Nosferatu"_qs, u"Toreador"_qs,
               u"Tremere"_qs, u"Ventrue"_qs, u"Lasombra"_qs, u"Tzimisce"_qs, u"Assamite"_qs,
               u"Followers of Set"_qs, u"Giovanni"_qs, u"Ravnos"_qs, u"Caitiff"_qs},
              "default clan");
    // Discipline columns are parallel to ClanNames, so row i of each column belongs to clan i.
    // Every row must be non-empty, and apart from the two Caitiff entries each must be a name in
    // DisciplineList.
    const QStringList& disciplines = All->DisciplineList().List();
    for (int i = 0; i < All->ClanNames().Count(); ++i) {
        const QString clan = All->ClanNames()[i];
        for (const QStringList* column :
             {&All->ClanDiscipline1(), &All->ClanDiscipline2(), &All->ClanDiscipline3()}) {
            // QStringList::value returns an empty string past the end, so a column shorter than
            // ClanNames fails the isEmpty check instead of reading out of range.
            const QString discipline = column->value(i);
            EXPECT_FALSE(discipline.isEmpty()) << clan.toStdString();
            if (clan != u"Caitiff" && clan != u"Panders (Sabbat Caitiff)") {
                EXPECT_TRUE(disciplines.contains(discipline))
                    << clan.toStdString() << ": " << discipline.toStdString();
            }
        }
    }
}

TEST_F(ShippedContent, HasTheCountsAPlayerNeeds)
{
    // The generation names run from 3rd to 15th, which is thirteen entries. That is why the size,
    // first and last are all pinned.
    EXPECT_GE(All->ClanNames().Count(), 25);
    EXPECT_EQ(All->GenerationNames().size(), 13);
    EXPECT_EQ(All->GenerationNames().first(), u"3rd"_qs);
    EXPECT_EQ(All->GenerationNames().last(), u"15th"_qs);
    EXPECT_GE(All->Archetypes().Count(), 30);
    EXPECT_EQ(All->BasicAbilities().size(), 30);
    for (const SortedStringList* list :
         {&All->TalentList(), &All->SkillList(), &All->KnowledgeList()})
        EXPECT_GE(list->Count(), 10);
    for (const SortedStringList* list :
         {&All->SecTalentList(), &All->SecSkillList(), &All->SecKnowledgeList()})
        EXPECT_GE(list->Count(), 15);
    EXPECT_GE(All->BackgroundList().Count(), 12);
    EXPECT_GE(All->DisciplineList().Count(), 20);
    EXPECT_LE(All->DisciplineList().Count(), 30);
    EXPECT_GE(All->PathList().Count(), 12);
    EXPECT_GE(All->MeritList().Count(), 60);
    EXPECT_GE(All->FlawList().Count(), 60);
    EXPECT_GE(All->ExclusionFirst().size(), 8);
    EXPECT_LE(Titles->Count(), 31);
    // Every exclusion names a merit first and a flaw second, as the lists spell them.
    for (int i = 0; i < All->ExclusionFirst().size(); ++i) {
        // ExclusionFirst and ExclusionSecond are read as parallel lists with one index i, so each
        // merit at position i pairs with the flaw at the same position.
        EXPECT_TRUE(All->MeritList().Contains(All->ExclusionFirst()[i]))
            << All->ExclusionFirst()[i].toStdString();
        EXPECT_TRUE(All->FlawList().Contains(All->ExclusionSecond()[i]))
            << All->ExclusionSecond()[i].toStdString();
    }
    // Every second virtue is one word, so the Rules panel splits the sets right.
    for (const QString& set : All->VirtueNameSets()) {
        // For "Human (Conscience, Self-Control & Courage)", inner is "Conscience, Self-Control &
        // Courage". Taking the text after ", " and before " & " leaves "Self-Control", which has
        // no space, so it passes.
        const QString inner = set.section(u'(', 1).section(u')', 0, 0);
        const QString second = inner.section(u", "_qs, 1).section(u" & "_qs, 0, 0);
        EXPECT_FALSE(second.contains(u' ')) << set.toStdString();
    }
}

// Every entry a player can pick from the shipped lists has a few words of its
// own for the side panel and for screen readers.
TEST_F(ShippedContent, EveryEntryOfEveryListIsDescribed)
{
    QFile file(EntryDescriptions::ShippedPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EntryDescriptions::Table read;
    const auto fault = EntryDescriptions::Read(file.readAll(), read);
    // fault carries a message only when parsing failed. The assert stops the test before an
    // incomplete table is compared.
    ASSERT_FALSE(fault) << fault->toStdString();

    // A third pick list is built with the flag set, so its background list adds the elder variant
    // that All lacks.
    PickLists elder;
    elder.ApplyBookFilter(*Lines, *Titles, true); // "Elder Generation" in place of "Generation"
    // Each pair is a pick kind with every name of that kind. Abilities from all six ability lists
    // share a single kind.
    std::vector<std::pair<int, QStringList>> lists = {
        {PickArchetype, All->Archetypes().List()},
        {PickAbility, All->TalentList().List() + All->SkillList().List() +
                          All->KnowledgeList().List() + All->SecTalentList().List() +
                          All->SecSkillList().List() + All->SecKnowledgeList().List()},
        {PickBackground, All->BackgroundList().List() + elder.BackgroundList().List()},
        {PickDiscipline, All->DisciplineList().List()},
        {PickMeritFlaw, All->MeritList().List() + All->FlawList().List()},
    };
    // Each discipline adds its own PickPower pair, so the same kind can occur several times in
    // lists.
    for (int d = 0; d < All->DisciplineList().Count(); ++d)
        lists.push_back({PickPower, All->DisciplinePowers(d).List()});
    int described = 0;
    for (const auto& [kind, entries] : lists) {
        // An empty list would let the inner loop pass with nothing checked, so each list is
        // asserted to have entries.
        ASSERT_FALSE(entries.isEmpty()) << kind;
        for (const QString& entry : entries) {
            const QString words = All->Description(kind, entry);
            EXPECT_GE(words.size(), 20) << kind << ' ' << entry.toStdString();
            // A missing kind or entry yields an empty string from value, so an entry absent from
            // the shipped file fails here as well as in the size check.
            EXPECT_EQ(words, read.value(kind).value(entry)) << entry.toStdString();
            ++described;
        }
    }
    EXPECT_GT(described, 400);
    // Clans and paths carry their words in their records.
    for (int i = 0; i < All->ClanNames().Count(); ++i)
        EXPECT_GE(All->ClanDescription().value(i).size(), 20) << All->ClanNames()[i].toStdString();
    // Clan and path descriptions come from index-parallel lists, so a short list shows up as an
    // empty value and fails the 20-character minimum.
    for (int i = 0; i < All->PathList().Count(); ++i)
        EXPECT_GE(All->PathDescriptions().value(i).size(), 20) << All->PathList()[i].toStdString();

    // And every description names an entry as its list spells it.
    for (auto kind = read.cbegin(); kind != read.cend(); ++kind) {
        // Entries of every pair with this kind are merged, because PickPower is spread over one
        // pair per discipline. Any described name not found among them fails the test.
        QStringList known;
        for (const auto& [k, entries] : lists)
            if (k == kind.key())
                known += entries;
        for (auto it = kind.value().cbegin(); it != kind.value().cend(); ++it)
            EXPECT_TRUE(known.contains(it.key())) << kind.key() << ": " << it.key().toStdString();
    }
}
