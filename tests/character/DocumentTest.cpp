// The character document: named edits settled by the sheet's reactions, one
// undo step each, the ledger after creation, and one signal per change.

#include "character/CharacterDocument.h"
#include "character/RecordQueries.h"
#include "data/GameDataSet.h"
#include "data/PickLists.h"
#include "support/TestData.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Answers every question the same way and keeps what it was asked.
class Answers final : public SheetQuestions
{
public:
    // First is the answer to every question; in these tests true means detach or remove, and false
    // means keep things as they are.
    explicit Answers(bool first) : First(first) {}
    bool Ask(const QString& message, const QString&, const QString&) override
    {
        Asked << message;
        return First;
    }
    bool First;
    QStringList Asked;
};

class DocumentTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The game data is read once for the whole suite; the second path names a file in an empty
        // temporary directory, so nothing exists there.
        QTemporaryDir none;
        Data = std::make_unique<GameDataSet>(
            GameDataSet::Read(TestData::BinPath(u"Quil1.dat"_qs), none.filePath(u"none"_qs)));
        // Pick lists come from the default books, with false in the place where a record's
        // ElderRules is passed elsewhere.
        Lists = std::make_unique<PickLists>(Data->ListsFor(Data->DefaultBooks, false));
    }
    static void TearDownTestSuite()
    {
        // The two are torn down in the reverse order of their creation.
        Lists.reset();
        Data.reset();
    }

    void SetUp() override
    {
        // The data is set before Reset because Reset settles the record with it; the last test
        // expects a loaded 11th generation to gain its background.
        Doc.SetData({Lists.get(), {}, {PlaceholderRowName, u"..."_qs}});
        Doc.Reset(DefaultCharacter(u"..."_qs));
        // Connecting only after Reset leaves Heard empty at the start of every test, which the
        // no-change test relies on.
        QObject::connect(&Doc, &CharacterDocument::Changed, &Doc,
                         [this](const DocumentChange& c) { Heard.push_back(c); });
    }

    int RowOf(RowList list, const QString& name) const
    {
        const RowTexts& names = NamesOf(Doc.Record(), list);
        const auto it = std::find_if(names.begin(), names.end(), [&](const QString& n) {
            return StripDots(n) == name;
        });
        // Names are compared after StripDots, so a name carrying its row's dot leaders still
        // matches; -1 means no row holds it.
        return it == names.end() ? -1 : int(it - names.begin());
    }
    QStringList Names(RowList list) const
    {
        QStringList names;
        // Rows are read up to the count of the list's group, so lists that share a count, such as
        // SecTalent and SecSkill, yield the same number of names, the free row included.
        for (int row = 0; row < RowCountOf(Doc.Record(), GroupOf(list)); ++row)
            names << StripDots(NamesOf(Doc.Record(), list)[row]);
        return names;
    }

    static inline std::unique_ptr<GameDataSet> Data;
    static inline std::unique_ptr<PickLists> Lists;
    CharacterDocument Doc;
    std::vector<DocumentChange> Heard;
};

TEST_F(DocumentTest, TheGenerationBoxAndItsBackgroundFollowEachOtherAsOneStepEach)
{
    // The starting generation is 13th; 10th is three below it, so a Generation background of 3
    // dots appears and the blood pool becomes 13.
    ASSERT_TRUE(Doc.GenerationChange(u"10th"_qs));
    const int row = RowOf(RowList::Background, u"Generation"_qs);
    ASSERT_GE(row, 0) << "a generation below the starting one brings its background";
    EXPECT_EQ(Doc.Record().BackgroundDots[row], 3);
    EXPECT_EQ(Doc.Record().BackgroundRowCount, row + 2) << "the list keeps a free row";
    EXPECT_EQ(Doc.Totals().Generation, 10);
    EXPECT_EQ(Doc.Totals().BloodPool, 13);

    // The background raised moves the box; the raise stands.
    ASSERT_TRUE(Doc.RowDotsChange(RowList::Background, row, 4));
    // Raising that background to 4 dots moves the box to 13 − 4 = 9th.
    EXPECT_EQ(Doc.Record().Generation, u"9th"_qs);
    EXPECT_EQ(Doc.Record().BackgroundDots[row], 4);

    ASSERT_EQ(Heard.size(), 2u);
    // The first edit reports the header and backgrounds it touched and leaves out the attributes.
    EXPECT_EQ(Heard[0].What, DocumentChange::Kind::Edit);
    EXPECT_TRUE(Heard[0].Parts.testFlag(CharacterPart::Header));
    EXPECT_TRUE(Heard[0].Parts.testFlag(CharacterPart::Backgrounds));
    EXPECT_FALSE(Heard[0].Parts.testFlag(CharacterPart::Attributes));
    EXPECT_EQ(Doc.History().UndoCount(), 2);

    // Each edit is one undo step, and undoing the generation change also takes away the background
    // it brought.
    ASSERT_TRUE(Doc.Undo());
    EXPECT_EQ(Doc.Record().Generation, u"10th"_qs);
    ASSERT_TRUE(Doc.Undo());
    EXPECT_EQ(Doc.Record().Generation, u"13th"_qs);
    EXPECT_EQ(RowOf(RowList::Background, u"Generation"_qs), -1);
    EXPECT_EQ(Doc.Totals().Generation, 13);
    EXPECT_FALSE(Doc.Undo());
    ASSERT_TRUE(Doc.Redo());
    EXPECT_EQ(Doc.Record().Generation, u"10th"_qs);
    EXPECT_EQ(Heard.back().What, DocumentChange::Kind::Redo);
    // The redo signal carries the same step name as the original edit.
    EXPECT_EQ(Heard.back().Step, Heard[0].Step);
}

TEST_F(DocumentTest, AnEditThatChangesNothingLeavesNoStepAndSendsNoSignal)
{
    // Strength is already 1 and 13th is already the generation; RowCapacity lies outside the rows.
    EXPECT_FALSE(Doc.DotsChange(Trait::Strength, 1));
    EXPECT_FALSE(Doc.GenerationChange(u"13th"_qs));
    EXPECT_FALSE(Doc.RowDotsChange(RowList::Merit, 0, 3)) << "merits have no dots";
    EXPECT_FALSE(Doc.RowDotsChange(RowList::Talent, RowCapacity, 3));
    EXPECT_TRUE(Heard.empty());
    EXPECT_EQ(Doc.History().UndoCount(), 0);
}

TEST_F(DocumentTest, HumanityAndWillpowerFollowTheVirtuesAndAskBeforeTheyDetach)
{
    ASSERT_TRUE(Doc.DotsChange(Trait::Conscience, 3));
    // Conscience 3 plus Self-Control 1 gives Humanity 4, and Willpower follows Courage to 4.
    ASSERT_TRUE(Doc.DotsChange(Trait::Courage, 4));
    EXPECT_EQ(Doc.Record().Humanity, 4); // Conscience + Self-Control
    EXPECT_EQ(Doc.Record().Willpower, 4);
    EXPECT_TRUE(Heard.back().Parts.testFlag(CharacterPart::Virtues));

    // Bought dots above the virtues stay while the virtues move.
    ASSERT_TRUE(Doc.DotsChange(Trait::Humanity, 6));
    // Humanity 6 over the virtues' 4 is recorded as 2 bought dots; with Self-Control at 2 the
    // total becomes 3 + 2 + 2 = 7.
    EXPECT_EQ(Doc.Record().HumanityBought, 2);
    ASSERT_TRUE(Doc.DotsChange(Trait::SelfControl, 2));
    EXPECT_EQ(Doc.Record().Humanity, 7);

    struct Case
    {
        Trait What;
        bool Detach;
        QString Question;
        int Rating; // after lowering to 1
    };
    // Lowering to 1 asks once. Refusing keeps the trait tied to the virtues, at 5 (3 + 2) for
    // Humanity and 4 (Courage) for Willpower; accepting sets 1 and clears the dependent flag.
    const Case cases[] = {
        {Trait::Humanity, false, u"Detach Humanity or Path from Virtues?"_qs, 5},
        {Trait::Humanity, true, u"Detach Humanity or Path from Virtues?"_qs, 1},
        {Trait::Willpower, false, u"Detach Willpower from Virtues?"_qs, 4},
        {Trait::Willpower, true, u"Detach Willpower from Virtues?"_qs, 1},
    };
    const CharacterRecord start = Doc.Record();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Question.toStdString() + (c.Detach ? " yes" : " no"));
        // Every case starts from the same record, so nothing from an earlier answer carries over.
        Doc.Reset(start);
        Answers answers(c.Detach);
        Doc.SetQuestions(&answers);
        Doc.DotsChange(c.What, 1);
        EXPECT_EQ(answers.Asked, QStringList{c.Question});
        EXPECT_EQ(RatingOf(Doc.Record(), c.What), c.Rating);
        const RuleSettings s = SettingsOf(Doc.Record());
        EXPECT_EQ(c.What == Trait::Humanity ? s.HumanityDependent : s.WillpowerDependent,
                  !c.Detach);
        // answers ends with this iteration, so the document is left without it.
        Doc.SetQuestions(nullptr);
    }
}

TEST_F(DocumentTest, AClanBringsItsDisciplinesAndKeepsOtherRatedOnesBelowThem)
{
    ASSERT_TRUE(Doc.RowNameChange(RowList::Discipline, 0, u"Auspex"_qs));
    ASSERT_TRUE(Doc.RowDotsChange(RowList::Discipline, 0, 2));
    ASSERT_TRUE(Doc.RowNameChange(RowList::Discipline, 1, u"Obfuscate"_qs)); // unrated: goes

    // The clan's three disciplines fill the first rows, and the rated Auspex moves down to row 3
    // with its 2 dots, so four used rows give a count of 5.
    ASSERT_TRUE(Doc.ClanChange(u"Brujah"_qs));
    const QStringList clan = Lists->DisciplinesOfClan(u"Brujah"_qs);
    ASSERT_EQ(clan.size(), 3);
    const QStringList names = Names(RowList::Discipline);
    EXPECT_EQ(names.mid(0, 4), clan + QStringList{u"Auspex"_qs});
    EXPECT_EQ(Doc.Record().DisciplineDots[3], 2);
    EXPECT_EQ(Doc.Record().DisciplineRowCount, 5) << "and a free row after them";

    // Back to no clan: the rows stay as they were.
    ASSERT_TRUE(Doc.ClanChange(QString()));
    EXPECT_EQ(Names(RowList::Discipline).mid(0, 4), names.mid(0, 4));
}

TEST_F(DocumentTest, RowsGrowAFreeRowAndCloseUpWhenEmptied)
{
    // The secondary talents and skills share one row count, which starts with a single free row.
    ASSERT_EQ(Doc.Record().SecAbilityRowCount, 1);
    ASSERT_TRUE(Doc.RowNameChange(RowList::SecTalent, 0, u"Acrobatics"_qs));
    ASSERT_TRUE(Doc.RowDotsChange(RowList::SecTalent, 0, 2));
    // Archery goes into row 1 on the skill side, so two used rows plus a free one give 3.
    ASSERT_TRUE(Doc.RowNameChange(RowList::SecSkill, 1, u"Archery"_qs));
    EXPECT_EQ(Doc.Record().SecAbilityRowCount, 3);

    // Emptying the first row closes it up: Archery moves to row 0.
    ASSERT_TRUE(Doc.RowDotsChange(RowList::SecTalent, 0, 0));
    ASSERT_TRUE(Doc.RowNameChange(RowList::SecTalent, 0, QString()));
    EXPECT_EQ(Doc.Record().SecAbilityRowCount, 2);
    EXPECT_EQ(StripDots(Doc.Record().SecSkillNames[0]), u"Archery"_qs);

    // The ten basic abilities never close up, rated or not.
    ASSERT_TRUE(Doc.RowDotsChange(RowList::Talent, 3, 2));
    ASSERT_TRUE(Doc.RowDotsChange(RowList::Talent, 3, 0));
    // Ten basic rows plus a free row make 11.
    EXPECT_EQ(Doc.Record().AbilityRowCount, 11);
}

TEST_F(DocumentTest, MeritsAndFlawsAskAboutTheirExclusivePartnersAndBringShortAlong)
{
    ASSERT_FALSE(Lists->ExclusionFirst().isEmpty());
    const QString first = Lists->ExclusionFirst()[0];
    const QString second = Lists->ExclusionSecond()[0];
    const RowList firstList = Lists->MeritList().Contains(first) ? RowList::Merit : RowList::Flaw;
    const RowList secondList = Lists->MeritList().Contains(second) ? RowList::Merit : RowList::Flaw;
    ASSERT_TRUE(Doc.MeritFlawChange(firstList, 0, first));
    const CharacterRecord withFirst = Doc.Record();

    // Answering true removes the first and adds the second; answering false keeps the first and
    // leaves the second out.
    for (const bool remove : {true, false}) {
        SCOPED_TRACE(remove ? "Remove" : "Cancel");
        Doc.Reset(withFirst);
        Answers answers(remove);
        Doc.SetQuestions(&answers);
        // Row 0 is already taken by the first entry when both share a list.
        const int row = secondList == firstList ? 1 : 0;
        Doc.MeritFlawChange(secondList, row, second);
        EXPECT_EQ(answers.Asked.size(), 1);
        const QStringList firsts = Names(firstList);
        const QStringList seconds = Names(secondList);
        EXPECT_EQ(firsts.contains(first), !remove);
        EXPECT_EQ(seconds.contains(second), remove);
        Doc.SetQuestions(nullptr);
    }

    Doc.Reset(DefaultCharacter(u"..."_qs));
    // Child (3) brings Short (1) into the next row, and a free row follows.
    ASSERT_TRUE(Doc.MeritFlawChange(RowList::Flaw, 0, u"Child (3)"_qs));
    EXPECT_EQ(Names(RowList::Flaw), (QStringList{u"Child (3)"_qs, u"Short (1)"_qs, QString()}));
    EXPECT_EQ(Doc.History().UndoCount(), 1) << "one step for the entry and what it brought";
}

TEST_F(DocumentTest, AfterCreationTheLedgerRecordsEachStepAndUndoTakesItBack)
{
    CharacterRecord r = DefaultCharacter(u"..."_qs);
    r.Experience.Enabled = true;
    r.Experience.Awards.append({QDate(2026, 12, 1), 20, u"first story"_qs});
    Doc.Reset(r);
    // The injected clock fixes the date written to the ledger.
    Doc.SetToday([] { return QDate(2026, 12, 18); });

    ASSERT_TRUE(Doc.DotsChange(Trait::Strength, 2));
    const ExperienceLedger& ledger = Doc.Record().Experience;
    ASSERT_EQ(ledger.Log.size(), 1);
    EXPECT_EQ(ledger.Log[0].Key, u"Strength"_qs);
    EXPECT_EQ(ledger.Log[0].Date, QDate(2026, 12, 18));
    EXPECT_EQ(ledger.Log[0].Cost, 4); // current rating x 4
    // The award of 20 minus the cost of 4 leaves 16.
    EXPECT_EQ(Doc.Totals().ExperienceLeft, 16);
    EXPECT_TRUE(Heard.back().Parts.testFlag(CharacterPart::Experience));

    // After creation the virtues no longer move Humanity.
    ASSERT_TRUE(Doc.DotsChange(Trait::Conscience, 2));
    EXPECT_EQ(Doc.Record().Humanity, 2);

    // Two undos take back the Conscience and Strength steps, emptying the log and restoring all 20
    // points.
    ASSERT_TRUE(Doc.Undo());
    ASSERT_TRUE(Doc.Undo());
    EXPECT_TRUE(Doc.Record().Experience.Log.isEmpty());
    EXPECT_EQ(Doc.Totals().ExperienceLeft, 20);
}

TEST_F(DocumentTest, ACharacterSettledElsewhereIsAdoptedAsItStandsAsOneStep)
{
    // Adopting an unchanged record makes no step and returns false.
    EXPECT_FALSE(Doc.Adopt(Doc.Record()));
    CharacterRecord sheet = Doc.Record();
    sheet.Generation = u"10th"_qs; // as a sheet would hand it over: no reaction runs
    sheet.Strength = 3;
    ASSERT_TRUE(Doc.Adopt(sheet, u"Strength 1 → 3"_qs));
    EXPECT_EQ(Doc.Record(), sheet);
    // Adopt runs no reactions: the 10th generation brings no Generation background, yet the totals
    // are still computed from it.
    EXPECT_EQ(RowOf(RowList::Background, u"Generation"_qs), -1);
    EXPECT_EQ(Doc.Totals().Generation, 10);
    // The signal reports the step name that was passed to Adopt.
    EXPECT_EQ(Heard.back().Step, u"Strength 1 → 3"_qs);
    EXPECT_TRUE(Heard.back().Parts.testFlag(CharacterPart::Attributes));
    ASSERT_TRUE(Doc.Undo());
    EXPECT_EQ(Doc.Record().Strength, 1);
}

TEST_F(DocumentTest, ResetStartsAFreshHistoryAndTellsEveryPart)
{
    ASSERT_TRUE(Doc.DotsChange(Trait::Wits, 3));
    CharacterRecord loaded = DefaultCharacter(u"..."_qs);
    loaded.Generation = u"11th"_qs; // a file's generation with no background yet
    // Reset clears the history, reports every part and settles the record: 11th is two below 13th,
    // so the background gets 2 dots.
    Doc.Reset(loaded);
    EXPECT_EQ(Doc.History().UndoCount(), 0);
    EXPECT_EQ(Heard.back().What, DocumentChange::Kind::Reset);
    EXPECT_TRUE(Heard.back().Parts.testFlag(CharacterPart::Notes));
    const int row = RowOf(RowList::Background, u"Generation"_qs);
    ASSERT_GE(row, 0) << "a loaded character is settled as its sheet shows it";
    EXPECT_EQ(Doc.Record().BackgroundDots[row], 2);
}

} // namespace
