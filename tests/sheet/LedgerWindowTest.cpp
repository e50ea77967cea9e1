// The experience ledger as part of the character on the real window: awards
// kept through undo in either mode and counted as changes, renames that charge
// nothing, and changes recorded once per step with values the file can hold.

#include "controls/ClickLabel.h"
#include "support/PageControls.h"
#include "controls/VampireDots.h"
#include "dialogs/FileDialog.h"
#include "files/RecordTarget.h"
#include "sheet/SheetFixture.h"
#include "sheet/UndoWindow.h"

#include <QFile>
#include <QPushButton>
#include <QSpinBox>

namespace {

class LedgerWindow : public UndoWindow
{
public:
    void ShowSheet()
    {
        if (!Form->Sheet->isVisible())
            Click(Form->SheetButtonLabel);
        Settle();
    }

    void SwitchCreationFinished()
    {
        Click(Form->ExperienceButtonLabel);
        Click(ExperienceControls{*Form}.CreationFinishedLabel());
        Settle();
    }

    void Award(int amount)
    {
        Click(Form->ExperienceButtonLabel);
        ExperienceControls{*Form}.AwardAmount()->setValue(amount);
        Click(ExperienceControls{*Form}.AwardAddButton());
        Settle();
    }

    QStringList Log() const
    {
        QStringList entries;
        for (const ExperienceEntry& e : Form->Experience.Log)
            entries.append(u"%1 %2 -> %3 for %4"_qs.arg(e.Key).arg(e.From).arg(e.To).arg(e.Cost));
        return entries;
    }

    QList<int> Awards() const
    {
        QList<int> amounts;
        for (const ExperienceAward& a : Form->Experience.Awards)
            amounts.append(a.Amount);
        return amounts;
    }

    // Types into a focused box key by key, without selecting anything first.
    void Keys(TNameBox* box, std::initializer_list<Qt::Key> keys)
    {
        for (Qt::Key key : keys)
            QTest::keyClick(box, key);
        Settle();
    }

    // The file as Save wrote it, read back onto a plain record.
    RecordReading ReadBack(const QString& path, CharacterRecord& record) const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        record = DefaultCharacter(QString());
        return ReadCharacterInto(record, SplitCharacterFile(file.readAll()), path,
                                 RowLeaders{PlaceholderRowName, QString()});
    }
};

} // namespace

TEST_F(LedgerWindow, AwardsStayThroughUndoRedoAndTheFileWhileCreationIsOpen)
{
    SwitchCreationFinished();
    Award(20);
    SwitchCreationFinished(); // off again: nothing was logged, so nothing is asked
    ASSERT_FALSE(Form->Experience.Enabled);
    Award(5);
    ShowSheet();
    ClickDot(Form->Strength, 2);
    Settle();

    Undo();
    EXPECT_EQ(Form->Strength->Filled(), 1);
    EXPECT_EQ(Awards(), (QList<int>{20, 5})) << "undoing a dot keeps the awards";
    RedoY();
    EXPECT_EQ(Form->Strength->Filled(), 2);
    EXPECT_EQ(Awards(), (QList<int>{20, 5}));
    Undo(); // the dot
    Undo(); // the second award
    EXPECT_EQ(Awards(), QList<int>{20});
    RedoY();
    EXPECT_EQ(Awards(), (QList<int>{20, 5}));
    EXPECT_FALSE(Form->Experience.Enabled);

    const QString path = Dir->File(u"open.qvx"_qs);
    FileDialog::SetNextFileName(path);
    Click(Form->SaveButtonLabel);
    Settle();
    CharacterRecord read;
    const RecordReading reading = ReadBack(path, read);
    EXPECT_EQ(reading.Outcome.Status, ReadStatus::Read);
    EXPECT_TRUE(reading.Messages.isEmpty());
    EXPECT_FALSE(read.Experience.Enabled);
    EXPECT_EQ(read.Experience, Form->Experience) << "the file keeps the awards too";
}

TEST_F(LedgerWindow, AnAwardIsAChangeToTheCharacter)
{
    Answers = {1}; // whatever the start holds is not saved
    Click(Form->NewButtonLabel);
    Settle();
    Answers.clear();
    Asked.clear();
    Award(3);
    Answers = {2}; // Cancel
    EXPECT_FALSE(Form->close()) << "the award would be lost";
    EXPECT_EQ(Asked.size(), 1);
}

TEST_F(LedgerWindow, RetypingOrRenamingARatedRowChargesNothing)
{
    ShowSheet();
    TNameBox* box = Form->TalentNames[10];
    TypeInto(box, u"Intuition"_qs);
    ClickDot(Form->TalentDots[10], 2);
    Settle();
    SwitchCreationFinished();
    ASSERT_TRUE(Form->Experience.Enabled);
    ShowSheet();

    // The first letter deleted and typed again: nothing happened to the trait.
    Click(box);
    Keys(box, {Qt::Key_Home, Qt::Key_Delete});
    ASSERT_EQ(Name(box), u"ntuition"_qs);
    QTest::keyClicks(box, u"I"_qs);
    Settle();
    QTest::keyClick(box, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(Name(box), u"Intuition"_qs);
    EXPECT_EQ(Log(), QStringList());
    EXPECT_EQ(Form->Experience.Spent(), 0);

    // A bought dot, then a real rename: the purchase follows the row.
    ClickDot(Form->TalentDots[10], 3);
    Settle();
    ASSERT_EQ(Log(), QStringList{u"Talent:Intuition 2 -> 3 for 4"_qs});
    TypeInto(box, u"Insight"_qs);
    EXPECT_EQ(Log(), QStringList{u"Talent:Insight 2 -> 3 for 4"_qs});
    EXPECT_EQ(Form->Experience.Spent(), 4);
    EXPECT_EQ(Form->TalentDots[10]->ExperienceDots(), 1);
    Undo();
    EXPECT_EQ(Name(box), u"Intuition"_qs);
    EXPECT_EQ(Log(), QStringList{u"Talent:Intuition 2 -> 3 for 4"_qs});
}

TEST_F(LedgerWindow, AGenerationTypedOutOfRangeIsLoggedOnceAsTheSheetTookItAndReadsBack)
{
    SwitchCreationFinished();
    ShowSheet();
    // On the way to "100" the sheet takes "10" (and the Generation background it
    // implies); "100" itself is no generation it knows. One step, one entry each,
    // with what the sheet shows.
    TypeInto(Form->Generation, u"100"_qs);
    ASSERT_EQ(Name(Form->Generation), u"10th"_qs);
    EXPECT_EQ(Log(), (QStringList{u"Background:Generation 0 -> 3 for 0"_qs,
                                  u"Generation 13 -> 10 for 0"_qs}));
    for (const ExperienceEntry& e : Form->Experience.Log) {
        EXPECT_LE(e.From, MaxLedgerRating);
        EXPECT_LE(e.To, MaxLedgerRating);
    }

    const QString path = Dir->File(u"elder.qvx"_qs);
    FileDialog::SetNextFileName(path);
    Click(Form->SaveButtonLabel);
    Settle();
    CharacterRecord read;
    const RecordReading reading = ReadBack(path, read);
    EXPECT_EQ(reading.Outcome.Status, ReadStatus::Read);
    EXPECT_TRUE(reading.Messages.isEmpty()) << "the section the writer wrote reads back";
    EXPECT_EQ(read.Experience, Form->Experience);

    const QStringList logged = Log();
    Asked.clear();
    Undo();
    EXPECT_EQ(Log(), QStringList());
    RedoY();
    EXPECT_TRUE(Asked.isEmpty()) << "a restore shows no message";
    EXPECT_EQ(Log(), logged);
    EXPECT_EQ(Name(Form->Generation), u"10th"_qs);
}

// After creation, dots on a row without a name are a change in play like any
// other: logged, drawn as bought since, and the creation's tallies stay.
TEST_F(LedgerWindow, DotsOnARowWithoutANameAfterCreationAreLoggedAndLeaveTheTalliesAlone)
{
    SwitchCreationFinished();
    ASSERT_TRUE(Form->Experience.Enabled);
    ShowSheet();
    const QString backgrounds = Form->BackgroundTallyLabel->text();
    const QString freebies = Form->FreebieTally->text();
    TVampireDots* dots = Form->BackgroundDots[0];
    ASSERT_TRUE(Form->BackgroundNames[0]->text().remove(u'.').trimmed().isEmpty());
    ClickDot(dots, 2);
    Settle();
    EXPECT_EQ(Log(), QStringList{u"Background:unnamed row 1 0 -> 2 for 0"_qs});
    EXPECT_EQ(Form->BackgroundTallyLabel->text(), backgrounds);
    EXPECT_EQ(Form->FreebieTally->text(), freebies);
    EXPECT_EQ(dots->Freebies(), 0) << "no freebie dot";
    EXPECT_EQ(dots->ExperienceDots(), 2);

    // Named later, the row keeps its entry under its name.
    TypeInto(Form->BackgroundNames[0], u"Allies"_qs);
    Settle();
    EXPECT_EQ(Log(), QStringList{u"Background:Allies 0 -> 2 for 0"_qs});
    EXPECT_EQ(Form->BackgroundTallyLabel->text(), backgrounds);
}
