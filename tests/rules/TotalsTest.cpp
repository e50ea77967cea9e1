// The figures of a character worked out from its record alone, held against
// what the window shows for the same character: every case file of the test
// suite read onto the window and onto a record, the window brought to rest, and
// each tally, limit and rating compared.

#include "PrintQt.h"
#include "controls/VampireDots.h"
#include "data/GameDataSet.h"
#include "dialogs/MessageBox.h"
#include "files/RecordTarget.h"
#include "window/SheetFields.h"
#include "export/RecordSource.h"
#include "character/CharacterTotals.h"
#include "sheet/SheetFixture.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

// Every question gets the last of its buttons. The answerer is set before SheetFixture::SetUp, so
// questions asked during setup are answered the same way.
class TotalsAgainstWindow : public SheetFixture
{
protected:
    void SetUp() override
    {
        // For an empty button list this returns -1.
        MessageBox::SetAnswerer([](const QString&, const QString&, const QStringList& buttons) {
            return static_cast<int>(buttons.size()) - 1;
        });
        SheetFixture::SetUp();
        Settle();
    }

    void TearDown() override { MessageBox::SetAnswerer({}); }

    // Thirty passes, well above RulesWindow's default of six, so every case file comes to rest.
    void Settle()
    {
        for (int i = 0; i < 30; ++i)
            Form->RecalculateSheet();
    }

    // Returns the case files sorted by name, leaving out those ending in .before.qvx.
    static QStringList CaseFiles()
    {
        QDir dir(TestData::SourcePath(u"tests/files/cases"_qs));
        QStringList files;
        for (const QString& name : dir.entryList({u"*.qvx"_qs}, QDir::Files, QDir::Name)) {
            if (!name.endsWith(u".before.qvx"))
                files << dir.filePath(name);
        }
        return files;
    }

    static QStringList Lines(const QString& path)
    {
        QFile file(path);
        // EXPECT rather than ASSERT, so one unreadable file is reported without stopping the test.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return SplitCharacterFile(file.readAll());
    }

    // The window's own figures against the record's totals.
    void Compare(const CharacterTotals& t)
    {
        // Each tally is compared as the exact caption text, so both the counts and the formatting
        // must agree.
        const TMainForm& f = *Form;
        EXPECT_EQ(f.PhysLabel->text(), t.Physical.Text);
        EXPECT_EQ(f.SocLabel->text(), t.Social.Text);
        EXPECT_EQ(f.MenLabel->text(), t.Mental.Text);
        EXPECT_EQ(f.VirtueTallyLabel->text(), t.Virtues.Text);
        EXPECT_EQ(f.TalentTallyLabel->text(), t.Talents.Text);
        EXPECT_EQ(f.SkillTallyLabel->text(), t.Skills.Text);
        EXPECT_EQ(f.KnowledgeTallyLabel->text(), t.Knowledges.Text);
        EXPECT_EQ(f.DisciplineTallyLabel->text(), t.Disciplines.Text);
        EXPECT_EQ(f.BackgroundTallyLabel->text(), t.Backgrounds.Text);
        EXPECT_EQ(f.FreebieTally->text(), t.FreebieCaption());
        EXPECT_EQ(f.BloodTurn->text(), t.BloodPerTurn);
        EXPECT_EQ(f.Generation->text(), t.GenerationText);
        EXPECT_EQ(f.Strength->MaxDots(), t.MaxTraitRating);
        EXPECT_EQ(f.DisciplineDots[0]->MaxDots(), t.DisciplineMaxDots);
        EXPECT_EQ(f.Humanity->Filled(), t.Humanity);
        EXPECT_EQ(f.Willpower->Filled(), t.Willpower);
        EXPECT_EQ(f.Humanity->Freebies(), t.HumanityFreebies);
        EXPECT_EQ(f.Willpower->Freebies(), t.WillpowerFreebies);
        EXPECT_EQ(f.HumanityBought, t.HumanityBought);
        EXPECT_EQ(f.FlawWarning->isVisibleTo(&f), t.FlawWarning);
        EXPECT_EQ(f.ExtraHealthLevel, t.ExtraHealthLevel);
        const TVampireDots* attributes[9] = {f.Strength,   f.Dexterity,    f.Stamina,
                                             f.Charisma,   f.Manipulation, f.Appearance,
                                             f.Perception, f.Intelligence, f.Wits};
        // The failure message carries k, the attribute's index in the order Strength to Wits.
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(attributes[k]->Freebies(), t.AttributeFreebies[k]) << k;
        for (int row = 0; row < f.BackgroundRowCount; ++row)
            EXPECT_EQ(f.BackgroundDots[row]->MaxDots(), t.BackgroundMaxDots[row]) << row;
        // The experience tally is compared only when the record is in experience mode.
        if (t.ExperienceMode) {
            EXPECT_EQ(f.ExperienceTally->text(),
                      u"Experience: %1/%2"_qs.arg(t.ExperienceLeft).arg(t.ExperienceEarned));
        }
        // The next dot's price of every rated trait, as the sheet's controls
        // bound them.
        const ExperiencePrices prices = f.CurrentPrices();
        QStringList window, record;
        for (const TMainForm::KeyedRating& k : f.KeyedRatings()) {
            // Keyed ratings that have no dots control are skipped.
            if (!k.Dots)
                continue;
            const auto cost = NextDotCost(k.Key, k.Rating, k.Dots->MaxDots(), prices);
            // Each side is written as "key rating/max cost", with -1 when there is no cost. The
            // lines are compared as one joined text, so a difference in count or order also fails.
            window.append(u"%1 %2/%3 %4"_qs.arg(k.Key)
                              .arg(k.Rating)
                              .arg(k.Dots->MaxDots())
                              .arg(cost.value_or(-1)));
        }
        for (const NextDotPrice& n : t.NextDots)
            record.append(
                u"%1 %2/%3 %4"_qs.arg(n.Key).arg(n.Rating).arg(n.MaxDots).arg(n.Cost.value_or(-1)));
        EXPECT_EQ(window.join(u'\n'), record.join(u'\n'));
    }
};

} // namespace

TEST_F(TotalsAgainstWindow, EveryCaseFileGivesTheWindowsFiguresFromItsRecordAlone)
{
    const QStringList files = CaseFiles();
    // At least 30 case files must exist, and further down at least 25 of them must be read fully.
    ASSERT_GE(files.size(), 30);
    const GameDataSet data = GameDataSet::Read(Dir.File(u"Quil1.dat"_qs), Dir.File(u"no-books"_qs));
    int read = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(QFileInfo(path).fileName().toStdString());
        const QStringList lines = Lines(path);
        // The record starts as the window's character does: a file of an old
        // version keeps the rest of the character shown before it.
        CharacterRecord record = SheetRecord(*Form, Form->NotesForFile());
        const RecordReading reading =
            ReadCharacterInto(record, lines, path, RowLeaders{PlaceholderRowName, QString()});
        Form->FileLines = lines;
        Form->CurrentFileName = path;
        Form->ReadCharacter();
        Settle();
        // A file that is not fully read is still loaded onto the window but is left out of the
        // comparison and the count.
        if (reading.Outcome.Status != ReadStatus::Read)
            continue;
        ++read;
        // The lists come from the game data with the record's books and elder rules, and are
        // checked against the window's clan list.
        const PickLists lists = data.ListsFor(record.SelectedBooks, record.ElderRules);
        EXPECT_EQ(lists.ClanNames().List(), Form->Lists.ClanNames().List())
            << "the game data without a window gives the window's lists";
        const TotalsData totalsData{&lists};
        const CharacterTotals totals = ComputeTotals(record, totalsData);
        Compare(totals);

        // The page and the text export from the file's record are those of the
        // character the window shows.
        const CharacterRecord shown = SheetRecord(*Form, Form->NotesForFile());
        EXPECT_EQ(SheetMarkdown(TextOfRecord(record, totals, totalsData)),
                  SheetMarkdown(TextOfRecord(shown, ComputeTotals(shown, totalsData), totalsData)));
    }
    EXPECT_GE(read, 25);
}
