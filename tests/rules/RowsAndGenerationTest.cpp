// Row lists growing and closing up pass by pass, and the generation following the
// Generation background both ways.

#include "RulesWindowFixture.h"

#include <QLabel>

TEST_F(RulesWindow, ATypedNameInTheFreeRowOpensTheNextOneAtTheNextPass)
{
    // The sheet starts with 11 ability rows, and the last of them, index 10, is the free one.
    ASSERT_EQ(Form->AbilityRowCount, 11);
    Form->TalentNames[10]->setText(u"Carousing"_qs);
    EXPECT_EQ(Form->AbilityRowCount, 11) << "nothing happens before the pass";
    Form->RecalculateSheet();
    EXPECT_EQ(Form->AbilityRowCount, 12);
    EXPECT_TRUE(Form->SkillNames[11]->isVisible()) << "the row opens in all three columns";
    // The box grows with the rows: 12 times RowSpacing plus 17.
    EXPECT_EQ(Form->Abilities->height(), 12 * TMainForm::RowSpacing + 17);

    // A rating alone uses a row as well; a basic row emptied never moves.
    ClickRating(Form->SecKnowledgeDots[0], 1);
    // Talent row 3 is a basic row: raised to 2, lowered and cleared, it keeps its place and the
    // ability count stays 12. The single rating on secondary knowledge row 0 opens a second
    // secondary row.
    ClickRating(Form->TalentDots[3], 2);
    ClickRating(Form->TalentDots[3], 1);
    ClickRating(Form->TalentDots[3], 0);
    Settle();
    EXPECT_EQ(Form->SecAbilityRowCount, 2);
    EXPECT_EQ(Form->AbilityRowCount, 12);
}

TEST_F(RulesWindow, TwoEmptyRowsCloseUpInTwoPasses)
{
    // Disciplines: rows 0 to 2 are the clan's, then three more and the free row.
    const QStringList names = {u"Auspex"_qs, u"Celerity"_qs, u"Dominate"_qs};
    // Each name is followed by a pass, which opens the next row. The 3 clan rows, 3 named rows and
    // the free one give 7.
    for (int i = 0; i < 3; ++i) {
        Form->DisciplineNames[3 + i]->setText(names[i]);
        Form->RecalculateSheet();
    }
    ClickRating(Form->DisciplineDots[5], 2);
    Settle();
    ASSERT_EQ(Form->DisciplineRowCount, 7);

    Form->DisciplineNames[3]->setText(QString());
    Form->DisciplineNames[4]->setText(QString());
    // Rows 3 and 4 are emptied together. The first pass closes one row and moves Dominate from 5
    // to 4; the second closes the other and moves it to 3 with its 2 dots.
    Form->RecalculateSheet();
    EXPECT_EQ(Form->DisciplineRowCount, 6) << "one row per pass";
    EXPECT_EQ(Name(Form->DisciplineNames[4]), u"Dominate"_qs);
    EXPECT_FALSE(Form->DisciplineNames[6]->isVisible());
    Form->RecalculateSheet();
    EXPECT_EQ(Form->DisciplineRowCount, 5);
    EXPECT_EQ(Name(Form->DisciplineNames[3]), u"Dominate"_qs);
    EXPECT_EQ(Form->DisciplineDots[3]->Filled(), 2) << "the rating moves with its name";
    EXPECT_EQ(Name(Form->DisciplineNames[4]), QString());
    EXPECT_EQ(Form->DisciplineDots[4]->Filled(), 0);
    Form->RecalculateSheet();
    EXPECT_EQ(Form->DisciplineRowCount, 5) << "and then the list rests";

    // The clan rows stay where they are.
    Form->DisciplineNames[0]->setText(u"Potence"_qs);
    // Filling and emptying clan row 0 neither closes that row nor shifts Dominate from row 3.
    Settle();
    Form->DisciplineNames[0]->setText(QString());
    Settle();
    EXPECT_EQ(Form->DisciplineRowCount, 5);
    EXPECT_EQ(Name(Form->DisciplineNames[3]), u"Dominate"_qs);
}

TEST_F(RulesWindow, GenerationAndTheGenerationBackgroundFollowEachOther)
{
    // Choosing 11th adds a Generation background in the free row.
    Form->Generation->setText(u"11th"_qs);
    // 11th is two below the 13th shown with no background, so the background gets 2 dots. Blood
    // per turn is read at index 11 − 3 = 8 of the generation list.
    EXPECT_EQ(Name(Form->BackgroundNames[0]), u"Generation"_qs);
    EXPECT_EQ(Form->BackgroundDots[0]->Filled(), 2);
    EXPECT_EQ(Form->BloodTurn->text(), Form->Lists.GenerationBloodPerTurn().value(11 - 3));
    Settle();
    // The settle opens a second background row after the filled free one, and the tally reads 2
    // against 5.
    EXPECT_EQ(Form->BackgroundRowCount, 2);
    EXPECT_EQ(Form->BackgroundTallyLabel->text(), u"(2/5)"_qs);
    EXPECT_EQ(Form->Generation->text(), u"11th"_qs);

    // Three dots of it make the 10th generation, with 13 blood squares.
    ClickRating(Form->BackgroundDots[0], 3);
    Settle();
    // Three dots take 13th down to 10th; the test counts the visible blood squares and expects 13.
    EXPECT_EQ(Form->Generation->text(), u"10th"_qs);
    int squares = 0;
    for (QWidget* square : Form->BloodPoolBoxes)
        squares += square->isVisibleTo(Form.get());
    EXPECT_EQ(squares, 13);

    // A weaker generation from the list drops the background.
    Form->Generation->setText(u"15th"_qs);
    Settle();
    EXPECT_EQ(Form->Generation->text(), u"15th"_qs);
    // Choosing 15th empties the Generation row, and the list closes back to its one free row.
    EXPECT_EQ(Form->BackgroundRowCount, 1);
    EXPECT_EQ(Name(Form->BackgroundNames[0]), QString());

    // Age: more freebies, less Humanity.
    ClickRating(Form->Conscience, 3);
    ClickRating(Form->SelfControl, 2);
    Form->BackgroundNames[0]->setText(u"Age"_qs);
    ClickRating(Form->BackgroundDots[0], 3);
    Settle();
    // Age 3 gives a freebie bonus of 75, and the tally's 90 is that plus 15. Humanity is
    // Conscience 3 plus Self-Control 2, less 3.
    EXPECT_EQ(Form->AgeFreebieBonus, 75);
    EXPECT_EQ(Form->FreebieTally->text(), u"0/90"_qs);
    EXPECT_EQ(Form->Humanity->Filled(), 2) << "5 from the virtues, 3 lost to age";
}

TEST_F(RulesWindow, AFullBackgroundListKeepsItsBackgroundsWhenTheGenerationDrops)
{
    // Each name goes into the last open row, index BackgroundRowCount − 1, and the pass then opens
    // another until all 20 are used.
    for (int i = 0; i < TMainForm::RowCount; ++i) {
        Form->BackgroundNames[Form->BackgroundRowCount - 1]->setText(
            QStringLiteral("Allies %1").arg(i));
        Form->RecalculateSheet();
    }
    ASSERT_EQ(Form->BackgroundRowCount, 20);
    Form->Generation->setText(u"11th"_qs);
    Settle();
    for (int i = 0; i < TMainForm::RowCount; ++i)
        EXPECT_EQ(Name(Form->BackgroundNames[i]), QStringLiteral("Allies %1").arg(i));
    // With every row taken, the names stay in order and the generation stays 13th.
    EXPECT_EQ(Form->Generation->text(), u"13th"_qs) << "no background, no lower generation";
}

TEST_F(RulesWindow, ElderRulesRenameTheGenerationBackgroundAndWarnOfDerangements)
{
    // A starting generation of 9 with 3 Generation dots gives 6th.
    Form->StartingGenerationEdit->setText(u"9"_qs);
    Settle();
    ClickRating(Form->BackgroundDots[0], 3);
    Form->BackgroundNames[0]->setText(u"Generation"_qs);
    Settle();
    ASSERT_EQ(Form->Generation->text(), u"6th"_qs);

    // After the first ElderDown the background reads Elder Generation and keeps its 3 dots, the
    // generation stays 6th, and the background list contains that name.
    Form->ElderDown();
    Settle();
    EXPECT_EQ(Name(Form->BackgroundNames[0]), u"Elder Generation"_qs);
    EXPECT_EQ(Form->BackgroundDots[0]->Filled(), 3);
    EXPECT_EQ(Form->Generation->text(), u"6th"_qs);
    EXPECT_TRUE(Form->Lists.BackgroundList().Contains(u"Elder Generation"_qs));
    EXPECT_FALSE(Form->DerangementWarning->isVisibleTo(Form.get()));

    ClickRating(Form->Strength, 6);
    Settle();
    // The warning counts derangements from the ratings: Strength 6 brings one, and Wits 7 on top
    // of it brings two.
    EXPECT_TRUE(Form->DerangementWarning->isVisibleTo(Form.get()));
    EXPECT_EQ(Form->DerangementWarning->text(), u"Elder character should have 1 derangement"_qs);
    ClickRating(Form->Wits, 7);
    Settle();
    EXPECT_EQ(Form->DerangementWarning->text(), u"Elder character should have 2 derangements"_qs);

    // A second ElderDown returns the name to Generation and hides the warning.
    Form->ElderDown();
    Settle();
    EXPECT_EQ(Name(Form->BackgroundNames[0]), u"Generation"_qs);
    EXPECT_FALSE(Form->DerangementWarning->isVisibleTo(Form.get()));
}
