// Merits and flaws on the real window: completion, exclusive pairs with their
// question, the implied "Short (1)", totals and effects, and the clan's
// corrections made by the pass.

#include "RulesWindowFixture.h"

#include <QLabel>

namespace {

// Reads each row's name through StripDots, stopping at the row count so that rows hidden past it
// are not compared.
QStringList Names(const TMainForm::NameRow& rows, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(StripDots(rows[i]->text()));
    return names;
}

} // namespace

class MeritsFlaws : public RulesWindow
{
protected:
    // Picks entries one after the other into the free last row of a list.
    void Pick(TMainForm::NameRow& rows, const int& count, const QStringList& entries)
    {
        // count is taken by reference, so each entry lands in the row the window's count points at
        // after the previous pick. The tests expect a new empty row to appear each time the last
        // row is filled.
        for (const QString& entry : entries)
            rows[count - 1]->setText(entry);
    }
    QStringList Merits() const { return Names(Form->MeritNames, Form->MeritRowCount); }
    QStringList Flaws() const { return Names(Form->FlawNames, Form->FlawRowCount); }
};

struct PairCase
{
    const char* What;
    int Answer; // index of the button
    QStringList Merits, Flaws;
};

class ExclusivePair : public MeritsFlaws, public ::testing::WithParamInterface<PairCase>
{
};

// Answer 0 removes the existing Huge Size and keeps Short, while answer 1 cancels, keeping Huge
// Size and leaving the new Short out. The health panel sits at 48 while Huge Size's extra health
// level is in place and at 32 without it.
TEST_P(ExclusivePair, AsksAndTheAnswerDecidesWhichEntryGoes)
{
    const PairCase& c = GetParam();
    Pick(Form->MeritNames, Form->MeritRowCount, {u"Huge Size (4)"_qs});
    ASSERT_EQ(Form->HealthPanel->y(), 48) << "the extra health level shows";
    // Answers is queued before the flaw is picked because the question is asked during that pick.
    Answers = {c.Answer};
    Pick(Form->FlawNames, Form->FlawRowCount, {u"Short (1)"_qs});
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Text,
              u"Short and Huge Size is mutually exclusive.\nRemove Huge Size (4)?"_qs);
    EXPECT_EQ(Asked[0].Buttons, (QStringList{u"Remove"_qs, u"Cancel"_qs}));
    EXPECT_EQ(Merits(), c.Merits);
    EXPECT_EQ(Flaws(), c.Flaws);
    EXPECT_EQ(Form->ExtraHealthLevel, c.Answer == 1);
    EXPECT_EQ(Form->HealthPanel->y(), c.Answer == 1 ? 48 : 32);
}

INSTANTIATE_TEST_SUITE_P(
    MeritsFlaws, ExclusivePair,
    ::testing::Values(PairCase{"Remove", 0, {u""_qs}, {u"Short (1)"_qs, u""_qs}},
                      PairCase{"Cancel", 1, {u"Huge Size (4)"_qs, u""_qs}, {u""_qs}}),
    [](const auto& info) { return std::string(info.param.What); });

// The question names the merit being added first even though the flaw was there first, and
// cancelling discards the new merit.
TEST_F(MeritsFlaws, ANewMeritIsNamedFirstInItsQuestion)
{
    Pick(Form->FlawNames, Form->FlawRowCount, {u"Disfigured (2)"_qs});
    Answers = {1};
    Pick(Form->MeritNames, Form->MeritRowCount, {u"Baby Face (2)"_qs});
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Text,
              u"Baby Face and Disfigured is mutually exclusive.\nRemove Disfigured (2)?"_qs);
    EXPECT_EQ(Merits(), QStringList{u""_qs});
    EXPECT_EQ(Flaws(), (QStringList{u"Disfigured (2)"_qs, u""_qs}));
}

// Child adds a "Short (1)" row after itself, so the total is 3 + 1 = 4. When Short is already
// listed, picking Child adds only Child.
TEST_F(MeritsFlaws, ChildBringsShortAlongOnce)
{
    Pick(Form->FlawNames, Form->FlawRowCount, {u"Child (3)"_qs});
    EXPECT_EQ(Flaws(), (QStringList{u"Child (3)"_qs, u"Short (1)"_qs, u""_qs}));
    EXPECT_EQ(Form->FlawPointsTotal, 4);

    // With "Short (1)" already there nothing is added.
    Form->FlawNames[0]->setText(QString());
    // Emptying row 0 closes the list up, leaving Short first.
    EXPECT_EQ(Flaws(), (QStringList{u"Short (1)"_qs, u""_qs}));
    Pick(Form->FlawNames, Form->FlawRowCount, {u"Child (3)"_qs});
    EXPECT_EQ(Flaws(), (QStringList{u"Short (1)"_qs, u"Child (3)"_qs, u""_qs}));
}

// Typing "Short" completes to the full entry while the caret stays at 5, and the completed row
// adds a new empty row.
TEST_F(MeritsFlaws, TypedNamesCompleteAndEmptiedRowsCloseUp)
{
    TNameBox* box = Form->FlawNames[0];
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, {3, 7});
    QTest::keyClicks(box, u"Short"_qs);
    EXPECT_EQ(Name(box), u"Short (1)"_qs);
    EXPECT_EQ(box->cursorPosition(), 5) << "the caret stays after what was typed";
    EXPECT_EQ(Form->FlawRowCount, 2);

    // Deleting does not complete again.
    box->setCursorPosition(9);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(Name(box), u"Short (1"_qs);
    EXPECT_EQ(Form->FlawPointsTotal, 1) << "the value after the last parenthesis";

    // A middle row emptied (the popup's "<NONE>") closes up, in one change.
    Pick(Form->MeritNames, Form->MeritRowCount,
         {u"Iron Will (3)"_qs, u"Eidetic Memory (2)"_qs, u"Acute Hearing (1)"_qs});
    // Removing the first of three merits shifts the other two up and hides the fourth row, and the
    // 2 + 1 left gives 3 merit points.
    Form->MeritNames[0]->setText(QString());
    EXPECT_EQ(Merits(), (QStringList{u"Eidetic Memory (2)"_qs, u"Acute Hearing (1)"_qs, u""_qs}));
    EXPECT_FALSE(Form->MeritNames[3]->isVisibleTo(Form.get()));
    EXPECT_EQ(Form->MeritPointsTotal, 3);
    Form->RecalculateSheet();
    EXPECT_EQ(Form->FreebieTally->text(), u"3/16"_qs);
}

// Inept (5) and Deaf (4) total 9 flaw points, which shows the warning and raises the budget to 15
// + 9 = 24, while Talents take a penalty of 5. Dropping Deaf leaves 5 points and hides the
// warning.
TEST_F(MeritsFlaws, FlawTotalsWarnAndPenaliseTheirAbilityColumn)
{
    Pick(Form->FlawNames, Form->FlawRowCount, {u"Inept (5)"_qs, u"Deaf (4)"_qs});
    EXPECT_TRUE(Form->FlawWarning->isVisibleTo(Form.get()));
    EXPECT_EQ(Form->TalentPenalty, 5);
    EXPECT_TRUE(Form->TalentsChanged);
    Form->RecalculateSheet();
    EXPECT_EQ(Form->TalentTallyLabel->text(), u"(0/8)"_qs);
    EXPECT_EQ(Form->FreebieTally->text(), u"0/24"_qs);

    Form->FlawNames[1]->setText(QString());
    EXPECT_FALSE(Form->FlawWarning->isVisibleTo(Form.get()));
}

// Appearance clicked to 3 drops to 1 under the two Appearance flaws, and the cross-out bar shows.
// A Nosferatu loses Disfigured, has Monstrous revalued at 1 and cannot take Baby Face. Going back
// to Ventrue restores Monstrous (3), which keeps the bar until it is removed; after that
// Appearance can be raised to 3 again.
TEST_F(MeritsFlaws, ClansWithoutAppearanceCorrectTheSheet)
{
    ClickRating(Form->Appearance, 3);
    Pick(Form->FlawNames, Form->FlawRowCount, {u"Monstrous (3)"_qs, u"Disfigured (2)"_qs});
    Settle();
    EXPECT_EQ(Form->Appearance->Filled(), 1) << "the flaws alone strike Appearance through";
    EXPECT_TRUE(Form->AppCrossOut->isVisible());

    Form->Clan->setText(u"Nosferatu"_qs);
    Settle();
    EXPECT_EQ(Flaws(), (QStringList{u"Monstrous (1)"_qs, u""_qs}));
    EXPECT_EQ(Form->FlawPointsTotal, 1);
    EXPECT_TRUE(Form->AppCrossOut->isVisible());

    // Baby Face means nothing to a Nosferatu.
    Pick(Form->MeritNames, Form->MeritRowCount, {u"Baby Face (2)"_qs});
    Settle();
    EXPECT_EQ(Merits(), QStringList{u""_qs});

    // Back to a clan with Appearance: Monstrous is worth 3 again and holds the bar.
    Form->Clan->setText(u"Ventrue"_qs);
    Settle();
    EXPECT_EQ(Flaws(), (QStringList{u"Monstrous (3)"_qs, u""_qs}));
    EXPECT_TRUE(Form->NoAppearanceFlaw);
    EXPECT_TRUE(Form->AppCrossOut->isVisible());
    Form->FlawNames[0]->setText(QString());
    Settle();
    EXPECT_FALSE(Form->AppCrossOut->isVisible());
    ClickRating(Form->Appearance, 3);
    Settle();
    EXPECT_EQ(Form->Appearance->Filled(), 3);
}
