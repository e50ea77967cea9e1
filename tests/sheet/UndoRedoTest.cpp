// Undo and redo on the real window with real mouse and key events: each kind of
// step taken back and made again, compared as whole characters; the keys, the
// buttons and their tooltips; the history's beginning at New and Load; the close
// check after undoing back to the saved character; the notes editor's own undo.

#include "window/UndoRedo.h"
#include "../rules/PrintQt.h"
#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "dialogs/FileDialog.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SelectionBox.h"
#include "window/SheetFields.h"
#include "window/MainForm.h"
#include "sheet/PopupWindow.h"
#include "sheet/SheetFixture.h"
#include "skin/Skin.h"
#include "sheet/UndoWindow.h"
#include "support/ProgramDir.h"

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One row of the table that UndoSteps::Run walks through. The rows run in order on the same
// window, and each row starts from the state the row before it left, which is that row's step made
// again.
struct StepCase
{
    // Shown through SCOPED_TRACE, so a failure names the row it came from.
    const char* What;
    // Makes the step with real clicks or keys on the window; Run calls it exactly once.
    std::function<void(UndoWindow&)> Act;
    // The step's name as the buttons' tooltips show it after "Undo: " and "Redo: ". When it is
    // left empty, the test loop fills it in just before Run.
    QString Description;
    // Run calls this twice: after the action itself and again after the Ctrl+Shift+Z redo. The
    // redo must bring back what the rules did in answer, not only the clicked value.
    std::function<void(const TMainForm&)> Check; // what the step must have done
};

} // namespace

// Every kind of step, with what the rules do in answer, goes back with Ctrl+Z and
// comes again with Ctrl+Shift+Z and with Ctrl+Y, the whole character exactly as it
// was each time, and no question is asked again.
class UndoSteps : public UndoWindow
{
public:
    // Runs one case through the cycle act, undo, Ctrl+Shift+Z, undo, Ctrl+Y. It compares whole
    // CharacterRecords each time, so a step that restores only part of the sheet fails here.
    void Run(const StepCase& c)
    {
        SCOPED_TRACE(c.What);
        // Taken before the action, so the later count check asks for exactly one new step and not
        // merely some steps.
        const int stepsBefore = Steps().UndoCount();
        const CharacterRecord before = Character();
        c.Act(*this);
        // The character is read only after Settle, so whatever the window does in answer to the
        // action is part of the record called after.
        Settle();
        const CharacterRecord after = Character();
        // Fatal on purpose: an action that changed nothing would let every later comparison with
        // before pass trivially.
        ASSERT_FALSE(before == after) << "the action changed nothing";
        c.Check(*Form);
        ASSERT_EQ(Steps().UndoCount(), stepsBefore + 1) << "one action, one step";
        EXPECT_EQ(Form->UndoButton->toolTip(), u"Undo: "_qs + c.Description);
        // Counted after the action, so a question the action itself asks is allowed; only
        // questions asked during undo or redo make the last check fail.
        const int questions = static_cast<int>(Asked.size());

        // Undo sends Ctrl+Z to the widget that has the keyboard focus, or to the window if nothing
        // has it, as a user's key press would go.
        Undo();
        EXPECT_TRUE(Character() == before) << "undo gives back the character before";
        EXPECT_EQ(Form->RedoButton->toolTip(), u"Redo: "_qs + c.Description);
        RedoShift();
        EXPECT_TRUE(Character() == after) << "Ctrl+Shift+Z makes the step again";
        c.Check(*Form);
        // Undone once more so that Ctrl+Y is also tried from the same starting state as
        // Ctrl+Shift+Z.
        Undo();
        EXPECT_TRUE(Character() == before);
        RedoY();
        EXPECT_TRUE(Character() == after) << "Ctrl+Y makes the step again";
        // The step count is back to stepsBefore + 1 after the whole cycle, so undo and redo only
        // move the one step back and forth rather than adding new ones.
        EXPECT_EQ(Steps().UndoCount(), stepsBefore + 1) << "undo and redo record nothing";
        EXPECT_EQ(Asked.size(), questions) << "no question is asked again";
    }
};

TEST_F(UndoSteps, EachKindOfStepGoesBackAndComesAgainWhole)
{
    // The order of the rows matters. "Rules switch" clicks NormalCost on the Rules panel that the
    // two rows before it opened, and "Freebie points 15 → 21" expects the starting value of 15.
    const StepCase cases[] = {
        {"dot click", [](UndoWindow& w) { ClickDot(w.Form->Strength, 3); }, u"Strength 1 → 3"_qs,
         [](const TMainForm& f) { EXPECT_EQ(f.Strength->Filled(), 3); }},
        {"clan pick with its disciplines",
         [](UndoWindow& w) { w.PickByClicks(w.Form->Clan, u"Brujah"_qs); }, u"Clan Brujah"_qs,
         [](const TMainForm& f) {
             // Picking Brujah fills the first discipline row with Celerity and makes that row
             // read-only.
             EXPECT_EQ(StripDots(f.DisciplineNames[0]->text()), u"Celerity"_qs);
             EXPECT_TRUE(f.DisciplineNames[0]->isReadOnly()) << "a clan discipline row";
         }},
        {"generation pick, which brings a Generation background",
         [](UndoWindow& w) { w.PickByClicks(w.Form->Generation, u"10th"_qs); },
         u"Generation 10th"_qs,
         [](const TMainForm& f) {
             EXPECT_EQ(StripDots(f.BackgroundNames[0]->text()), u"Generation"_qs);
             // Picking the 10th generation adds a Generation background row with 3 dots filled.
             EXPECT_EQ(f.BackgroundDots[0]->Filled(), 3);
         }},
        {"Child (3), which brings Short (1)",
         [](UndoWindow& w) { w.PickByClicks(w.Form->FlawNames[0], u"Child (3)"_qs); },
         u"Flaw Child (3)"_qs,
         [](const TMainForm& f) {
             EXPECT_EQ(StripDots(f.FlawNames[1]->text()), u"Short (1)"_qs);
             // Taking Child (3) also puts Short (1) in the next flaw row and leaves three flaw
             // rows.
             EXPECT_EQ(f.FlawRowCount, 3);
         }},
        {"typed name", [](UndoWindow& w) { w.TypeInto(w.Form->Name, u"Lucita"_qs); },
         u"Name Lucita"_qs, [](const TMainForm& f) { EXPECT_EQ(f.Name->text(), u"Lucita"_qs); }},
        {"typed discipline row",
         [](UndoWindow& w) { w.TypeInto(w.Form->DisciplineNames[3], u"Auspex"_qs); },
         u"Discipline Auspex"_qs,
         [](const TMainForm& f) {
             EXPECT_EQ(StripDots(f.DisciplineNames[3]->text()), u"Auspex"_qs);
         }},
        {"preset",
         [](UndoWindow& w) {
             // Opens the Rules panel first, because the Sabbat preset's caption is on that panel.
             w.Form->RulesButtonMouseDown();
             Click(w.Form->SabbatButtonLabel);
         },
         u"Sabbat preset"_qs,
         [](const TMainForm& f) {
             EXPECT_EQ(f.VirtueNamesEdit->text(), u"Sabbat (Callousness, Instincts & Morale)"_qs);
             // Redo must not move the window to a different panel.
             EXPECT_EQ(f.ShownPanel(), f.Rules) << "the panel stays where it was";
         }},
        {"Rules box typed",
         [](UndoWindow& w) {
             w.Form->RulesButtonMouseDown();
             // TypeInto ends with Tab. Leaving the box is what ends the typing and records it as a
             // step.
             w.TypeInto(w.Form->FreebiesEdit, u"21"_qs);
         },
         u"Freebie points 15 → 21"_qs, [](const TMainForm& f) { EXPECT_EQ(f.FreebiePoints, 21); }},
        {"Rules switch", [](UndoWindow& w) { Click(w.Form->NormalCost); }, u"Normal cost"_qs,
         [](const TMainForm& f) { EXPECT_EQ(f.SecondaryCostFactor, 1.0f); }},
        {"book switch",
         [](UndoWindow& w) {
             w.Form->BookButtonMouseDown();
             Click(w.Form->BookCheckBoxes[0]);
         },
         QString(), [](const TMainForm& f) { EXPECT_EQ(f.ShownPanel(), f.Books); }},
    };
    for (const StepCase& c : cases) {
        // A copy, so the loop can fill in Description without changing the const table.
        StepCase run = c;
        // The book's selection is read before Run clicks it. A book that is selected now is
        // switched off by the click, so the tooltip must end in " off".
        if (run.Description.isEmpty()) // the first book's title, switched
            run.Description =
                Form->BookTitles[0] + (Form->BookSelected[0] ? u" off"_qs : u" on"_qs);
        Run(run);
        // An ASSERT inside Run only returns from Run. Stopping the loop here keeps later rows from
        // running on a window left in an unknown state.
        if (HasFatalFailure())
            return;
    }
}

TEST_F(UndoWindow, TypingIsOneStepEndedByLeavingTheBoxOrPressingElsewhere)
{
    Click(Form->Player);
    QTest::keyClicks(Form->Player, u"Anna"_qs);
    Settle();
    // While the box still has the focus, the typed text is not yet a step.
    EXPECT_EQ(Steps().UndoCount(), 0) << "no step while the box is still being typed into";

    // A press on a dot ends the typing: the name and the dot are two steps.
    ClickDot(Form->Dexterity, 2);
    Settle();
    // Two steps: the press on the dot ended the typing in Player and became a second step.
    ASSERT_EQ(Steps().UndoCount(), 2);
    EXPECT_EQ(Form->UndoButton->toolTip(), u"Undo: Dexterity 1 → 2"_qs);
    Undo();
    EXPECT_EQ(Form->Dexterity->Filled(), 1);
    EXPECT_EQ(Form->Player->text(), u"Anna"_qs);
    Undo();
    EXPECT_EQ(Form->Player->text(), QString());

    // Ctrl+Z while typing takes back the text typed so far, in the box itself.
    Click(Form->Haven);
    QTest::keyClicks(Form->Haven, u"Docks"_qs);
    Settle();
    // The focus is still in Haven, so Ctrl+Z goes to the box itself.
    Undo();
    EXPECT_EQ(Form->Haven->text(), QString());
    // One step to redo shows that the sheet's history took the typing back, not the line edit's
    // own undo.
    EXPECT_EQ(Steps().RedoCount(), 1) << "the sheet's undo, not the box's own";
    RedoY();
    EXPECT_EQ(Form->Haven->text(), u"Docks"_qs);
}

TEST_F(UndoWindow, ASlideAlongTheDotsIsOneStepTakenWhenTheButtonIsLetGo)
{
    TVampireDots* dots = Form->Intelligence;
    // Centre-to-centre distance between neighbouring dots, so a dot's centre is at (rating − 1) ×
    // pitch + Diameter / 2. For instance, with a diameter of 10 and a spacing of 4, the pitch is
    // 14 and dot(3) is at x = 33.
    const int pitch = dots->Diameter() + dots->Spacing();
    const int y = dots->Diameter() / 2;
    auto dot = [&](int rating) { return QPoint((rating - 1) * pitch + dots->Diameter() / 2, y); };
    // Pressing on dot 2 and then moving over dots 3 and 4 is a slide along the dots while the
    // button is held.
    QTest::mousePress(dots, Qt::LeftButton, Qt::NoModifier, dot(2));
    Settle();
    for (int rating : {3, 4}) {
        QTest::mouseMove(dots, dot(rating));
        Settle();
    }
    ASSERT_EQ(dots->Filled(), 4);
    EXPECT_EQ(Steps().UndoCount(), 0) << "the button is still held";
    QTest::mouseRelease(dots, Qt::LeftButton, Qt::NoModifier, dot(4));
    Settle();
    EXPECT_EQ(Steps().UndoCount(), 1);
    // The three ratings the slide passed through become one step, from 1 to 4, with no steps for 2
    // and 3.
    EXPECT_EQ(Form->UndoButton->toolTip(), u"Undo: Intelligence 1 → 4"_qs);
}

TEST_F(UndoWindow, ANewChangeDropsWhatCouldBeRedone)
{
    ClickDot(Form->Wits, 3);
    Settle();
    Undo();
    ASSERT_TRUE(Steps().CanRedo());
    ClickDot(Form->Perception, 2);
    Settle();
    EXPECT_FALSE(Steps().CanRedo());
    EXPECT_EQ(Form->RedoButton->toolTip(), u"Nothing to redo"_qs);
    // After the new change there is nothing to redo, so Ctrl+Y leaves both ratings as they are.
    RedoY();
    EXPECT_EQ(Form->Wits->Filled(), 1) << "the dropped step does not come back";
    EXPECT_EQ(Form->Perception->Filled(), 2);
}

TEST_F(UndoWindow, TheButtonsUndoAndRedoAndNameTheStep)
{
    EXPECT_EQ(Form->UndoButton->toolTip(), u"Nothing to undo"_qs);
    ClickDot(Form->Strength, 3);
    Settle();
    ClickDot(Form->Strength, 4);
    Settle();
    // Two clicks on the same dots stay two steps. The newer one, from 3 to 4, is named first.
    EXPECT_EQ(Form->UndoButton->toolTip(), u"Undo: Strength 3 → 4"_qs);
    Click(Form->UndoButton);
    Settle();
    EXPECT_EQ(Form->Strength->Filled(), 3);
    EXPECT_EQ(Form->UndoButton->toolTip(), u"Undo: Strength 1 → 3"_qs);
    EXPECT_EQ(Form->RedoButton->toolTip(), u"Redo: Strength 3 → 4"_qs);
    Click(Form->RedoButton);
    Settle();
    EXPECT_EQ(Form->Strength->Filled(), 4);

    Form->RulesButtonMouseDown();
    Click(Form->SabbatButton);
    Settle();
    Click(Form->CamarillaButton);
    Settle();
    EXPECT_EQ(Form->UndoButton->toolTip(), u"Undo: Camarilla preset"_qs);
}

TEST_F(UndoWindow, UndoKeepsTheSheetWhereItWasScrolled)
{
    // Enough rows to scroll: the ability list grows a row per named row.
    for (int row = 10; row < 16; ++row)
        TypeInto(Form->TalentNames[row], u"Lore"_qs + QString::number(row));
    // A press in the scroll bar makes the thumb jump there.
    auto scrollTo = [&](int y) {
        // The press is 5 px into the scroll button's column, at y pixels below the top of the
        // Dock, and it is sent to the window itself.
        const QPoint at(Form->ScrollButton->x() + 5, Form->Dock->y() + y);
        QTest::mousePress(Form.get(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(Form.get(), Qt::LeftButton, Qt::NoModifier, at);
        Settle();
    };

    // Halfway down, a change that leaves the sheet's height alone.
    scrollTo(200);
    const int halfway = Form->ScrollOffset;
    // Without some scrolling first, the later offset check would prove nothing.
    ASSERT_GT(halfway, 0);
    ClickDot(Form->Conscience, 3);
    Settle();
    Undo();
    EXPECT_EQ(Form->Conscience->Filled(), 1);
    EXPECT_EQ(Form->ScrollOffset, halfway);
    EXPECT_EQ(Form->ShownPanel(), Form->Sheet);

    // At the bottom, a change that grows a row: undoing it takes the row away
    // and the sheet rests at the bottom as before.
    scrollTo(Form->Dock->height());
    const int bottom = Form->ScrollOffset;
    const int rows = Form->AbilityRowCount;
    // A dot click in the last skill row names that row, and the list grows a row after it.
    ClickDot(Form->SkillDots[rows - 1], 1);
    Settle();
    ASSERT_EQ(Form->AbilityRowCount, rows + 1);
    Undo();
    EXPECT_EQ(Form->AbilityRowCount, rows);
    EXPECT_EQ(Form->ScrollOffset, bottom);
    // At the bottom the thumb's top lies one scroll-button height above the Dock's bottom edge.
    EXPECT_EQ(Form->ScrollThumbTop, Form->Dock->height() - Form->ScrollButton->height());
}

TEST_F(UndoWindow, AnAnsweredQuestionIsNotAskedAgain)
{
    ClickDot(Form->Conscience, 3);
    Settle();
    ClickDot(Form->SelfControl, 3);
    Settle();
    // With both virtues at 3, the Humanity dots read 6 while Humanity still depends on the
    // virtues.
    ASSERT_EQ(Form->Humanity->Filled(), 6);
    // The answerer returns the index of the button, so 0 picks the first button, Yes.
    Answers = {0}; // Yes: detach Humanity
    ClickDot(Form->Humanity, 4);
    Settle();
    // Asked records the caption, or the text when the caption is empty, for each question that was
    // put.
    ASSERT_EQ(Asked, QStringList{u"Detach Humanity or Path from Virtues?"_qs});
    ASSERT_FALSE(Form->HumanityDependent);
    const CharacterRecord detached = Character();
    Undo();
    EXPECT_TRUE(Form->HumanityDependent);
    EXPECT_EQ(Form->Humanity->Filled(), 6);
    RedoShift();
    EXPECT_TRUE(Character() == detached);
    EXPECT_EQ(Asked.size(), 1) << "neither undo nor redo asks again";
}

TEST_F(UndoWindow, NewAndLoadStartAFreshHistoryAndSaveDoesNot)
{
    ClickDot(Form->Stamina, 2);
    Settle();
    const QString path = Dir->File(u"anna.qvx"_qs);
    // The next file dialog returns this path without being shown.
    FileDialog::SetNextFileName(path);
    Click(Form->SaveButtonLabel);
    Settle();
    EXPECT_EQ(Steps().UndoCount(), 1) << "saving keeps the history";

    ClickDot(Form->Stamina, 4);
    Settle();
    // The unsaved Stamina 4 makes New ask whether to save first; the answer 1 declines.
    Answers = {1}; // No: do not save the change
    Click(Form->NewButtonLabel);
    Settle();
    EXPECT_EQ(Form->Stamina->Filled(), 1);
    EXPECT_EQ(Steps().UndoCount(), 0);
    EXPECT_EQ(Form->UndoButton->toolTip(), u"Nothing to undo"_qs);
    Undo();
    EXPECT_EQ(Form->Stamina->Filled(), 1) << "nothing from before New comes back";

    ClickDot(Form->Stamina, 5);
    Settle();
    FileDialog::SetNextFileName(path);
    // Load asks the same question about the unsaved Stamina 5 and is also told No.
    Answers = {1};
    Click(Form->LoadButtonLabel);
    Settle();
    // The loaded file holds Stamina 2, the rating it was saved with, and its history starts empty.
    EXPECT_EQ(Form->Stamina->Filled(), 2);
    EXPECT_EQ(Steps().UndoCount(), 0);
}

TEST_F(UndoWindow, UndoingBackToTheSavedCharacterLetsTheWindowCloseWithoutAsking)
{
    ClickDot(Form->Charisma, 3);
    Settle();
    FileDialog::SetNextFileName(Dir->File(u"saved.qvx"_qs));
    Click(Form->SaveButtonLabel);
    Settle();

    PickByClicks(Form->Clan, u"Brujah"_qs);
    ClickDot(Form->Charisma, 5);
    Settle();
    // Button 2 cancels, so close() returns false and the window stays open.
    Answers = {2}; // Cancel: the changed character asks and stays
    EXPECT_FALSE(Form->close());
    ASSERT_EQ(Asked.size(), 1);

    // The first Undo takes back the Charisma 5 click and the second takes back the clan pick,
    // which leaves the character as it was saved.
    Undo();
    Undo();
    EXPECT_TRUE(Form->close()) << "the character is the saved one again";
    EXPECT_EQ(Asked.size(), 1) << "no question";
}

TEST_F(UndoWindow, TheNotesEditorKeepsItsOwnUndo)
{
    ClickDot(Form->Manipulation, 3);
    Settle();
    // The name is used as it stands here. The check after it expects the notes editor to have the
    // focus.
    Form->NoteButtonMouseDon();
    Settle();
    ASSERT_TRUE(Form->Notepad->hasFocus());
    QTest::keyClicks(Form->Notepad, u"Sire unknown"_qs);
    Settle();
    EXPECT_EQ(Steps().UndoCount(), 1) << "the notes make no step";

    // Sent straight to the Notepad, so the editor's own undo handles the key and the sheet's
    // history does not.
    QTest::keyClick(Form->Notepad, Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Form->Notepad->toPlainText(), QString()) << "the editor took its typing back";
    EXPECT_EQ(Form->Manipulation->Filled(), 3) << "the sheet's step is still there";
    EXPECT_EQ(Steps().UndoCount(), 1);

    // Elsewhere in the window the keys undo the sheet, and the notes stay.
    QTest::keyClicks(Form->Notepad, u"Sire unknown"_qs);
    Form->SheetButtonMouseDown();
    Settle();
    // Sent to the window rather than to the Notepad, after the sheet panel is shown again.
    QTest::keyClick(Form.get(), Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Form->Manipulation->Filled(), 1);
    EXPECT_EQ(Form->Notepad->toPlainText(), u"Sire unknown"_qs);
}

// After creation a dot bought with a click is one step with its charge in the
// log: undo takes back the rating and the charge together, redo brings both
// again at the same cost, and an award is a step of its own.
TEST_F(UndoWindow, AnExperiencePurchaseAndAnAwardGoBackAndComeAgainWithTheLedger)
{
    // Each log entry as text in the form "key from -> to for cost", so a whole log can be compared
    // in one check.
    auto log = [this] {
        QStringList entries;
        for (const ExperienceEntry& e : Form->Experience.Log)
            entries.append(u"%1 %2 -> %3 for %4"_qs.arg(e.Key).arg(e.From).arg(e.To).arg(e.Cost));
        return entries;
    };
    Click(Form->ExperienceButtonLabel);
    Click(Form->CreationFinishedLabel);
    Settle();
    ASSERT_TRUE(Form->Experience.Enabled);
    // Finishing creation is itself a step that can be undone.
    EXPECT_EQ(Form->UndoButton->toolTip(), u"Undo: Creation finished"_qs);
    Form->AwardAmount->setValue(20);
    Click(Form->AwardAddButton);
    Settle();
    ASSERT_EQ(Form->Experience.Earned(), 20);
    EXPECT_EQ(Form->UndoButton->toolTip(), u"Undo: Award added"_qs);
    const int steps = Steps().UndoCount();

    Click(Form->SheetButtonLabel);
    ASSERT_EQ(Form->Strength->Filled(), 1);
    ClickDot(Form->Strength, 3);
    Settle();
    const CharacterRecord bought = Character();
    // The tally shown after redo, 8/20, is the 20 earned less these 12.
    const QStringList purchase{u"Strength 1 -> 3 for 12"_qs}; // 4 + 8
    ASSERT_EQ(log(), purchase);
    ASSERT_EQ(Steps().UndoCount(), steps + 1) << "the click and its charge are one step";
    ASSERT_EQ(DotColour(Form->Strength, 3), Skin::ExperienceDot);

    Undo();
    EXPECT_EQ(Form->Strength->Filled(), 1);
    EXPECT_EQ(log(), QStringList()) << "the purchase is out of the log";
    EXPECT_EQ(Form->Experience.Spent(), 0);
    EXPECT_EQ(Form->ExperienceTally->text(), u"Experience: 20/20"_qs);
    EXPECT_EQ(Form->Strength->ExperienceDots(), 0);
    // After undo, dot 1 shows the ordinary filled colour, and the dots the purchase had coloured
    // lose the experience colour.
    EXPECT_EQ(DotColour(Form->Strength, 1), Form->Strength->FilledColor());
    for (int rating : {2, 3})
        EXPECT_NE(DotColour(Form->Strength, rating), Skin::ExperienceDot) << rating;

    RedoY();
    EXPECT_TRUE(Character() == bought);
    EXPECT_EQ(log(), purchase) << "the same cost again";
    EXPECT_EQ(Form->ExperienceTally->text(), u"Experience: 8/20"_qs);
    EXPECT_EQ(Form->Strength->ExperienceDots(), 2);
    EXPECT_EQ(DotColour(Form->Strength, 2), Skin::ExperienceDot);

    Undo();
    // Two undos: the first takes back the purchase and the second takes back the award.
    Undo(); // the award
    EXPECT_TRUE(Form->Experience.Awards.isEmpty());
    EXPECT_TRUE(Form->Experience.Enabled) << "creation stays finished";
    EXPECT_EQ(Form->ExperienceTally->text(), u"Experience: 0/0"_qs);
    // The award list is checked on the Experience page.
    Click(Form->ExperienceButtonLabel);
    EXPECT_EQ(Form->AwardList->topLevelItemCount(), 0);
    RedoShift();
    EXPECT_EQ(Form->Experience.Earned(), 20);
    EXPECT_EQ(Form->AwardList->topLevelItemCount(), 1);
    RedoShift();
    EXPECT_TRUE(Character() == bought);

    // From a rating undo gave back, the sheet records on: no loss of Strength.
    Undo();
    Click(Form->SheetButtonLabel);
    ClickDot(Form->Dexterity, 2);
    Settle();
    EXPECT_EQ(log(), QStringList{u"Dexterity 1 -> 2 for 4"_qs});
    EXPECT_EQ(Form->Experience.Left(), 16);
}
