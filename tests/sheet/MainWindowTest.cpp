#include "sheet/SheetFixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QTextEdit>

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
    EXPECT_EQ(Form->SecAbilities->height(), 1 * 15 + 17);
    EXPECT_EQ(Form->Advantages->height(), 5 * 15 + 17);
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
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < 10; ++k) {
            TNameBox* box = (*columns[c])[k];
            EXPECT_TRUE(box->isReadOnly());
            EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
            EXPECT_EQ(QFontInfo(box->font()).family(), u"Liberation Serif"_qs)
                << "Times New Roman stands in as the program's serif";
            EXPECT_EQ(StripDots(box->text()), Form->Lists.BasicAbilities()[c * 10 + k]);
            EXPECT_TRUE(box->text().endsWith(u"..")) << box->text().toStdString();
            const int width = QFontMetrics(box->font()).horizontalAdvance(box->text());
            EXPECT_LE(width, box->TextWidth()) << "the leader must not scroll the box";
            EXPECT_GT(width, box->TextWidth() - 8) << "the leader runs to the right edge";
        }
        TNameBox* user = (*columns[c])[10];
        EXPECT_FALSE(user->isReadOnly());
        EXPECT_EQ(user->text(), u"..................."_qs);
    }
}

TEST_F(SheetFixture, TabSwitchesSlideInAlternateDirectionsAndRepeatsDoNothing)
{
    ASSERT_EQ(Form->ShownPanel(), Form->Sheet);
    EXPECT_EQ(Form->SheetButtonLabel->Color(), QColor(255, 0, 0));
    const int start = Form->SlideDirection;

    Click(Form->RulesButtonLabel);
    EXPECT_EQ(Form->ShownPanel(), Form->Rules);
    EXPECT_EQ(Form->SlideDirection, -start);
    EXPECT_EQ(Form->RulesButtonLabel->Color(), QColor(255, 0, 0));
    EXPECT_EQ(Form->SheetButtonLabel->Color(), QColor(96, 160, 128));

    Click(Form->RulesButton); // already shown: no slide
    EXPECT_EQ(Form->SlideDirection, -start);

    Click(Form->BookButton);
    EXPECT_EQ(Form->ShownPanel(), Form->Books);
    EXPECT_EQ(Form->SlideDirection, start);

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
    const int barX = Form->ScrollButton->x() + 5;
    const int dockTop = Form->Dock->y();
    const int travel = Form->Dock->height() - Form->ScrollButton->height();

    // A press below the thumb: its point 10 pixels below its top lands under the pointer.
    QTest::mousePress(Form.get(), Qt::LeftButton, Qt::NoModifier, QPoint(barX, dockTop + 200));
    EXPECT_EQ(Form->ScrollThumbTop, 190);
    QTest::mouseMove(Form.get(), QPoint(barX, dockTop + 2000));
    QMouseEvent drag(QEvent::MouseMove, QPointF(barX, dockTop + 2000), QPointF(barX, dockTop + 2000),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.get(), &drag);
    EXPECT_EQ(Form->ScrollThumbTop, travel) << "the thumb stops at the bottom";
    QTest::mouseRelease(Form.get(), Qt::LeftButton, Qt::NoModifier, QPoint(barX, dockTop + 2000));
    EXPECT_FALSE(Form->ScrollDragging);
    const int range = Form->Sheet->height() - Form->Dock->height();
    EXPECT_EQ(Form->ScrollOffset, range);
    EXPECT_EQ(Form->Sheet->y(), -range);

    // Halfway, then away to the Rules panel and back.
    QTest::mousePress(Form.get(), Qt::LeftButton, Qt::NoModifier, QPoint(barX, dockTop + 150));
    QTest::mouseRelease(Form.get(), Qt::LeftButton, Qt::NoModifier, QPoint(barX, dockTop + 150));
    const int thumb = Form->ScrollThumbTop;
    const int offset = Form->ScrollOffset;
    ASSERT_EQ(thumb, 140);
    Click(Form->RulesButtonLabel);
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

TEST_F(SheetFixture, RemovingRowsAtTheEndScrollsTheSheetBack)
{
    Form->AbilityRowCount = 20;
    Form->RelayoutSheet();
    const int barX = Form->ScrollButton->x() + 5;
    QTest::mousePress(Form.get(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(barX, Form->Dock->y() + Form->Dock->height() - 1));
    QTest::mouseRelease(Form.get(), Qt::LeftButton);
    ASSERT_EQ(Form->Sheet->y() + Form->Sheet->height(), Form->Dock->height());

    Form->AbilityRowCount = 11;
    Form->RelayoutSheet();
    EXPECT_EQ(Form->Sheet->y() + Form->Sheet->height(), Form->Dock->height())
        << "the sheet's bottom meets the dock's bottom";
    EXPECT_EQ(Form->ScrollOffset, Form->Sheet->height() - Form->Dock->height());
}

TEST_F(SheetFixture, TitleBarDragMovesTheWindow)
{
    const QPoint start = Form->pos();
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
    Form->OnOpenUserGuide = [&opened] { ++opened; };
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
    EXPECT_EQ(Form->ManualButtonLabel->Color(), QColor(96, 160, 128)) << "back to normal after";
}
