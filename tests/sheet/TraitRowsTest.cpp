/*
 * Tests the main window's trait rows: right presses that open pick lists, how typed names are
 * padded and sized, picking a discipline's power, how a clan change reorders the discipline rows,
 * clan effects that depend on the books in play, and whether every kind of dot row repaints as
 * soon as its rating changes. Each test gets a fresh shown window from SheetFixture. RowFixture
 * swaps in its own ShowList callback, so no popup opens, and the tests read what would have been
 * listed from Shown.
 */
#include "character/CharacterTotals.h"
#include "controls/RatingCaption.h"
#include "sheet/SheetFixture.h"
#include "support/BooksPage.h"
#include "support/IdleRounds.h"
#include "window/SheetFields.h"

#include <QFontMetrics>
#include <QScreen>
#include <functional>
#include <string>

namespace {

// Captures what the window hands the pick-list popup.
struct ShownList
{
    // The box the popup would write its choice into; it stays null when no list was asked for,
    // which is why tests reset Shown to {} before checking that nothing opened.
    TNameBox* Target = nullptr;
    QStringList Items;
    // One of the Pick kinds, such as PickAbility or PickClan, that the window passes along.
    int Kind = 0;
};

class RowFixture : public SheetFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp builds Form, so it must run before ShowList can be assigned.
        SheetFixture::SetUp();
        // From here on, any request for the pick list is recorded in Shown instead of opening a
        // popup.
        Form->ShowList = [this](TNameBox* target, const QStringList& items, int kind) {
            Shown = {target, items, kind};
        };
    }

    // Only a press is sent, with no release; the tests show the list is asked for on the press
    // itself.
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
    // Row 10 now holds the first talent, so the offered list is the talent list minus that one
    // name: with N talents, N - 1 are offered.
    EXPECT_FALSE(Shown.Items.contains(Form->Lists.TalentList()[0])) << "its own name is not offered";
    EXPECT_EQ(Shown.Items.size(), Form->Lists.TalentList().Count() - 1);

    // A left press only places the caret.
    Shown = {};
    // Shown was just cleared, so a null Target proves a left press asked for no list.
    QTest::mousePress(Form->SkillNames[10], Qt::LeftButton, Qt::NoModifier, {5, 5});
    EXPECT_EQ(Shown.Target, nullptr);

    RightPress(Form->MeritNames[0]);
    EXPECT_EQ(Shown.Kind, PickMeritFlaw);
    // No merit names are set in the column, so the whole merit list is offered.
    EXPECT_EQ(Shown.Items, Form->Lists.MeritList().List());
}

TEST_F(RowFixture, TypedNamesGetADotLeaderAndLongOnesShrink)
{
    TNameBox* row = Form->TalentNames[10];
    // x = 70 lands in the dot leader, yet the typed text still goes after the name, at caret
    // position 9, the length of "Carousing".
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint(70, 7)); // in the leader
    QTest::keyClicks(row, u"Carousing"_qs);
    EXPECT_TRUE(row->text().startsWith(u"Carousing."));
    // StripDots removes the leader and gives back the bare name.
    EXPECT_EQ(StripDots(row->text()), u"Carousing"_qs);
    EXPECT_EQ(row->cursorPosition(), 9) << "the caret stays after the typed text";
    EXPECT_EQ(row->font().pixelSize(), 11);
    EXPECT_TRUE(Form->TraitNamesChanged);

    // A row's names start at 8 points, the least a name is written in: a name
    // too long for the box keeps that size and is shown whole in the tool tip.
    row->setText(u"Streetwise Lore"_qs);
    EXPECT_EQ(row->font().pixelSize(), 11);
    // Whether the name fits is worked out with the box's own font and TextWidth, so the tooltip
    // check holds at any font or screen.
    const bool fits = QFontMetrics(row->font()).horizontalAdvance(u"Streetwise Lore"_qs) <=
                      row->TextWidth();
    EXPECT_EQ(row->toolTip(), fits ? QString() : u"Streetwise Lore"_qs);

    // A name 200 W wide surely overflows, which shows the size has a floor and the tooltip carries
    // the whole name.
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
    // A discipline found in the list gives its dots the bitmap cursor, which marks that a power
    // list is available.
    EXPECT_EQ(Form->DisciplineDots[3]->cursor().shape(), Qt::BitmapCursor) << "the ankh marks powers";

    RightPress(Form->DisciplineDots[3]);
    // The power list writes into DiscReturn, not into the dots, and the window reads the rating
    // back from that box.
    ASSERT_EQ(Shown.Target, Form->DiscReturn);
    EXPECT_EQ(Shown.Kind, PickPower);
    ASSERT_FALSE(Shown.Items.isEmpty());
    // Cleared first, so that the check after setText proves the choice itself set the flag.
    Form->DisciplinesChanged = false;
    // The leading "3" of the chosen line becomes the rating.
    Form->DiscReturn->setText(u"3: Some Power"_qs); // what the popup writes for a choice
    EXPECT_EQ(Form->DisciplineDots[3]->Filled(), 3);
    EXPECT_TRUE(Form->DisciplinesChanged);

    Form->DiscReturn->setText(u"No level"_qs);
    EXPECT_EQ(Form->DisciplineDots[3]->Filled(), 3) << "a line without a number changes nothing";

    // An unknown discipline has no power list.
    Shown = {};
    // A name not in the discipline list gets no power list, so ShowList is never called.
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
    // If A and B were the same discipline, the test could not tell a kept clan row apart from a
    // moved user row.
    ASSERT_NE(a, b);
    // B goes in row 0 at rating 1 and A in row 1 at rating 2, the reverse of where they end up.
    Form->DisciplineNames[0]->setText(b);
    Form->DisciplineDots[0]->SetFilled(1);
    Form->DisciplineNames[1]->setText(a);
    Form->DisciplineDots[1]->SetFilled(2);

    // Brujah fills rows 0-2 with its three disciplines in clan order. A keeps its rating 2 in its
    // clan slot, row 1. B, which is not a clan discipline, moves down to row 3 with its rating 1.
    // Expected: names {D1, A, D3, B}, ratings {0, 2, 0, 1}.
    Form->Clan->setText(u"Brujah"_qs);
    ASSERT_EQ(Form->DisciplineRowCount, 4);
    const QStringList expected = {Form->Lists.ClanDiscipline1()[clan], a,
                                  Form->Lists.ClanDiscipline3()[clan], b};
    const int ratings[] = {0, 2, 0, 1};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(StripDots(Form->DisciplineNames[r]->text()), expected[r]) << r;
        EXPECT_EQ(Form->DisciplineDots[r]->Filled(), ratings[r]) << r;
    }
    // Only the three clan rows are locked and drawn in Times New Roman; row 3 stays editable.
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(Form->DisciplineNames[r]->isReadOnly());
        EXPECT_EQ(Form->DisciplineNames[r]->font().family(), u"Times New Roman"_qs);
    }
    EXPECT_FALSE(Form->DisciplineNames[3]->isReadOnly());
    EXPECT_TRUE(Form->ClanChangedFlag);

    // Caitiff keeps the rows but makes them editable again.
    Form->Clan->setText(u"Caitiff"_qs);
    // Caitiff leaves the names in place but frees row 0 for editing.
    EXPECT_TRUE(Form->ClanWithoutDisciplines);
    EXPECT_EQ(StripDots(Form->DisciplineNames[0]->text()), expected[0]);
    EXPECT_FALSE(Form->DisciplineNames[0]->isReadOnly());
}

TEST_F(RowFixture, NoAppearanceClansAreMarked)
{
    // Every book is put in play first, so both Nosferatu clans count.
    BooksPage::Press(*Form, "AllButton");
    Form->ApplyBookFilter();
    Form->Clan->setText(u"Nosferatu"_qs);
    EXPECT_TRUE(Form->NoAppearanceClan);
    Form->Clan->setText(u"Ventrue"_qs);
    EXPECT_FALSE(Form->NoAppearanceClan);
    Form->Clan->setText(u"Nosferatu Antitribu"_qs);
    EXPECT_TRUE(Form->NoAppearanceClan);
    // A partial name matches no clan, so the mark is cleared.
    Form->Clan->setText(u"Nosfer"_qs); // typed half-way: no clan, no effect
    EXPECT_FALSE(Form->NoAppearanceClan);

    // With no books in play, even a known clan name gives no mark.
    BooksPage::Press(*Form, "NoneButton");
    Form->ApplyBookFilter();
    Form->Clan->setText(u"Nosferatu Antitribu"_qs);
    EXPECT_FALSE(Form->NoAppearanceClan) << "a clan of a book not in play has no effects";
}

TEST_F(RowFixture, HeaderCaptionsOpenTheirLists)
{
    // Caption 5 belongs to the clan field, so its list targets Form->Clan.
    QTest::mousePress(Form->HeaderCaptions[5], Qt::RightButton, Qt::NoModifier, {5, 5});
    EXPECT_EQ(Shown.Target, Form->Clan);
    EXPECT_EQ(Shown.Kind, PickClan);
    EXPECT_EQ(Shown.Items, Form->Lists.ClanNames().List());
    RightPress(Form->Generation);
    EXPECT_EQ(Shown.Kind, PickGeneration);
    // The generation list starts at 3rd.
    EXPECT_EQ(Shown.Items.first(), u"3rd"_qs);
}

TEST_F(RowFixture, PathNameStaysCentred)
{
    Form->Path->setText(u"Path of Caine"_qs);
    const int centre = Form->Path->x() + Form->Path->width() / 2;
    // A tolerance of 3 pixels allows for rounding when the box is centred on the sheet.
    EXPECT_NEAR(centre, Form->Sheet->width() / 2, 3);
    Form->Path->setText(u"X"_qs);
    // A one-letter path leaves the box 70 pixels wide.
    EXPECT_EQ(Form->Path->width(), 70);
}

// What the window shows of a row of dots must be what the row paints when asked
// afresh, right after every change of its rating, however it was made and
// whether or not the sheet was in view; and every other row, whose freebie dots
// the change may move, shows what it holds too, which is what the totals say.
TEST_F(RowFixture, EveryKindOfRowShowsItsNewRatingAtOnce)
{
    // The tracks follow the virtues unless detached; here they are rated on their own.
    Form->HumanityDependent = Form->WillpowerDependent = false;
    // The rows below that start empty are given names before they are rated.
    Form->DisciplineNames[0]->setText(u"Auspex"_qs);
    Form->BackgroundNames[0]->setText(u"Allies"_qs);
    Form->SecTalentNames[0]->setText(u"Carousing"_qs);
    Form->SecSkillNames[0]->setText(u"Sailing"_qs);
    Form->SecKnowledgeNames[0]->setText(u"Riddles"_qs);
    IdleRounds(6);
    const struct
    {
        const char* Kind;
        TVampireDots* Dots;
        // Attributes take keys on their caption, abilities on the dots themselves, and the other
        // rows on their name box or caption.
        QWidget* Keys; // where the rating keys are typed
    } rows[] = {
        {"attribute", Form->Strength, Form->AttributeCaptions[0]},
        {"talent", Form->TalentDots[0], Form->TalentDots[0]},
        {"skill", Form->SkillDots[1], Form->SkillDots[1]},
        {"knowledge", Form->KnowledgeDots[2], Form->KnowledgeDots[2]},
        {"secondary talent", Form->SecTalentDots[0], Form->SecTalentNames[0]},
        {"secondary skill", Form->SecSkillDots[0], Form->SecSkillNames[0]},
        {"secondary knowledge", Form->SecKnowledgeDots[0], Form->SecKnowledgeNames[0]},
        {"discipline", Form->DisciplineDots[0], Form->DisciplineNames[0]},
        {"background", Form->BackgroundDots[0], Form->BackgroundNames[0]},
        {"virtue", Form->Courage, Form->Virtue3},
        {"Humanity", Form->Humanity, Form->Path},
        {"Willpower", Form->Willpower, Form->WillpowerCaption},
    };
    // The row's pixels as the window holds them, against a fresh painting; only
    // what its panel shows of it (Humanity's cross lies outside).
    const auto onScreen = [this](TVampireDots* dots) {
        // Only the part of the row its panel shows is compared, mapped into window coordinates and
        // grabbed from the screen as it is now displayed.
        const QRect seen = dots->visibleRegion().boundingRect();
        const QPoint at = dots->mapTo(Form.get(), seen.topLeft());
        return Form->screen()
            ->grabWindow(Form->winId(), at.x(), at.y(), seen.width(), seen.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // The same region, repainted by the widget on demand; both images are converted to RGB32 so
    // that equal pixels compare equal.
    const auto painted = [](TVampireDots* dots) {
        return dots->grab(dots->visibleRegion().boundingRect())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // Every row of dots the sheet shows now, each against a fresh painting, and
    // each row's freebie dots against the character's totals.
    const auto everyRowShowsItsState = [&] {
        // The totals are computed from a record of the sheet, independently of the dots, so they
        // can check the dots' freebie counts.
        const CharacterTotals totals = ComputeTotals(SheetRecord(*Form), {&Form->Lists});
        std::vector<std::pair<std::string, TVampireDots*>> all = {
            {"Strength", Form->Strength},
            {"Dexterity", Form->Dexterity},
            {"Stamina", Form->Stamina},
            {"Charisma", Form->Charisma},
            {"Manipulation", Form->Manipulation},
            {"Appearance", Form->Appearance},
            {"Perception", Form->Perception},
            {"Intelligence", Form->Intelligence},
            {"Wits", Form->Wits},
            {"Conscience", Form->Conscience},
            {"SelfControl", Form->SelfControl},
            {"Courage", Form->Courage},
            {"Humanity", Form->Humanity},
            {"Willpower", Form->Willpower}};
        // Only the first 9 entries, the attributes from Strength to Wits, line up with
        // AttributeFreebies; virtues and tracks are checked by pixels only.
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(all[k].second->Freebies(), totals.AttributeFreebies[k]) << all[k].first;
        for (int list = int(RowList::Talent); list <= int(RowList::Background); ++list) {
            const TMainForm::DotsRow& row = *SheetRatings(*Form, RowList(list));
            // Freebies are checked only for the rows in use, but every row is added to the pixel
            // comparison.
            const int count = SheetRowCount(*Form, GroupOf(RowList(list)));
            for (int i = 0; i < TMainForm::RowCount; ++i) {
                const std::string name =
                    "row list " + std::to_string(list) + ", row " + std::to_string(i);
                if (i < count)
                    EXPECT_EQ(row[i]->Freebies(), totals.RowFreebies[list][i]) << name;
                all.emplace_back(name, row[i]);
            }
        }
        for (const auto& [name, dots] : all) {
            // Hidden or fully covered rows are skipped, since there is nothing on screen to grab.
            if (dots->isVisible() && !dots->visibleRegion().isEmpty())
                EXPECT_EQ(onScreen(dots), painted(dots)) << name << " shows what it holds";
        }
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Kind);
        Form->ShowInSheet(row.Dots);
        IdleRounds(6);
        // Each change below is set relative to the starting rating. The digit key needs start + 3
        // to be at most 9.
        const int start = row.Dots->Filled();
        const struct
        {
            const char* How;
            std::function<void()> Change;
            int Expected;
        } changes[] = {
            {"click up", [&] { ClickDot(row.Dots, start + 2); }, start + 2},
            {"click on the top dot", [&] { ClickDot(row.Dots, start + 2); }, start + 1},
            {"key",
             [&] {
                 // Focus is given the way Tab would give it before Ctrl plus a digit sets the
                 // rating.
                 row.Keys->setFocus(Qt::TabFocusReason);
                 QTest::keyClick(row.Keys, Qt::Key(Qt::Key_0 + start + 3), Qt::ControlModifier);
             },
             start + 3},
            {"key down", [&] { QTest::keyClick(row.Keys, Qt::Key_Down, Qt::ControlModifier); },
             start + 2},
            {"undone with another page in view",
             [&] {
                 // The undo is made while the notes page is in view. It reverts the Ctrl+Down,
                 // giving start + 3, and the row is then brought back into view.
                 Form->NoteButtonMouseDon();
                 IdleRounds(3);
                 Form->UndoButtonClick();
                 IdleRounds(3);
                 Form->SheetButtonMouseDown();
                 Form->ShowInSheet(row.Dots);
             },
             start + 3},
        };
        for (const auto& change : changes) {
            SCOPED_TRACE(change.How);
            // Taken before the change, so the test can confirm the row's picture actually changed.
            const QImage before = painted(row.Dots);
            change.Change();
            IdleRounds(6);
            // ASSERT ends this row's remaining changes, since they all build on this rating.
            ASSERT_EQ(row.Dots->Filled(), change.Expected);
            const QImage fresh = painted(row.Dots);
            EXPECT_NE(fresh, before) << "the change alters the row's picture";
            EXPECT_EQ(onScreen(row.Dots), fresh) << "the window shows the row as it is now";
            everyRowShowsItsState();
        }
        // Focus leaves the row's key widget before the next row is tested.
        Form->setFocus();
    }
}
