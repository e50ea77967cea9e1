// Experience as the classic rules keep it, on the character record: what a
// lowered dot means in a later session, the prices of paths and of the clan's
// disciplines whatever books are ticked, and creation figures that play leaves
// alone.
#include "data/GameData.h"
#include "data/PickLists.h"
#include "files/CharacterFile.h"
#include "files/RecordTarget.h"
#include "character/CharacterTotals.h"
#include "rules/Experience.h"
#include "character/ExperienceRecording.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

const QDate Day(2026, 3, 14);
const QString MeritLeader(40, u'.');
const RowLeaders Leaders{PlaceholderRowName, MeritLeader};

const PickLists& EveryBook()
{
    static const PickLists lists = [] {
        PickLists l;
        const QStringList lines =
            GameData::ReadGameData(TestData::BinPath(QStringLiteral("Quil1.dat")));
        l.ApplyBookFilter(lines, GameData::CollectBooks(lines).BookTitles, false);
        return l;
    }();
    return lists;
}

const PickLists& NoBook()
{
    static const PickLists lists = [] {
        PickLists l;
        l.ApplyBookFilter(GameData::ReadGameData(TestData::BinPath(QStringLiteral("Quil1.dat"))),
                          SortedStringList(), false);
        return l;
    }();
    return lists;
}

CharacterRecord Tremere()
{
    CharacterRecord r = DefaultCharacter(MeritLeader);
    r.Clan = QStringLiteral("Tremere");
    const QString rows[] = {QStringLiteral("Auspex"), QStringLiteral("Dominate"),
                            QStringLiteral("Thaumaturgy"), QStringLiteral("Lure of Flames")};
    for (int row = 0; row < 4; ++row) {
        r.DisciplineNames[row] = rows[row];
        r.DisciplineDots[row] = 1;
    }
    r.DisciplineRowCount = 4;
    return r;
}

// A character whose creation is finished, as a file gives it back.
CharacterRecord Reloaded(const CharacterRecord& record)
{
    CharacterRecord read = DefaultCharacter(MeritLeader);
    const RecordReading reading =
        ReadCharacterInto(read, WriteCharacter(record), QStringLiteral("t.qvx"), Leaders);
    EXPECT_EQ(reading.Outcome.Status, ReadStatus::Read);
    return read;
}

} // namespace

TEST(ExperienceRules, LoweringAPurchaseOfAnEarlierSessionIsALossAndStaysSpent)
{
    using Log = QList<ExperienceEntry>;
    const ExperiencePrices prices;
    const QDate later = Day.addDays(7);
    struct Case
    {
        const char* What;
        qsizetype Settled; // the log's entries an earlier session made
        int LowerTo;
        Log Expected;
    };
    const Case cases[] = {
        {"bought this session: a mis-click, taken back", 0, 6, Log{}},
        {"bought in an earlier session: a loss in play, logged at no cost", 1, 6,
         Log{{Day, "Humanity", 6, 7, 12}, {later, "Humanity", 7, 6, 0}}},
        {"below the creation rating, earlier purchase kept", 1, 5,
         Log{{Day, "Humanity", 6, 7, 12}, {later, "Humanity", 7, 5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ExperienceLedger ledger;
        ledger.Enabled = true;
        ledger.RecordChange("Humanity", 6, 7, Day, prices);
        ledger.Settled = c.Settled;
        ledger.RecordChange("Humanity", 7, c.LowerTo, later, prices);
        EXPECT_EQ(ledger.Log, c.Expected);
    }

    // A load settles the log; the same character's ledger is still equal.
    CharacterRecord r = DefaultCharacter(MeritLeader);
    r.Experience.Enabled = true;
    r.Experience.RecordChange("Humanity", 2, 3, Day, prices);
    const CharacterRecord read = Reloaded(r);
    EXPECT_EQ(read.Experience.Settled, 1);
    EXPECT_TRUE(read.Experience == r.Experience);
}

TEST(ExperienceRules, PathsArePricedAsTheirDisciplineOrAsSecondaryPaths)
{
    // The data tells a path by its powers: "Candle (Lure of Flames)" is Thaumaturgy's.
    EXPECT_EQ(EveryBook().DisciplineOfPath(QStringLiteral("Lure of Flames")), u"Thaumaturgy");
    EXPECT_EQ(EveryBook().DisciplineOfPath(QStringLiteral("Auspex")), QString());

    // Thaumaturgy's own row stands for its primary path: Lure of Flames beside it
    // is a secondary path.
    const ExperiencePrices tremere = PricesOf(Tremere(), TotalsData{&EveryBook()});
    EXPECT_FALSE(tremere.PrimaryPaths.contains(QStringLiteral("Lure of Flames")));
    EXPECT_TRUE(tremere.SecondaryPaths.contains(QStringLiteral("Lure of Flames")));
    // Without the discipline's row the path row is the primary path.
    CharacterRecord withoutRow = Tremere();
    withoutRow.DisciplineNames[2] = QStringLiteral("Lure of Flames");
    withoutRow.DisciplineNames[3] = QString();
    withoutRow.DisciplineDots[3] = 0;
    withoutRow.DisciplineRowCount = 3;
    const ExperiencePrices pathOnly = PricesOf(withoutRow, TotalsData{&EveryBook()});
    EXPECT_EQ(pathOnly.PrimaryPaths.value(QStringLiteral("Lure of Flames")), u"Thaumaturgy");
    EXPECT_TRUE(pathOnly.SecondaryPaths.isEmpty());
    ExperiencePrices twoPaths = pathOnly;
    twoPaths.SecondaryPaths.insert(QStringLiteral("Rego Motus"));
    ExperiencePrices outOfClan = pathOnly;
    outOfClan.ClanDisciplines = {QStringLiteral("Celerity"), QStringLiteral("Potence"),
                                 QStringLiteral("Presence")};
    struct Case
    {
        const char16_t* Key;
        int Rating;
        const ExperiencePrices* Prices;
        int Cost;
    };
    const Case cases[] = {
        {u"Discipline:Lure of Flames", 0, &tremere, 7},    // secondary beside Thaumaturgy
        {u"Discipline:Lure of Flames", 3, &tremere, 12},   // secondary: current x4
        {u"Discipline:Thaumaturgy", 3, &tremere, 15},      // the primary path: clan x5
        {u"Discipline:Lure of Flames", 0, &pathOnly, 10},  // a new discipline's price
        {u"Discipline:Lure of Flames", 2, &pathOnly, 10},  // as Thaumaturgy: clan x5
        {u"Discipline:Lure of Flames", 2, &outOfClan, 14}, // as Thaumaturgy: other x7
        {u"Discipline:Rego Motus", 0, &twoPaths, 7},       // a new secondary path
        {u"Discipline:Rego Motus", 2, &twoPaths, 8},       // secondary: current x4
        {u"Discipline:Thaumaturgy", 2, &twoPaths, 10},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromUtf16(c.Key);
        SCOPED_TRACE(key.toStdString() + " at " + std::to_string(c.Rating));
        EXPECT_EQ(DotCost(key, c.Rating, *c.Prices), c.Cost);
    }
}

TEST(ExperienceRules, TheClansDisciplinesAreItsOwnWhateverBooksAreTicked)
{
    ASSERT_LT(NoBook().ClanNames().IndexOf(QStringLiteral("Tremere")), 0)
        << "with no book ticked the clan is not offered";
    for (const PickLists* lists : {&EveryBook(), &NoBook()}) {
        const ExperiencePrices prices = PricesOf(Tremere(), TotalsData{lists});
        EXPECT_EQ(prices.ClanDisciplines,
                  (QStringList{u"Auspex"_qs, u"Dominate"_qs, u"Thaumaturgy"_qs}));
        EXPECT_EQ(DotCost(u"Discipline:Thaumaturgy", 2, prices), 10);
        EXPECT_EQ(DotCost(u"Discipline:Celerity", 2, prices), 14);
    }
}

TEST(ExperienceRules, CreationFiguresStayAsCreatedThroughPlayAndAReload)
{
    CharacterRecord r = DefaultCharacter(MeritLeader);
    r.Willpower = 2; // one dot above Courage: a freebie dot
    r.WillpowerBought = 1;
    r.Humanity = 3; // one above Conscience and Self-Control: another
    r.HumanityBought = 1;
    r.FlawNames[0] = QStringLiteral("Nightmares (1)");
    r.FlawRowCount = 1;
    const TotalsData data{&EveryBook()};
    const CharacterTotals created = ComputeTotals(r, data);
    ASSERT_EQ(created.WillpowerFreebies, 1);
    ASSERT_EQ(created.HumanityFreebies, 1);

    // Creation finished, saved and loaded again: the same split.
    r.Experience.Enabled = true;
    CharacterRecord read = Reloaded(r);
    const CharacterTotals reloaded = ComputeTotals(read, data);
    EXPECT_EQ(reloaded.WillpowerFreebies, 1);
    EXPECT_EQ(reloaded.HumanityFreebies, 1);
    EXPECT_EQ(reloaded.FreebiesSpent, created.FreebiesSpent);

    // A merit taken in play and the flaw bought off: logged at no cost, and the
    // creation freebies are those of the character as created.
    CharacterRecord played = read;
    played.MeritNames[0] = QStringLiteral("Iron Will (3)");
    played.MeritRowCount = 1;
    played.FlawNames[0] = MeritLeader;
    ASSERT_TRUE(
        RecordCharacterChange(played.Experience, read, played, PricesOf(played, data), Day));
    EXPECT_EQ(played.Experience.Spent(), 0);
    EXPECT_EQ(played.Experience.Log.size(), 2);
    const CharacterTotals afterPlay = ComputeTotals(played, data);
    EXPECT_EQ(afterPlay.FreebiesSpent, created.FreebiesSpent);
    EXPECT_EQ(afterPlay.FreebiesBudget, created.FreebiesBudget);
    EXPECT_EQ(afterPlay.MeritPoints, 3) << "the sheet still shows the merit it has";
}
