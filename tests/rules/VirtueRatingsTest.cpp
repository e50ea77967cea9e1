// Humanity and Willpower following the virtues, and the questions that detach
// them, on the real window and with the real question dialog.

#include "RulesWindowFixture.h"

#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Runs action once the question is on screen and the sheet has settled inside the
// question's own event loop: the passes a change asked for ran there; action runs
// in the loop's next round.
void WhenTheSheetSettlesUnderTheQuestion(TMainForm* form, TConfirmDlg* dlg,
                                         std::function<void()> action)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(form, &TMainForm::SheetSettled, dlg,
                                   [dlg, connection, action = std::move(action)] {
                                       if (!dlg->isVisible())
                                           return;
                                       QObject::disconnect(*connection);
                                       QTimer::singleShot(0, dlg, action);
                                   });
}

// Runs action in the first round of the question's event loop once it is shown.
class WhenTheQuestionShows : public QObject
{
public:
    WhenTheQuestionShows(TConfirmDlg* dlg, std::function<void()> action)
        : QObject(dlg), Action(std::move(action))
    {
        dlg->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && Action) {
            QTimer::singleShot(0, watched, std::exchange(Action, {}));
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    std::function<void()> Action;
};

struct DetachCase
{
    const char* What;
    bool Humanity; // else Willpower
    int Answer;    // index of the button
    int Rating;    // after the sheet has come to rest
    bool Dependent;
};

} // namespace

class DetachQuestion : public RulesWindow, public ::testing::WithParamInterface<DetachCase>
{
};

TEST_P(DetachQuestion, YesKeepsTheLoweredRatingNoReturnsToTheVirtues)
{
    const DetachCase& c = GetParam();
    ClickRating(Form->Conscience, 2);
    ClickRating(Form->SelfControl, 3);
    ClickRating(Form->Courage, 3);
    Settle();
    ASSERT_EQ(Form->Humanity->Filled(), 5);
    ASSERT_EQ(Form->Willpower->Filled(), 3);

    TVampireDots* trait = c.Humanity ? Form->Humanity : Form->Willpower;
    // Raised above the virtues: the extra dots are bought.
    ClickRating(trait, c.Humanity ? 7 : 4);
    Settle();
    EXPECT_EQ(trait->Freebies(), c.Humanity ? 2 : 1);
    EXPECT_EQ(Form->FreebieTally->text(), u"2/15"_qs)
        << "one point a Humanity dot, two a Willpower dot";

    // Lowered below them: the question.
    Answers = {c.Answer};
    ClickRating(trait, c.Humanity ? 4 : 2);
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Text, c.Humanity ? u"Detach Humanity or Path from Virtues?"_qs
                                        : u"Detach Willpower from Virtues?"_qs);
    EXPECT_EQ(Asked[0].Buttons, (QStringList{u"Yes"_qs, u"No"_qs}));
    Settle();
    EXPECT_EQ(trait->Filled(), c.Rating);
    EXPECT_EQ(trait->Freebies(), 0);
    EXPECT_EQ(c.Humanity ? Form->HumanityDependent : Form->WillpowerDependent, c.Dependent);
    EXPECT_EQ(Form->FreebieTally->text(), u"0/15"_qs);
}

INSTANTIATE_TEST_SUITE_P(RulesWindow, DetachQuestion,
                         ::testing::Values(DetachCase{"HumanityYes", true, 0, 4, false},
                                           DetachCase{"HumanityNo", true, 1, 5, true},
                                           DetachCase{"WillpowerYes", false, 0, 2, false},
                                           DetachCase{"WillpowerNo", false, 1, 3, true}),
                         [](const auto& info) { return std::string(info.param.What); });

TEST_F(RulesWindow, TheHumanityLimitHoldsOnThePathOfHumanityWithoutAQuestion)
{
    Form->MaxHumanityEdit->setText(u"5"_qs);
    ClickRating(Form->Conscience, 4);
    ClickRating(Form->SelfControl, 3);
    Settle();
    EXPECT_EQ(Form->Humanity->Filled(), 5);
    EXPECT_TRUE(Asked.empty());
    Form->Path->setText(u"Path of Night"_qs);
    Settle();
    EXPECT_EQ(Form->Humanity->Filled(), 7);
}

// The real dialog: while the question is open its event loop runs the passes the
// change asked for, and they move the rating back; "Yes" then sets it again.
TEST_F(RulesWindow, PassesRunWhileTheQuestionIsOpenAndTheAnswerRestoresTheRating)
{
    MessageBox::SetAnswerer({});
    ClickRating(Form->Conscience, 3);
    Settle();
    int seenDuringQuestion = -1;
    WhenTheSheetSettlesUnderTheQuestion(Form.get(), Dlg.get(), [&] {
        seenDuringQuestion = Form->Humanity->Filled();
        ASSERT_TRUE(Dlg->isVisible());
        EXPECT_EQ(Dlg->MessageLabel->text(), u"Detach Humanity or Path from Virtues?"_qs);
        QTest::mousePress(Dlg->Button1Label, Qt::RightButton, Qt::NoModifier, {5, 5});
    });
    ClickRating(Form->Humanity, 2);
    EXPECT_EQ(seenDuringQuestion, 4) << "a pass ran inside the question's loop";
    EXPECT_FALSE(Dlg->isVisible());
    EXPECT_EQ(Form->Humanity->Filled(), 2);
    EXPECT_FALSE(Form->HumanityDependent);
}

// A question asked by a step of the pass: a change made while it is open asks for
// a pass, but none starts inside the one that asked; it runs after it.
TEST_F(RulesWindow, AQuestionAskedByThePassRunsNoPassInside)
{
    MessageBox::SetAnswerer({});
    // A Monstrous (1) that the pass turns into Monstrous (3), which excludes the
    // Baby Face on the sheet: the pass asks.
    Form->FlawNames[0]->setText(u"Monstrous (1)"_qs);
    Form->MeritNames[0]->setText(u"Baby Face (2)"_qs);
    bool asked = false;
    int witsFreebiesDuringQuestion = -1;
    // While the question is open: an attribute over its budget, which asks for a
    // pass, then a round of the question's loop after that request, then Escape.
    new WhenTheQuestionShows(Dlg.get(), [&] {
        asked = true;
        Form->Wits->SetFilled(5);
        QTimer::singleShot(0, Dlg.get(), [&] {
            witsFreebiesDuringQuestion = Form->Wits->Freebies();
            EXPECT_TRUE(Form->Recalculating());
            QTest::keyClick(Dlg.get(), Qt::Key_Escape); // "Cancel"
        });
    });
    Form->RecalculateSheet();
    ASSERT_TRUE(asked);
    EXPECT_EQ(witsFreebiesDuringQuestion, 0) << "no pass ran while the pass's question was open";
    EXPECT_FALSE(Form->Recalculating());
    Form->RecalculateSheet();
    EXPECT_EQ(Form->Wits->Freebies(), 1);
    EXPECT_EQ(Form->MeritRowCount, 2);
    EXPECT_EQ(StripDots(Form->FlawNames[0]->text()), QString()) << "Cancel withdrew Monstrous (3)";
}
