// The Experience panel on the real window, offscreen, driven by clicks: the
// switch, dots raised and lowered after creation, awards and totals.
#include "rules/RulesWindowFixture.h"
#include "panels/PlayPanel.h"
#include "skin/Skin.h"
#include "support/FocusedCells.h"
#include "support/IdleRounds.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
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
    const QString h = u"Humanity (morality) %1 \u2192 %2"_qs;
    EXPECT_EQ(LogRows(), (QStringList{h.arg(humanity - 1).arg(humanity) + u' ' +
                                          QString::number((humanity - 1) * 2),
                                      h.arg(humanity).arg(humanity - 1) + u", lost in play 0"_qs}))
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

// A reader's focus is where the keyboard is. An award added or changed by its
// button is the chosen one (Change acts on it) without any cell of the list
// saying it has the focus, on this page or behind another; once the keyboard is
// in the list, the row it stands on is the focus as usual.
TEST_F(ExperienceWindow, AwardsChosenByTheButtonsLeaveTheReadersFocusAlone)
{
    const auto focusedCells = [this] { return FocusedCells(Form->AwardList); };
    const auto chosenNote = [this] {
        const QList<QTreeWidgetItem*> chosen = Form->AwardList->selectedItems();
        return chosen.size() == 1 ? chosen.first()->text(2) : QString();
    };

    FinishCreation();
    Award(6, u"the docks"_qs);
    Award(4, u"the chantry"_qs);
    ASSERT_FALSE(Form->AwardList->hasFocus());
    EXPECT_EQ(focusedCells(), QStringList()) << "after Add";
    EXPECT_EQ(chosenNote(), u"the chantry"_qs);

    Form->AwardAmount->setValue(9);
    Click(Form->AwardChangeButton);
    Step();
    EXPECT_EQ(Form->Experience.Awards[1].Amount, 9) << "Change acts on the added award";
    EXPECT_EQ(Form->Experience.Awards[0].Amount, 6);
    EXPECT_EQ(focusedCells(), QStringList()) << "after Change";
    EXPECT_EQ(chosenNote(), u"the chantry"_qs) << "the list rebuilt keeps the choice";

    Click(Form->SheetButtonLabel);
    ASSERT_FALSE(Form->AwardList->isVisible());
    EXPECT_EQ(focusedCells(), QStringList()) << "behind the sheet";

    Click(Form->ExperienceButtonLabel);
    Form->AwardList->setFocus(Qt::TabFocusReason);
    Form->AwardList->setCurrentItem(Form->AwardList->topLevelItem(0));
    ASSERT_TRUE(Form->AwardList->hasFocus());
    EXPECT_FALSE(focusedCells().isEmpty()) << "the keyboard's row in the list";
    EXPECT_EQ(chosenNote(), u"the docks"_qs);

    // Tab on to Change: the list's row is no longer the focus, still the choice.
    Form->AwardChangeButton->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focusedCells(), QStringList()) << "the keyboard left the list";
    Form->AwardAmount->setValue(2);
    Click(Form->AwardChangeButton);
    Step();
    EXPECT_EQ(Form->Experience.Awards[0].Amount, 2) << "Change acts on the row left";
    Click(Form->SheetButtonLabel);
    EXPECT_EQ(focusedCells(), QStringList()) << "behind the sheet again";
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

// What a player reads on the panel: traits by name with the change in words,
// awards in date order with a negative one shown as a cost, Left in red below
// zero, the next dot's price on the sheet and the panel, and a purchase dated
// the day of the session.
TEST_F(ExperienceWindow, ThePanelSpeaksInWordsAndShowsPricesBeforeBuying)
{
    FinishCreation();
    Form->AwardDate->setDate(QDate(2026, 3, 20));
    Award(10, u"second story"_qs);
    Form->AwardDate->setDate(QDate(2026, 3, 6));
    Award(-3, u"a ritual"_qs);

    // The price before buying: the dot row's tool tip and spoken rating.
    Click(Form->SheetButtonLabel);
    Settle();
    EXPECT_EQ(Form->Wits->toolTip(), u"Next dot: 4 experience"_qs);
    EXPECT_TRUE(Form->Wits->SpokenRating().endsWith(u", next dot: 4 experience"_qs))
        << Form->Wits->SpokenRating().toStdString();
    Raise(Form->Wits, 2);
    EXPECT_EQ(Form->Wits->toolTip(), u"Next dot: 8 experience"_qs);

    Click(Form->ExperienceButtonLabel);
    ASSERT_EQ(Form->AwardList->topLevelItemCount(), 2);
    EXPECT_EQ(Form->AwardList->topLevelItem(0)->text(2), u"a ritual"_qs) << "in date order";
    EXPECT_EQ(Form->AwardList->topLevelItem(0)->text(1), u"cost 3"_qs);
    EXPECT_EQ(Form->ExperienceTotals->text(), u"Earned: 7   Spent: 4   Left: 3"_qs);
    EXPECT_EQ(Form->ExperienceTotals->palette().color(QPalette::WindowText), Skin::Ink);
    EXPECT_EQ(LogRows(), QStringList{u"Wits (attribute) 1 \u2192 2 4"_qs});

    // The panel's price list: Wits now costs 8, more than is left.
    QString wits;
    for (int i = 0; i < Form->NextDotList->topLevelItemCount(); ++i)
        if (Form->NextDotList->topLevelItem(i)->text(0) == u"Wits")
            wits = Form->NextDotList->topLevelItem(i)->text(1);
    EXPECT_EQ(wits, u"8"_qs);

    // A session held last week, entered today.
    Form->ExperienceLogList->setCurrentItem(Form->ExperienceLogList->topLevelItem(0));
    Form->PurchaseDate->setDate(QDate(2026, 3, 21));
    Click(Form->PurchaseDateButton);
    EXPECT_EQ(Form->Experience.Log[0].Date, QDate(2026, 3, 21));

    Raise(Form->Wits, 3); // 8 more: 12 spent of 7
    Click(Form->ExperienceButtonLabel);
    EXPECT_EQ(Form->ExperienceTotals->palette().color(QPalette::WindowText), Skin::Active);
}

// Each entry of the log names the kind of its trait, and a trait or change too
// long for its column is cut short with "…" and shown whole in its tool tip.
TEST_F(ExperienceWindow, TheLogNamesEveryKindAndShowsLongEntriesWhole)
{
    FinishCreation();
    Award(40, u"a long story"_qs);
    Click(Form->SheetButtonLabel);
    Form->BackgroundNames[0]->setText(u"Resources"_qs);
    Step();
    Raise(Form->BackgroundDots[0], 3);
    Raise(Form->Strength, 2);
    Raise(Form->Courage, Form->Courage->Filled() + 1);
    Raise(Form->Willpower, Form->Willpower->Filled() + 1);
    Raise(Form->TalentDots[0], Form->TalentDots[0]->Filled() + 1);

    const QStringList kinds = {u"Resources (background)"_qs, u"Strength (attribute)"_qs,
                               u"Courage (virtue)"_qs, u"Willpower (permanent)"_qs,
                               u" (talent)"_qs};
    const QStringList rows = LogRows();
    ASSERT_EQ(rows.size(), kinds.size()) << rows.join(u'\n').toStdString();
    for (const QString& kind : kinds)
        EXPECT_EQ(rows.filter(kind).size(), 1) << kind.toStdString() << " in\n"
                                               << rows.join(u'\n').toStdString();

    const QTreeWidget* log = Form->ExperienceLogList;
    const QFontMetrics metrics(log->font());
    for (int i = 0; i < log->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = log->topLevelItem(i);
        for (int column = 1; column <= 2; ++column) {
            const QString text = item->text(column);
            // The text and the margins Qt draws around it.
            const bool fits = metrics.horizontalAdvance(text) +
                                  2 * log->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 2 <=
                              log->header()->sectionSize(column);
            if (!fits) {
                EXPECT_NE(log->textElideMode(), Qt::ElideNone) << text.toStdString();
                EXPECT_EQ(item->toolTip(column), text) << "cut short without its whole text";
            }
        }
    }
}

// Spent above the budget shows in red on the side panel, the tool tip saying by
// how much; within the budget the tally keeps its colour and says nothing more.
TEST_F(ExperienceWindow, OverspendingIsRedOnTheSidePanelWithHowMuchInItsToolTip)
{
    const auto redPixels = [](QWidget* widget) {
        const QImage image = widget->grab().toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
            }
        return red;
    };
    const auto figures = [this] {
        const QStringList parts = Form->FreebieTally->text().split(u'/');
        return std::pair{parts.value(0).toInt(), parts.value(1).toInt()};
    };
    EXPECT_LE(figures().first, figures().second);
    EXPECT_EQ(redPixels(Form->FreebieTally), 0);
    EXPECT_TRUE(Form->FreebieTally->toolTip().isEmpty());

    for (TVampireDots* dots : {Form->Strength, Form->Dexterity, Form->Stamina, Form->Charisma})
        ClickRating(dots, 5);
    Settle();
    const auto [spent, budget] = figures();
    ASSERT_GT(spent, budget + 1) << Form->FreebieTally->text().toStdString();
    EXPECT_GT(redPixels(Form->FreebieTally), 10) << "the figures are drawn in red";
    EXPECT_EQ(
        Form->FreebieTally->toolTip(),
        QStringLiteral("%1 freebies spent above the %2 there are").arg(spent - budget).arg(budget));

    // Back within the budget, the red and the tip go.
    for (TVampireDots* dots : {Form->Strength, Form->Dexterity, Form->Stamina, Form->Charisma})
        ClickRating(dots, 1);
    Settle();
    EXPECT_EQ(redPixels(Form->FreebieTally), 0);
    EXPECT_TRUE(Form->FreebieTally->toolTip().isEmpty());

    // Experience: 4 + 8 spent of 2 earned.
    FinishCreation();
    Award(2, u"a short night"_qs);
    Raise(Form->Wits, 3);
    EXPECT_GT(redPixels(Form->ExperienceTally), 10);
    EXPECT_EQ(Form->ExperienceTally->toolTip(), u"10 experience spent above the 2 earned"_qs);
}

TEST_F(ExperienceWindow, MeritsTakenInPlayAreLoggedInWordsAndTheBoxesStartAfreshOnNew)
{
    FinishCreation();
    const QString freebies = Form->FreebieTally->text();
    Click(Form->SheetButtonLabel);
    Form->MeritNames[0]->setText(u"Iron Will (3)"_qs);
    Step();
    EXPECT_EQ(Form->FreebieTally->text(), freebies) << "the creation figures stay";
    EXPECT_EQ(LogRows(), QStringList{u"Iron Will (3) (merit) taken in play 0"_qs});

    Form->AwardAmount->setValue(5);
    Form->AwardNote->setText(u"unsaved note"_qs);
    Form->AwardDate->setDate(QDate(2020, 1, 1));
    Form->PlayDesk->SpendBlood(1);
    ASSERT_EQ(Form->PlayDesk->BloodSpentThisTurn(), 1);
    Answers = {1}; // do not save the changes
    Form->NewButtonClick();
    EXPECT_EQ(Form->PlayDesk->BloodSpentThisTurn(), 0) << "a new character, a new turn";
    EXPECT_EQ(Form->AwardDate->date(), QDate::currentDate());
    EXPECT_EQ(Form->AwardAmount->value(), 1);
    EXPECT_TRUE(Form->AwardNote->text().isEmpty());
}
