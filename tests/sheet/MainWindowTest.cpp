/*
 * Tests of the main window, each driving the SheetFixture's Form with mouse, key and wheel events
 * through QTest or QApplication::sendEvent and then reading widget geometry, text, colour, cursor
 * or the form's own fields. The areas covered are the starting layout, the tab buttons and the
 * slide between panels, the scroll bar and the wheel, the About text, F1 and the guide, the
 * Humanity row, the side panel's layout, the dot leaders on empty rows and the cursors. A few
 * tests switch on global state, such as animations or a message box answerer, and switch it off
 * again at their end. Later tests therefore start from the defaults.
 */
#include "sheet/SheetFixture.h"

#include "controls/PriorityBox.h"
#include "dialogs/MessageBox.h"
#include "platform/Resources.h"
#include "skin/Skin.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QTextEdit>
#include <QWheelEvent>
#include <algorithm>
#include <string>
#include <vector>

TEST_F(SheetFixture, FreshSheetShowsTheStartingRows)
{
    EXPECT_EQ(Form->AbilityRowCount, 11);
    EXPECT_EQ(Form->SecAbilityRowCount, 1);
    EXPECT_EQ(Form->DisciplineRowCount, 4);
    EXPECT_EQ(Form->BackgroundRowCount, 1);
    EXPECT_EQ(Form->MeritRowCount, 1);
    EXPECT_EQ(Form->FlawRowCount, 1);

    // Eleven ability rows fit in the panel, the twelfth is cut off.
    EXPECT_EQ(Form->Abilities->height(), 11 * 15 + 17);
    // Each panel's height is 15 pixels per shown row plus 17. One secondary row gives 32, and the
    // five advantage rows give 92.
    EXPECT_EQ(Form->SecAbilities->height(), 1 * 15 + 17);
    EXPECT_EQ(Form->Advantages->height(), 5 * 15 + 17);
    // Only the first RowCount rows of each list are built to be shown. A row is visible only while
    // its index is below that list's count: 4 for disciplines and 1 for backgrounds, merits and
    // flaws.
    for (int k = 0; k < TMainForm::RowCount; ++k) {
        EXPECT_EQ(Form->DisciplineNames[k]->isVisible(), k < 4) << k;
        EXPECT_EQ(Form->BackgroundNames[k]->isVisible(), k < 1) << k;
        EXPECT_EQ(Form->MeritNames[k]->isVisible(), k < 1) << k;
        EXPECT_EQ(Form->FlawNames[k]->isVisible(), k < 1) << k;
    }
    EXPECT_EQ(Form->Generation->text(), u"13th"_qs);
    EXPECT_EQ(Form->Path->text(), u"Humanity"_qs);
    EXPECT_EQ(Form->Humanity->Filled(), 2);
    EXPECT_EQ(Form->Strength->Filled(), 1);
    EXPECT_EQ(Form->size(), QSize(800, 572));
}

TEST_F(SheetFixture, FixedAbilityRowsAreReadOnlyBasicAbilitiesWithLeaders)
{
    const TMainForm::NameRow* columns[] = {&Form->TalentNames, &Form->SkillNames,
                                           &Form->KnowledgeNames};
    // Three columns of ten fixed rows each. Row k of column c is entry c*10+k of BasicAbilities,
    // so skill row 3 is entry 13.
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < 10; ++k) {
            TNameBox* box = (*columns[c])[k];
            EXPECT_TRUE(box->isReadOnly());
            EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
            EXPECT_EQ(QFontInfo(box->font()).family(), u"Liberation Serif"_qs)
                << "Times New Roman stands in as the program's serif";
            EXPECT_EQ(StripDots(box->text()), Form->Lists.BasicAbilities()[c * 10 + k]);
            EXPECT_TRUE(box->text().endsWith(u"..")) << box->text().toStdString();
            // The padded text must stay within TextWidth but end less than 8 pixels short of it. A
            // leader that is one dot too long would scroll the box, and one that is too short
            // would leave a gap.
            const int width = QFontMetrics(box->font()).horizontalAdvance(box->text());
            EXPECT_LE(width, box->TextWidth()) << "the leader must not scroll the box";
            EXPECT_GT(width, box->TextWidth() - 8) << "the leader runs to the right edge";
        }
        // Index 10 is the first row a user can fill. It is editable and starts as nothing but a
        // leader padded to its width.
        TNameBox* user = (*columns[c])[10];
        EXPECT_FALSE(user->isReadOnly());
        EXPECT_EQ(user->text(), Form->PadWithDots(QString(), user->TextWidth(), user->font()));
    }
}

TEST_F(SheetFixture, TabSwitchesSlideInAlternateDirectionsAndRepeatsDoNothing)
{
    ASSERT_EQ(Form->ShownPanel(), Form->Sheet);
    EXPECT_EQ(Form->SheetButtonLabel->Color(), Skin::ActiveCaption);
    // The starting direction is read rather than assumed. Each real switch of panel flips its
    // sign, so the checks compare against plus or minus this value.
    const int start = Form->SlideDirection;

    Click(Form->RulesButtonLabel);
    EXPECT_EQ(Form->ShownPanel(), Form->Rules);
    EXPECT_EQ(Form->SlideDirection, -start);
    EXPECT_EQ(Form->RulesButtonLabel->Color(), Skin::ActiveCaption);
    EXPECT_EQ(Form->SheetButtonLabel->Color(), QColor(96, 160, 128));

    // This clicks the button itself rather than its label, and it targets the panel already shown.
    // The direction must not flip again.
    Click(Form->RulesButton); // already shown: no slide
    EXPECT_EQ(Form->SlideDirection, -start);

    Click(Form->BookButton);
    EXPECT_EQ(Form->ShownPanel(), Form->Books);
    EXPECT_EQ(Form->SlideDirection, start);

    // About is shown by calling its handler directly. None of the four labels belongs to it, so
    // every one of them goes back to the inactive colour.
    Form->AboutButtonClick();
    EXPECT_EQ(Form->ShownPanel(), Form->About);
    for (TClickLabel* l : {Form->SheetButtonLabel, Form->NoteButtonLabel, Form->RulesButtonLabel,
                           Form->BookButtonLabel})
        EXPECT_EQ(l->Color(), QColor(96, 160, 128));

    Click(Form->NoteButtonLabel);
    EXPECT_EQ(Form->ShownPanel(), Form->Notes);
    Click(Form->SheetButtonLabel);
    EXPECT_EQ(Form->ShownPanel(), Form->Sheet);
    EXPECT_EQ(Form->Sheet->x(), 0);
}

TEST_F(SheetFixture, SlideMovesThePanelOutOfTheDock)
{
    // This is the only test with animations on. It uses EXPECT rather than ASSERT, so a failure
    // still reaches the line that turns them off again.
    TMainForm::SetAnimationsEnabled(true);
    const int before = Form->Sheet->x();
    Form->SlideDirection = 1;
    Form->Slide(-1);
    // 1 + 2 + ... + 34 = 595 pixels, one more than the dock is wide.
    EXPECT_EQ(Form->Sheet->x(), before - 595);
    TMainForm::SetAnimationsEnabled(false);
}

TEST_F(SheetFixture, ScrollBarJumpsDragsAndKeepsTheSheetPositionAcrossPanels)
{
    // The x position is 5 pixels inside the scroll button's column. travel is the furthest the
    // thumb's top can move: the dock height less the button height.
    const int barX = Form->ScrollButton->x() + 5;
    const int dockTop = Form->Dock->y();
    const int travel = Form->Dock->height() - Form->ScrollButton->height();

    // A press below the thumb: its point 10 pixels below its top lands under the pointer.
    QTest::mousePress(Form.get(), Qt::LeftButton, Qt::NoModifier, QPoint(barX, dockTop + 200));
    EXPECT_EQ(Form->ScrollThumbTop, 190);
    QTest::mouseMove(Form.get(), QPoint(barX, dockTop + 2000));
    // A move is also built by hand with the left button held in its buttons and sent to the
    // window. The window then sees the pointer going far below the dock while dragging.
    QMouseEvent drag(QEvent::MouseMove, QPointF(barX, dockTop + 2000),
                     QPointF(barX, dockTop + 2000), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.get(), &drag);
    EXPECT_EQ(Form->ScrollThumbTop, travel) << "the thumb stops at the bottom";
    QTest::mouseRelease(Form.get(), Qt::LeftButton, Qt::NoModifier, QPoint(barX, dockTop + 2000));
    EXPECT_FALSE(Form->ScrollDragging);
    // A thumb at the bottom means the whole scroll range. The sheet's offset equals its height
    // beyond the dock, and the sheet's y is the negative of that.
    const int range = Form->Sheet->height() - Form->Dock->height();
    EXPECT_EQ(Form->ScrollOffset, range);
    EXPECT_EQ(Form->Sheet->y(), -range);

    // Halfway, then away to the Rules panel and back.
    QTest::mousePress(Form.get(), Qt::LeftButton, Qt::NoModifier, QPoint(barX, dockTop + 150));
    QTest::mouseRelease(Form.get(), Qt::LeftButton, Qt::NoModifier, QPoint(barX, dockTop + 150));
    const int thumb = Form->ScrollThumbTop;
    const int offset = Form->ScrollOffset;
    // The same 10-pixel grab point applies here, so a press at 150 puts the thumb's top at 140.
    ASSERT_EQ(thumb, 140);
    Click(Form->RulesButtonLabel);
    // While Rules is shown the offset reads 0 and Rules sits at the top. Returning to the sheet
    // restores the thumb and offset it had before.
    EXPECT_EQ(Form->ScrollOffset, 0);
    EXPECT_EQ(Form->Rules->y(), 0);
    Click(Form->SheetButtonLabel);
    EXPECT_EQ(Form->ScrollThumbTop, thumb);
    EXPECT_EQ(Form->ScrollOffset, offset);
    EXPECT_EQ(Form->Sheet->y(), -offset);

    // A right press in the bar leaves the thumb alone.
    QTest::mousePress(Form.get(), Qt::RightButton, Qt::NoModifier, QPoint(barX, dockTop + 400));
    EXPECT_EQ(Form->ScrollThumbTop, thumb);
}

TEST_F(SheetFixture, TheAboutPanelStatesTheLicence)
{
    QStringList texts;
    for (const QLabel* label : Form->About->findChildren<QLabel*>())
        texts << label->text();
    // Exactly one label may carry the licence line. On failure all label texts are joined with '|'
    // to show where they went.
    const QStringList licence = texts.filter(u"GNU General Public License, version 3 or later"_qs);
    ASSERT_EQ(licence.size(), 1) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.join(u' ').contains(u"charged a fee"_qs))
        << "the licence allows what the old line forbade";
}

// The tip on right-clicking reads as a sentence: the verb agrees, no "most any".
TEST_F(SheetFixture, TheAboutPanelsTipReadsAsASentence)
{
    QString text;
    // The labels are joined with spaces, so a sentence split across two labels still matches.
    for (const QLabel* label : Form->About->findChildren<QLabel*>())
        text += label->text() + u' ';
    EXPECT_TRUE(text.contains(u"call up a list to choose from. This works on most fields."_qs))
        << text.toStdString();
    for (const char16_t* wrong : {u"This work on", u"most any"})
        EXPECT_FALSE(text.contains(QString::fromUtf16(wrong))) << text.toStdString();
}

TEST_F(SheetFixture, TheWheelOverTheSheetScrollsItAsTheStripDoes)
{
    // The sheet's controls leave the wheel to their parents, as a real wheel's
    // event travels up to the window; the window scrolls the sheet with it.
    const auto wheel = [](QWidget* over, int degrees) {
        const QPointF at(over->width() / 2.0, over->height() / 2.0);
        QWheelEvent event(at, over->mapToGlobal(at), QPoint(), QPoint(0, degrees * 8), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &event);
        return event.isAccepted();
    };
    for (QWidget* control : std::initializer_list<QWidget*>{
             Form->Strength, Form->Name, Form->TalentNames[0], Form->TalentDots[0], Form->Sheet})
        EXPECT_FALSE(wheel(control, -15)) << control->objectName().toStdString();
    // None of the sheet's controls accepted the wheel, and the sheet did not move.
    EXPECT_EQ(Form->ScrollOffset, 0);

    const int range = Form->Sheet->height() - Form->Dock->height();
    ASSERT_GT(range, 0);
    EXPECT_TRUE(wheel(Form.get(), -15)); // one notch down
    EXPECT_GT(Form->ScrollOffset, 0);
    EXPECT_GT(Form->ScrollThumbTop, 0);
    EXPECT_EQ(Form->Sheet->y(), -Form->ScrollOffset);
    const int afterOne = Form->ScrollOffset;
    wheel(Form.get(), -15);
    EXPECT_GT(Form->ScrollOffset, afterOne);

    // A hundred notches is far more than the range needs. The offset has to stop exactly at the
    // range, with the thumb at dock height minus button height.
    for (int i = 0; i < 100; ++i)
        wheel(Form.get(), -15);
    EXPECT_EQ(Form->ScrollOffset, range) << "the wheel stops at the bottom";
    EXPECT_EQ(Form->Sheet->y(), -range);
    EXPECT_EQ(Form->ScrollThumbTop, Form->Dock->height() - Form->ScrollButton->height());

    for (int i = 0; i < 100; ++i)
        wheel(Form.get(), 15);
    EXPECT_EQ(Form->ScrollOffset, 0);
    EXPECT_EQ(Form->ScrollThumbTop, 0);
    EXPECT_EQ(Form->Sheet->y(), 0);

    // Another panel shown: the wheel is not the sheet's.
    Click(Form->RulesButtonLabel);
    // With Rules shown the window does not accept the wheel. Back on the sheet, the offset is
    // still the 0 it was left at.
    EXPECT_FALSE(wheel(Form.get(), -15));
    Click(Form->SheetButtonLabel);
    EXPECT_EQ(Form->ScrollOffset, 0);
}

TEST_F(SheetFixture, RemovingRowsAtTheEndScrollsTheSheetBack)
{
    // Twenty ability rows make the sheet taller than the dock. A press on the dock's last pixel
    // row in the bar then scrolls it fully down.
    Form->AbilityRowCount = 20;
    Form->RelayoutSheet();
    const int barX = Form->ScrollButton->x() + 5;
    QTest::mousePress(Form.get(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(barX, Form->Dock->y() + Form->Dock->height() - 1));
    QTest::mouseRelease(Form.get(), Qt::LeftButton);
    ASSERT_EQ(Form->Sheet->y() + Form->Sheet->height(), Form->Dock->height());

    // Shrinking back to 11 rows shortens the range. The offset has to be clamped to the new range
    // so no gap opens under the sheet.
    Form->AbilityRowCount = 11;
    Form->RelayoutSheet();
    EXPECT_EQ(Form->Sheet->y() + Form->Sheet->height(), Form->Dock->height())
        << "the sheet's bottom meets the dock's bottom";
    EXPECT_EQ(Form->ScrollOffset, Form->Sheet->height() - Form->Dock->height());
}

TEST_F(SheetFixture, TitleBarDragMovesTheWindow)
{
    const QPoint start = Form->pos();
    // The press is at (100,10) on the title bar. The move carries a global point 30 right and 20
    // down with the left button held, so the window must move by exactly (30,20).
    QTest::mousePress(Form->TitleBar, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    const QPoint target = Form->TitleBar->mapToGlobal(QPoint(100, 10)) + QPoint(30, 20);
    QMouseEvent move(QEvent::MouseMove, QPointF(130, 30), QPointF(target), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form->TitleBar, &move);
    EXPECT_EQ(Form->pos(), start + QPoint(30, 20));
}

TEST_F(SheetFixture, WithoutAPrinterThePrintCommandStillShows)
{
    // The test machine has no print queue unless the printing tests set one up;
    // the Print command then opens a dialog that saves PDFs.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    EXPECT_TRUE(Form->PrintButton->isVisible());
    EXPECT_TRUE(Form->PrintButtonLabel->isVisible());
}

TEST_F(SheetFixture, F1OpensTheGuideOnEveryPanelAndTheButtonToo)
{
    int opened = 0;
    // The guide opener is replaced by a counter, so each F1 press or button click is counted
    // rather than opening anything.
    Form->OnOpenUserGuide = [&opened] { ++opened; };
    // Each pair holds the member that shows a panel and a widget on that panel to focus. F1 then
    // arrives while focus is inside that panel.
    const std::pair<void (TMainForm::*)(), QWidget*> panels[] = {
        {&TMainForm::SheetButtonMouseDown, Form->TalentNames[10]},
        {&TMainForm::BookButtonMouseDown, Form->Books},
        {&TMainForm::RulesButtonMouseDown, Form->Rules},
        {&TMainForm::NoteButtonMouseDon, Form->Notepad},
        {&TMainForm::AboutButtonClick, Form->About},
    };
    int expected = 0;
    for (const auto& [show, focus] : panels) {
        (Form.get()->*show)();
        focus->setFocus();
        QTest::keyClick(Form.get(), Qt::Key_F1);
        EXPECT_EQ(opened, ++expected);
    }
    Click(Form->ManualButtonLabel);
    EXPECT_EQ(opened, expected + 1);
    // After the click the manual label must be back to the inactive colour and must not stay
    // highlighted.
    EXPECT_EQ(Form->ManualButtonLabel->Color(), QColor(96, 160, 128)) << "back to normal after";
}

TEST_F(SheetFixture, HumanityHidesItsCrossAndLinesUpWithWillpower)
{
    int questions = 0;
    // The answerer counts every question and answers 1. It is cleared at the end, so other tests
    // get the default boxes again.
    MessageBox::SetAnswerer([&questions](const QString&, const QString&, const QStringList&) {
        ++questions;
        return 1;
    });
    TVampireDots* humanity = Form->Humanity;
    TVampireDots* willpower = Form->Willpower;
    // The left edge of the slot of a rating, in the window.
    auto slot = [this](TVampireDots* dots, int rating) {
        const int pitch = dots->Diameter() + dots->Spacing();
        return dots->mapTo(Form.get(), QPoint((rating - dots->MinDots()) * pitch, 0));
    };
    for (int rating = 1; rating <= 10; ++rating)
        EXPECT_EQ(slot(humanity, rating).x(), slot(willpower, rating).x()) << "dot " << rating;

    // What the panels around the row leave of it to be seen (the sheet may be
    // scrolled, so the Touches panel is the outermost one looked at).
    QWidget* panel = Form->Touches;
    // The region starts as Humanity's own rect and is cut by each ancestor's rect, in Humanity's
    // coordinates, up to and including Touches. What remains is the part an outer panel leaves
    // visible.
    QRegion shown(humanity->rect());
    for (QWidget* w = humanity->parentWidget(); w != panel->parentWidget(); w = w->parentWidget())
        shown &= QRect(humanity->mapFrom(w, QPoint(0, 0)), w->size());
    // The cross is the first diameter-sized square at x 0. The dot for rating r lies r pitches to
    // its right, and each of ratings 1 to 10 must be wholly visible.
    const QRect cross(0, 0, humanity->Diameter(), humanity->Diameter());
    EXPECT_TRUE(shown.intersected(cross).isEmpty()) << "the cross is seen";
    for (int rating = 1; rating <= 10; ++rating) {
        const QRect dot =
            cross.translated(rating * (humanity->Diameter() + humanity->Spacing()), 0);
        EXPECT_EQ(shown.intersected(dot), QRegion(dot)) << "dot " << rating;
    }

    // A click where the cross would be does not reach the rating.
    const QPoint at = humanity->mapTo(panel, cross.center());
    // The click goes to whatever widget lies on top at the cross's centre, or to the panel itself
    // if none does. That widget must not be the rating row.
    QWidget* under = panel->childAt(at);
    if (!under)
        under = panel;
    EXPECT_NE(under, humanity);
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(panel, at));
    // The sheet is recalculated before reading, so a rating changed by the click would show.
    // Humanity must still hold 2, and no question may have been asked.
    Form->RecalculateSheet();
    EXPECT_EQ(humanity->Filled(), 2);
    EXPECT_EQ(questions, 0);
    MessageBox::SetAnswerer({});
}

TEST_F(SheetFixture, TheDerangementWarningSitsAboveTheFreebieTally)
{
    QLabel* warning = Form->DerangementWarning;
    const QRect box = warning->geometry();
    // The warning must lie between the bottom of the ability priorities and the top of both the
    // freebie caption and the tally.
    EXPECT_LE(box.bottom(), Form->FreebieCaption->geometry().top());
    EXPECT_LE(box.bottom(), Form->FreebieTally->geometry().top());
    EXPECT_GE(box.top(), Form->AbilityPriorities->geometry().bottom());
    // The longest caption it shows fits its box.
    warning->setText(u"Elder character should have 99 derangements"_qs);
    // At its own width the longest caption must need no more height than the box has.
    EXPECT_LE(warning->heightForWidth(box.width()), box.height());

    // Nothing else on the side panel lies under another.
    const QWidget* parts[] = {Form->AttributePriorities, Form->AbilityPriorities,
                              Form->FreebieTally, Form->FlawWarning, warning};
    // Every part must lie inside TechPanel. Every pair of parts is then checked, in both orders,
    // for overlap.
    for (const QWidget* part : parts)
        EXPECT_TRUE(Form->TechPanel->rect().contains(part->geometry()));
    for (const QWidget* a : parts) {
        for (const QWidget* b : parts) {
            if (a == b)
                continue;
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->metaObject()->className() << " and " << b->metaObject()->className();
        }
    }
    EXPECT_FALSE(Form->FlawWarning->geometry().intersects(Form->FreebieCaption->geometry()));
    EXPECT_FALSE(warning->geometry().intersects(Form->FreebieCaption->geometry()));
}

TEST_F(SheetFixture, EveryEmptyRowsLeaderReachesItsColumnsWidth)
{
    const TMainForm::NameRow* lists[] = {&Form->TalentNames,     &Form->SkillNames,
                                         &Form->KnowledgeNames,  &Form->SecTalentNames,
                                         &Form->SecSkillNames,   &Form->SecKnowledgeNames,
                                         &Form->DisciplineNames, &Form->BackgroundNames,
                                         &Form->MeritNames,      &Form->FlawNames};
    // Only rows whose text is nothing but dots are checked. Each one's text must equal the leader
    // PadWithDots builds for an empty name at that box's width and font.
    int empty = 0;
    for (const TMainForm::NameRow* list : lists) {
        for (int k = 0; k < TMainForm::RowCount; ++k) {
            TNameBox* box = (*list)[k];
            if (!StripDots(box->text()).isEmpty())
                continue;
            ++empty;
            EXPECT_EQ(box->text(), Form->PadWithDots(QString(), box->TextWidth(), box->font()))
                << "list " << (list - lists[0]) << " row " << k;
        }
    }
    // More than 100 empty rows shows the loop really reached most rows and did not pass with
    // nothing to check.
    EXPECT_GT(empty, 100) << "a fresh sheet is mostly empty rows";
}

TEST_F(SheetFixture, AnkhOverEveryControlWithAListAndTheArrowElsewhere)
{
    // These are the header fields with a list. HeaderCaptions 3 to 6 are added next, then the
    // Notes labels Font: and Size:.
    std::vector<const QWidget*> withList = {
        Form->Nature,          Form->Demeanor,        Form->Clan,     Form->Generation, Form->Path,
        Form->VirtueNamesEdit, Form->MaxHumanityEdit, Form->FontName, Form->FontSize};
    for (int caption : {3, 4, 5, 6})
        withList.push_back(Form->HeaderCaptions[caption]);
    for (TClickLabel* label : Form->Notes->findChildren<TClickLabel*>()) {
        if (label->text() == u"Font:" || label->text() == u"Size:")
            withList.push_back(label);
    }
    // The fixed basic rows below index 10 have no list. Only the user rows from 10 on are added in
    // those columns, while every row of the other lists is added.
    for (const TMainForm::NameRow* column :
         {&Form->TalentNames, &Form->SkillNames, &Form->KnowledgeNames})
        for (int k = 10; k < TMainForm::RowCount; ++k)
            withList.push_back((*column)[k]);
    for (const TMainForm::NameRow* list :
         {&Form->SecTalentNames, &Form->SecSkillNames, &Form->SecKnowledgeNames,
          &Form->DisciplineNames, &Form->BackgroundNames, &Form->MeritNames, &Form->FlawNames})
        for (TNameBox* box : *list)
            withList.push_back(box);
    // A discipline's dots count only if its name has a power list, that is, if PowerListIndex is
    // not negative.
    for (int k = 0; k < Form->DisciplineRowCount; ++k) {
        if (Form->Lists.PowerListIndex(StripDots(Form->DisciplineNames[k]->text())) >= 0)
            withList.push_back(Form->DisciplineDots[k]);
    }

    const QCursor& ankh = Resources::AnkhCursor();
    int listed = 0;
    for (const QWidget* w : Form->findChildren<QWidget*>()) {
        const bool hasList = std::find(withList.begin(), withList.end(), w) != withList.end();
        const QCursor cursor = w->cursor();
        const std::string what = w->metaObject()->className() + std::string(" at ") +
                                 std::to_string(w->x()) + "," + std::to_string(w->y());
        if (hasList) {
            ++listed;
            EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << what;
            // An equal pixmap cacheKey means the cursor uses the very pixmap of the ankh resource,
            // not just some bitmap cursor.
            EXPECT_EQ(cursor.pixmap().cacheKey(), ankh.pixmap().cacheKey()) << what;
        } else {
            EXPECT_NE(cursor.shape(), Qt::BitmapCursor) << what << " has no list";
            EXPECT_NE(cursor.shape(), Qt::PointingHandCursor) << what;
        }
    }
    // Counting matches is what confirms each listed widget was found once among the window's
    // children.
    EXPECT_EQ(listed, static_cast<int>(withList.size()));
    // The window's own buttons keep the plain arrow.
    for (const QWidget* button : {Form->CloseButton, Form->MinimizeButton, Form->AboutButton})
        EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor);
}
