// The recalculation pass on the real window: when it runs, what it writes back,
// what it leaves alone.

#include "RulesWindowFixture.h"
#include "support/PageControls.h"

#include "controls/PriorityBox.h"
#include "dialogs/SelectionBox.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QLabel>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

// Runs the application's event loop for ms milliseconds: it waits for events
// (blocks) whenever there is nothing to do.
void RunIdleLoop(int ms = 20)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Counts every event delivered to the window or anything inside it, and what
// the window is sent as posted calls (the pass's own requests).
class WindowEvents : public QObject
{
public:
    explicit WindowEvents(QWidget& window) : Window(window) { qApp->installEventFilter(this); }
    ~WindowEvents() override { qApp->removeEventFilter(this); }

    int Count = 0;
    int PostedCalls = 0; // posted calls the window itself received
    QStringList Seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &Window && event->type() == QEvent::MetaCall)
            ++PostedCalls;
        for (QObject* o = watched; o; o = o->parent()) {
            if (o == &Window) {
                ++Count;
                Seen.append(QString::fromLatin1(watched->metaObject()->className()) + u':' +
                            QString::number(event->type()));
                break;
            }
        }
        return false;
    }

private:
    QWidget& Window;
};

// Counts the paint, update and timer events the application delivers.
class EventCounter : public QObject
{
public:
    int Count = 0;
    QStringList Seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Timer:
            ++Count;
            Seen.append(QString::fromLatin1(watched->metaObject()->className()) + u':' +
                        QString::number(event->type()));
            break;
        default:
            break;
        }
        return false;
    }
};

// What a pass posts or paints: everything delivered while it runs and afterwards.
// A change made first (change) is painted before the count begins; the pass it
// asks for is the one counted.
int EventsOfOnePass(TMainForm& form, QStringList* seen = nullptr,
                    const std::function<void()>& change = {})
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    if (change) {
        change();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    }
    EventCounter counter;
    qApp->installEventFilter(&counter);
    form.RecalculateSheet();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&counter);
    if (seen)
        *seen = counter.Seen;
    return counter.Count;
}

} // namespace

class FreshWindow : public SheetFixture
{
};

TEST_F(FreshWindow, FirstPassWritesEveryTallyAndClearsEveryFlag)
{
    Form->RecalculateSheet();
    const std::vector<std::pair<QLabel*, QString>> tallies = {
        {Form->PhysLabel, u"(0/7)"_qs},
        {Form->SocLabel, u"(0/5)"_qs},
        {Form->MenLabel, u"(0/3)"_qs},
        {Form->TalentTallyLabel, u"(0/13)"_qs},
        {Form->SkillTallyLabel, u"(0/9)"_qs},
        {Form->KnowledgeTallyLabel, u"(0/5)"_qs},
        {Form->DisciplineTallyLabel, u"(0/3)"_qs},
        {Form->BackgroundTallyLabel, u"(0/5)"_qs},
        {Form->VirtueTallyLabel, u"(0/7)"_qs},
        {Form->FreebieTally, u"0/15"_qs},
    };
    for (const auto& [label, caption] : tallies)
        EXPECT_EQ(label->text(), caption);
    EXPECT_EQ(Form->Virtue2->text().left(13), u"Self-Control."_qs);
    for (bool flag : {Form->RulesChanged, Form->TalentsChanged, Form->SkillsChanged,
                      Form->KnowledgesChanged, Form->TraitNamesChanged, Form->DisciplinesChanged,
                      Form->BackgroundsChanged, Form->ClanChangedFlag, Form->MeritsFlawsChanged,
                      Form->BooksChanged, Form->StartingGenerationChanged})
        EXPECT_FALSE(flag);
}

TEST_F(FreshWindow, RunsAfterAChangeExceptWhileThePopupOrTheThumbIsBusy)
{
    RunIdleLoop();
    ASSERT_EQ(Form->PhysLabel->text(), u"(0/7)"_qs) << "the new window's pass ran";

    TSelectionBox popup(nullptr);
    Form->SelectionBox = &popup;
    struct Guard
    {
        const char* What;
        std::function<void(bool)> Set;
    };
    const std::vector<Guard> guards = {
        {"popup shown", [&](bool on) { popup.setVisible(on); }},
        {"thumb dragged", [&](bool on) { Form->ScrollDragging = on; }},
    };
    int strength = 1;
    for (const Guard& guard : guards) {
        guard.Set(true);
        Form->Strength->SetFilled(++strength);
        RunIdleLoop();
        EXPECT_EQ(Form->PhysLabel->text(), QStringLiteral("(%1/7)").arg(strength - 2))
            << guard.What << ": nothing happens";
        guard.Set(false);
        RunIdleLoop();
        EXPECT_EQ(Form->PhysLabel->text(), QStringLiteral("(%1/7)").arg(strength - 1))
            << guard.What;
    }
    Form->SelectionBox = nullptr;
}

// Changes ask for a pass; it runs once they are made, however many there were, and
// a pass whose steps change something asks for the next, until the sheet settles.
TEST_F(RulesWindow, ChangesAskForOnePassAndPassesFollowUntilTheSheetSettlesOnce)
{
    RunIdleLoop();
    int settled = 0;
    QObject::connect(Form.get(), &TMainForm::SheetSettled, Form.get(), [&] { ++settled; });
    WindowEvents events(*Form);

    // Three changes, by code as handlers make them: no pass runs inside them.
    Form->Strength->SetFilled(4);
    Form->Dexterity->SetFilled(5);
    Form->Conscience->SetFilled(4);
    EXPECT_EQ(Form->PhysLabel->text(), u"(0/7)"_qs) << "a change never recalculates at once";
    EXPECT_EQ(Form->Humanity->Filled(), 2);
    RunIdleLoop();
    EXPECT_EQ(Form->PhysLabel->text(), u"(7/7)"_qs);
    EXPECT_EQ(Form->Humanity->Filled(), 5) << "Humanity follows Conscience and Self-Control";
    EXPECT_EQ(Form->VirtueTallyLabel->text(), u"(3/7)"_qs);
    // One pass for the three changes, one more for Humanity, which the first moved.
    EXPECT_EQ(events.PostedCalls, 2);
    EXPECT_EQ(settled, 1);

    // A change of a name that no rule reads: one pass, which changes nothing.
    events.PostedCalls = 0;
    Form->Haven->setText(u"The docks"_qs);
    Form->Concept->setText(u"Smuggler"_qs);
    RunIdleLoop();
    EXPECT_EQ(events.PostedCalls, 1);
    EXPECT_EQ(settled, 2);
}

// Nothing changes, nothing runs: an idle window runs no pass and is sent no event,
// however long the event loop waits. On the Notes page every pass puts the thumb
// where the caret stands; a thumb moved by hand shows that none ran.
TEST_F(RulesWindow, AnIdleWindowRunsNoPassAndIsSentNothing)
{
    ClickRating(Form->Strength, 5);
    Form->NoteButtonMouseDon();
    PageControl<QTextEdit>(Form->Notes, "Notepad")->setPlainText(QString(400, u'x'));
    RunIdleLoop();
    ASSERT_EQ(Form->ScrollThumbTop, 0) << "the caret stands at the start";
    // No caret blinks: the keyboard is on the window itself.
    Form->setFocus();
    RunIdleLoop(100);

    int settled = 0;
    QObject::connect(Form.get(), &TMainForm::SheetSettled, Form.get(), [&] { ++settled; });
    Form->ScrollThumbTop = 77;
    WindowEvents events(*Form);
    RunIdleLoop(400);
    EXPECT_EQ(events.Count, 0) << events.Seen.join(u", ").toStdString();
    EXPECT_EQ(settled, 0);
    EXPECT_EQ(Form->ScrollThumbTop, 77) << "a pass ran on a window nobody touched";

    // The next change runs a pass again, and it puts everything right.
    Form->Haven->setText(u"The docks"_qs);
    RunIdleLoop();
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(Form->ScrollThumbTop, 0);
}

TEST_F(RulesWindow, AnIdlePassPostsNothingWhileAChangedSheetRepaints)
{
    QStringList seen;
    EXPECT_EQ(EventsOfOnePass(*Form, &seen), 0) << seen.join(u", ").toStdString();

    // The counter does see what a pass with work to do repaints.
    EXPECT_GT(EventsOfOnePass(*Form, nullptr,
                              [this] {
                                  ClickRating(Form->Strength, 5);
                                  ClickRating(Form->Dexterity, 5);
                              }),
              0)
        << "the red dots are painted";
    Settle();
    EXPECT_EQ(EventsOfOnePass(*Form, &seen), 0) << seen.join(u", ").toStdString();

    // Nor does a sheet that came to rest on another panel under the elder rules.
    Form->RulesButtonMouseDown();
    Form->ElderButtonMouseDown();
    ClickRating(Form->TalentDots[0], 5);
    Settle();
    EXPECT_EQ(EventsOfOnePass(*Form, &seen), 0) << seen.join(u", ").toStdString();

    // And the Notes panel, whose toolbar and thumb follow the caret in every pass.
    Form->NoteButtonMouseDon();
    PageControl<QTextEdit>(Form->Notes, "Notepad")->setPlainText(u"Some notes"_qs);
    Settle();
    EXPECT_EQ(EventsOfOnePass(*Form, &seen), 0) << seen.join(u", ").toStdString();
}

TEST_F(RulesWindow, AttributesChargeAboveTheFreeDotAndFreebiesPriceTheRest)
{
    // Budget 7: Strength 2, Dexterity 5, Stamina 5 leave two red dots on Stamina.
    ClickRating(Form->Strength, 2);
    ClickRating(Form->Dexterity, 5);
    ClickRating(Form->Stamina, 5);
    Form->RecalculateSheet();
    EXPECT_EQ(Form->Strength->Freebies(), 0);
    EXPECT_EQ(Form->Dexterity->Freebies(), 0);
    EXPECT_EQ(Form->Stamina->Freebies(), 2);
    EXPECT_EQ(Form->PhysLabel->text(), u"(9/7)"_qs);
    EXPECT_EQ(Form->FreebieTally->text(), u"10/15"_qs);

    // A swap of the attribute priorities needs no event: the next pass follows it.
    Form->AttributePriorities->SetCategoryOne(3);
    Form->AttributePriorities->SetCategoryThree(7);
    Form->RecalculateSheet();
    EXPECT_EQ(Form->PhysLabel->text(), u"(9/3)"_qs);
    EXPECT_EQ(Form->Dexterity->Freebies(), 2);
    EXPECT_EQ(Form->Stamina->Freebies(), 4) << "its first dot stays free";
}

TEST_F(RulesWindow, AbilitiesDisciplinesAndBackgroundsFollowTheirFlags)
{
    // Talents 4, 3, 3, 3, 3 under budget 13 and limit 3.
    const std::array<int, 5> talents = {4, 3, 3, 3, 3};
    for (int i = 0; i < 5; ++i)
        ClickRating(Form->TalentDots[i], talents[i]);
    // An out-of-clan discipline rated 1.
    ClickRating(Form->DisciplineDots[3], 1);
    Form->RecalculateSheet();
    EXPECT_EQ(Form->TalentDots[0]->Freebies(), 1);
    EXPECT_EQ(Form->TalentDots[3]->Freebies(), 0);
    EXPECT_EQ(Form->TalentDots[4]->Freebies(), 2);
    EXPECT_EQ(Form->TalentTallyLabel->text(), u"(15/13)"_qs);
    EXPECT_EQ(Form->DisciplineDots[3]->Freebies(), 1);
    EXPECT_EQ(Form->DisciplineTallyLabel->text(), u"(0/3)"_qs);
    EXPECT_EQ(Form->FreebieTally->text(), QString::number(3 * 2 + 7) + u"/15"_qs);

    // Without a flag the budgets are not recounted: the marks stay as they were.
    Form->TalentDots[4]->SetFreebies(0);
    Form->TalentsChanged = false;
    Form->RecalculateSheet();
    EXPECT_EQ(Form->TalentDots[4]->Freebies(), 0);
    Form->TalentsChanged = true;
    Form->RecalculateSheet();
    EXPECT_EQ(Form->TalentDots[4]->Freebies(), 2);
}

TEST_F(RulesWindow, AMaximisedWindowIsPutBackAndAMinimisedOneStaysDown)
{
    Form->setWindowState(Qt::WindowMaximized);
    Form->RecalculateSheet();
    EXPECT_EQ(Form->windowState(), Qt::WindowNoState);
    EXPECT_EQ(Form->size(), QSize(TMainForm::ClientWidth, TMainForm::ClientHeight));

    Form->setWindowState(Qt::WindowMinimized);
    Form->RecalculateSheet();
    EXPECT_EQ(Form->windowState(), Qt::WindowMinimized);
}

TEST_F(RulesWindow, OnTheNotesPanelTheThumbFollowsTheCaret)
{
    Form->NoteButtonMouseDon();
    PageControl<QTextEdit>(Form->Notes, "Notepad")->setPlainText(QString(400, u'x'));
    QTextCursor cursor = PageControl<QTextEdit>(Form->Notes, "Notepad")->textCursor();
    cursor.movePosition(QTextCursor::End);
    PageControl<QTextEdit>(Form->Notes, "Notepad")->setTextCursor(cursor);
    Form->RecalculateSheet();
    EXPECT_EQ(Form->ScrollThumbTop, Form->Dock->height() - Form->ScrollButton->height());

    cursor.setPosition(100);
    PageControl<QTextEdit>(Form->Notes, "Notepad")->setTextCursor(cursor);
    Form->RecalculateSheet();
    EXPECT_EQ(Form->ScrollThumbTop, (Form->Dock->height() - Form->ScrollButton->height()) / 4);

    PageControl<QTextEdit>(Form->Notes, "Notepad")->clear();
    Form->RecalculateSheet();
    EXPECT_EQ(Form->ScrollThumbTop, 0);
}

TEST_F(RulesWindow, EveryChangeOfTheAbilityChooserRecountsTheAbilities)
{
    // Knowledges rated 3 and 3 against their 5 points: one red dot, two freebies.
    ClickRating(Form->KnowledgeDots[0], 3);
    ClickRating(Form->KnowledgeDots[1], 3);
    Settle();
    ASSERT_EQ(Form->KnowledgeTallyLabel->text(), u"(6/5)"_qs);
    ASSERT_EQ(Form->FreebieTally->text(), u"2/15"_qs);

    TPriorityBox* chooser = Form->AbilityPriorities;
    auto cell = [chooser](int row, int column) {
        return QPoint((2 * column + 1) * chooser->width() / 6,
                      (2 * row + 1) * chooser->height() / 6);
    };
    struct Press
    {
        const char* What;
        Qt::MouseButton Button;
        int Row, Column;
        const char16_t* Talents;
        const char16_t* Knowledges;
        int RedDots;
        const char16_t* Freebies;
    };
    const Press presses[] = {
        {"a right press makes the knowledges primary", Qt::RightButton, 0, 2, u"(0/5)", u"(6/13)",
         0, u"0/15"},
        {"a middle press makes them secondary", Qt::MiddleButton, 1, 2, u"(0/5)", u"(6/9)", 0,
         u"0/15"},
        {"a left click makes them tertiary again", Qt::LeftButton, 2, 2, u"(0/9)", u"(6/5)", 1,
         u"2/15"},
        {"a right press on the talents' top row", Qt::RightButton, 0, 0, u"(0/13)", u"(6/5)", 1,
         u"2/15"},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.What);
        QTest::mouseClick(chooser, p.Button, Qt::NoModifier, cell(p.Row, p.Column));
        Form->RecalculateSheet();
        EXPECT_EQ(Form->TalentTallyLabel->text(), QString::fromUtf16(p.Talents));
        EXPECT_EQ(Form->KnowledgeTallyLabel->text(), QString::fromUtf16(p.Knowledges));
        EXPECT_EQ(Form->KnowledgeDots[0]->Freebies() + Form->KnowledgeDots[1]->Freebies(),
                  p.RedDots);
        EXPECT_EQ(Form->FreebieTally->text(), QString::fromUtf16(p.Freebies));
    }
}

TEST_F(RulesWindow, AnAgeBeyondTheVirtuesBuysNoHumanity)
{
    // Conscience 1 and Self-Control 1 with Age 3 put the virtue base at -1:
    // Humanity shows 0 and nothing is bought below it.
    struct Step
    {
        const char* What;
        bool ElderPreset;
        int Age;
        const char16_t* Freebies;
    };
    const Step steps[] = {
        {"Age 3", false, 3, u"0/90"},
        {"Age 5 under elder rules", true, 5, u"0/120"},
        {"Age 1 again: Humanity follows the virtues", true, 1, u"0/50"},
    };
    Form->BackgroundNames[0]->setText(u"Age"_qs);
    Settle();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.What);
        if (s.ElderPreset)
            Form->ElderButtonMouseDown();
        ClickRating(Form->BackgroundDots[0], s.Age);
        Settle();
        EXPECT_EQ(Form->Humanity->Filled(), std::max(0, 2 - s.Age));
        EXPECT_EQ(Form->HumanityBought, 0);
        EXPECT_EQ(Form->Humanity->Freebies(), 0);
        EXPECT_EQ(Form->FreebieTally->text(), QString::fromUtf16(s.Freebies));
    }
    // A dot clicked above zero is one bought dot, not the gap below zero too.
    ClickRating(Form->BackgroundDots[0], 5);
    Settle();
    ClickRating(Form->Humanity, 2);
    Settle();
    EXPECT_EQ(Form->HumanityBought, 2);
    EXPECT_EQ(Form->Humanity->Filled(), 2);
    EXPECT_EQ(Form->FreebieTally->text(), u"10/120"_qs) << "two dots at 5 under elder rules";
}
