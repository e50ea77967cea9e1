#include "sheet/SheetFixture.h"

#include <QFontMetrics>

namespace {

// Captures what the window hands the pick-list popup.
struct ShownList
{
    TNameBox* Target = nullptr;
    QStringList Items;
    int Kind = 0;
};

class RowFixture : public SheetFixture
{
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        Form->ShowList = [this](TNameBox* target, const QStringList& items, int kind) {
            Shown = {target, items, kind};
        };
    }

    void RightPress(QWidget* w) { QTest::mousePress(w, Qt::RightButton, Qt::NoModifier, {5, 5}); }

    ShownList Shown;
};

} // namespace

TEST_F(RowFixture, RowListsLeaveOutTheNamesAlreadyInTheColumn)
{
    Form->TalentNames[10]->setText(Form->Lists.TalentList()[0]);
    RightPress(Form->TalentNames[10]);
    ASSERT_EQ(Shown.Target, Form->TalentNames[10]);
    EXPECT_EQ(Shown.Kind, PickAbility);
    EXPECT_FALSE(Shown.Items.contains(Form->Lists.TalentList()[0])) << "its own name is not offered";
    EXPECT_EQ(Shown.Items.size(), Form->Lists.TalentList().Count() - 1);

    // A left press only places the caret.
    Shown = {};
    QTest::mousePress(Form->SkillNames[10], Qt::LeftButton, Qt::NoModifier, {5, 5});
    EXPECT_EQ(Shown.Target, nullptr);

    RightPress(Form->MeritNames[0]);
    EXPECT_EQ(Shown.Kind, PickMeritFlaw);
    EXPECT_EQ(Shown.Items, Form->Lists.MeritList().List());
}

TEST_F(RowFixture, TypedNamesGetADotLeaderAndLongOnesShrink)
{
    TNameBox* row = Form->TalentNames[10];
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint(70, 7)); // in the leader
    QTest::keyClicks(row, u"Carousing"_qs);
    EXPECT_TRUE(row->text().startsWith(u"Carousing."));
    EXPECT_EQ(StripDots(row->text()), u"Carousing"_qs);
    EXPECT_EQ(row->cursorPosition(), 9) << "the caret stays after the typed text";
    EXPECT_EQ(row->font().pixelSize(), 11);
    EXPECT_TRUE(Form->TraitNamesChanged);

    // A row's names start at 8 points, the least a name is written in: a name
    // too long for the box keeps that size and is shown whole in the tool tip.
    row->setText(u"Streetwise Lore"_qs);
    EXPECT_EQ(row->font().pixelSize(), 11);
    const bool fits = QFontMetrics(row->font()).horizontalAdvance(u"Streetwise Lore"_qs) <=
                      row->TextWidth();
    EXPECT_EQ(row->toolTip(), fits ? QString() : u"Streetwise Lore"_qs);

    row->setText(QString(200, u'W'));
    EXPECT_EQ(row->font().pixelSize(), 11) << "the font stops shrinking at 8 points";
    EXPECT_EQ(row->toolTip(), QString(200, u'W'));
    row->setText(u"Carousing"_qs);
    EXPECT_EQ(row->toolTip(), QString()) << "a name that fits has no tool tip";
}

TEST_F(RowFixture, PowerListRatesTheDisciplineAtThePowersLevel)
{
    const QString discipline = Form->Lists.DisciplineList()[0];
    Form->DisciplineNames[3]->setText(discipline);
    EXPECT_EQ(Form->DisciplineDots[3]->cursor().shape(), Qt::BitmapCursor) << "the ankh marks powers";

    RightPress(Form->DisciplineDots[3]);
    ASSERT_EQ(Shown.Target, Form->DiscReturn);
    EXPECT_EQ(Shown.Kind, PickPower);
    ASSERT_FALSE(Shown.Items.isEmpty());
    Form->DisciplinesChanged = false;
    Form->DiscReturn->setText(u"3: Some Power"_qs); // what the popup writes for a choice
    EXPECT_EQ(Form->DisciplineDots[3]->Filled(), 3);
    EXPECT_TRUE(Form->DisciplinesChanged);

    Form->DiscReturn->setText(u"No level"_qs);
    EXPECT_EQ(Form->DisciplineDots[3]->Filled(), 3) << "a line without a number changes nothing";

    // An unknown discipline has no power list.
    Shown = {};
    Form->DisciplineNames[2]->setText(u"Basket Weaving"_qs);
    RightPress(Form->DisciplineDots[2]);
    EXPECT_EQ(Shown.Target, nullptr);
}

TEST_F(RowFixture, ClanChangeKeepsRatedDisciplinesBelowTheClanRows)
{
    // A rated 2 and B rated 1 in user rows; the new clan has A but not B.
    const int clan = Form->Lists.ClanNames().IndexOf(u"Brujah"_qs);
    ASSERT_GE(clan, 0);
    const QString a = Form->Lists.ClanDiscipline2()[clan];
    const QString b = u"Auspex"_qs;
    ASSERT_NE(a, b);
    Form->DisciplineNames[0]->setText(b);
    Form->DisciplineDots[0]->SetFilled(1);
    Form->DisciplineNames[1]->setText(a);
    Form->DisciplineDots[1]->SetFilled(2);

    Form->Clan->setText(u"Brujah"_qs);
    ASSERT_EQ(Form->DisciplineRowCount, 4);
    const QStringList expected = {Form->Lists.ClanDiscipline1()[clan], a,
                                  Form->Lists.ClanDiscipline3()[clan], b};
    const int ratings[] = {0, 2, 0, 1};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(StripDots(Form->DisciplineNames[r]->text()), expected[r]) << r;
        EXPECT_EQ(Form->DisciplineDots[r]->Filled(), ratings[r]) << r;
    }
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(Form->DisciplineNames[r]->isReadOnly());
        EXPECT_EQ(Form->DisciplineNames[r]->font().family(), u"Times New Roman"_qs);
    }
    EXPECT_FALSE(Form->DisciplineNames[3]->isReadOnly());
    EXPECT_TRUE(Form->ClanChangedFlag);

    // Caitiff keeps the rows but makes them editable again.
    Form->Clan->setText(u"Caitiff"_qs);
    EXPECT_TRUE(Form->ClanWithoutDisciplines);
    EXPECT_EQ(StripDots(Form->DisciplineNames[0]->text()), expected[0]);
    EXPECT_FALSE(Form->DisciplineNames[0]->isReadOnly());
}

TEST_F(RowFixture, NoAppearanceClansAreMarked)
{
    Form->AllButtonMouseDown();
    Form->ApplyBookFilter();
    Form->Clan->setText(u"Nosferatu"_qs);
    EXPECT_TRUE(Form->NoAppearanceClan);
    Form->Clan->setText(u"Ventrue"_qs);
    EXPECT_FALSE(Form->NoAppearanceClan);
    Form->Clan->setText(u"Nosferatu Antitribu"_qs);
    EXPECT_TRUE(Form->NoAppearanceClan);
    Form->Clan->setText(u"Nosfer"_qs); // typed half-way: no clan, no effect
    EXPECT_FALSE(Form->NoAppearanceClan);

    Form->NoneButtonMouseDown();
    Form->ApplyBookFilter();
    Form->Clan->setText(u"Nosferatu Antitribu"_qs);
    EXPECT_FALSE(Form->NoAppearanceClan) << "a clan of a book not in play has no effects";
}

TEST_F(RowFixture, HeaderCaptionsOpenTheirLists)
{
    QTest::mousePress(Form->HeaderCaptions[5], Qt::RightButton, Qt::NoModifier, {5, 5});
    EXPECT_EQ(Shown.Target, Form->Clan);
    EXPECT_EQ(Shown.Kind, PickClan);
    EXPECT_EQ(Shown.Items, Form->Lists.ClanNames().List());
    RightPress(Form->Generation);
    EXPECT_EQ(Shown.Kind, PickGeneration);
    EXPECT_EQ(Shown.Items.first(), u"3rd"_qs);
}

TEST_F(RowFixture, PathNameStaysCentred)
{
    Form->Path->setText(u"Path of Caine"_qs);
    const int centre = Form->Path->x() + Form->Path->width() / 2;
    EXPECT_NEAR(centre, Form->Sheet->width() / 2, 3);
    Form->Path->setText(u"X"_qs);
    EXPECT_EQ(Form->Path->width(), 70);
}
