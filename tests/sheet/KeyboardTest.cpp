// The sheet without a mouse, on the real window with real key events: a small
// character made with keys equals the same one made with clicks; the rating
// keys, the list keys, the priority chooser, Tab and the window's keys; and what
// a screen reader finds when it walks the window and the pick-list popup.

#include "../rules/PrintQt.h"
#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/PriorityBox.h"
#include "controls/RatingCaption.h"
#include "controls/VampireDots.h"
#include "dialogs/FileDialog.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SelectionBox.h"
#include "sheet/KeyWindow.h"
#include "support/BooksPage.h"
#include "support/PageControls.h"
#include "support/ProgramDir.h"
#include "window/MainForm.h"
#include "window/SheetFields.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QRegularExpression>
#include <QDateEdit>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The first power of the list at level, and the start that finds it by typing.
QString PowerAt(const QStringList& powers, int level)
{
    // Takes the first entry, in list order, whose text begins with the level's number, since power
    // entries are written "level: name".
    for (const QString& p : powers) {
        if (p.startsWith(QString::number(level)))
            return p;
    }
    // Empty when no entry starts with that number; the caller asserts against that.
    return {};
}

} // namespace

TEST_F(KeyWindow, ACharacterMadeWithKeysEqualsTheSameMadeWithClicks)
{
    const QString clan = u"Brujah"_qs;
    // Guards the prefix "bru" typed below.
    ASSERT_TRUE(Form->Lists.ClanNames().List().contains(clan));
    // The third merit on the list; the key path types its whole text to reach the same entry.
    const QString merit = Form->Lists.MeritList()[2];

    // With the mouse.
    PickByClicks(Form->Clan, clan);
    ClickRating(Form->Strength, 3);
    ClickRating(Form->Charisma, 4);
    ClickRating(Form->Wits, 2);
    // The clan has just filled discipline row 0; its power list gives the level-2 power picked
    // both ways.
    const QString discipline = StripDots(Form->DisciplineNames[0]->text());
    const int powerList = Form->Lists.PowerListIndex(discipline);
    ASSERT_GE(powerList, 0) << "the clan's first discipline has powers: "
                            << discipline.toStdString();
    const QString power = PowerAt(Form->Lists.DisciplinePowers(powerList).List(), 2);
    ASSERT_FALSE(power.isEmpty());
    // Choosing a level-2 power sets the row's rating to 2, which the key path checks later.
    PickByClicks(Form->DisciplineDots[0], power);
    PickByClicks(Form->MeritNames[0], merit);
    // The whole sheet as a record, compared with the one made by keys at the end.
    const CharacterRecord byClicks = SheetRecord(*Form);
    ASSERT_EQ(byClicks.Clan, clan);
    // The questions asked while clicking, compared with those asked while keying.
    const QStringList askedByClicks = Asked;

    // With the keys, on a fresh window.
    Stop();
    // Stop then Start gives a fresh window; Asked is cleared so only the keyed questions are
    // counted.
    Asked.clear();
    Start();
    // Tab from the name box through the header to the clan.
    FocusOn(Form->Name);
    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Form->Clan);
    // Alt+Down opens the clan list; typing "bru" moves the highlight to the first match, Return
    // chooses it and the focus goes back to the box.
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(Popup->isVisible());
    Type(u"bru"_qs);
    ASSERT_EQ(Popup->Items().at(Popup->HoverIndex()), clan);
    Key(Qt::Key_Return);
    ASSERT_FALSE(Popup->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), Form->Clan);
    // On through the header to the attributes' captions.
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Tab);
    // Caption 0 is Strength, which starts at 1: Ctrl+Up makes it 2 and Ctrl+Plus 3, as the three
    // clicked dots did.
    ASSERT_EQ(QApplication::focusWidget(), Form->AttributeCaptions[0]);
    Key(Qt::Key_Up, Qt::ControlModifier);
    Key(Qt::Key_Plus, Qt::ControlModifier);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    // Caption 3 is Charisma; Ctrl+4 sets it to 4 directly.
    ASSERT_EQ(QApplication::focusWidget(), Form->AttributeCaptions[3]);
    Key(Qt::Key_4, Qt::ControlModifier);
    // Ctrl+5, Ctrl+Down, two Ctrl+Minus, Ctrl+Up and Ctrl+Down take it 5, 4, 3, 2, 3, 2, so it
    // ends at the two clicked dots, though by more history steps.
    FocusOn(Form->AttributeCaptions[8]);
    Key(Qt::Key_5, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ControlModifier);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    Key(Qt::Key_Up, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ControlModifier);
    // Alt+Right opens the dots' power list from the discipline name box; typing "2" highlights the
    // first level-2 power, the one PowerAt chose.
    PickByKeys(Form->DisciplineNames[0], power, u"2"_qs, Qt::Key_Right);
    // Typed in full, spaces included, to highlight that merit.
    PickByKeys(Form->MeritNames[0], merit, merit); // blanks and all

    const CharacterRecord byKeys = SheetRecord(*Form);
    EXPECT_EQ(Form->Strength->Filled(), 3);
    EXPECT_EQ(Form->Wits->Filled(), 2);
    EXPECT_EQ(Form->DisciplineDots[0]->Filled(), 2);
    // Only the record and the questions must match; the histories differ in length.
    EXPECT_TRUE(byKeys == byClicks) << "the same character both ways";
    EXPECT_EQ(Asked, askedByClicks) << "the same questions both ways";
}

TEST_F(KeyWindow, PopupKeysMoveTheHighlightAndEscapeLeavesTheBoxAsItWas)
{
    FocusOn(Form->Nature);
    const QString before = Form->Nature->text();
    // Shift+F10 opens the box's list as Alt+Down does.
    Key(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(Popup->isVisible());
    const int n = static_cast<int>(Popup->Items().size());
    // Right and Left move a whole column; PageDown goes to the bottom of the column, or to the
    // next column's bottom when already there. With 10 rows: PageDown from 0 gives 9, then 19, and
    // PageUp from 19 gives 10.
    const int rows = Popup->RowsPerColumn();
    ASSERT_GT(Popup->ColumnCount(), 1) << "the natures fill more than one column";
    EXPECT_EQ(Popup->HoverIndex(), 0) << "an empty box starts on the first entry";

    struct Step
    {
        Qt::Key Key;
        int Expected;
    };
    const Step steps[] = {
        {Qt::Key_Down, 1},
        {Qt::Key_Right, 1 + rows},
        {Qt::Key_Left, 1},
        {Qt::Key_Up, 0},
        {Qt::Key_Up, 0},
        {Qt::Key_PageDown, rows - 1},
        {Qt::Key_PageDown, 2 * rows - 1},
        {Qt::Key_PageUp, rows},
        {Qt::Key_End, n - 1},
        {Qt::Key_Home, 0},
    };
    // The description image beside the list; each step that moves the highlight must change it.
    QImage description = Form->TechTarget;
    for (const Step& step : steps) {
        const int was = Popup->HoverIndex();
        Key(step.Key);
        EXPECT_EQ(Popup->HoverIndex(), step.Expected) << "key " << step.Key << " from " << was;
        // A key that leaves the highlight where it was, such as Up at 0, is not compared.
        if (step.Expected != was) {
            EXPECT_NE(Form->TechTarget, description) << "the description follows the highlight";
            description = Form->TechTarget;
        }
    }
    // After Home the highlight is on entry 0; a fade step leaves a highlight made by keys red.
    Popup->FadeStep();
    EXPECT_EQ(Popup->ItemColor(0), QColor(255, 0, 0)) << "the key's highlight stays red";

    // Escape closes without choosing and gives the focus back to the box.
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Popup->isVisible());
    EXPECT_EQ(Form->Nature->text(), before);
    EXPECT_EQ(QApplication::focusWidget(), Form->Nature);

    // The Menu key opens it too, on the box's own entry; Space chooses.
    Form->Nature->setText(Popup->Items().at(3));
    Key(Qt::Key_Menu);
    ASSERT_TRUE(Popup->isVisible());
    EXPECT_EQ(Popup->HoverIndex(), 3);
    Key(Qt::Key_Down);
    Key(Qt::Key_Space);
    EXPECT_FALSE(Popup->isVisible());
    EXPECT_EQ(Form->Nature->text(), Popup->Items().at(4));
}

TEST_F(KeyWindow, RatingKeysActLikeClicksAndUndoOneByOne)
{
    // A caption of a trait that starts at one dot, and a row that starts at none.
    FocusOn(Form->AttributeCaptions[0]);
    struct Case
    {
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        int Expected;
    };
    // Strength starts at 1: Ctrl+Down stays at 1, Ctrl+4 gives 4, Ctrl+Plus 5, Ctrl+Up stays at 5,
    // Ctrl+0 gives the least, 1, Ctrl+9 the most, 5, and a plain Up changes nothing.
    const Case attribute[] = {
        {Qt::Key_Down, Qt::ControlModifier, 1}, // already at its least
        {Qt::Key_4, Qt::ControlModifier, 4},    {Qt::Key_Plus, Qt::ControlModifier, 5},
        {Qt::Key_Up, Qt::ControlModifier, 5}, // at its most
        {Qt::Key_0, Qt::ControlModifier, 1},    {Qt::Key_9, Qt::ControlModifier, 5},
        {Qt::Key_Up, Qt::NoModifier, 5}, // not a rating key
    };
    for (const Case& c : attribute) {
        Key(c.Key, c.Mods);
        EXPECT_EQ(Form->Strength->Filled(), c.Expected) << "key " << c.Key;
    }
    // The first undo reverses Ctrl+9 (back to 1), the second reverses Ctrl+0 (back to 5).
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Form->Strength->Filled(), 1) << "each key is one step of the history";
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Form->Strength->Filled(), 5);

    // Talent row 10 starts empty and at no dots.
    TNameBox* row = Form->TalentNames[10];
    FocusOn(row);
    Type(u"Carousing"_qs);
    Form->TalentsChanged = false;
    // Ctrl+2 on a name box rates its row; the digit does not go into the text.
    Key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(Form->TalentDots[10]->Filled(), 2);
    EXPECT_EQ(StripDots(row->text()), u"Carousing"_qs) << "the digit is not typed";
    // Two Ctrl+Minus take 2 down to 0, where an attribute stops at 1.
    Key(Qt::Key_Minus, Qt::ControlModifier);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Form->TalentDots[10]->Filled(), 0) << "a row goes down to none";

    // The priority chooser: the marked cell moves with the arrows, Space presses it.
    FocusOn(Form->AttributePriorities);
    // Two Rights move the marked cell two along; Space presses it, setting the categories to 3 and
    // 7.
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_Space);
    EXPECT_EQ(Form->AttributePriorities->CategoryOne(), 3);
    EXPECT_EQ(Form->AttributePriorities->CategoryThree(), 7);
}

TEST_F(KeyWindow, WindowKeysSwitchPanelsAndRunTheFileCommands)
{
    FocusOn(Form->Name);
    // Switching panels is expected to reverse the sign of the slide.
    const int direction = Form->SlideDirection;
    // Ctrl+Tab goes Sheet, Notes, Rules; two Ctrl+Shift+Backtab come back to the sheet, with the
    // focus inside it.
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Form->ShownPanel(), Form->Notes);
    EXPECT_EQ(Form->SlideDirection, -direction) << "the switch slides";
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Form->ShownPanel(), Form->Rules);
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Form->ShownPanel(), Form->Sheet);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(Form->Sheet->isAncestorOf(QApplication::focusWidget()));

    // Ctrl+S asks for a name as the Save button does; an empty answer cancels.
    FileDialog::SetNextFileName(QString());
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(FileDialog::PendingFileNames(), 0) << "the save dialog was asked";
    EXPECT_EQ(FileDialog::LastRequest().DialogKind, FileDialog::Kind::Save);
    FileDialog::SetNextFileName(QString());
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(FileDialog::PendingFileNames(), 0);
    EXPECT_EQ(FileDialog::LastRequest().DialogKind, FileDialog::Kind::Open);

    // Load's list of recent characters opens from the keyboard, at the button.
    const QString saved = Dir->File(u"Isolde.qvx"_qs);
    Form->Name->setText(u"Isolde"_qs);
    FileDialog::SetNextFileName(saved);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QFileInfo::exists(saved));
    FocusOn(Form->LoadButtonLabel);
    // The pointer is moved to the corner, so a popup placed at the pointer would not span the
    // button.
    QCursor::setPos(0, 0);
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(Popup->isVisible());
    EXPECT_EQ(Popup->Items().size(), 1);
    EXPECT_EQ(Popup->HoverIndex(), 0);
    // The button's centre in screen coordinates must fall within the popup's top and bottom.
    const QPoint button = Form->LoadButtonLabel->mapToGlobal(Form->LoadButtonLabel->rect().center());
    // Beside the button (the popup never covers the side panel), not at the pointer.
    EXPECT_GE(button.y(), Popup->geometry().top());
    EXPECT_LE(button.y(), Popup->geometry().bottom());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Popup->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Form->LoadButtonLabel);
}

namespace {

// Walks the accessible tree depth first, adding each node's name and, when it has one,
// "description: name"; stops at a null node and below depth 30.
void Collect(QAccessibleInterface* node, QStringList& names, int depth = 0)
{
    if (!node || depth > 30)
        return;
    names.append(node->text(QAccessible::Name));
    if (!node->text(QAccessible::Description).isEmpty())
        names.append(node->text(QAccessible::Description) + u": "_qs +
                     node->text(QAccessible::Name));
    for (int i = 0; i < node->childCount(); ++i)
        Collect(node->child(i), names, depth + 1);
}

} // namespace

TEST_F(KeyWindow, TheAccessibleTreeSpeaksNamesRatingsTalliesAndTheOpenList)
{
    PickByKeys(Form->Clan, u"Brujah"_qs, u"bruj"_qs);
    // Ctrl+5 on the three physical captions goes past the dot budget, so their spoken ratings add
    // a freebie count.
    for (int i : {0, 1, 2}) {
        FocusOn(Form->AttributeCaptions[i]);
        Key(Qt::Key_5, Qt::ControlModifier); // past the budget: freebie dots
    }
    QStringList names;
    Collect(QAccessible::queryAccessibleInterface(Form.get()), names);
    // A box is named by its label; its text is its value.
    EXPECT_TRUE(names.contains(u"has a list, Alt+Down: Clan"_qs));
    EXPECT_EQ(Reader(Form->Clan)->text(QAccessible::Value), u"Brujah"_qs);
    EXPECT_TRUE(names.contains(u"Name"_qs));
    EXPECT_EQ(Reader(Form->Name)->text(QAccessible::Value), QString());
    // Accepts "dot" or "dots", and any one-digit count.
    EXPECT_FALSE(names
                     .filter(QRegularExpression(
                         u"^(Strength|Dexterity|Stamina), 5 of 5, \\d freebie dots?$"_qs))
                     .isEmpty())
        << names.filter(u"of 5"_qs).join(u" | "_qs).toStdString();
    EXPECT_TRUE(names.contains(u"Charisma, 1 of 5"_qs));
    // Willpower is read against 10, whatever its rating.
    EXPECT_TRUE(names.contains(u"Willpower, 1 of 10"_qs) ||
                !names.filter(QRegularExpression(u"^Willpower, \\d+ of 10"_qs)).isEmpty());
    EXPECT_FALSE(names.filter(QRegularExpression(u"^Physical attributes: .+"_qs)).isEmpty())
        << "the tallies are read as text";
    // The Path box's description names its list key and a Ctrl key, and its name carries its
    // rating out of 10.
    EXPECT_FALSE(names.filter(QRegularExpression(u"^has a list, Alt\\+Down. Ctrl.+: Path, \\d+ of 10$"_qs))
                     .isEmpty());
    EXPECT_FALSE(Reader(Form->Path)->text(QAccessible::Value).isEmpty());

    FocusOn(Form->Demeanor);
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(Popup->isVisible());
    // The open popup reads as a list with one child per entry.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Popup.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), Popup->Items().size());
    // The empty box opens on entry 0; two Downs put the reader's focused child on entry 2 alone.
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    QAccessibleInterface* current = list->focusChild();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->role(), QAccessible::ListItem);
    EXPECT_EQ(current->text(QAccessible::Name), Popup->Items().at(2));
    EXPECT_TRUE(current->state().focused);
    EXPECT_FALSE(list->child(0)->state().focused);
    EXPECT_EQ(list->indexOfChild(current), 2);
    Key(Qt::Key_Escape);
}

TEST_F(KeyWindow, TheRulesPanelsSwitchesAndPresetsAnswerTheKeyboard)
{
    FocusOn(Form->Name);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(Form->ShownPanel(), Form->Rules);
    // The Rules panel gives the focus to its first switch when shown.
    EXPECT_EQ(QApplication::focusWidget(), Form->HalfCost) << "the panel starts at its first switch";

    // Golconda's choices are passed by while it is off and reached once it is on.
    EXPECT_EQ(TabWalk(3), (QList<QWidget*>{Form->NormalCost, Form->GolcondaLabel,
                                            Form->HumanityDependentLabel}));
    // Back on Golconda, Space turns it on, and the reader sees it checked.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), Form->GolcondaLabel);
    QAccessibleInterface* golconda = Reader(Form->GolcondaLabel);
    EXPECT_EQ(golconda->role(), QAccessible::CheckBox);
    EXPECT_EQ(golconda->text(QAccessible::Name), u"Golconda"_qs);
    EXPECT_FALSE(golconda->state().checked);
    Key(Qt::Key_Space);
    EXPECT_TRUE(Form->GolcondaEnabled);
    EXPECT_TRUE(golconda->state().checked);
    Key(Qt::Key_Down, Qt::AltModifier); // a list key, where a right press would toggle
    EXPECT_TRUE(Form->GolcondaEnabled) << "a switch has no list: the key does nothing";
    // Once it is on, Tab reaches its choices.
    EXPECT_EQ(TabWalk(2), (QList<QWidget*>{Form->GolcondaChoiceLabels[0],
                                            Form->GolcondaChoiceLabels[1]}));
    // Return picks the focused choice, index 1, and the reader sees only that one checked.
    Key(Qt::Key_Return);
    EXPECT_EQ(Form->GolcondaChoice, 1);
    EXPECT_TRUE(Reader(Form->GolcondaChoiceLabels[1])->state().checked);
    EXPECT_FALSE(Reader(Form->GolcondaChoiceLabels[2])->state().checked);

    // A screen reader's toggle acts as the key does.
    QAccessibleInterface* half = Reader(Form->HalfCost);
    const bool halfOn = half->state().checked;
    half->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    Settle();
    EXPECT_EQ(Form->SecondaryCostFactor, 0.5f);
    EXPECT_TRUE(half->state().checked);
    EXPECT_EQ(Reader(Form->NormalCost)->state().checked, false);
    (void)halfOn;

    // The presets come after the boxes, and are buttons.
    FocusOn(Form->FreebiesEdit);
    EXPECT_EQ(TabWalk(3), (QList<QWidget*>{Form->CamarillaButtonLabel, Form->SabbatButtonLabel,
                                            Form->ElderButtonLabel}));
    // Back on Sabbat, which reads as a button; Space applies it under the same history name as a
    // click.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Reader(Form->SabbatButtonLabel)->role(), QAccessible::Button);
    Key(Qt::Key_Space);
    EXPECT_EQ(Form->UndoButton->toolTip(), u"Undo: Sabbat preset"_qs)
        << "the history names a keyed preset as a clicked one";
}

TEST_F(KeyWindow, BooksExperienceNotesAndTheFrameAnswerTheKeyboard)
{
    // Back from the sheet: the Chronicle tab is the last of the tabs, then
    // the Play panel, then Experience.
    FocusOn(Form->Name);
    // Backwards from the sheet come Chronicle, then Play, then Experience, whose focus starts on
    // its creation-finished switch.
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(Form->ShownPanel(), ControlNamed(*Form, "ChroniclePage"));
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(Form->ShownPanel(), ControlNamed(*Form, "PlayPage"));
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(Form->ShownPanel(), ExperienceControls{*Form}.Page());
    ASSERT_EQ(QApplication::focusWidget(), ExperienceControls{*Form}.CreationFinishedLabel());
    // Space turns Experience on, and the reader sees the switch checked.
    Key(Qt::Key_Space);
    EXPECT_TRUE(Form->Experience.Enabled);
    EXPECT_TRUE(Reader(ExperienceControls{*Form}.CreationFinishedLabel())->state().checked);
    EXPECT_EQ(TabWalk(1), QList<QWidget*>{ExperienceControls{*Form}.AwardDate()});
    EXPECT_EQ(Reader(ExperienceControls{*Form}.AwardDate())->text(QAccessible::Name),
              u"Award date"_qs);

    // The books: each title is a switch.
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(Form->ShownPanel(), Form->Books);
    const QList<TClickLabel*> books = BooksPage::Labels(*Form);
    ASSERT_EQ(QApplication::focusWidget(), books[0]);
    const bool selected = Form->SelectedBooks.Contains(Form->BookTitles[0]);
    EXPECT_EQ(Reader(books[0])->state().checked, selected);
    Key(Qt::Key_Space);
    // Space flips the first title's selection whichever way it was.
    EXPECT_NE(Form->SelectedBooks.Contains(Form->BookTitles[0]), selected);
    EXPECT_EQ(Reader(books[0])->state().checked, !selected);
    EXPECT_EQ(TabWalk(1), QList<QWidget*>{books[1]});

    // The notes' toolbar after the font boxes; Bold works on the editor's selection.
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(Form->ShownPanel(), Form->Notes);
    ASSERT_EQ(QApplication::focusWidget(), PageControl<QTextEdit>(Form->Notes, "Notepad"));
    Type(u"Blood"_qs);
    // The typed word is selected, so Bold acts on it.
    Key(Qt::Key_A, Qt::ControlModifier);
    FocusOn(PageControl<TNameBox>(Form->Notes, "FontSize"));
    EXPECT_EQ(TabWalk(3), (QList<QWidget*>{PageControl<TImage>(Form->Notes, "UndoImage"),
                                           PageControl<TImage>(Form->Notes, "BoldImage"),
                                           PageControl<TImage>(Form->Notes, "ItalicImage")}));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QAccessibleInterface* bold = Reader(PageControl<TImage>(Form->Notes, "BoldImage"));
    EXPECT_EQ(bold->text(QAccessible::Name), u"Bold"_qs);
    EXPECT_FALSE(bold->state().checked);
    // Space on Bold makes the selection bold; ShowToolbar updates the button, which then reads
    // checked.
    Key(Qt::Key_Space);
    EXPECT_EQ(
        PageControl<QTextEdit>(Form->Notes, "Notepad")->textCursor().charFormat().fontWeight(),
        QFont::Bold);
    Form->Notes->ShowToolbar();
    EXPECT_TRUE(bold->state().checked);

    // The frame's buttons, last in the chain.
    FocusOn(Form->PrintButtonLabel);
    EXPECT_EQ(TabWalk(5), (QList<QWidget*>{Form->UndoButton, Form->RedoButton, Form->AboutButton,
                                            Form->MinimizeButton, Form->CloseButton}));
    // Each frame button reads as a button with its spoken name.
    const std::pair<QWidget*, const char16_t*> frame[] = {
        {Form->AboutButton, u"About"}, {Form->MinimizeButton, u"Minimise"},
        {Form->CloseButton, u"Close"}, {Form->UndoButton, u"Undo"}};
    for (const auto& [button, name] : frame) {
        EXPECT_EQ(Reader(button)->role(), QAccessible::Button) << QString::fromUtf16(name).toStdString();
        EXPECT_EQ(Reader(button)->text(QAccessible::Name), QString::fromUtf16(name));
    }
    FocusOn(Form->AboutButton);
    // Return on About shows the About panel.
    Key(Qt::Key_Return);
    EXPECT_EQ(Form->ShownPanel(), Form->About);
}

TEST_F(KeyWindow, TheFocusMarkShowsForTheKeyboardAndNeverForTheMouse)
{
    // Start left a first start's greeting with the mouse: no button took the focus.
    for (QWidget* side : std::initializer_list<QWidget*>{
             Form->NewButtonLabel, Form->LoadButtonLabel, Form->SaveButtonLabel,
             Form->PrintButtonLabel, Form->UndoButton, Form->AboutButton})
        EXPECT_NE(QApplication::focusWidget(), side);

    // A click gives the box the focus without the mark; Tab gives the next box both.
    QTest::mouseClick(Form->Name, Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
    Settle();
    ASSERT_TRUE(Form->Name->hasFocus());
    EXPECT_FALSE(Marked(Form->Name)) << "a click gives the caret, not the mark";
    Key(Qt::Key_Tab);
    ASSERT_TRUE(Form->Player->hasFocus());
    EXPECT_TRUE(Marked(Form->Player));
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Marked(Form->Chronicle));
    QTest::mouseClick(Form->Haven, Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
    Settle();
    ASSERT_TRUE(Form->Haven->hasFocus());
    EXPECT_FALSE(Marked(Form->Haven));

    // A panel left and shown again gives the focus back where it was.
    FocusOn(Form->Clan);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(Form->ShownPanel(), Form->Sheet);
    EXPECT_EQ(QApplication::focusWidget(), Form->Clan);
}

TEST_F(KeyWindow, AChangeByKeyIsNamedInTheHistoryAsTheSameChangeByClick)
{
    struct Case
    {
        const char* What;
        QWidget* Keyed;
        TVampireDots* Dots;
        Qt::Key Digit;
        int Rating;
    };
    // Background row 0 is named first; moving the focus ends that typing step, so it does not
    // merge with the rating step below.
    TNameBox* background = Form->BackgroundNames[0];
    FocusOn(background);
    Type(u"Generation"_qs);
    FocusOn(Form->Name); // ends the typing step
    const Case cases[] = {
        {"an attribute", Form->AttributeCaptions[1], Form->Dexterity, Qt::Key_3, 3},
        {"a background that moves the generation", background, Form->BackgroundDots[0],
         Qt::Key_2, 2},
    };
    // Each case is rated by Ctrl+digit, its Undo tooltip kept, then undone and clicked to the same
    // rating; both tooltips must match.
    for (const Case& c : cases) {
        FocusOn(c.Keyed);
        Key(c.Digit, Qt::ControlModifier);
        ASSERT_EQ(c.Dots->Filled(), c.Rating) << c.What;
        const QString byKey = Form->UndoButton->toolTip();
        Key(Qt::Key_Z, Qt::ControlModifier);
        // The undo has to change the rating, so the click below is a real change.
        ASSERT_NE(c.Dots->Filled(), c.Rating) << c.What;
        ClickRating(c.Dots, c.Rating);
        EXPECT_EQ(byKey, Form->UndoButton->toolTip()) << c.What;
    }
}

// The Notes, Sourcebooks and About pages are built the first time they show;
// their stops then stand where every page's stand: after the side panel's
// choosers, before New, with Tab going round the shown page only.
TEST_F(KeyWindow, APageBuiltWhenFirstShownJoinsTabsOrderInItsPlace)
{
    // Looks up the page's children by object name in the given order; a name that is not found
    // gives null, which the check below catches.
    const auto named = [](const QStringList& names) {
        return [names](QWidget* page) {
            QList<QWidget*> stops;
            for (const QString& name : names)
                stops.append(page->findChild<QWidget*>(name));
            return stops;
        };
    };
    struct Case
    {
        const char* Page;
        void (TMainForm::*Show)();
        QWidget* (*Panel)(const TMainForm&);
        std::function<QList<QWidget*>(QWidget*)> Stops; // in Tab's order
    };
    const Case cases[] = {
        {"Notes", &TMainForm::NoteButtonMouseDon,
         [](const TMainForm& f) -> QWidget* { return f.Notes; },
         named({u"FontName"_qs, u"FontSize"_qs, u"UndoImage"_qs, u"BoldImage"_qs, u"ItalicImage"_qs,
                u"UnderlineImage"_qs, u"LeftImage"_qs, u"CenterImage"_qs, u"RightImage"_qs,
                u"Notepad"_qs})},
        {"Sourcebooks", &TMainForm::BookButtonMouseDown,
         [](const TMainForm& f) -> QWidget* { return f.Books; },
         [named](QWidget* page) {
             // Every book title label in the order findChildren returns them, then the page's
             // buttons.
             QList<QWidget*> stops;
             for (TClickLabel* book : page->findChildren<TClickLabel*>(u"BookLabel"_qs))
                 stops.append(book);
             return stops +
                    named({u"NoneButtonLabel"_qs, u"ClassicButtonLabel"_qs,
                           u"VampireButtonLabel"_qs, u"AllButtonLabel"_qs,
                           u"AllClanBookButtonLabel"_qs, u"NoClanBookButtonLabel"_qs,
                           u"ReloadBooksButtonLabel"_qs, u"BookFolderButtonLabel"_qs})(page);
         }},
        {"About", &TMainForm::AboutButtonClick,
         [](const TMainForm& f) -> QWidget* { return f.About; }, named({u"ManualButtonLabel"_qs})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Page);
        QWidget* page = c.Panel(*Form);
        // The page has no children until it is first shown.
        ASSERT_TRUE(page->findChildren<QWidget*>().isEmpty()) << "built before it was shown";
        (Form.get()->*c.Show)();
        QList<QWidget*> stops = c.Stops(page);
        ASSERT_GT(stops.size(), 0);
        ASSERT_FALSE(stops.contains(nullptr));
        if (!qobject_cast<QTextEdit*>(stops.last())) // Tab types into the notes' editor
            stops.append(Form->NewButtonLabel);
        // Starts from the side panel's last chooser, so the first Tab enters the page.
        FocusOn(Form->AbilityPriorities);
        // One Tab per expected stop, compared in order.
        EXPECT_EQ(TabWalk(static_cast<int>(stops.size())), stops);
    }
}
