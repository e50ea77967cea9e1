// The Experience panel on the real window, offscreen, driven by clicks: the
// switch, dots raised and lowered after creation, awards and totals.
#include "rules/RulesWindowFixture.h"
#include "sheet/Skin.h"
#include "support/IdleRounds.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

class ExperienceWindow : public RulesWindow
{
protected:
    // The passes, then the idle moments in which the history takes the user's
    // step and the ledger records it.
    void Step()
    {
        Settle();
        IdleRounds(4);
    }

    void FinishCreation()
    {
        Click(Form->ExperienceButtonLabel);
        ASSERT_TRUE(Form->ExperiencePanel->isVisible());
        Click(Form->CreationFinishedLabel);
        Step();
        ASSERT_TRUE(Form->Experience.Enabled);
    }

    void Award(int amount, const QString& note)
    {
        Form->AwardAmount->setValue(amount);
        Form->AwardNote->setText(note);
        Click(Form->AwardAddButton);
        Step();
    }

    // A dot on the sheet, clicked while the sheet shows.
    void Raise(TVampireDots* dots, int rating)
    {
        if (!Form->Sheet->isVisible())
            Click(Form->SheetButtonLabel);
        ClickRating(dots, rating);
        Step();
    }

    // The log as the panel lists it, looked at on the panel.
    QStringList LogRows()
    {
        if (!Form->ExperiencePanel->isVisible())
            Click(Form->ExperienceButtonLabel);
        QStringList rows;
        for (int i = 0; i < Form->ExperienceLogList->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = Form->ExperienceLogList->topLevelItem(i);
            rows.append(item->text(1) + u' ' + item->text(2) + u' ' + item->text(3));
        }
        return rows;
    }
};

} // namespace

TEST_F(ExperienceWindow, RaisingAndLoweringRecordsPurchasesRefundsAndLosses)
{
    FinishCreation();
    Award(20, u"first story"_qs);
    const QString physTally = Form->PhysLabel->text();
    const QString freebies = Form->FreebieTally->text();
    const int strengthFreebies = Form->Strength->Freebies();
    ASSERT_EQ(Form->Strength->Filled(), 1);

    Raise(Form->Strength, 3); // 4 + 8
    EXPECT_EQ(Form->Experience.Spent(), 12);
    EXPECT_EQ(Form->Strength->ExperienceDots(), 2);
    EXPECT_EQ(Form->PhysLabel->text(), physTally) << "the tally shows the creation";
    EXPECT_EQ(Form->FreebieTally->text(), freebies);
    EXPECT_EQ(Form->Strength->Freebies(), strengthFreebies);
    EXPECT_EQ(Form->ExperienceTally->text(), u"Experience: 8/20"_qs);
    EXPECT_TRUE(Form->ExperienceTally->isVisible());

    Raise(Form->Strength, 2); // the purchase keeps its first dot
    EXPECT_EQ(Form->Experience.Spent(), 4);
    Raise(Form->Strength, 1); // all of it back
    EXPECT_EQ(Form->Experience.Spent(), 0);
    EXPECT_TRUE(Form->Experience.Log.isEmpty());
    EXPECT_EQ(Form->Strength->ExperienceDots(), 0);

    const int humanity = Form->Humanity->Filled();
    ASSERT_GE(humanity, 2);
    Raise(Form->Humanity, humanity - 1); // below the creation: lost in play
    Raise(Form->Humanity, humanity);     // bought back
    EXPECT_EQ(Form->Experience.Spent(), (humanity - 1) * 2);
    const QString h = u"Humanity %1 \u2192 %2 "_qs;
    EXPECT_EQ(LogRows(),
              (QStringList{h.arg(humanity - 1).arg(humanity) + QString::number((humanity - 1) * 2),
                           h.arg(humanity).arg(humanity - 1) + u"0"_qs}))
        << "newest first";
}

TEST_F(ExperienceWindow, ExperienceDotsAreDrawnInTheirOwnColour)
{
    FinishCreation();
    Raise(Form->Dexterity, 3);
    EXPECT_EQ(DotColour(Form->Dexterity, 1), Form->Dexterity->FilledColor());
    EXPECT_EQ(DotColour(Form->Dexterity, 2), Skin::ExperienceDot);
    EXPECT_EQ(DotColour(Form->Dexterity, 3), Skin::ExperienceDot);
    EXPECT_NE(Skin::ExperienceDot, Form->Dexterity->FreebieColor());
}

TEST_F(ExperienceWindow, OverspendingShowsTheLeftInRed)
{
    FinishCreation();
    Award(5, QString());
    Raise(Form->Wits, 3); // 4 + 8
    EXPECT_EQ(Form->ExperienceTally->text(), u"Experience: -7/5"_qs);
    EXPECT_EQ(Form->ExperienceTally->palette().color(QPalette::WindowText), Skin::Active);
    Award(10, QString());
    EXPECT_NE(Form->ExperienceTally->palette().color(QPalette::WindowText), Skin::Active);
}

TEST_F(ExperienceWindow, AwardsAreAddedChangedAndRemoved)
{
    FinishCreation();
    Award(6, u"the docks"_qs);
    Award(4, u"the chantry"_qs);
    EXPECT_EQ(Form->AwardList->topLevelItemCount(), 2);
    EXPECT_EQ(Form->ExperienceTotals->text(), u"Earned: 10   Spent: 0   Left: 10"_qs);

    Form->AwardList->setCurrentItem(Form->AwardList->topLevelItem(0));
    EXPECT_EQ(Form->AwardNote->text(), u"the docks"_qs) << "the chosen award fills the boxes";
    Form->AwardAmount->setValue(7);
    Click(Form->AwardChangeButton);
    EXPECT_EQ(Form->Experience.Awards[0].Amount, 7);
    EXPECT_EQ(Form->Experience.Earned(), 11);

    Form->AwardList->setCurrentItem(Form->AwardList->topLevelItem(1));
    Click(Form->AwardRemoveButton);
    ASSERT_EQ(Form->Experience.Awards.size(), 1);
    EXPECT_EQ(Form->Experience.Awards[0].Note, u"the docks"_qs);
    EXPECT_EQ(Form->ExperienceTotals->text(), u"Earned: 7   Spent: 0   Left: 7"_qs);
}

TEST_F(ExperienceWindow, SwitchingOffWithEntriesAsksAndKeepsTheRatings)
{
    FinishCreation();
    Raise(Form->Charisma, 2);
    Click(Form->ExperienceButtonLabel);
    Answers = {1}; // No
    Click(Form->CreationFinishedLabel);
    Settle();
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_TRUE(Form->Experience.Enabled);
    EXPECT_EQ(Form->Experience.Log.size(), 1);

    Answers = {0}; // Yes
    Click(Form->CreationFinishedLabel);
    Settle();
    EXPECT_FALSE(Form->Experience.Enabled);
    EXPECT_TRUE(Form->Experience.Log.isEmpty());
    EXPECT_EQ(Form->Charisma->Filled(), 2);
    EXPECT_EQ(Form->Charisma->ExperienceDots(), 0);
    EXPECT_FALSE(Form->ExperienceTally->isVisible());

    // Without entries it switches without asking.
    Click(Form->CreationFinishedLabel);
    Click(Form->CreationFinishedLabel);
    EXPECT_EQ(Asked.size(), 2u);
}

TEST_F(ExperienceWindow, TheSheetShowsAtTheStartAndThePanelOnlyOnItsTab)
{
    EXPECT_TRUE(Form->Sheet->isVisible());
    EXPECT_FALSE(Form->ExperiencePanel->isVisible());
    EXPECT_EQ(Form->ShownPanel(), Form->Sheet);
    Click(Form->ExperienceButtonLabel);
    EXPECT_TRUE(Form->ExperiencePanel->isVisible());
    EXPECT_FALSE(Form->Sheet->isVisible());
    Click(Form->SheetButtonLabel);
    EXPECT_FALSE(Form->ExperiencePanel->isVisible());
}
